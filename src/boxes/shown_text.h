#pragma once
// How much of a label or a content is shown. A format file holds at most
// 65,535 characters in a field, so no text the program made is longer;
// a longer one comes from a damaged or foreign DATA.mdb, and laying it
// out whole would hold the window for minutes. The text itself is kept.
#include <QString>
#include <QStringView>

namespace boxes {

constexpr qsizetype kMaxShownChars = 65535;

// The first kMaxShownChars characters of text (all of a shorter one).
inline QString ShownText(const QString& text) {
    return text.size() <= kMaxShownChars ? text : text.left(kMaxShownChars);
}

}  // namespace boxes
