#pragma once
// `FormatCustomDate`: the date and time of the custom date types (119,
// 133) in the pattern the open format keeps for the type.
#include <QDateTime>
#include <QString>

#include <optional>

namespace automation {

// The layout of a custom date box without a pattern: the date and time in
// a form the date reader (platform::ReadDate) reads back.
inline const QString kGeneralDateTimePattern = QStringLiteral("YYYY-MM-DD HH:MM:SS");

// The moment written by pattern in the platform's date format
// (platform::FormatDate: YYYY, MM, DD, HH, MM after an hour and ":" for
// the minutes, SS; "/" and ":" stay themselves, whatever the locale), an
// empty pattern standing for kGeneralDateTimePattern. A "-" of the result
// becomes "/" when the pattern holds a "/", then "\" when it holds a "\".
// nullopt when the pattern fails: it holds no date or time field at all
// (the result would be the pattern itself, "今天" or "Y"), or the moment
// is invalid.
std::optional<QString> FormatDatePattern(const QDateTime& moment, const QString& pattern);

// `FormatCustomDate`(moment, code): FormatDatePattern with the pattern
// stored under the open format's CustomTypeKey. A pattern that fails
// shows "自定义日期格式设置有误：“<pattern>”" and gives "". A failing
// settings read reaches the caller.
QString FormatCustomDate(const QDateTime& moment, int code);

}  // namespace automation
