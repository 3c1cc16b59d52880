/*
 * Splits seconds into days, hours, minutes and seconds, then trims leading zero groups from the
 * text.
 */
#include "store/format_duration.h"

#include <QStringList>

namespace store {

QString FormatDuration(qint64 seconds) {
    qint64 secs = 0, mins = 0, hours = 0, days = 0;
    if (seconds > 0) {
        // 3725 leaves 5 seconds and 62 minutes, then 2 minutes and 1 hour, giving "0:1:2:5"; one
        // cut makes it "1:2:5".
        secs = seconds % 60;
        const qint64 totalMinutes = seconds / 60;
        mins = totalMinutes % 60;
        const qint64 totalHours = totalMinutes / 60;
        hours = totalHours % 24;
        days = totalHours / 24;
    }
    QString text = QStringList{QString::number(days), QString::number(hours), QString::number(mins),
                               QString::number(secs)}
                       .join(QLatin1Char(':'));
    // Only two: a duration always keeps its minutes, even "0:30".
    for (int removed = 0; removed < 2 && text.startsWith(QLatin1String("0:")); ++removed)
        text.remove(0, 2);
    return text;
}

}  // namespace store
