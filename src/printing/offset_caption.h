#pragma once
// The print offsets as the open format's document holds them (the captions
// `M_X` and `M_Y` show them), in mm.
#include "platform/runtime/vb_runtime.h"

#include <QString>

namespace printing {

// The print offset that moves nothing, in mm.
inline constexpr double kNeutralOffsetMm = 10;

// The captions are blank until a format is opened: saved or printed from
// there, they are the neutral offset, not 0 (which moves the bill 10 mm).
inline double OffsetOfCaption(const QString& caption) {
    return caption.trimmed().isEmpty() ? kNeutralOffsetMm : platform::Val(caption);
}

}  // namespace printing
