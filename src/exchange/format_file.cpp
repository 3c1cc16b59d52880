#include "exchange/format_file.h"

#include "boxes/box_kind.h"
#include "exchange/format_record_ranges.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/format_value_limits.h"

#include <algorithm>

namespace exchange {
namespace {


// One record line as cut from the file, with the file line it starts on.
struct RawLine {
    QString text;
    int line = 0;
};

int FieldCount(const QString& line) { return int(line.count(kFieldSeparator)) + 1; }

// The first control character of a field that no box shows or prints
// (a NUL, an escape, a form feed...), as "U+0000"; "" when there is none.
// Tab and the line breaks of labels and memos are text. Such a character
// only comes from a damaged or foreign file, and a NUL would cut the text
// for every reader of C strings.
QString ControlCharIn(const QString& field) {
    for (const QChar c : field) {
        if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\r' && c != u'\n')
            return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    }
    return {};
}

// Step "rejoin broken lines", from the bottom up, so that every piece of a
// record broken by line breaks is glued back before the line above it is
// judged: an empty line, or one too short to be a record, belongs to the
// line before it. The first record line is never glued to the name.
//
// A line is judged with the pieces already glued below it, so its fields
// are its own plus theirs; counting each line once and gluing each piece
// once keeps this linear, however many short lines a file holds.
void RejoinBrokenLines(std::vector<RawLine>& lines) {
    std::vector<RawLine> joined;
    std::vector<QString> pieces;  // glued below the line judged, the lowest first
    int pieceSeparators = 0;
    for (size_t k = lines.size(); k-- > 0;) {
        RawLine& line = lines[k];
        const int separators = FieldCount(line.text) - 1;
        const bool empty = line.text.isEmpty() && pieces.empty();
        if (k > 0 && (empty || separators + pieceSeparators + 1 < kMinRecordFields)) {
            pieces.push_back(std::move(line.text));
            pieceSeparators += separators;
            continue;
        }
        qsizetype size = line.text.size();
        for (const QString& piece : pieces)
            size += kCrLf.size() + piece.size();
        line.text.reserve(size);
        for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece)
            line.text += kCrLf + *piece;
        pieces.clear();
        pieceSeparators = 0;
        joined.push_back(std::move(line));
    }
    std::reverse(joined.begin(), joined.end());
    lines = std::move(joined);
}

std::optional<FileFault> CutRecord(const RawLine& raw, RecordFields& fields) {
    // Counted before the line is cut, so a line of a million separators is
    // refused without a million pieces.
    const int count = FieldCount(raw.text);
    if (count < kMinRecordFields)
        return FileFault{raw.line, QStringLiteral("记录只有%1个字段，至少应有%2个").arg(count).arg(kMinRecordFields)};
    if (count > kRecordFields)
        return FileFault{raw.line, QStringLiteral("记录有%1个字段，最多应有%2个").arg(count).arg(kRecordFields)};
    const QStringList parts = raw.text.split(kFieldSeparator);
    for (int f = 0; f < parts.size(); ++f) {
        if (parts[f].size() > store::kMaxFieldChars)
            return FileFault{raw.line, QStringLiteral("第%1个字段超过%2个字符").arg(f + 1).arg(store::kMaxFieldChars)};
        if (const QString c = ControlCharIn(parts[f]); !c.isEmpty())
            return FileFault{raw.line, QStringLiteral("第%1个字段含有控制字符%2").arg(f + 1).arg(c)};
        fields[f] = parts[f];
    }
    fields[kFieldLBL] = FieldLabel(fields[kFieldLBL]);
    fields[kFieldMem] = FieldMemo(fields[kFieldMem]);
    if (const QString why = RecordRangeRefusal(fields); !why.isEmpty())
        return FileFault{raw.line, why};
    return std::nullopt;
}

// What a format may hold: one `WholeFormatRow` at most and no more boxes
// of a kind than its box array has places for. Runs after the record's
// kind was found to be one of the five.
class BoxCount {
public:
    std::optional<FileFault> Add(const RecordFields& fields, int line) {
        if (fields[kFieldLBL] == store::kWholeFormatLabel) {
            if (++wholeRows_ > 1)
                return FileFault{line, QStringLiteral("单据整体格式参数不止一条")};
            return std::nullopt;
        }
        const int kind = int(FieldNumber(fields[kFieldClas]));
        if (++perKind_[size_t(kind)] > boxes::kMaxBoxesPerKind)
            return FileFault{line, QStringLiteral("同一种输入框超过%1个").arg(boxes::kMaxBoxesPerKind)};
        return std::nullopt;
    }

private:
    int wholeRows_ = 0;
    std::array<int, boxes::kBoxKindCount> perKind_{};
};

std::optional<FileFault> ReadRecords(const QStringList& lines, qsizetype sectionLine, FormatFileContent& content) {
    std::vector<RawLine> raw;
    for (qsizetype i = 2; i < sectionLine; ++i)
        raw.push_back({lines[i], int(i) + 1});
    RejoinBrokenLines(raw);
    if (raw.empty())
        return FileFault{int(sectionLine) + 1, QStringLiteral("“[自定义内容]”之前没有任何记录")};
    BoxCount count;
    for (const RawLine& line : raw) {
        RecordFields fields;
        if (auto fault = CutRecord(line, fields))
            return fault;
        if (auto fault = count.Add(fields, line.line))
            return fault;
        content.records.push_back(fields);
        content.recordLines.push_back(line.line);
    }
    return std::nullopt;
}

// The custom section: its line breaks taken out, cut at "][END]", each
// piece cut at "=["; a piece that is not exactly key and value is passed
// over (a value that held "=["). Text after the last "][END]" means the
// file was cut off.
std::optional<FileFault> ReadCustomSection(const QStringList& lines, qsizetype sectionLine,
                                           FormatFileContent& content) {
    QString section;
    for (qsizetype i = sectionLine + 1; i < lines.size(); ++i)
        section += lines[i];
    if (section.isEmpty())
        return std::nullopt;
    if (!section.endsWith(kCustomEnd))
        return FileFault{int(lines.size()), QStringLiteral("文件不完整：最后一项自定义内容没有以“][END]”结束")};
    QStringList pieces = section.split(kCustomEnd);
    pieces.removeLast();
    for (const QString& piece : pieces) {
        const QStringList parts = piece.split(kCustomOpen);
        if (parts.size() != 2)
            continue;
        if (parts[1].size() > store::kMaxFieldChars)
            return FileFault{int(lines.size()), QStringLiteral("自定义内容“%1”超过%2个字符").arg(parts[0]).arg(store::kMaxFieldChars)};
        content.customs.push_back({parts[0], parts[1]});
    }
    return std::nullopt;
}

}  // namespace

const std::array<QString, kRecordFields>& RecordColumns() {
    static const std::array<QString, kRecordFields> columns = {
        "ID",    "Clas",  "LBL",   "Dir",    "X",       "Y",          "W",           "H",
        "S",     "L",     "Color", "fName",  "fSize",   "fBold",      "fItalic",     "fUnderline",
        "fStrikethru", "Cash", "RCtl", "Mem", "SumID", "SumID1", "RCtl1"};
    return columns;
}

QString RecordRefusal(const RecordFields& fields) {
    for (int f = 0; f < kRecordFields; ++f) {
        const QString& field = fields[f];
        const QString column = RecordColumns()[f];
        if (field.contains(kFieldSeparator))
            return QStringLiteral("字段%1含有分隔符“%2”").arg(column, kFieldSeparator);
        if (f != kFieldLBL && f != kFieldMem && field.contains(kCrLf))
            return QStringLiteral("字段%1含有换行").arg(column);
        if (field.size() > store::kMaxFieldChars)
            return QStringLiteral("字段%1超过%2个字符").arg(column).arg(store::kMaxFieldChars);
        if (const QString c = ControlCharIn(field); !c.isEmpty())
            return QStringLiteral("字段%1含有控制字符%2").arg(column, c);
    }
    // A break marker written as text would read back as a line break.
    if (FieldLabel(ComposeLabel(fields[kFieldLBL])) != fields[kFieldLBL])
        return QStringLiteral("字段LBL含有“%1”，导入时会变成换行").arg(kLabelBreak);
    if (FieldMemo(ComposeMemo(fields[kFieldMem])) != fields[kFieldMem])
        return QStringLiteral("字段Mem含有“%1”，导入时会变成换行").arg(kMemoBreak);
    return QString();
}

QString CustomRefusal(const CustomContent& custom) {
    for (const QString& bad : {kCustomOpen, kCustomEnd, kCustomSection})
        if (custom.key.contains(bad) || custom.value.contains(bad))
            return QStringLiteral("自定义内容“%1”含有“%2”").arg(custom.key, bad);
    // The reader takes every line break out of the section.
    for (const QChar bad : {QChar(u'\r'), QChar(u'\n')})
        if (custom.key.contains(bad) || custom.value.contains(bad))
            return QStringLiteral("自定义内容“%1”含有换行，导入时会被去掉").arg(QString(custom.key).remove(u'\r').remove(u'\n'));
    if (custom.value.size() > store::kMaxFieldChars)
        return QStringLiteral("自定义内容“%1”超过%2个字符").arg(custom.key).arg(store::kMaxFieldChars);
    return QString();
}

QString ComposeRecordLine(const RecordFields& fields) {
    QStringList parts(fields.begin(), fields.end());
    parts[kFieldLBL] = ComposeLabel(parts[kFieldLBL]);
    parts[kFieldMem] = ComposeMemo(parts[kFieldMem]);
    return parts.join(kFieldSeparator);
}

QString ComposeFormatFile(const FormatFileContent& content) {
    QString text = kFormatFileMarker + kCrLf + content.name + kCrLf;
    for (const RecordFields& fields : content.records)
        text += ComposeRecordLine(fields) + kCrLf;
    text += kCustomSection + kCrLf;
    for (const CustomContent& custom : content.customs)
        text += custom.key + kCustomOpen + custom.value + kCustomEnd + kCrLf;
    text.chop(kCrLf.size());
    return text;
}

ReadResult ReadFormatFile(const QString& text) {
    const ReadResult notOurs{std::nullopt, {1, QStringLiteral("不是格式文件"), true}};
    if (!text.startsWith(kFormatFileMarker + kCrLf))
        return notOurs;
    // Counted before the text is cut: a file of nothing but line breaks
    // would otherwise become millions of lines first.
    if (text.count(kCrLf) >= kMaxFormatFileLines)
        return {std::nullopt, {kMaxFormatFileLines + 1, QStringLiteral("文件超过%1行").arg(kMaxFormatFileLines)}};
    const QStringList lines = text.split(kCrLf);
    if (lines.size() < 3)
        return notOurs;
    const qsizetype sectionLine = lines.indexOf(kCustomSection, 2);
    if (sectionLine < 0)
        return {std::nullopt, {int(lines.size()), QStringLiteral("文件不完整：记录之后没有“[自定义内容]”")}};
    FormatFileContent content;
    content.name = lines[1];
    if (lines[1].size() > store::kMaxFieldChars)
        return {std::nullopt, {2, QStringLiteral("格式名称超过%1个字符").arg(store::kMaxFieldChars)}};
    if (auto fault = ReadRecords(lines, sectionLine, content))
        return {std::nullopt, *fault};
    if (auto fault = ReadCustomSection(lines, sectionLine, content))
        return {std::nullopt, *fault};
    return {std::move(content), {}};
}

double FieldNumber(const QString& field) { return platform::Val(field); }

bool FieldBool(const QString& field) { return field.toLower() == QLatin1String("true"); }

QString FieldLabel(const QString& field) { return QString(field).replace(kLabelBreak, kCrLf); }

QString FieldMemo(const QString& field) { return QString(field).replace(kMemoBreak, kCrLf); }

QString ComposeLabel(const QString& label) { return QString(label).replace(kCrLf, kLabelBreak); }

QString ComposeMemo(const QString& memo) { return QString(memo).replace(kCrLf, kMemoBreak); }

int LineOfOffset(const QString& text, qsizetype offset) {
    return int(QStringView(text).left(offset).count(u'\n')) + 1;
}

}  // namespace exchange
