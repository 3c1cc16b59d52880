#include "platform/vb_dates.h"

namespace platform {

// STAND-IN until the date reader lands.
std::optional<QDateTime> ReadDate(const QString&) { return std::nullopt; }

QString FormatDate(const QDateTime& moment, const QString&) { return moment.toString(Qt::ISODate); }

}  // namespace platform
