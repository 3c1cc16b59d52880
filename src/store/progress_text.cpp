#include "store/progress_text.h"

#include "platform/vb_runtime.h"
#include "store/format_duration.h"

#include <algorithm>
#include <charconv>

namespace store {

// Below this the estimate would divide by (almost) nothing.
constexpr double kFirstTimedFraction = 0.001;

double ProgressFraction(qint32 pos, qint32 total) {
    const double steps = std::max(total, 1);
    return platform::Int(pos / steps * 1000) / 1000;
}

QString PercentText(double fraction) { return platform::NumText(fraction * 100) + QLatin1Char('%'); }

// Built once per step of every long loop: one buffer, one string.
QString CountText(qint32 pos, qint32 total) {
    char buffer[32];
    char* end = buffer + sizeof buffer;
    char* at = buffer;
    *at++ = '(';
    at = std::to_chars(at, end, pos).ptr;
    *at++ = '/';
    at = std::to_chars(at, end, total).ptr;
    *at++ = ')';
    return QString::fromLatin1(buffer, at - buffer);
}

std::optional<QString> TimesText(qint64 elapsedSeconds, double fraction) {
    if (fraction < kFirstTimedFraction)
        return std::nullopt;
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
