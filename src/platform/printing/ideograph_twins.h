#pragma once
// CJK fonts draw a Kangxi or CJK radical (U+2F00 一 for U+4E00 一, U+2EC6
// for 角) and a few other signs with the very glyph of a unified
// ideograph. A PDF writer that names each glyph by the lowest code point
// using it then puts the radical into the text layer where the bill holds
// the ideograph. IdeographTwinsOf tells, for an installed font, which
// unified ideograph each such sign stands for.
#include <QByteArray>
#include <QHash>

namespace platform {

class IdeographTwins {
public:
    explicit IdeographTwins(QHash<char32_t, char32_t> twins) : twins_(std::move(twins)) {}
    // The unified ideograph drawn with the glyph of c; 0 when c is one
    // itself or shares no glyph with one.
    char32_t TwinOf(char32_t c) const { return twins_.value(c, 0); }
    qsizetype size() const { return twins_.size(); }
    // Every sign with its ideograph.
    const QHash<char32_t, char32_t>& All() const { return twins_; }

private:
    QHash<char32_t, char32_t> twins_;
};

// Signs at or above this code point may share an ideograph's glyph: the
// radicals, strokes and the other CJK signs. Below it lie scripts whose
// glyphs are their own.
constexpr char32_t kFirstCjkSign = 0x2E80;

// The unified ideographs (the main block and extension A).
bool IsUnifiedIdeograph(char32_t c);

// The twins in the installed font with this PostScript name (as a PDF's
// /BaseFont names it, a subset tag "ABCDEF+" allowed); null when no
// installed font has the name. Read once per font and kept.
const IdeographTwins* IdeographTwinsOf(const QByteArray& postscriptName);

}  // namespace platform
