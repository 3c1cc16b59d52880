#include "platform/chinese_plausibility.h"

#include <QStringEncoder>

#include <array>
#include <memory>

namespace platform {
namespace {

using Weights = std::array<qint8, 0x10000>;

constexpr qint8 kCommonHanzi = 2;
constexpr qint8 kChinesePunctuation = 1;
constexpr qint8 kRareInGbk = -1;
constexpr qint8 kOutsideGbk = -2;
// A Latin-1 letter beside an ASCII letter, inside a word (Müller) or at
// its end (José, Zoë), outweighs the common hanzi its UTF-8 pair reads as
// in GBK (Jos茅, Zo毛): an accented name in a list is far likelier than a
// lone hanzi glued to Latin letters. A grid whose GBK export would read
// back so is refused by the export rather than misread.
constexpr qint8 kLetterOfWord = 3;

// The weight of a character from its GB18030 code: the GB2312 rows tell
// common from rare.
qint8 WeightOfCode(uchar lead, uchar trail, bool fourBytes) {
    if (fourBytes)
        return kOutsideGbk;
    if (trail < 0xA1)
        return kRareInGbk;  // GBK's own extensions
    if (lead >= 0xB0 && lead <= 0xD7)
        return kCommonHanzi;  // GB2312 level 1
    if (lead == 0xA1 || lead == 0xA3)
        return kChinesePunctuation;
    if (lead == 0xA2)
        return 0;  // numbers in circles, Roman numerals
    if ((lead >= 0xA4 && lead <= 0xA9) || (lead >= 0xD8 && lead <= 0xF7))
        return kRareInGbk;  // kana, Greek, Cyrillic, pinyin, box drawing, GB2312 level 2
    if (lead <= 0xA0)
        return kRareInGbk;  // GBK's ideographs before the GB2312 rows
    return kOutsideGbk;  // the user-defined areas
}

// Every character of the basic plane encoded at once, then walked code by
// code: a GB18030 code is one byte below 0x80, four when its second byte
// is a digit, else two.
std::unique_ptr<Weights> MakeWeights() {
    auto weights = std::make_unique<Weights>();
    weights->fill(kOutsideGbk);
    QString all;
    all.reserve(0x10000);
    for (char32_t u = 0x80; u <= 0xFFFF; ++u)
        if (!QChar::isSurrogate(u))
            all += QChar(char16_t(u));
    QStringEncoder encoder("GB18030");
    const QByteArray bytes = encoder.encode(all);
    qsizetype at = 0;
    for (const QChar c : std::as_const(all)) {
        if (at + 1 >= bytes.size())
            break;
        const uchar lead = uchar(bytes[at]);
        const uchar trail = uchar(bytes[at + 1]);
        const bool fourBytes = trail >= '0' && trail <= '9';
        (*weights)[c.unicode()] = lead < 0x80 ? kOutsideGbk : WeightOfCode(lead, trail, fourBytes);
        at += lead < 0x80 ? 1 : fourBytes ? 4 : 2;
    }
    for (char16_t u = 0; u < 0x80; ++u)
        (*weights)[u] = 0;
    return weights;
}

const Weights& WeightTable() {
    static const std::unique_ptr<Weights> weights = MakeWeights();
    return *weights;
}

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

bool IsLatin1Letter(QChar c) { return c >= QChar(0xC0) && c <= QChar(0xFF) && c != QChar(0xD7) && c != QChar(0xF7); }

}  // namespace

qint64 ChinesePlausibility(QStringView text) {
    const Weights& weights = WeightTable();
    qint64 score = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() < 0x80)
            continue;
        if (IsLatin1Letter(c)) {
            if ((i > 0 && IsAsciiLetter(text[i - 1])) || (i + 1 < text.size() && IsAsciiLetter(text[i + 1]))) {
                score += kLetterOfWord;
                continue;
            }
        }
        // A character beyond the basic plane (an emoji, a rare ideograph)
        // weighs nothing either way: only a UTF-8 reading makes one from
        // bytes that are valid both ways, and such bytes read as GBK are a
        // pair of rare codes, so a file of Latin text with an emoji is
        // not taken for GBK.
        if (c.isSurrogate())
            continue;
        score += weights[c.unicode()];
    }
    return score;
}

}  // namespace platform
