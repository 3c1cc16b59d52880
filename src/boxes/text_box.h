#pragma once
// A text box (`BoxKind` 0, array `TT`): the user types the bill's text into
// it. Several lines, wrapped at the box's width, never a scroll bar; its
// `Text` holds the lines separated by CR LF, as printing and the stored
// contents expect.
#include "boxes/box_face.h"
#include "boxes/box_kind.h"

#include <QPlainTextEdit>

namespace boxes {

class TextBox : public QPlainTextEdit, public BoxFace {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "TextBox")
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
public:
    explicit TextBox(QWidget* parent = nullptr);

    int Kind() const { return kTextBox; }

    // Lines joined by CR LF. A lone CR or LF given to SetText also breaks
    // the line, and reads back as CR LF.
    QString Text() const;
    void SetText(const QString& text);

    // 0 left, 1 right, 2 centred; any other value is refused.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // 0 none, 1 a single line; any other value is refused.
    int BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(int style);

signals:
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int alignment_ = 0;
    int borderStyle_ = 0;
};

}  // namespace boxes
