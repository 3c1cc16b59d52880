#pragma once
// `DrawQRCode`: the QR Code front end of the barcode dispatch. The box text
// is encoded as UTF-8 (smallest fitting version, level L, mask 0) and its
// modules are painted as filled boxes straight onto the surface, so the
// printer gets vector modules at its own resolution.

#include "symbols/symbol_error.h"

#include <QString>

namespace platform {
class DrawingSurface;
}

namespace symbols {

// x, y, w, h are millimetres in the surface's frame: the box's top-left
// corner and size. The symbol fills the whole box without a quiet zone
// (a box that is not square stretches the modules). Empty text leaves the
// surface untouched. A text that fits no symbol paints the box white and
// answers `ValidateQRText`'s message, which the caller shows once, when
// the content is set, not on every repaint; a surface that cannot draw
// answers its reason. The surface's ScaleMode, DrawWidth, DrawMode and
// DrawStyle are given back; its font name is left at "宋体".
SymbolError DrawQRCode(platform::DrawingSurface& surface, const QString& text,
                       double x, double y, double w, double h);

}  // namespace symbols
