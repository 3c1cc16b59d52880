/*
 * Cuts text into code points and groups them into units that a line break must not split.
 * NextWordLength works on the list SplitCharacters makes, and NextWord joins the two for a 1-based
 * start. CharacterCount pairs surrogates by the same rule, so a change to one must be made in the
 * other.
 */
#include "printing/wrap_units.h"

namespace printing {
namespace {

bool IsUnitEnd(const QString& ch) {
    return ch == QLatin1String(".") || ch == QLatin1String(",") || ch == QLatin1String(";");
}

}  // namespace

QStringList SplitCharacters(const QString& text) {
    QStringList characters;
    characters.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate half without its partner is kept as a character of its own.
        const bool pair = text.at(i).isHighSurrogate() && i + 1 < text.size() &&
                          text.at(i + 1).isLowSurrogate();
        characters.append(text.mid(i, pair ? 2 : 1));
        if (pair) ++i;
    }
    return characters;
}

qsizetype CharacterCount(const QString& text) {
    qsizetype count = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && text.at(i + 1).isLowSurrogate()) {
            --count;
            ++i;
        }
    }
    return count;
}

bool IsWordChar(const QString& s) {
    if (s.isEmpty()) return false;
    const char16_t c = s.at(0).unicode();
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
           c == u'-' || c == u'_' || c == u'.' || c == u',' || c == u';';
}

qsizetype NextWordLength(const QStringList& characters, qsizetype from) {
    if (from < 0 || from >= characters.size()) return 0;
    const QString& first = characters.at(from);
    // A unit end in first place stands alone: ".5" gives "." and then "5".
    if (IsUnitEnd(first) || !IsWordChar(first)) return 1;
    qsizetype end = from + 1;
    // "12.50" from 0 takes "1", "2" and ".", then stops with 3; "50" is the next unit.
    while (end < characters.size() && IsWordChar(characters.at(end))) {
        ++end;
        if (IsUnitEnd(characters.at(end - 1))) break;  // taken, and the unit ends
    }
    return end - from;
}

QString NextWord(const QString& text, int start) {
    const QStringList characters = SplitCharacters(text);
    const qsizetype from = start - 1;
    return characters.mid(from, NextWordLength(characters, from)).join(QString());
}

}  // namespace printing
