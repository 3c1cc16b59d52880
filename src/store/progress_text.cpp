/*
 * Turns position, total and elapsed seconds into the texts and bar width of a progress display,
 * keeping no state between calls. PercentText and TimesText take the cut fraction from
 * ProgressFraction, while BarFraction divides the raw position, so the bar can move in finer steps
 * than the percentage.
 */
#include "store/progress_text.h"

#include "platform/runtime/vb_runtime.h"
#include "store/format_duration.h"

#include <algorithm>

namespace store {

// Below this the estimate would divide by (almost) nothing.
constexpr double kFirstTimedFraction = 0.001;

double ProgressFraction(qint32 pos, qint32 total) {
    const double steps = std::max(total, 1);
    return platform::Int(pos / steps * 1000) / 1000;
}

QString PercentText(double fraction) { return platform::NumText(fraction * 100) + QLatin1Char('%'); }

// Built once per step of every long loop: the whole text in one string.
QString CountText(qint32 pos, qint32 total) {
    const QString done = platform::NumText(pos);
    const QString all = platform::NumText(total);
    QString text;
    text.reserve(done.size() + all.size() + 3);
    text += QLatin1Char('(');
    text += done;
    text += QLatin1Char('/');
    text += all;
    text += QLatin1Char(')');
    return text;
}

std::optional<QString> TimesText(qint64 elapsedSeconds, double fraction) {
    if (fraction < kFirstTimedFraction)
        return std::nullopt;
    // 30 seconds at a fraction of 0.25 estimate 120 in all, so 90 remain. An estimate too large
    // for 32 bits gives no text.
    const std::optional<qint32> estimate = platform::TryCLng(elapsedSeconds / fraction);
    if (!estimate)
        return std::nullopt;
    return FormatDuration(elapsedSeconds) + QLatin1Char('/') + FormatDuration(*estimate - elapsedSeconds) +
           QLatin1Char('/') + FormatDuration(*estimate);
}

double BarFraction(qint32 pos, qint32 total) {
    if (total == 0)
        return 0;
    return std::clamp(double(pos) / total, 0.0, 1.0);
}

}  // namespace store
