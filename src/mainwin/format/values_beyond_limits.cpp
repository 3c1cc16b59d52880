#include "mainwin/format/values_beyond_limits.h"

#include "boxes/page_geometry.h"
#include "exchange/format_store.h"
#include "platform/program/warn.h"
#include "store/format_value_limits.h"

#include <algorithm>
#include <exception>

namespace mainwin {

std::optional<ShownPage> PageWithinLimits(double widthMm, double heightMm) {
    using store::FormatValue;
    if (store::WithinLimit(FormatValue::PageWidth, widthMm) && store::WithinLimit(FormatValue::PageHeight, heightMm))
        return std::nullopt;
    ShownPage page{store::ClampToLimit(FormatValue::PageWidth, widthMm),
                   store::ClampToLimit(FormatValue::PageHeight, heightMm)};
    // A side brought back to its limit can leave the page longer than the
    // canvas draws (1e308 x 200 is 100000 x 200): the longer side is then
    // shortened to the longest the shorter one allows.
    if (page.widthMm > 0 && page.heightMm > 0) {
        page.widthMm = std::min(page.widthMm, boxes::kMaxPageRatio * page.heightMm);
        page.heightMm = std::min(page.heightMm, boxes::kMaxPageRatio * page.widthMm);
    }
    return page;
}

QString ValuesBeyondLimitsMessage(const QString& name) {
    QString why;
    try {
        why = exchange::StoredFormatRangeRefusal(name);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("format not checked against the limits: ") + QString::fromUtf8(e.what()));
        return QString();
    }
    if (why.isEmpty())
        return QString();
    return QStringLiteral("格式：“%1”中%2！\r\n能显示的内容已照常显示；超出范围的数值修改并保存之前，该格式不能导出。")
        .arg(name, why);
}

}  // namespace mainwin
