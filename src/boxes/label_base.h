#pragma once
// What the two kinds of label on the canvas share: the fixed-text label
// box (`LabelBox`) and the prompt label of a box (`NameLabel`). Both are
// of the control type "Label"; their text is `Caption`; their background
// is the page, so they have no colour of their own.
//
// A canvas rebuild makes a label for nearly every box, so a label is a
// plain widget painting its caption itself rather than a QLabel: the few
// QLabel calls the program makes on it (text, setText, setWordWrap...)
// are kept under the same names.
#include "boxes/box_face.h"

#include <QWidget>
// Not used here; files of the main window still reach QLabel through this
// header, as when the labels were QLabels.
#include <QLabel>

namespace boxes {

class LabelBase : public QWidget, public BoxFace {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "Label")
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
public:
    explicit LabelBase(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // 0 left, 1 right, 2 centred; any other value is refused.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // 0 none, 1 a single-line frame; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

    // ---- As a QLabel would say it ---------------------------------------
    QString text() const { return caption_; }
    void setText(const QString& text) { SetCaption(text); }
    Qt::Alignment alignment() const;
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    // Pixels of the frame on each side: 1 with BorderStyle 1, else 0.
    int frameWidth() const { return borderStyle_ == 1 ? 1 : 0; }
    // The caption's size in the font, frame included (unwrapped).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void FontChanged() override { CaptionChanged(); }
    // After a change of caption or font.
    virtual void CaptionChanged() {}

private:
    QString caption_;
    int alignment_ = 0;
    int borderStyle_ = 0;
    bool wordWrap_ = false;
};

}  // namespace boxes
