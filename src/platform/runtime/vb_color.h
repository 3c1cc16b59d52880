#pragma once
// Colours live in the program as Windows values &HBBGGRR (255 is red,
// &HFF0000 blue); widgets want QColor. These two are the one crossing.
#include <QColor>
#include <QtGlobal>

namespace platform {

inline QColor VbColorToQColor(qint32 bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

inline qint32 QColorToVbColor(const QColor& color) {
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

}  // namespace platform
