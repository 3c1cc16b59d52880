#pragma once
#include <QString>

namespace batch {

// Leading and trailing blanks (U+0020 only) removed: mappings and column
// letters are trimmed of spaces, never of TABs, which carry meaning in
// exported values.
inline QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace batch
