/*
 * A line edit that shows sample text and exposes its font, colour and alignment as properties.
 * Each font setter copies the current font, changes one attribute and sets the copy back, so the
 * other attributes survive and the setters can be called in any order.
 */
#include "mainwin/designer/property_sample_box.h"

#include "platform/runtime/vb_color.h"

#include <QPalette>

namespace mainwin {

PropertySampleBox::PropertySampleBox(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setObjectName(QStringLiteral("TT(7)"));
}

void PropertySampleBox::SetFontName(const QString& name) {
    QFont f = font();
    f.setFamily(name);
    setFont(f);
}

void PropertySampleBox::SetFontSize(double size) {
    // The stored size may be anything; the sample shows what a font can.
    if (!(size > 0))
        return;
    QFont f = font();
    f.setPointSizeF(size);
    setFont(f);
}

void PropertySampleBox::SetFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void PropertySampleBox::SetFontItalic(bool on) {
    QFont f = font();
    f.setItalic(on);
    setFont(f);
}

void PropertySampleBox::SetFontUnderline(bool on) {
    QFont f = font();
    f.setUnderline(on);
    setFont(f);
}

void PropertySampleBox::SetFontStrikethru(bool on) {
    QFont f = font();
    f.setStrikeOut(on);
    setFont(f);
}

// The number is kept beside the palette so that ForeColor returns exactly what was set.
void PropertySampleBox::SetForeColor(int color) {
    foreColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Text, platform::VbColorToQColor(color));
    setPalette(p);
}

void PropertySampleBox::SetAlignment(int alignment) {
    static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    // Tested before the value is used as an index into kAlign, where 1 is right and 2 is centre.
    if (alignment < 0 || alignment > 2)
        return;
    alignment_ = alignment;
    setAlignment(kAlign[alignment] | Qt::AlignVCenter);
}

}  // namespace mainwin
