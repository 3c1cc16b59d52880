#pragma once
// Dates as the program reads and writes them: VB's IsDate/CDate for the
// Chinese locale and its Format with date patterns. Never the user's
// locale: the digits and separators are our own, so a bill looks the same
// on every machine.
#include <QDateTime>
#include <QString>

#include <optional>

namespace platform {

// IsDate/CDate: the date and time a text stands for, or nullopt when it
// reads as no date.
std::optional<QDateTime> ReadDate(const QString& text);

// Format(moment, pattern) for date patterns.
QString FormatDate(const QDateTime& moment, const QString& pattern);

}  // namespace platform
