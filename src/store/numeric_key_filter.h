#pragma once

namespace store {

// `NumericKeyFilter`: a key-press handler's filter for number boxes. Keeps
// the digits, ".", "-" and Backspace (8); any other character code becomes
// 0, so the text box swallows the key.
void NumericKeyFilter(int& keyAscii);

}  // namespace store
