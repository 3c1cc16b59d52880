#include "automation/custom_date.h"

#include "automation/custom_type_key.h"
#include "document/open_format.h"
#include "platform/runtime/vb_dates.h"
#include "platform/tell/message_box.h"
#include "store/settings_table.h"

namespace automation {

std::optional<QString> FormatDatePattern(const QDateTime& moment, const QString& pattern) {
    const QString used = pattern.isEmpty() ? kGeneralDateTimePattern : pattern;
    QString result = platform::FormatDate(moment, used);
    // Every field writes digits where the pattern had letters, so a result
    // equal to the pattern means that nothing in it was a field: a box
    // that shows the pattern's text as its "date" helps nobody.
    if (result.isEmpty() || result == used)
        return std::nullopt;
    // Users write "YYYY/MM/DD" meaning slashes throughout, also around a
    // "-" they typed by habit; likewise for backslashes.
    if (used.contains(u'/'))
        result.replace(u'-', u'/');
    if (used.contains(u'\\'))
        result.replace(u'-', u'\\');
    return result;
}

QString FormatCustomDate(const QDateTime& moment, int code) {
    const QString pattern = store::GetParam(CustomTypeKey(document::Open().Name(), code));
    if (const std::optional<QString> result = FormatDatePattern(moment, pattern))
        return *result;
    platform::MsgBox(QStringLiteral("自定义日期格式设置有误：“") + pattern + QStringLiteral("”"));
    return {};
}

}  // namespace automation
