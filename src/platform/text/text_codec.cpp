#include "platform/text/text_codec.h"

#include "platform/text/reading_cost.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

// The first byte sequence the decoder rejected is where its first
// replacement character stands (the end for bytes cut short); its offset
// is the size of the text before it, encoded again. The bytes are all
// there is: a sequence cut short at their end is refused, where a decoder
// that waits for more would drop it without a word.
DecodedText Decode(const char* encoding, const QByteArray& bytes) {
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    DecodedText result;
    result.text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.ok = false;
        const qsizetype bad = result.text.indexOf(QChar::ReplacementCharacter);
        result.badIndex = bad < 0 ? result.text.size() : bad;
        QStringEncoder encoder(encoding);
        result.badOffset = QByteArray(encoder.encode(QStringView(result.text).left(result.badIndex))).size();
    }
    return result;
}

// The code page 936 converter substitutes a character without a code, and
// does not always say so: a text is held when it decodes back to itself.
bool HeldByCp936(QStringView text, QByteArray* bytes) {
    QStringEncoder encoder("windows-936");
    QByteArray encoded = encoder.encode(text);
    QStringDecoder decoder("windows-936");
    const QString back = decoder.decode(encoded);
    const bool held = !encoder.hasError() && back == text;
    if (bytes)
        *bytes = std::move(encoded);
    return held;
}

}  // namespace

DecodedText DecodeGb18030(const QByteArray& bytes) {
    DecodedText result = Decode("GB18030", bytes);
    if (result.ok)
        return result;
    // Code page 936 writes the euro sign as the single byte 0x80, which
    // GB18030 does not know; such a file is still ours to read. Its decoder
    // substitutes silently, so only text that encodes back to the same
    // bytes counts, and none of the private-use characters it gives bytes
    // that hold no character.
    QStringDecoder decoder("windows-936");
    const QString text = decoder.decode(bytes);
    QStringEncoder encoder("windows-936");
    const bool privateUse = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_PrivateUse || c == QChar::ReplacementCharacter;
    });
    if (!privateUse && encoder.encode(text) == bytes)
        return DecodedText{text, true, -1, -1};
    return result;
}

namespace {

// UTF-16 after its byte-order mark: every pair of bytes a code unit, a
// surrogate only in its pair; an odd byte at the end is refused.
DecodedText DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    DecodedText result;
    const qsizetype units = bytes.size() / 2;
    result.text.resize(units);
    char16_t* out = reinterpret_cast<char16_t*>(result.text.data());
    for (qsizetype i = 0; i < units; ++i) {
        const uchar first = uchar(bytes[2 * i]);
        const uchar second = uchar(bytes[2 * i + 1]);
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    qsizetype bad = bytes.size() % 2 == 0 ? -1 : bytes.size() - 1;
    for (qsizetype i = 0; i < units; ++i) {
        const QChar c(out[i]);
        if (c.isHighSurrogate() && i + 1 < units && QChar(out[i + 1]).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            bad = 2 * i;
            out[i] = QChar::ReplacementCharacter;
            result.badIndex = i;
            break;
        }
    }
    if (bad >= 0) {
        result.ok = false;
        result.badOffset = bad;
        if (result.badIndex < 0)
            result.badIndex = units;
    }
    return result;
}

// Bytes without a byte-order mark, read one by one: GB18030 when they are
// not valid UTF-8; ASCII alone as itself; bytes valid both ways as the
// decoding that reads as likelier text (ReadingCost), GB18030 on a tie.
DecodedText DecodeNarrow(const QByteArray& bytes) {
    DecodedText utf8 = Decode("UTF-8", bytes);
    if (!utf8.ok) {
        utf8 = {};  // its memory back before the next reading takes as much
        return DecodeGb18030(bytes);
    }
    if (utf8.text.size() == bytes.size())
        return utf8;  // ASCII alone reads the same either way
    // Valid UTF-8 can be GBK too: short GBK texts often are, and short
    // UTF-8 texts are often valid GBK. The reading of likelier characters
    // is the one meant; a tie keeps GBK, which this program writes.
    DecodedText gbk = DecodeGb18030(bytes);
    if (!gbk.ok || ReadingCost(utf8.text) < ReadingCost(gbk.text))
        return utf8;
    return gbk;
}

// A character a text file holds: no control code but TAB and the line
// ends (so no NUL), nothing private, unassigned or half a pair.
bool IsTextCharacter(char32_t c) {
    if (c == u'\t' || c == u'\r' || c == u'\n')
        return true;
    const QChar::Category category = QChar::category(c);
    return category != QChar::Other_Control && category != QChar::Other_PrivateUse &&
           category != QChar::Other_NotAssigned && category != QChar::Other_Surrogate;
}

bool AllTextCharacters(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!IsTextCharacter(c))
            return false;
    }
    return true;
}

// The zero bytes of UTF-16 in one byte order prove it: a separator or a
// line end among its characters (where the other order reads a letter of
// Glagolitic or an Indic script), or ASCII characters in half of them,
// two at least ("22μF" in UTF-16 with no line end). One character whose
// zero is the low byte of a hanzi (刀 is 52 00) reads as an ASCII letter
// in the other order, and proves nothing.
bool ZerosProve(QStringView text) {
    qsizetype ascii = 0;
    for (const QChar c : text) {
        if (c == u',' || c == u'\t' || c == u'\r' || c == u'\n')
            return true;
        ascii += c.unicode() >= 0x20 && c.unicode() < 0x7F ? 1 : 0;
    }
    return ascii >= 2 && 2 * ascii >= text.size();
}

// UTF-16 without a byte-order mark, as some programs write it. A text in
// UTF-8 or GBK holds no zero byte; UTF-16 holds one as the high byte of
// every ASCII character, its separators and line ends among them. A
// reading in one byte order is proven when the bytes pair up, the pairs
// are valid UTF-16 of characters a text holds, and its zeros prove it;
// where both orders are, the one that reads as likelier text, none on a
// tie. It must read as likelier text than the bytes one by one (where
// every zero is a control code). The readings are made one after another,
// so a file with zeros takes no more memory than one without.
std::optional<DecodedText> ProvenUtf16(const QByteArray& bytes) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    std::optional<qint64> narrowCost;
    if (const DecodedText narrow = DecodeNarrow(bytes); narrow.ok)
        narrowCost = ReadingCost(narrow.text);
    std::optional<DecodedText> best;
    qint64 bestCost = 0;
    bool tie = false;
    for (const bool bigEndian : {false, true}) {
        DecodedText wide = DecodeUtf16(bytes, bigEndian);
        if (!wide.ok || !AllTextCharacters(wide.text) || !ZerosProve(wide.text))
            continue;
        const qint64 cost = ReadingCost(wide.text);
        tie = best && cost == bestCost;
        if (!best || cost < bestCost) {
            best = std::move(wide);
            bestCost = cost;
        }
    }
    if (!best || tie || (narrowCost && *narrowCost <= bestCost))
        return std::nullopt;
    return best;
}

// Bytes without a byte-order mark: UTF-16 when zero bytes are among them
// and prove it, refused when they do not; otherwise UTF-8 or GB18030.
DecodedText DecodeUnmarked(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    if (zero < 0)
        return DecodeNarrow(bytes);
    if (std::optional<DecodedText> wide = ProvenUtf16(bytes))
        return *std::move(wide);
    DecodedText refused = DecodeNarrow(bytes);
    refused.ok = false;
    refused.unmarkedUtf16 = true;
    refused.badOffset = zero;
    refused.badIndex = refused.text.indexOf(QChar(0));
    return refused;
}

}  // namespace

DecodedText DecodeCsvBytes(const QByteArray& bytes) {
    // A byte-order mark names its encoding: UTF-8's, or UTF-16's as
    // spreadsheet programs save "Unicode text".
    static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
    static const QByteArray kUtf16LeBom("\xFF\xFE");
    static const QByteArray kUtf16BeBom("\xFE\xFF");
    qsizetype mark = 0;
    DecodedText marked;
    if (bytes.startsWith(kUtf8Bom)) {
        mark = kUtf8Bom.size();
        marked = Decode("UTF-8", bytes.mid(mark));
    } else if (bytes.startsWith(kUtf16LeBom) || bytes.startsWith(kUtf16BeBom)) {
        mark = kUtf16LeBom.size();
        marked = DecodeUtf16(QByteArrayView(bytes).sliced(mark), bytes.startsWith(kUtf16BeBom));
    } else {
        return DecodeUnmarked(bytes);
    }
    if (!marked.ok)
        marked.badOffset += mark;  // an offset in the file
    return marked;
}

EncodedText EncodeCp936(const QString& text) {
    EncodedText result;
    if (HeldByCp936(text, &result.bytes))
        return result;
    result.ok = false;
    result.bytes.clear();
    // Character by character (a pair of surrogates is one character) to
    // name the first one without a code.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        if (!HeldByCp936(QStringView(text).sliced(i, len), nullptr)) {
            result.badIndex = i;
            break;
        }
        i += len;
    }
    return result;
}

}  // namespace platform
