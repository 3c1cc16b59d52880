#include "printing/copies_entry.h"

#include "platform/runtime/vb_runtime.h"

namespace printing {

qint16 CopiesFromText(const QString& text) {
    const double value = platform::Val(text);
    if (!(value > 1)) return 1;
    if (CopiesAboveLimit(text)) return kMaxCopies;
    // 1.2 is above 1 but rounds to 1, which is still at least 1.
    return qint16(platform::RoundHalfEven(value));
}

bool CopiesAboveLimit(const QString& text) {
    return platform::RoundHalfEven(platform::Val(text)) > kMaxCopies;
}

}  // namespace printing
