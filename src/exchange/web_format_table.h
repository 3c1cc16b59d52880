#pragma once
// Table `网站格式`: the catalogue as last fetched, so that the window opens
// at once from it.
#include "exchange/catalogue_page.h"

#include <QVector>

namespace exchange {

inline const QString kWebFormatTable = QStringLiteral("网站格式");

// Replaces the whole table with records in one transaction: a failure
// leaves the previous catalogue as it was. False then.
bool ReplaceWebFormats(const QVector<WebFormatRecord>& records);

}  // namespace exchange
