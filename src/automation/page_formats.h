#pragma once
// `PageFormatGroup`: the sheets of one bill that needs several are kept as
// formats named base "_" page number ("进账单_甲_1", "进账单_甲_2"); the
// base ends at the last "_". The group exists only by these names.
#include <QString>
#include <QStringList>

namespace automation {

// `GetPageFormats`: format first, then the distinct names of the other
// formats of table `Fmt` that begin with its base and "_", in the
// database's order of names (letter case ignored, as names always are). A
// name without "_" stands alone. "_" and "%" in a name are plain
// characters. A database failure reaches the caller as DbError.
QStringList GetPageFormats(const QString& format);

// The page number of a format name: the number at the start of the text
// after its last "_" (the whole name when it has none), 0 when no number
// stands there. Numbers, not texts, order the pages: 10 follows 9.
double PageNumber(const QString& format);

}  // namespace automation
