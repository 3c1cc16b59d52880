// `Val` and `CDbl` read numbers typed by clerks, stored in DATA.mdb and read
// from batch files: any text gives a finite number or a refusal.
#include "platform/vb_runtime.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (!std::isfinite(platform::Val(text)))
        std::abort();
    if (const auto number = platform::TryCDbl(text); number && !std::isfinite(*number))
        std::abort();
    return 0;
}
