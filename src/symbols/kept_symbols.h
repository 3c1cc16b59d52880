#pragma once
// Symbols kept by what they were made from. A batch record's code is drawn
// on the canvas's picture box and then on the printed page, and a redrawn
// box draws the same code again: encoding a QR symbol (its error
// correction and mask) or fitting a Code 39 symbol to its box is done once
// for each text and size, and both drawers draw what is kept. A kept
// symbol is the one that would be made anew: the key holds everything the
// making depends on, so a changed text or box size is never served the
// old symbol. Used from the interface thread only.
#include "symbols/code39.h"
#include "symbols/qr_code.h"

#include <QString>

#include <memory>
#include <optional>

namespace symbols {

// The QR symbol of text as the program draws it (EncodeQRText's default:
// UTF-8, the smallest version at level L, mask 0), nothing when it fits no
// symbol; and whether ValidateQRText refuses the text as too long.
struct KeptQr {
    std::optional<QrSymbol> symbol;
    bool tooLong = false;
};
std::shared_ptr<const KeptQr> KeptQrSymbol(const QString& text);

// FitCode39Width(text, targetWidth), kept.
double KeptCode39Fit(const QString& text, double targetWidth);

// LayoutCode39(text, narrow), kept.
std::shared_ptr<const Code39Layout> KeptCode39Layout(const QString& text, double narrow);

// How many symbols were made rather than taken from what is kept, since
// the program started: lets a check see that a second drawing made none.
struct SymbolsMade {
    long long qr = 0;
    long long code39Fits = 0;
    long long code39Layouts = 0;
};
SymbolsMade SymbolsMadeSoFar();

}  // namespace symbols
