#pragma once
// The one clock of the program: today's dates, the automatic fills and the
// date conversions all read the moment here, so that a test can set it.
#include <QDateTime>

#include <functional>

namespace platform {

// VB's Now: the local date and time, to the second.
QDateTime Now();

// Makes Now read clock; an empty function gives the system clock back.
void SetClock(std::function<QDateTime()> clock);

}  // namespace platform
