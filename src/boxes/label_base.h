#pragma once
// What the two kinds of label on the canvas share: the fixed-text label
// box (`LabelBox`) and the prompt label of a box (`NameLabel`). Both are
// of the control type "Label"; their text is `Caption`; their background
// is the page, so they have no colour of their own.
#include "boxes/box_face.h"

#include <QLabel>

namespace boxes {

class LabelBase : public QLabel, public BoxFace {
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

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

    // 0 left, 1 right, 2 centred; any other value is refused.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // 0 none, 1 a single-line frame; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

protected:
    void FontChanged() override { CaptionChanged(); }
    // After a change of caption or font.
    virtual void CaptionChanged() {}

private:
    int alignment_ = 0;
    int borderStyle_ = 0;
};

}  // namespace boxes
