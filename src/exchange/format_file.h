#pragma once
// `FormatFile`: one format as a text file (extension "kpx"). Line 1 is the
// marker, line 2 the format name, then one `FormatRecordLine` per row of
// table Fmt (23 fields joined by "】★【"), the line "[自定义内容]" and one
// line "<key>=[<value>][END]" per custom content. Lines end in CR LF; the
// last has none. On disk the text is code page 936 (text_codec.h).
//
// This file holds the text form only: composing it from rows and reading
// rows back, with every check an untrusted file needs. Reading never
// touches the store; a refusal says at which line of the file it stopped.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace exchange {

inline const QString kFormatFileMarker = QStringLiteral("<KorvaneTessarin格式专用>");
inline const QString kFieldSeparator = QStringLiteral("】★【");
inline const QString kCustomSection = QStringLiteral("[自定义内容]");
inline const QString kCustomOpen = QStringLiteral("=[");
inline const QString kCustomEnd = QStringLiteral("][END]");
inline const QString kLabelBreak = QStringLiteral("‖‖‖");
inline const QString kMemoBreak = QStringLiteral("♂♂");
inline const QString kFormatFileFilter = QStringLiteral("Velmora格式(*.kpx)|*.kpx");
inline const QString kCrLf = QStringLiteral("\r\n");

// The limits of a file we accept. A real format has a few dozen boxes and
// a file of some kilobytes; these stop a damaged or hostile file before it
// fills the store or the memory. A field is held to the store's
// `kMaxFieldChars`.
constexpr qint64 kMaxFormatFileBytes = 16 * 1024 * 1024;
// A file the writer makes has a line for each box (999 of each of the five
// kinds at most), one for the whole format and a few for custom contents;
// an editor may break some more.
constexpr int kMaxFormatFileLines = 100000;

// The 23 fields of a record line, in file order.
enum RecordField : int {
    kFieldID, kFieldClas, kFieldLBL, kFieldDir, kFieldX, kFieldY, kFieldW, kFieldH, kFieldS, kFieldL,
    kFieldColor, kFieldFName, kFieldFSize, kFieldFBold, kFieldFItalic, kFieldFUnderline, kFieldFStrikethru,
    kFieldCash, kFieldRCtl, kFieldMem, kFieldSumID, kFieldSumID1, kFieldRCtl1, kRecordFields
};
// A line with 21 or 22 fields is still a record: `SumID1` and `RCtl1` came later.
constexpr int kMinRecordFields = 21;

// The column of table Fmt behind each field ("" for none: field 0 is the
// writing store's identity, which the reader only uses to move links).
const std::array<QString, kRecordFields>& RecordColumns();

// A record as text fields; LBL and Mem hold their real line breaks.
using RecordFields = std::array<QString, kRecordFields>;

struct CustomContent {
    QString key;    // after "<format>=>", e.g. "自定义类型124"
    QString value;
    bool operator==(const CustomContent&) const = default;
};

struct FormatFileContent {
    QString name;  // line 2
    std::vector<RecordFields> records;
    std::vector<int> recordLines;  // the file line (from 1) each record starts on
    std::vector<CustomContent> customs;
};

// ---- Writing ----

// Why a format cannot be written faithfully; "" when it can: a separator
// in a field, a line break outside LBL and Mem, a break marker in LBL or
// Mem (it would read back as a line break), a line break in a custom
// content (the reader drops them), a field too long.
QString RecordRefusal(const RecordFields& fields);
QString CustomRefusal(const CustomContent& custom);

// The record line: LBL and Mem with CR LF replaced, fields joined.
QString ComposeRecordLine(const RecordFields& fields);
// The whole text, without a CR LF at its end.
QString ComposeFormatFile(const FormatFileContent& content);

// ---- Reading ----

// A refusal of a file: the line (from 1; 0 for the file as a whole) and why.
struct FileFault {
    int line = 0;
    QString reason;
    bool notOurs = false;  // no marker, or too few lines: not a format file at all
};

// The text of a file read into its parts, or the first fault. Checks the
// marker, the record lines (broken lines rejoined as the format's own
// writer could never make them but an editor may), the line, field and box
// limits, one `WholeFormatRow` at most, numbers the program itself could
// have made (format_record_ranges.h), the custom section and that the file
// ends where a writer ends it. Linear in the length of the text.
struct ReadResult {
    std::optional<FormatFileContent> content;
    FileFault fault;
};
ReadResult ReadFormatFile(const QString& text);

// The readings of a field: a number as the runtime reads one (Val), a
// boolean yes only for "true" in any letter case.
double FieldNumber(const QString& field);
bool FieldBool(const QString& field);
QString FieldLabel(const QString& field);  // "‖‖‖" back to CR LF
QString FieldMemo(const QString& field);   // "♂♂" back to CR LF
// The writer's side of the two: CR LF to the marker.
QString ComposeLabel(const QString& label);
QString ComposeMemo(const QString& memo);

// The file's line (from 1) that holds character offset of text.
int LineOfOffset(const QString& text, qsizetype offset);

}  // namespace exchange
