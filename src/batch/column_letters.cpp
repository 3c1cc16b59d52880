#include "batch/column_letters.h"

#include "batch/space_trim.h"
#include "platform/text/text_codec.h"

namespace batch {

namespace {

QChar Letter(int x) { return QChar(64 + x); }

// The character's code as the ANSI code page numbers it: a double-byte
// character reads as a negative 16-bit number, one code page 936 lacks as
// "?".
int AnsiCode(QChar ch) {
    const platform::EncodedText encoded = platform::EncodeCp936(QString(ch));
    if (!encoded.ok || encoded.bytes.isEmpty())
        return '?';
    const auto* bytes = reinterpret_cast<const unsigned char*>(encoded.bytes.constData());
    if (encoded.bytes.size() == 1)
        return bytes[0];
    return qint16(quint16((bytes[0] << 8) | bytes[1]));
}

}  // namespace

QString ColumnLetter(int n) {
    if (n < 1 || n > 702)
        return {};
    const int q = (n - 1) / 26;  // the whole part of (n - 0.5) / 26
    const int r = n - 26 * q;
    QString letters;
    if (q > 0)
        letters += Letter(q);
    if (r > 0)
        letters += Letter(r);
    return letters;
}

int ColumnNumber(const QString& letters) {
    const QString s = TrimSpaces(letters).toUpper();
    if (s.isEmpty() || s.size() > 2)
        return 0;
    int value = AnsiCode(s.back()) - 64;
    if (s.size() == 2)
        value += (AnsiCode(s.front()) - 64) * 26;
    return value <= 0 ? 1 : value;
}

}  // namespace batch
