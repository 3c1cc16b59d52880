#pragma once
// Laid-out texts of the canvas, kept by what they were laid out from. A
// rebuild, a zoom back or a drag paints the same contents and captions in
// the same fonts again and again, on new widgets as often as on the same
// ones, and laying a text out (shaping it) costs as much as drawing it.
// Drawing a kept layout is drawing the one that would be made anew.
#include <QString>

#include <functional>
#include <memory>

class QFont;
class QPaintDevice;
class QTextLayout;

namespace boxes {

// How a caller lays its texts out, so that two ways never share a layout.
enum class LayoutWay { kTextBoxParagraph, kCaption };

// Makes the lines of a layout (its option, beginLayout ... endLayout).
using LayOut = std::function<void(QTextLayout&)>;

// The layout of text in font on device, wrapped at lineWidth, laid out by
// layOut the first time. `variant` tells apart what else layOut depends on
// (an alignment, a wrap mode). Made on the GUI thread only.
std::shared_ptr<const QTextLayout> KeptLayout(const QString& text, const QFont& font, const QPaintDevice* device,
                                              double lineWidth, LayoutWay way, int variant, const LayOut& layOut);

}  // namespace boxes
