/*
 * Paints the scanned form behind the bill, returning false as soon as the surface refuses the
 * twips scale or the picture.
 */
#include "printing/background_picture.h"

namespace printing {

bool PrintBackground(platform::DrawingSurface& surface, const QImage& picture, double offXMm,
                     double offYMm, double widthMm, double heightMm, PaperFeed feed) {
    if (picture.isNull()) return true;
    if (!surface.SetScaleMode(platform::kScaleTwips)) return false;
    const double tpm = platform::kTwipsPerMm;
    const QSizeF bill(widthMm * tpm, heightMm * tpm);
    // Negated because a positive shift moves left and up: 2 mm starts the picture 2 mm left of the
    // corner.
    const QPointF at = ShiftForPaperFeed(QPointF(-offXMm * tpm, -offYMm * tpm), bill,
                                         PrinterSizeTwips(surface), feed);
    return surface.PaintPicture(picture, at.x(), at.y(), bill.width(), bill.height());
}

}  // namespace printing
