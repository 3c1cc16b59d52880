/*
 * Converts between kinds and control indexes by thousands: 2003 is kind 2, while 2000 and 5001
 * belong to none.
 */
#include "boxes/box_index.h"

#include "boxes/box_kind.h"
#include "platform/runtime/vb_runtime.h"

namespace boxes {

namespace {
constexpr int kIndexesPerKind = 1000;
}

// Computed in double so that a huge kind reaches CInt's range check instead of overflowing int.
qint16 FirstCtlIndex(int kind) { return platform::CInt(double(kind) * kIndexesPerKind + 1); }

qint16 LastCtlIndex(int kind, int count) { return platform::CInt(double(kind) * kIndexesPerKind + count); }

int TemplateIndex(int kind) { return kind * kIndexesPerKind; }

std::optional<int> KindOfBoxIndex(qint32 index) {
    if (index <= 0)
        return std::nullopt;
    const int kind = index / kIndexesPerKind;
    const int k = index % kIndexesPerKind;
    if (!IsBoxKind(kind) || k == 0)
        return std::nullopt;
    return kind;
}

}  // namespace boxes
