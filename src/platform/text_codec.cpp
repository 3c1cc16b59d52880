#include "platform/text_codec.h"

#include "platform/chinese_plausibility.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace platform {
namespace {

// The offset of the first byte sequence the decoder rejected: the bytes
// of the text before its first replacement character, encoded again.
qsizetype FirstBadOffset(const char* encoding, const QString& decoded) {
    const qsizetype bad = decoded.indexOf(QChar::ReplacementCharacter);
    QStringEncoder encoder(encoding);
    return QByteArray(encoder.encode(QStringView(decoded).left(bad < 0 ? decoded.size() : bad))).size();
}

DecodedText Decode(const char* encoding, const QByteArray& bytes) {
    QStringDecoder decoder(encoding);
    DecodedText result;
    result.text = decoder.decode(bytes);
    if (decoder.hasError()) {
        result.ok = false;
        result.badOffset = FirstBadOffset(encoding, result.text);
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
        return DecodedText{text, true, -1};
    return result;
}

DecodedText DecodeCsvBytes(const QByteArray& bytes) {
    static const QByteArray kBom("\xEF\xBB\xBF");
    if (bytes.startsWith(kBom))
        return Decode("UTF-8", bytes.mid(kBom.size()));
    DecodedText utf8 = Decode("UTF-8", bytes);
    if (!utf8.ok)
        return DecodeGb18030(bytes);
    if (utf8.text.size() == bytes.size())
        return utf8;  // ASCII alone reads the same either way
    // Valid UTF-8 can be GBK too: short GBK texts often are. The file was
    // written in the encoding that gives Chinese; a tie keeps GBK, which is
    // what this program writes.
    DecodedText gbk = DecodeGb18030(bytes);
    if (!gbk.ok || ChinesePlausibility(utf8.text) > ChinesePlausibility(gbk.text))
        return utf8;
    return gbk;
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
