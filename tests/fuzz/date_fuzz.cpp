// The date reader reads dates typed by clerks, stored in DATA.mdb and read
// from batch files: any text gives a valid date between the years 100 and
// 9999, or none.
#include "platform/runtime/vb_dates.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QDateTime> date = platform::ReadDate(text);
    if (date && (!date->isValid() || date->date().year() < 100 || date->date().year() > 9999))
        std::abort();
    return 0;
}
