#include "platform/runtime/clock.h"

#include <QTime>

namespace platform {
namespace {

std::function<QDateTime()>& Clock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// To the second, as VB's Now: a time written and read back is the same.
QDateTime ToTheSecond(QDateTime moment) {
    const QTime time = moment.time();
    moment.setTime(QTime(time.hour(), time.minute(), time.second()));
    return moment;
}

}  // namespace

QDateTime Now() {
    const auto& clock = Clock();
    return ToTheSecond(clock ? clock() : QDateTime::currentDateTime());
}

void SetClock(std::function<QDateTime()> clock) { Clock() = std::move(clock); }

}  // namespace platform
