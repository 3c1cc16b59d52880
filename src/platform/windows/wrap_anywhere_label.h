#pragma once
// A label whose text breaks where a line may break (after a path's "/",
// between Chinese characters, at spaces) and, where a word is longer than
// the line, inside it: a path with a name longer than the window (no
// space to break at) still shows whole within the window's width instead
// of widening it past the screen, and a short name is never cut in two. It asks for
// the width of its text on one line, never more than its widest line (by
// default a short one), and takes the height its text needs at the width
// it gets.
#include <QLabel>
#include <QStringList>

class QTextLayout;

namespace platform {

class WrapAnywhereLabel : public QLabel {
public:
    using QLabel::QLabel;

    // The most width, in pixels, the label asks for: a long text wraps
    // into lines of this width rather than widen its window further.
    void SetWidestLine(int pixels);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The lines its text takes in a label width pixels wide, as drawn.
    QStringList Lines(int width) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text laid out in lines of width pixels; returns its height.
    int Layout(QTextLayout& layout, int width) const;

    int widestLine_ = 0;  // 0: the short line of minimumSizeHint
};

}  // namespace platform
