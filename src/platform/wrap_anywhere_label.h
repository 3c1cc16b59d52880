#pragma once
// A label whose text breaks at any character, so that a path with a name
// longer than the window (no space to break at) still shows whole within
// the window's width instead of widening it past the screen. It asks for
// little width and takes the height its text needs at the width it gets.
#include <QLabel>

namespace platform {

class WrapAnywhereLabel : public QLabel {
public:
    using QLabel::QLabel;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect TextRect(int width) const;
};

}  // namespace platform
