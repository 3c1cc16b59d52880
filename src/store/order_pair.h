#pragma once
#include <utility>

namespace store {

// `OrderPair`: afterwards a >= b. Callers pass (RowSel, Row), (toRow,
// fromRow), (last, first) and date pairs; numbers compare as numbers,
// dates as dates, texts as texts.
template <typename T>
void OrderPair(T& a, T& b) {
    if (a < b)
        std::swap(a, b);
}

}  // namespace store
