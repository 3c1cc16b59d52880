#include "platform/text/reading_cost.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <memory>

namespace platform {
namespace {

// Costs in quarter bits. A common hanzi is one of some 4,000 (12 bits); a
// rarer kind of character costs its share of text besides. The ratios, not
// the figures, decide.
namespace cost {
constexpr int kAscii = 16;               // digits, letters, separators
constexpr int kAsciiPunctuation = 28;
constexpr int kRareAsciiPunctuation = 48;  // ` ^ { } | backslash
constexpr int kLoneLetter = 16;          // extra: one ASCII letter glued to a non-ASCII character
constexpr int kControl = 160;            // control codes, user-defined and unassigned codes
constexpr int kChinesePunctuation = 36;  // GB2312's first and third rows: ，。、“”（）full-width forms
constexpr int kNumberedSign = 48;        // ① ⑴ Ⅰ
constexpr int kLevel1 = 48;              // GB2312's 3,755 common hanzi
constexpr int kCommonTraditional = 54;   // Big5's first level, not among the above
constexpr int kLevel2 = 60;              // GB2312's rarer hanzi
constexpr int kGbkSign = 60;             // GBK's kana, bopomofo, box drawing
constexpr int kGbkIdeograph = 66;        // GBK's own ideographs
constexpr int kGbkRareSign = 72;
constexpr int kOtherIdeograph = 70;      // ideographs beyond GBK (extension A)
constexpr int kCompatibilityIdeograph = 88;
constexpr int kOtherSign = 72;           // signs GBK does not hold
constexpr int kGeneralPunctuation = 88;  // punctuation GBK does not hold
constexpr int kOddSpace = 96;            // spaces but the ASCII one
constexpr int kSymbolBesideAscii = 24;   // ¥961.13, 25°C, m², ©2024
constexpr int kSymbol = 64;              // a Latin-1 symbol elsewhere
constexpr int kNoBreakSpaceBesideAscii = 32;
constexpr int kNoBreakSpace = 80;
constexpr int kLatinInWord = 28;         // José, Müller
constexpr int kLatinExtendedInWord = 36; // Dvořák, Łódź
constexpr int kLatinOtherInWord = 44;    // pinyin's caron vowels, Vietnamese
constexpr int kPinyinBesideLetter = 40;  // Lǚ, Hé
constexpr int kLatinBesideLetter = 52;
constexpr int kLatinAlone = 72;
constexpr int kLatinAloneAmongLatin = 44;  // ý, ê alone beside words like mã, sóc
constexpr int kRareLatin = 88;           // IPA, the rest of Latin Extended-B, modifier letters
constexpr int kCombiningAfterLetter = 40;  // an accent written after its letter
constexpr int kCombining = 120;
constexpr int kEmoji = 56;
constexpr int kSupplementaryIdeograph = 88;
constexpr int kSupplementary = 120;
constexpr int kGreekCyrillicInWord = 32;
constexpr int kGreekCyrillicAlone = 72;
constexpr int kGreekCyrillicBesideAscii = 40;  // 22μF, 4.7kΩ, α13, С91
constexpr int kKanaInWord = 44;
constexpr int kKanaAlone = 56;
constexpr int kHangulInWord = 56;
constexpr int kHangulAlone = 112;
constexpr int kScriptInWord = 56;        // Armenian, Hebrew, Arabic, Thai ... in a word
constexpr int kScriptAlone = 96;
constexpr int kFarLetter = 120;          // a letter beyond GBK of another script (Yi, Vai ...)
}  // namespace cost

// What GBK (code page 936) makes of a character of the basic plane.
enum class GbkKind : quint8 {
    Outside,  // no two-byte code
    Level1,
    Level2,
    CommonTraditional,
    Ideograph,
    ChinesePunctuation,
    NumberedSign,
    Sign,
    RareSign,
    UserDefined,
};

using KindTable = std::array<GbkKind, 0x10000>;

bool IsHan(char32_t c) { return QChar::script(c) == QChar::Script_Han && QChar::category(c) == QChar::Letter_Other; }

// The characters of Big5's first level (its 5,401 frequent characters):
// every two-byte code from A440 to C67E decoded at once.
std::unique_ptr<std::array<bool, 0x10000>> CommonTraditional() {
    auto common = std::make_unique<std::array<bool, 0x10000>>();
    common->fill(false);
    QByteArray codes;
    for (int lead = 0xA4; lead <= 0xC6; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if ((trail > 0x7E && trail < 0xA1) || (lead == 0xC6 && trail > 0x7E))
                continue;
            codes += char(lead);
            codes += char(trail);
        }
    }
    QStringDecoder big5("Big5");
    if (!big5.isValid())
        return common;
    const QString text = big5.decode(codes);
    for (const QChar c : text)
        if (IsHan(c.unicode()))
            (*common)[c.unicode()] = true;
    return common;
}

GbkKind KindOfCode(uchar lead, uchar trail, char32_t c, bool commonTraditional) {
    if (QChar::category(c) == QChar::Other_PrivateUse)
        return GbkKind::UserDefined;
    if (trail >= 0xA1 && lead >= 0xB0 && lead <= 0xD7)
        return GbkKind::Level1;
    if (trail >= 0xA1 && lead >= 0xD8 && lead <= 0xF7)
        return commonTraditional ? GbkKind::CommonTraditional : GbkKind::Level2;
    if (trail >= 0xA1 && (lead == 0xA1 || lead == 0xA3))
        return GbkKind::ChinesePunctuation;
    if (trail >= 0xA1 && lead == 0xA2)
        return GbkKind::NumberedSign;
    if (trail >= 0xA1 && lead >= 0xA4 && lead <= 0xA9)
        return GbkKind::Sign;
    if (IsHan(c))
        return commonTraditional ? GbkKind::CommonTraditional : GbkKind::Ideograph;
    return GbkKind::RareSign;
}

// Every two-byte code of GB18030 (which holds GBK's) decoded at once, a
// row of 190 trail bytes per lead byte, each code one character.
std::unique_ptr<KindTable> MakeKinds() {
    auto kinds = std::make_unique<KindTable>();
    kinds->fill(GbkKind::Outside);
    const std::unique_ptr<std::array<bool, 0x10000>> traditional = CommonTraditional();
    QStringDecoder gb18030("GB18030");
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        QByteArray row;
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F)
                continue;
            row += char(lead);
            row += char(trail);
        }
        const QString text = gb18030.decode(row);
        if (text.size() * 2 != row.size())
            continue;  // not one character per code: the row is left out
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c == QChar::ReplacementCharacter || QChar::isSurrogate(c))
                continue;
            (*kinds)[c] = KindOfCode(uchar(lead), uchar(row[2 * i + 1]), c, (*traditional)[c]);
        }
    }
    return kinds;
}

const KindTable& Kinds() {
    static const std::unique_ptr<KindTable> kinds = MakeKinds();
    return *kinds;
}

bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char32_t c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// Latin-1's signs, which units and amounts have beside their numbers: µ ° ² ± × ·
bool IsLatin1Sign(char32_t c) { return (c >= 0xA1 && c <= 0xBF && c != 0xAD) || c == 0xD7 || c == 0xF7; }

// Letters that make Latin words with ASCII ones: Latin-1's, Latin
// Extended-A's, pinyin's caron vowels, Romanian's comma letters and
// Vietnamese's (its horned o and u, and its letters with two marks).
bool IsLatinLetter(char32_t c) {
    return IsAsciiLetter(c) || (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7) || c == 0x1A0 || c == 0x1A1 ||
           c == 0x1AF || c == 0x1B0 || (c >= 0x1CD && c <= 0x1DC) || (c >= 0x218 && c <= 0x21B) ||
           (c >= 0x1EA0 && c <= 0x1EF9);
}

// The letters of Greek's and Russian's alphabets; not their accented,
// archaic or other languages' letters.
bool IsGreekAlphabet(char32_t c) { return (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) || (c >= 0x3B1 && c <= 0x3C9); }
bool IsRussianAlphabet(char32_t c) { return (c >= 0x410 && c <= 0x44F) || c == 0x401 || c == 0x451; }

bool IsPinyinVowel(char32_t c) {
    static constexpr char16_t kVowels[] = u"àáèéìíòóùúüǎěǐǒǔǖǘǚǜāēīōūê";
    const char32_t lower = QChar::toLower(c);
    for (const char16_t v : kVowels)
        if (v != 0 && v == lower)
            return true;
    return false;
}

// The script a letter makes words in, for the scripts whose letters are
// spelt one by one (Greek to the Indic scripts, Hangul, kana); 0 for the
// others.
int WordScript(char32_t c) {
    if (!QChar::isLetter(c))
        return 0;
    if (c >= 0x460 && c <= 0x52F)
        return -1;  // Cyrillic beyond Russian's letters: its own
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return QChar::Script_Katakana;  // hiragana and katakana alike, half-width katakana too
    if ((c >= 0x370 && c <= 0x1FFF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x3130 && c <= 0x318F))
        return QChar::script(c);
    return 0;
}

class Coster {
public:
    explicit Coster(QStringView text) : p_(text), kinds_(Kinds()) {}

    qint64 Total() {
        qint64 total = 0;
        for (qsizetype i = 0; i < p_.size(); ++i) {
            const QChar c = p_[i];
            if (c.isHighSurrogate() && i + 1 < p_.size() && p_[i + 1].isLowSurrogate()) {
                total += SupplementaryCost(QChar::surrogateToUcs4(c, p_[i + 1]));
                ++i;
            } else {
                total += Cost(i);
            }
        }
        return total;
    }

private:
    // The code unit at i; 0 outside the text. Every character the costs
    // look at beside another lies in the basic plane, and half a pair of
    // surrogates is none of them.
    char32_t At(qsizetype i) const { return i >= 0 && i < p_.size() ? p_[i].unicode() : 0; }

    int Cost(qsizetype i) {
        const char32_t c = At(i);
        if (c < 0x80)
            return AsciiCost(i);
        if ((c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7) {
            const bool besideAscii = BesideAsciiAlnum(i);
            if (c == 0xA0)
                return besideAscii ? cost::kNoBreakSpaceBesideAscii : cost::kNoBreakSpace;
            if (c == 0xAD)
                return cost::kOddSpace;  // the soft hyphen, which shows nothing and no one types
            return besideAscii ? cost::kSymbolBesideAscii : cost::kSymbol;
        }
        if (c < 0xA0)
            return cost::kControl;
        if (IsLatinLetter(c))
            return LatinCost(i);
        if (c >= 0x180 && c <= 0x2FF)
            return cost::kRareLatin;
        if (c >= 0x300 && c <= 0x36F) {
            const bool accent = c <= 0x30C || (c >= 0x323 && c <= 0x328);
            return accent && IsLatinLetter(At(i - 1)) ? cost::kCombiningAfterLetter : cost::kCombining;
        }
        if (QChar::isSurrogate(c))
            return cost::kControl;  // half a pair
        if (const int script = WordScript(c))
            return ScriptCost(i, script);
        return KindCost(c);
    }

    int AsciiCost(qsizetype i) const {
        const char32_t c = At(i);
        if (IsAsciiDigit(c) || c == ' ' || c == ',' || c == '.' || c == '-' || c == '\t' || c == '\r' || c == '\n')
            return cost::kAscii;
        if (IsAsciiLetter(c)) {
            const bool lone = !IsAsciiLetter(At(i - 1)) && !IsAsciiLetter(At(i + 1));
            const bool glued = At(i - 1) >= 0x80 || At(i + 1) >= 0x80;
            return cost::kAscii + (lone && glued ? cost::kLoneLetter : 0);
        }
        if (c == '`' || c == '^' || c == '{' || c == '}' || c == '|' || c == '\\')
            return cost::kRareAsciiPunctuation;
        if (c >= 0x20 && c < 0x7F)
            return cost::kAsciiPunctuation;
        return cost::kControl;
    }

    // The nearest character on either side, past one space, is an ASCII
    // digit or letter.
    bool BesideAsciiAlnum(qsizetype i) const {
        const qsizetype before = At(i - 1) == ' ' ? i - 2 : i - 1;
        const qsizetype after = At(i + 1) == ' ' ? i + 2 : i + 1;
        return IsAsciiAlnum(At(before)) || IsAsciiAlnum(At(after));
    }

    // A letter alone that is a sign: Greek's beside digits and letters
    // (22μF, 4.7kΩ, α13, TNFα), Russian's beside digits as the designators
    // and units of parts lists (С91, 25°С).
    bool IsSignLetter(qsizetype i) const {
        const char32_t c = At(i);
        if (IsGreekAlphabet(c))
            return BesidePastSigns(i, IsAsciiAlnum);
        return IsRussianAlphabet(c) && BesidePastSigns(i, IsAsciiDigit);
    }

    // The nearest character on either side, past the signs of a unit and
    // one space or ASCII sign of the cell (10 µΩ, 25°С, Δ=5, π/2, R(Ω)),
    // is one that near() takes.
    bool BesidePastSigns(qsizetype i, bool (*near)(char32_t)) const {
        for (const int step : {-1, 1}) {
            qsizetype k = i + step;
            for (int n = 0; n < 2 && IsLatin1Sign(At(k)); ++n)
                k += step;
            if (At(k) >= 0x20 && At(k) < 0x7F && !IsAsciiAlnum(At(k)) && At(k) != ',')
                k += step;
            if (near(At(k)))
                return true;
        }
        return false;
    }

    // A Latin letter beyond ASCII: its word (the run of Latin letters it is
    // in) is looked at once, at its first letter beyond ASCII; the letters
    // before that one are ASCII and belong to no word looked at before.
    int LatinCost(qsizetype i) {
        if (i >= wordEnd_) {
            qsizetype start = i;
            while (start > 0 && IsLatinLetter(At(start - 1)))
                --start;
            wordEnd_ = i;
            int ascii = 0;
            int upper = 0;
            int lower = 0;
            for (qsizetype k = start; IsLatinLetter(At(k)); ++k) {
                wordEnd_ = k + 1;
                const QChar letter = p_[k];
                ascii += letter.unicode() < 0x80 ? 1 : 0;
                // ß has no capital in use: STRAßE is written in capitals.
                if (k > start && letter.unicode() != 0xDF) {
                    upper += letter.isUpper() ? 1 : 0;
                    lower += letter.isLower() ? 1 : 0;
                }
            }
            wordAscii_ = ascii;
            wordCaseAgrees_ = upper == 0 || lower == 0;
            // A syllable among Latin words: accented letters alone (ý, ê)
            // beside a word of ASCII letters and accented ones, or a capital
            // alone beside a name (Phan Anh Ý); a syllable of one ASCII
            // letter (Vũ, Lý) beside a name or a longer accented word. Q毛
            // and 茂B, whose UTF-8 is Që and ïB, stay hanzi.
            wordSyllable_ = false;
            if (ascii <= 1 && wordCaseAgrees_) {
                const Neighbour before = NeighbourWord(start - 1, -1);
                const Neighbour after = NeighbourWord(wordEnd_, 1);
                const auto beside = [&](Neighbour kind) { return before == kind || after == kind; };
                if (ascii == 1)
                    wordSyllable_ = beside(Neighbour::Name) || beside(Neighbour::Word) || beside(Neighbour::SpacedAccented);
                else
                    wordSyllable_ = beside(Neighbour::Accented) || beside(Neighbour::SpacedAccented) || beside(Neighbour::Word) ||
                                    (p_[start].isUpper() && beside(Neighbour::Name));
            }
        }
        const char32_t c = At(i);
        if (wordAscii_ >= 2 && wordCaseAgrees_)
            return c <= 0xFF ? cost::kLatinInWord : c <= 0x17F ? cost::kLatinExtendedInWord : cost::kLatinOtherInWord;
        if (wordAscii_ >= 1 && wordCaseAgrees_)
            return IsPinyinVowel(c) || wordSyllable_ ? cost::kPinyinBesideLetter : cost::kLatinBesideLetter;
        return wordSyllable_ ? cost::kLatinAloneAmongLatin : cost::kLatinAlone;
    }

    enum class Neighbour { None, Plain, Name, Accented, SpacedAccented, Word };

    // The Latin word past at most two separators from `from`, going by
    // step: one of two ASCII letters or more and letters beyond (sóc,
    // Nhung is a name), one of one ASCII letter and letters beyond (mã),
    // told apart when one space alone parts it from the word looked from
    // (not a hanzi and a letter in the next cell, Q毛,茂B), a name (a
    // capital and then small letters), another, or none; an accented
    // letter alone is as likely a hanzi. Looks at a bounded number of
    // characters.
    Neighbour NeighbourWord(qsizetype from, int step) const {
        qsizetype k = from;
        for (int n = 0; n < 2 && IsSeparator(At(k)); ++n)
            k += step;
        int letters = 0;
        int accented = 0;
        int upper = 0;
        qsizetype first = k;  // the word's first letter of those looked at
        for (; letters < 16 && IsLatinLetter(At(k)); ++letters, k += step) {
            accented += At(k) >= 0x80 ? 1 : 0;
            upper += p_[k].isUpper() ? 1 : 0;
            first = std::min(first, k);
        }
        if (letters == 0)
            return Neighbour::None;
        const bool spaced = At(from) == ' ' && !IsSeparator(At(from + step));
        if (accented > 0 && letters - accented >= 2)
            return Neighbour::Word;
        if (accented > 0 && letters > accented)
            return spaced ? Neighbour::SpacedAccented : Neighbour::Accented;
        if (accented > 0)
            return Neighbour::Plain;
        return letters >= 2 && upper == 1 && p_[first].isUpper() ? Neighbour::Name : Neighbour::Plain;
    }

    static bool IsSeparator(char32_t c) { return c == ' ' || c == ',' || c == '\t' || c == '\r' || c == '\n'; }

    int ScriptCost(qsizetype i, int script) const {
        const bool inWord = WordScript(At(i - 1)) == script || WordScript(At(i + 1)) == script;
        const char32_t c = At(i);
        if (script == QChar::Script_Greek || (script == QChar::Script_Cyrillic && c <= 0x45F)) {
            if (inWord)
                return cost::kGreekCyrillicInWord;
            return IsSignLetter(i) ? cost::kGreekCyrillicBesideAscii : cost::kGreekCyrillicAlone;
        }
        if (script == QChar::Script_Katakana)
            return inWord ? cost::kKanaInWord : cost::kKanaAlone;
        if (script == QChar::Script_Hangul)
            return inWord ? cost::kHangulInWord : cost::kHangulAlone;
        return inWord ? cost::kScriptInWord : cost::kScriptAlone;
    }

    static int SupplementaryCost(char32_t c) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_NotAssigned || category == QChar::Other_PrivateUse)
            return cost::kControl;
        if (c >= 0x1F000 && c <= 0x1FAFF)
            return cost::kEmoji;
        if (c >= 0x20000 && c <= 0x3FFFF)
            return cost::kSupplementaryIdeograph;
        return cost::kSupplementary;
    }

    int KindCost(char32_t c) const {
        switch (kinds_[c]) {
        case GbkKind::Level1: return cost::kLevel1;
        case GbkKind::Level2: return cost::kLevel2;
        case GbkKind::CommonTraditional: return cost::kCommonTraditional;
        case GbkKind::Ideograph: return cost::kGbkIdeograph;
        case GbkKind::ChinesePunctuation: return cost::kChinesePunctuation;
        case GbkKind::NumberedSign: return cost::kNumberedSign;
        case GbkKind::Sign: return cost::kGbkSign;
        case GbkKind::RareSign: return cost::kGbkRareSign;
        case GbkKind::UserDefined: return cost::kControl;
        case GbkKind::Outside: break;
        }
        const QChar::Category category = QChar::category(c);
        if (IsHan(c))
            return cost::kOtherIdeograph;
        if (c >= 0xF900 && c <= 0xFAFF)
            return cost::kCompatibilityIdeograph;
        if (category >= QChar::Other_Control && category <= QChar::Other_NotAssigned)
            return cost::kControl;
        if (category >= QChar::Separator_Space && category <= QChar::Separator_Paragraph)
            return cost::kOddSpace;
        if (c >= 0x2000 && c <= 0x206F)
            return cost::kGeneralPunctuation;
        if (QChar::isLetter(c))
            return cost::kFarLetter;
        return cost::kOtherSign;
    }

    QStringView p_;
    const KindTable& kinds_;
    qsizetype wordEnd_ = 0;
    int wordAscii_ = 0;
    bool wordCaseAgrees_ = false;
    bool wordSyllable_ = false;  // a word of accented letters alone, beside Latin words
};

}  // namespace

qint64 ReadingCost(QStringView text) { return Coster(text).Total(); }

}  // namespace platform
