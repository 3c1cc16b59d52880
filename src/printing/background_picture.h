#pragma once
// The format's scanned background picture under the printed contents
// ("连同底图打印"), stretched over the whole bill and shifted like every box.
#include "platform/printing/drawing_surface.h"
#include "printing/paper_feed.h"

#include <QImage>

namespace printing {

// `PrintBackground`(offX, offY, widthMm, heightMm, lengthwise, centred):
// the print shift and the bill size in mm. Draws in twips and leaves the
// surface in twips. No picture paints nothing and is no failure; false
// when the surface refused the picture.
bool PrintBackground(platform::DrawingSurface& surface, const QImage& picture, double offXMm,
                     double offYMm, double widthMm, double heightMm, PaperFeed feed);

}  // namespace printing
