// `Val` and `CDbl` read numbers typed by clerks, stored in DATA.mdb and read
// from batch files: any text gives a finite number or a refusal. The number
// is written back as the C library's "%.15G" would write it.
#include "platform/runtime/vb_runtime.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const double value = platform::Val(text);
    if (!std::isfinite(value))
        std::abort();
    if (value != 0) {
        char expected[40];
        std::snprintf(expected, sizeof expected, "%.15G", value);
        if (platform::NumText(value) != QLatin1String(expected))
            std::abort();
    }
    if (const auto number = platform::TryCDbl(text); number && !std::isfinite(*number))
        std::abort();
    return 0;
}
