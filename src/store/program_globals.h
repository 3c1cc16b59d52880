#pragma once
#include <QString>

namespace store {

// The program-wide answer of the chooser dialogs; cleared at start-up.
inline QString SelResult;

// `CurBarcodeStandard`: the open format's symbology (0 Code 39, 1 EAN-13, 2 QR Code).
inline qint16 CurBarcodeStandard = 0;

// The currency symbol of the open format; typed amounts drop it.
inline QString CurrencyChr = QStringLiteral("￥");

}  // namespace store
