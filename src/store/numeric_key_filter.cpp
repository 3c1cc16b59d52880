/*
 * Filters one key code in place, judging it alone, without the box's text.
 */
#include "store/numeric_key_filter.h"

namespace store {

void NumericKeyFilter(int& keyAscii) {
    const bool digit = keyAscii >= '0' && keyAscii <= '9';
    if (!digit && keyAscii != 8 && keyAscii != '.' && keyAscii != '-')
        keyAscii = 0;
}

}  // namespace store
