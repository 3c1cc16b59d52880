#include "batch/csv_records.h"

#include "platform/text/text_codec.h"

#include <QFile>
#include <QFileInfo>

namespace batch {

namespace {

constexpr QChar kQuote = u'"';

// The physical lines of a text, with the length of the end after each: CR
// or CR LF end a line, an LF alone stays
// inside it, unless the text holds no CR at all, when LF ends its lines.
// A final line without an end counts; a text ending in a line end has no
// empty line after it.
template <typename Text, typename Char, typename OnLine>
void ForEachLine(const Text& text, Char cr, Char lf, OnLine onLine) {
    const bool lfEnds = !text.contains(cr);
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const Char ch = text.at(i);
        if (ch == cr || (lfEnds && ch == lf)) {
            const qsizetype endLength = (ch == cr && i + 1 < size && text.at(i + 1) == lf) ? 2 : 1;
            if (!onLine(start, i, endLength))
                return;
            i += endLength;
            start = i;
        } else {
            ++i;
        }
    }
    if (start < size)
        onLine(start, size, 0);
}

// The file line (from 1) that holds character index of text: one more
// than the line ends wholly before it (an index at the end of a text that
// ends in a line end lies on the line after it).
int LineOfIndex(const QString& text, qsizetype index) {
    int line = 1;
    ForEachLine(text, QChar(u'\r'), QChar(u'\n'), [&](qsizetype, qsizetype end, qsizetype endLength) {
        if (endLength == 0 || end + endLength > index)
            return false;
        ++line;
        return true;
    });
    return line;
}

}  // namespace

// Builds the record list while walking the lines once: a record whose
// quoted field is still open at a line end takes the next line too.
class CsvParser {
public:
    explicit CsvParser(qsizetype textSize) {
        records_.text_.reserve(textSize);
        records_.recordStart_.reserve(textSize / 32 + 2);
        records_.fieldStart_.reserve(textSize / 4 + 2);
    }

    // One physical line [begin, end) of text, the lineNumber-th of the file;
    // ending is the line end that follows it, which a quoted field running
    // over it keeps as its own (so a lone CR written by the export comes
    // back as a lone CR). False once the text passes a bound: the parse
    // stops there.
    bool Line(const QChar* begin, const QChar* end, int lineNumber, QStringView ending) {
        lineNumber_ = lineNumber;
        if (!inQuote_) {
            openedAt_ = lineNumber;
            if (!StartRecord())
                return false;
            if (begin == end)  // an empty line: a record without fields
                return true;
            if (!StartField())
                return false;
        } else {
            records_.text_ += lineEnd_;  // the quoted field runs on over the line end
        }
        for (const QChar* p = begin; p < end;) {
            if (*p == kQuote) {
                const QChar* run = p;
                while (p < end && *p == kQuote)
                    ++p;
                const qsizetype length = p - run;
                // Each pair is one quote of data; an odd one out opens or
                // closes the quoted part.
                for (qsizetype n = 0; n < length / 2; ++n)
                    records_.text_ += kQuote;
                if (length % 2 == 1)
                    inQuote_ = !inQuote_;
            } else if (*p == u',' && !inQuote_) {
                if (!StartField())
                    return false;
                ++p;
            } else {
                records_.text_ += *p;
                ++p;
            }
        }
        lineEnd_ = ending;
        return FieldFits();
    }

    std::optional<CsvRecords> Finish(CsvError* error) {
        if (bound_ != CsvError::None)
            return Fail(error, bound_, lineNumber_);
        if (inQuote_)
            return Fail(error, CsvError::OpenQuote, openedAt_);
        records_.recordStart_ << int(records_.fieldStart_.size());
        records_.fieldStart_ << records_.text_.size();
        if (records_.Count() == 0 || records_.maxFields_ == 0)
            return Fail(error, CsvError::Empty, 0);
        return std::move(records_);
    }

    static std::optional<CsvRecords> Fail(CsvError* error, CsvError::Kind kind, int line) {
        if (error != nullptr)
            *error = CsvError{kind, line, {}};
        return std::nullopt;
    }

private:
    bool StartRecord() {
        if (records_.recordStart_.size() >= kMostCsvRecords)
            return Stop(CsvError::TooManyRecords);
        records_.recordStart_ << int(records_.fieldStart_.size());
        fieldsInRecord_ = 0;
        return true;
    }
    bool StartField() {
        if (!FieldFits())
            return false;
        if (fieldsInRecord_ >= kMostCsvFields)
            return Stop(CsvError::TooManyFields);
        records_.fieldStart_ << records_.text_.size();
        records_.maxFields_ = std::max(records_.maxFields_, ++fieldsInRecord_);
        return true;
    }
    // The field being read is within its bound (checked as it closes and
    // at each line end, so a field costs at most one line past it).
    bool FieldFits() {
        if (fieldsInRecord_ > 0 && records_.text_.size() - records_.fieldStart_.last() > kMostCsvFieldLength)
            return Stop(CsvError::FieldTooLong);
        return true;
    }
    bool Stop(CsvError::Kind bound) {
        bound_ = bound;
        return false;
    }

    CsvRecords records_;
    CsvError::Kind bound_ = CsvError::None;
    int lineNumber_ = 0;
    bool inQuote_ = false;
    int fieldsInRecord_ = 0;
    int openedAt_ = 0;
    QStringView lineEnd_;
};

QString CsvError::Message() const {
    QString detail;
    switch (kind) {
    case None: return {};
    case NotCsv: detail = QStringLiteral("所选文件不是CSV文件。"); break;
    case CannotRead: detail = QStringLiteral("无法读取该文件。"); break;
    case Empty: detail = QStringLiteral("文件中没有数据。"); break;
    case BadBytes: detail = QStringLiteral("第%1行含有无法识别的字符。").arg(line); break;
    case Utf16WithoutMark:
        detail = QStringLiteral("文件含有空字节，像是不带BOM的UTF-16（Unicode）编码，无法确定如何读取。"
                                "请另存为UTF-8或带BOM的Unicode编码后再导入。");
        break;
    case OpenQuote: detail = QStringLiteral("第%1行开始的引号到文件末尾仍未闭合。").arg(line); break;
    case TooLarge: detail = QStringLiteral("文件超过%1MB，无法导入。").arg(kMostCsvBytes >> 20); break;
    case TooManyRecords: detail = QStringLiteral("第%1行：记录超过%2条。").arg(line).arg(kMostCsvRecords); break;
    case TooManyFields: detail = QStringLiteral("第%1行的字段超过%2个。").arg(line).arg(kMostCsvFields); break;
    case FieldTooLong:
        detail = QStringLiteral("第%1行的字段超过%2个字符。").arg(line).arg(kMostCsvFieldLength);
        break;
    }
    const QString where = file.isEmpty() ? QString() : QStringLiteral("文件：%1\n").arg(file);
    return QStringLiteral("CSV文件导入错误！\n") + where + detail;
}

int CsvRecords::FieldCount(int line) const {
    if (line < 1 || line > Count())
        return 0;
    return recordStart_[line] - recordStart_[line - 1];
}

QStringView CsvRecords::Field(int line, int col) const {
    if (col < 1 || col > FieldCount(line))
        return {};
    const int field = recordStart_[line - 1] + col - 1;
    const qsizetype start = fieldStart_[field];
    return QStringView(text_).mid(start, fieldStart_[field + 1] - start);
}

QStringList CsvRecords::Fields(int line) const {
    QStringList fields;
    for (int col = 1; col <= FieldCount(line); ++col)
        fields << Field(line, col).toString();
    return fields;
}

std::optional<CsvRecords> ParseCsvText(const QString& text, CsvError* error) {
    CsvParser parser(text.size());
    int lineNumber = 0;
    const QChar* data = text.constData();
    ForEachLine(text, QChar(u'\r'), QChar(u'\n'), [&](qsizetype start, qsizetype end, qsizetype endLength) {
        return parser.Line(data + start, data + end, ++lineNumber, QStringView(text).mid(end, endLength));
    });
    return parser.Finish(error);
}

std::optional<CsvRecords> ParseCsvBytes(const QByteArray& bytes, CsvError* error) {
    if (bytes.size() > kMostCsvBytes)
        return CsvParser::Fail(error, CsvError::TooLarge, 0);
    const platform::DecodedText decoded = platform::DecodeCsvBytes(bytes);
    if (decoded.unmarkedUtf16)
        return CsvParser::Fail(error, CsvError::Utf16WithoutMark, 0);
    if (!decoded.ok)
        return CsvParser::Fail(error, CsvError::BadBytes, LineOfIndex(decoded.text, decoded.badIndex));
    return ParseCsvText(decoded.text, error);
}

namespace {

std::optional<CsvRecords> ReadCsvFile(const QString& path, CsvError* error) {
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return CsvParser::Fail(error, CsvError::NotCsv, 0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return CsvParser::Fail(error, CsvError::CannotRead, 0);
    // The size a file claims is checked first, the bytes read are bounded
    // too (a device or a growing file claims nothing true).
    if (file.size() > kMostCsvBytes)
        return CsvParser::Fail(error, CsvError::TooLarge, 0);
    // Read in steps: a read sets its whole buffer aside first, and asking
    // for the whole bound at once set it aside for every file, however small.
    constexpr qint64 kStep = qint64(1) << 20;
    QByteArray bytes;
    while (bytes.size() <= kMostCsvBytes) {
        const QByteArray step = file.read(qMin(kStep, kMostCsvBytes + 1 - bytes.size()));
        if (step.isEmpty())
            break;
        bytes += step;
    }
    if (file.error() != QFileDevice::NoError)
        return CsvParser::Fail(error, CsvError::CannotRead, 0);
    return ParseCsvBytes(bytes, error);
}

}  // namespace

std::optional<CsvRecords> ReadCsvRecords(const QString& path, CsvError* error) {
    std::optional<CsvRecords> records = ReadCsvFile(path, error);
    if (!records && error != nullptr)
        error->file = QFileInfo(path).fileName();
    return records;
}

std::optional<QStringList> ParseCsvLine(const QString& text) {
    if (text.isEmpty())
        return QStringList();
    // The text is one record already: its CR LF are data of a quoted field.
    CsvParser parser(text.size());
    parser.Line(text.constData(), text.constData() + text.size(), 1, {});
    CsvError error;
    const std::optional<CsvRecords> records = parser.Finish(&error);
    if (!records)
        return error.kind == CsvError::OpenQuote ? std::nullopt : std::optional<QStringList>(QStringList());
    return records->Fields(1);
}

}  // namespace batch
