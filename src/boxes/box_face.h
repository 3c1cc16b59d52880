#pragma once
// The common face of the rectangular box controls (text box, check box,
// picture box, label, name label): place and size in twips of the canvas,
// font, and colours as &HBBGGRR. The values live here, as doubles and
// numbers; the widget is told in pixels and Qt terms, and is never asked.
#include "boxes/box_control.h"

#include <QPalette>
#include <QString>
#include <QtGlobal>

namespace boxes {

// The colours of a box until it is given others (&HBBGGRR).
inline constexpr qint32 kBoxForeColor = 0;
inline constexpr qint32 kBoxBackColor = 0xFFFFFF;

// base showing the text in fore and the text area and window in back.
QPalette BoxPalette(QPalette base, qint32 fore, qint32 back);

class BoxFace : public BoxControl {
public:
    explicit BoxFace(QWidget* self);

    // ---- Place and size, twips of the canvas -------------------------
    double Left() const { return left_; }
    double Top() const { return top_; }
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetLeft(double left);
    void SetTop(double top);
    // A negative size is refused: the box keeps the one it has.
    void SetWidth(double width);
    void SetHeight(double height);
    // All four at once, one placement of the widget.
    void Move(double left, double top, double width, double height);

    // ---- Font ----------------------------------------------------------
    QString FontName() const;
    void SetFontName(const QString& name);
    double FontSize() const;
    // Points; 0 or less is refused.
    void SetFontSize(double points);
    bool FontBold() const;
    void SetFontBold(bool on);
    bool FontItalic() const;
    void SetFontItalic(bool on);
    bool FontUnderline() const;
    void SetFontUnderline(bool on);
    bool FontStrikethru() const;
    void SetFontStrikethru(bool on);

    // ---- Colours, &HBBGGRR ---------------------------------------------
    qint32 ForeColor() const { return foreColor_; }
    void SetForeColor(qint32 color);
    qint32 BackColor() const { return backColor_; }
    void SetBackColor(qint32 color);

    // Place, size, font and colours of model at once: one placement, one
    // change of font, one of colours, where the properties one by one
    // would lay a box out again for each (a new box copies its template).
    void CopyFace(const BoxFace& model);

protected:
    // The widget is placed again after every change of place or size.
    virtual void GeometryChanged();
    // After a change of font; an auto-sized label measures itself again.
    virtual void FontChanged() {}
    // Puts the colours into the widget's palette: text in the fore colour,
    // the text area and window in the back colour. A widget whose inherited
    // palette shows them already gets none of its own.
    virtual void ColorsChanged();

private:
    template <class Change>
    void ChangeFont(Change change);

    double left_ = 0;
    double top_ = 0;
    double width_ = 0;
    double height_ = 0;
    qint32 foreColor_ = kBoxForeColor;
    qint32 backColor_ = kBoxBackColor;
};

// The face of a rectangular box; null for a line or any other object.
BoxFace* AsBoxFace(QObject* control);
const BoxFace* AsBoxFace(const QObject* control);

}  // namespace boxes
