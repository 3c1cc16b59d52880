#pragma once
// The CSV parser: a file's bytes into its list of records. A record is a
// physical line, or several when a quoted field runs on over line ends;
// records are numbered from 1 after that joining, as the mapping dialog's
// line numbers and the preview count them. Fields are kept as they are,
// no marker characters are put into the data.
//
// Line ends: CR or CR LF end a line and an LF alone stays inside it, as
// spreadsheet programs on this platform save; a file with no CR at all has
// LF line ends. A quoted field that runs over a line end keeps that end
// (CR LF, or a lone CR) as part of its text. Quotes: a quote run of odd
// length opens or closes a quoted field, two quotes stand for one; a comma
// inside quotes is data.
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

#include <optional>

namespace batch {

// What one file may hold, checked before it is read or as the parse
// passes each bound, so a hostile file costs neither time nor memory:
// the bytes of the file, the records, a record's fields (a spreadsheet's
// columns) and a field's characters (a spreadsheet cell's). The program's
// own CSV export keeps within them too, so whatever it writes comes back;
// the bytes allow the most records one import takes (30,000) at some
// 2 KiB each, far beyond a real bill's, and cost some 0.3 GB to read.
inline constexpr qint64 kMostCsvBytes = qint64(64) << 20;
inline constexpr int kMostCsvRecords = 1048576;
inline constexpr int kMostCsvFields = 16384;
inline constexpr int kMostCsvFieldLength = 32767;

// Why a file could not be read; line is the file's line (from 1), file its
// name (empty for a text not read from a file).
struct CsvError {
    enum Kind {
        None, NotCsv, CannotRead, Empty, BadBytes, Utf16WithoutMark, OpenQuote,
        TooLarge, TooManyRecords, TooManyFields, FieldTooLong
    } kind = None;
    int line = 0;
    QString file;
    // "CSV文件导入错误！" followed by the file's name and what went wrong
    // where.
    QString Message() const;
};

class CsvRecords {
public:
    int Count() const { return int(recordStart_.size()) - 1; }  // M
    // Fields of record line (1 .. M); an empty line has none.
    int FieldCount(int line) const;
    QStringView Field(int line, int col) const;  // col from 1; empty beyond
    // The most fields any record has.
    int MaxFields() const { return maxFields_; }
    // Record line's fields as a list (tests, the preview).
    QStringList Fields(int line) const;

private:
    friend class CsvParser;
    QString text_;                      // every field's text, back to back
    QVector<qsizetype> fieldStart_;     // per field: its start in text_; one extra at the end
    QVector<int> recordStart_;          // per record: its first field; one extra at the end
    int maxFields_ = 0;
};

// The records of text (already decoded). Fails with OpenQuote when a
// quoted field is still open at the end; Empty for a text of no line;
// TooManyRecords, TooManyFields or FieldTooLong at the line that passes
// that bound, the parse stopped there.
std::optional<CsvRecords> ParseCsvText(const QString& text, CsvError* error);

// A file's bytes: at most kMostCsvBytes of them (else TooLarge), decoded
// by the one CSV codec (UTF-8 when so marked or valid, else GB18030;
// UTF-16 when so marked or its zero bytes prove it) and parsed; BadBytes
// names the line of the first undecodable byte; Utf16WithoutMark (no
// line) refuses zero bytes that prove no reading.
std::optional<CsvRecords> ParseCsvBytes(const QByteArray& bytes, CsvError* error);

// The file at path: its ending must be ".csv" (any case); its bytes as
// above. Fails with NotCsv, CannotRead, TooLarge (before a byte is read),
// or as ParseCsvBytes; the error names the file.
std::optional<CsvRecords> ReadCsvRecords(const QString& path, CsvError* error);

// `ParseCsvLine`: one record's text (lines joined by CR LF) into its
// fields; nullopt while a quoted field is still open at the end.
std::optional<QStringList> ParseCsvLine(const QString& text);

}  // namespace batch
