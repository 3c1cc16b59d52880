#pragma once
#include <QString>

namespace store {

// The program-wide answer of the chooser dialogs; cleared at start-up.
inline QString SelResult;

// The currency symbol of the open format; typed amounts drop it.
inline QString CurrencyChr = QStringLiteral("￥");

}  // namespace store
