#pragma once
// How much of a label or a content is shown. No text the program made is
// longer than a field holds; a longer one comes from a damaged or foreign
// DATA.mdb, and laying it out whole would hold the window for minutes.
// The text itself is kept.
#include "store/format_value_limits.h"

#include <QString>
#include <QStringView>

namespace boxes {

constexpr qsizetype kMaxShownChars = store::kMaxFieldChars;

// How many characters of text are shown: all of a short one, else the
// first kMaxShownChars, one fewer where the cut would split a character
// outside the basic plane.
inline qsizetype ShownLength(const QString& text) {
    if (text.size() <= kMaxShownChars)
        return text.size();
    return text.at(kMaxShownChars - 1).isHighSurrogate() ? kMaxShownChars - 1 : kMaxShownChars;
}

// The shown part of text.
inline QString ShownText(const QString& text) { return text.left(ShownLength(text)); }

}  // namespace boxes
