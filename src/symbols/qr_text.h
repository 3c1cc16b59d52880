#pragma once
// What a box text becomes in a QR symbol, and the one check of it the user
// hears about: a text too long for any symbol is reported when the content
// is set, never by the drawer on each repaint.

#include "symbols/qr_code.h"
#include "symbols/symbol_error.h"

#include <QByteArray>
#include <QString>

namespace symbols {

// The program's QR symbols carry the text's UTF-8 bytes (no ECI).
QByteArray QrTextBytes(const QString& text);

// The symbol of a text's UTF-8 bytes; by default the program's own choice:
// the smallest version at level L, mask 0.
QrEncodeResult EncodeQRText(QRCode& encoder, const QString& text,
                            int version = QRCode::kAutomaticVersion,
                            int level = kQrLevelL, int mask = QRCode::kDefaultMask);

// "二维码内容过长，最多2953字节！": 2953 bytes is the byte capacity of the
// largest symbol at level L (digits and upper-case texts pack tighter).
extern const QString kQrTooLongMessage;

// kQrTooLongMessage when the text fits no symbol at level L; nothing when
// it fits (an empty text fits: it draws nothing).
SymbolError ValidateQRText(const QString& text);

}  // namespace symbols
