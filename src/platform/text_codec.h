#pragma once
// The one codec of the program's text files: format files, CSV files and
// the catalogue's pages are written in code page 936, as the program's
// users' other tools read them, and read as GB18030, its superset; a CSV
// file saved by today's spreadsheet programs in UTF-8 is read as such.
#include <QByteArray>
#include <QString>

namespace platform {

// The result of decoding: ok is false at the first byte sequence the
// encoding cannot hold; badOffset is then its offset in the bytes.
struct DecodedText {
    QString text;
    bool ok = true;
    qsizetype badOffset = -1;
};

// Bytes in GB18030 (and so in code page 936) as text.
DecodedText DecodeGb18030(const QByteArray& bytes);

// A CSV file's bytes: UTF-8 when they start with its byte-order mark (which
// is dropped); GB18030 when they are not valid UTF-8; bytes valid both ways
// as the decoding that reads more like Chinese (ChinesePlausibility), GB18030
// on a tie. ASCII alone is UTF-8.
DecodedText DecodeCsvBytes(const QByteArray& bytes);

// The result of encoding: ok is false when a character has no code in
// code page 936; badIndex is then the index of the first such character in
// the text, and bytes is empty.
struct EncodedText {
    QByteArray bytes;
    bool ok = true;
    qsizetype badIndex = -1;
};

// Text in code page 936 (GBK with the euro sign at 0x80).
EncodedText EncodeCp936(const QString& text);

}  // namespace platform
