// Short CSV files from other programs, in UTF-8 without a byte-order mark
// and in GBK, read in the encoding they were written in. Python's codecs
// write the files and judge what each holds (csv_encoding_cases.py); the
// reader must misread fewer than one in a thousand of either encoding,
// and no UTF-8 file with a Latin-1 symbol beside digits or ASCII letters.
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
    int misread = 0;
    QString example;  // the first misread: the text and what was read
};

struct Tallies {
    QMap<QString, Tally> byKind;  // "kind encoding"
    QMap<QString, Tally> byEncoding;
};

// The file's records, each as its fields joined by "|".
QString Records(const std::optional<batch::CsvRecords>& records) {
    if (!records)
        return QStringLiteral("(refused)");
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
        const QString encoding = parts[1] == "utf-8" ? QStringLiteral("UTF-8") : QStringLiteral("GBK");
        const QByteArray bytes = QByteArray::fromHex(parts[2]);
        const QString text = QString::fromUtf8(QByteArray::fromHex(parts[3]));
        const QString read = Records(batch::ParseCsvBytes(bytes, nullptr));
        const QString written = Records(batch::ParseCsvText(text, nullptr));
        for (Tally* tally : {&tallies.byKind[QString::fromUtf8(parts[0]) + u' ' + encoding], &tallies.byEncoding[encoding]}) {
            ++tally->files;
            if (read != written) {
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
    for (auto it = tallies.byKind.cbegin(); it != tallies.byKind.cend(); ++it)
        std::printf("  %-40s %5d / %5d misread (%.3f%%) %s\n", qPrintable(it.key()), it->misread, it->files,
                    Percent(*it), qPrintable(it->example));
    for (auto it = tallies.byEncoding.cbegin(); it != tallies.byEncoding.cend(); ++it)
        std::printf("  all %-36s %5d / %5d misread (%.3f%%)\n", qPrintable(it.key()), it->misread, it->files, Percent(*it));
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

}  // namespace
