#pragma once
#include <QtGlobal>

namespace store {

// `PrintCopies`: copies per print job, at least 1. Set to 1 when the main
// window loads; the printer dialog changes it.
inline qint16 PrintCopies = 1;

}  // namespace store
