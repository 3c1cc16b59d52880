#pragma once
// A check box (`BoxKind` 1, array `CC`): a tick on the bill. `Value` 0
// unticked, 1 ticked, 2 greyed (set by the program only; a click always
// goes to ticked or unticked). `Appearance` 1 is the usual sunken box; 0
// draws it flat, a plain square, which the designer uses as the look of a
// selected check box.
#include "boxes/box_face.h"
#include "boxes/box_kind.h"

#include <QCheckBox>

namespace boxes {

class CheckBox : public QCheckBox, public BoxFace {
    Q_OBJECT
    Q_CLASSINFO("ControlType", "CheckBox")
    Q_PROPERTY(int BoxKind READ Kind CONSTANT)
    Q_PROPERTY(int Index READ Index)
    Q_PROPERTY(QString Tag READ Tag WRITE SetTag)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Value READ Value WRITE SetValue)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(int Appearance READ Appearance WRITE SetAppearance)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(double FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold)
    Q_PROPERTY(bool FontItalic READ FontItalic WRITE SetFontItalic)
    Q_PROPERTY(bool FontUnderline READ FontUnderline WRITE SetFontUnderline)
    Q_PROPERTY(bool FontStrikethru READ FontStrikethru WRITE SetFontStrikethru)
    Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
public:
    explicit CheckBox(QWidget* parent = nullptr);

    int Kind() const { return kCheckBox; }

    // 0, 1 or 2; any other value is refused.
    int Value() const;
    void SetValue(int value);

    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }

    // 0: the box on the left of its caption; 1: on the right. Any other
    // value is refused.
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);

    // 0 flat, 1 sunken (3-D); any other value is refused.
    int Appearance() const { return appearance_; }
    void SetAppearance(int appearance);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;

private:
    void PaintFlat();

    int alignment_ = 0;
    int appearance_ = 1;
};

}  // namespace boxes
