// Short CSV files from other programs, in UTF-8 without a byte-order mark
// and in GBK, read in the encoding they were written in. Python's codecs
// write the files and judge what each holds (csv_encoding_cases.py); the
// reader must misread fewer than one in a thousand of either encoding,
// and no UTF-8 file with a Latin-1 symbol beside digits or ASCII letters.
// UTF-16 without a byte-order mark is read, or refused naming UTF-16,
// never misread.
#include "batch/csv_records.h"
#include "support/wait_bound.h"

#include <QMap>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

struct Tally {
    int files = 0;
    int misread = 0;  // read as another text, or refused for another reason
    int refusedAsUtf16 = 0;  // refused as UTF-16 without a byte-order mark
    QString example;  // the first misread: the text and what was read
};

struct Tallies {
    QMap<QString, Tally> byKind;  // "kind encoding"
    QMap<QString, Tally> byEncoding;
};

// The file's records, each as its fields joined by "|".
QString Records(const std::optional<batch::CsvRecords>& records, const batch::CsvError& error = {}) {
    if (!records)
        return QStringLiteral("(refused: %1)").arg(error.Message());
    QStringList lines;
    for (int i = 1; i <= records->Count(); ++i)
        lines << records->Fields(i).join(u'|');
    return lines.join(QStringLiteral(" / "));
}

// Runs the generator with the seed, the number of files of each kind and
// encoding, and its options; every file read as the reader reads bytes
// and compared with the records of the text Python wrote.
Tallies ReadGenerated(int seed, int count, const QStringList& options = {}) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 QStringList{QStringLiteral(CSV_ENCODING_CASES), QString::number(seed), QString::number(count)} + options);
    EXPECT_TRUE(testsupport::WaitEnded(python, QStringLiteral("/usr/bin/python3")));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    const QList<QByteArray> lines = python.readAllStandardOutput().split('\n');
    Tallies tallies;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 4)
            continue;
        const QString encoding = parts[1] == "gbk" || parts[1] == "gb18030" ? QStringLiteral("GBK")
                                                                            : QString::fromLatin1(parts[1]).toUpper();
        const QByteArray bytes = QByteArray::fromHex(parts[2]);
        const QString text = QString::fromUtf8(QByteArray::fromHex(parts[3]));
        batch::CsvError error;
        const QString read = Records(batch::ParseCsvBytes(bytes, &error), error);
        const QString written = Records(batch::ParseCsvText(text, nullptr));
        for (Tally* tally : {&tallies.byKind[QString::fromUtf8(parts[0]) + u' ' + encoding], &tallies.byEncoding[encoding]}) {
            ++tally->files;
            if (error.kind == batch::CsvError::Utf16WithoutMark && encoding.startsWith(QStringLiteral("UTF-16"))) {
                ++tally->refusedAsUtf16;
            } else if (read != written) {
                ++tally->misread;
                if (tally->example.isEmpty())
                    tally->example = written + QStringLiteral(" → ") + read;
            }
        }
    }
    return tallies;
}

double Percent(const Tally& tally) { return tally.files == 0 ? 0 : 100.0 * tally.misread / tally.files; }

// The rates as the test's output shows them.
void Print(const char* title, const Tallies& tallies) {
    std::printf("%s\n", title);
    const auto refused = [](const Tally& tally) {
        return tally.refusedAsUtf16 == 0 ? QString() : QStringLiteral(" %1 refused as UTF-16").arg(tally.refusedAsUtf16);
    };
    for (auto it = tallies.byKind.cbegin(); it != tallies.byKind.cend(); ++it)
        std::printf("  %-40s %5d / %5d misread (%.3f%%)%s %s\n", qPrintable(it.key()), it->misread, it->files,
                    Percent(*it), qPrintable(refused(*it)), qPrintable(it->example));
    for (auto it = tallies.byEncoding.cbegin(); it != tallies.byEncoding.cend(); ++it)
        std::printf("  all %-36s %5d / %5d misread (%.3f%%)%s\n", qPrintable(it.key()), it->misread, it->files,
                    Percent(*it), qPrintable(refused(*it)));
    std::fflush(stdout);
}

// Both rates of a set under one in a thousand.
void ExpectBothUnderOnePerMille(const Tallies& tallies) {
    ASSERT_EQ(tallies.byEncoding.size(), 2);
    for (auto it = tallies.byEncoding.cbegin(); it != tallies.byEncoding.cend(); ++it) {
        EXPECT_GT(it->files, 10000) << qPrintable(it.key());
        EXPECT_LT(Percent(*it), 0.1) << qPrintable(it.key());
    }
}

TEST(CsvEncoding, ShortFilesReadInTheirEncoding) {
    const Tallies tallies = ReadGenerated(20261214, 1500);
    Print("short files of the kinds the reader is built for:", tallies);
    ExpectBothUnderOnePerMille(tallies);
    // Every UTF-8 file with a Latin-1 symbol beside digits or ASCII letters
    // is read right, ¥ amounts and the header over them included.
    for (const char* kind : {"symbols-beside-ascii UTF-8", "yen-amounts UTF-8", "header-over-ascii UTF-8"}) {
        const Tally tally = tallies.byKind.value(QString::fromLatin1(kind));
        EXPECT_GT(tally.files, 0) << kind;
        EXPECT_EQ(tally.misread, 0) << kind << ": " << qPrintable(tally.example);
    }
}

// Rarer scripts and symbols: ideographs beyond GBK, Big5's rarer
// characters, kana, Hangul, Cyrillic and Greek words, pinyin with tones,
// Vietnamese, Polish and Czech names, CJK punctuation, box drawing and
// mathematics, bopomofo, names with a middle dot, emoji. A file of one
// accented letter alone (ý, È) is one common hanzi in GBK, and read so.
TEST(CsvEncoding, RarerCharacters) {
    const Tallies tallies = ReadGenerated(20261215, 1000, {QStringLiteral("--held-out")});
    Print("short files of rarer characters:", tallies);
    ExpectBothUnderOnePerMille(tallies);
}

// Ranges the costs were not set by: Turkish, Romanian, Hungarian, Baltic,
// Icelandic and Esperanto names, Georgian, Thai and Devanagari words,
// currency signs, curly quotes and dashes beside ASCII words, ideographs
// of extension C, half-width katakana, and in both encodings hanzi beside
// GBK's own signs, rarer hanzi beside digits and letters, GBK's own
// ideographs over amounts, hanzi sentences with their punctuation.
TEST(CsvEncoding, FreshCharacters) {
    const Tallies tallies = ReadGenerated(20261216, 3000, {QStringLiteral("--fresh")});
    Print("short files of other ranges:", tallies);
    ExpectBothUnderOnePerMille(tallies);
}

// Parts lists and price lists in UTF-8, whose Greek and Cyrillic letters,
// μ and Ω beside digits and letters read in GBK as hanzi ("22μF" as
// "22渭F", "С91" as "小91"), and the same texts in GBK, which holds Greek,
// Cyrillic, μ, Ω, °, ±, ×, § and №: one-record files of a value with its
// unit, a sign beside a number, a Greek or Cyrillic letter beside digits
// and letters; parts lists without hanzi of up to 15 rows; short files
// mixing them with hanzi, Latin words and numbers. Each kind is under one
// in a thousand in either encoding, parts lists and mixed files included.
TEST(CsvEncoding, UnitsAndPartsLists) {
    const Tallies tallies = ReadGenerated(20261217, 3000, {QStringLiteral("--units")});
    Print("short files of units, signs, Greek and Cyrillic letters:", tallies);
    ExpectBothUnderOnePerMille(tallies);
    for (auto it = tallies.byKind.cbegin(); it != tallies.byKind.cend(); ++it)
        EXPECT_LT(Percent(*it), 0.1) << qPrintable(it.key()) << ": " << qPrintable(it->example);
}

// The kinds above in UTF-16 without a byte-order mark, little- and
// big-endian, each with a zero byte (a cell of hanzi alone without a line
// end has none, and nothing tells it from GBK). A file whose zero bytes
// prove its byte order is read, the rest refused with a message naming
// UTF-16; none is read as another text.
// Parts lists and files of ASCII rows under a Chinese header, whose
// separators and line ends put a zero in every other byte, are all read.
TEST(CsvEncoding, Utf16WithoutMark) {
    const Tallies tallies = ReadGenerated(20261218, 700, {QStringLiteral("--utf16")});
    Print("files in UTF-16 without a byte-order mark:", tallies);
    ASSERT_EQ(tallies.byEncoding.size(), 2);
    for (auto it = tallies.byEncoding.cbegin(); it != tallies.byEncoding.cend(); ++it) {
        EXPECT_GT(it->files, 10000) << qPrintable(it.key());
        EXPECT_EQ(it->misread, 0) << qPrintable(it.key());
        EXPECT_LT(it->refusedAsUtf16 * 20, it->files) << qPrintable(it.key());  // a few short files of one cell
    }
    for (const char* kind : {"parts-lists", "header-over-ascii", "header-over-ascii-fullwidth"}) {
        for (const char* order : {" UTF-16-LE", " UTF-16-BE"}) {
            const Tally tally = tallies.byKind.value(QString::fromLatin1(kind) + QString::fromLatin1(order));
            EXPECT_GT(tally.files, 0) << kind << order;
            EXPECT_EQ(tally.refusedAsUtf16 + tally.misread, 0) << kind << order;
        }
    }
}

}  // namespace
