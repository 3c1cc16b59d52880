/*
 * Routes a stored standard number to the matching symbol drawer or text check and hands back its
 * error. Boxes arrive in millimetres; only Code 39 is first fitted in twips. An unknown standard
 * is silently ignored, not reported.
 */
#include "symbols/barcode_standard.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/code39.h"
#include "symbols/ean13.h"
#include "symbols/kept_symbols.h"
#include "symbols/qr_draw.h"
#include "symbols/qr_text.h"

namespace symbols {

double SymbolFontSize(double boxFontSize, double scaledFontSize) {
    // The unscaled size decides: a 2-point box scaled to 6 still gets 0.
    return boxFontSize <= 2 ? 0.0 : scaledFontSize;
}

SymbolError DrawSymbol(platform::DrawingSurface& surface, int standard, const QString& text,
                       const SymbolBox& box) {
    using namespace platform;
    if (text.isEmpty()) return std::nullopt;
    switch (standard) {
    case kCode39: {
        const double target = surface.ScaleX(box.w, kScaleMillimeters, kScaleTwips);
        // "0" is drawn as *0*, 48 narrow widths, so a 1440-twip box gives 30; when nothing fits, 0
        // draws no bars.
        const double narrow = KeptCode39Fit(text, target);
        return DrawCode39(surface, text, box.x, box.y, box.h, narrow, box.fontSize, true,
                          box.fontName);
    }
    case kEan13:
        // Height goes before width here, unlike the QR call.
        return DrawEAN13(surface, text, box.x, box.y, box.h, box.w, box.fontSize, true);
    case kQrCode: {
        // A text too long for any symbol leaves the box white; the caller
        // still hears why, as a printed bill must not go out blank unnoticed.
        const SymbolError tooLong =
            KeptQrSymbol(text)->tooLong ? SymbolError(kQrTooLongMessage) : std::nullopt;
        DrawQRCode(surface, text, box.x, box.y, box.w, box.h);
        // A surface failure outranks the too-long message.
        if (!surface.IsActive()) return surface.LastError();
        return tooLong;
    }
    default:
        return std::nullopt;
    }
}

SymbolError ValidateSymbolText(int standard, const QString& text) {
    switch (standard) {
    case kCode39: return ValidateCode39Text(text);
    case kQrCode: return ValidateQRText(text);
    default: return std::nullopt;  // EAN-13 takes any text
    }
}

bool IsPictureContent(const QString& content) {
    // Only the ending counts, and DrawSymbol does not test it: "a.jpeg" is symbol text.
    return content.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
}

}  // namespace symbols
