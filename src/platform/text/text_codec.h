#pragma once
// The one codec of the program's text files: format files, CSV files and
// the catalogue's pages are written in code page 936, as the program's
// users' other tools read them, and read as GB18030, its superset; a CSV
// file saved by today's spreadsheet programs in UTF-8 or UTF-16 is read as
// such.
#include <QByteArray>
#include <QString>

namespace platform {

// The result of decoding: ok is false at the first byte sequence the
// encoding cannot hold; badOffset is then its offset in the bytes, and
// badIndex the index in text of the replacement character standing for it
// (text's size for bytes cut short at the end). unmarkedUtf16 tells bytes
// refused as UTF-16 without a byte-order mark whose byte order or text
// the bytes do not prove; badOffset is then their first zero byte.
struct DecodedText {
    QString text;
    bool ok = true;
    qsizetype badOffset = -1;
    qsizetype badIndex = -1;
    bool unmarkedUtf16 = false;
};

// Bytes in GB18030 (and so in code page 936) as text.
DecodedText DecodeGb18030(const QByteArray& bytes);

// A CSV file's bytes. A byte-order mark names the encoding and is dropped:
// UTF-8's, or UTF-16's, little- or big-endian (a spreadsheet program's
// "Unicode text"). Without one, bytes that hold a zero byte are UTF-16
// when the zeros prove it (see text_codec.cpp), else refused as
// unmarkedUtf16; other bytes are GB18030 when they are not valid UTF-8;
// ASCII alone as itself; bytes valid both ways as the decoding that reads
// as likelier text (ReadingCost), GB18030 on a tie.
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
