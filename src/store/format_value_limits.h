#pragma once
// The range of every number a format stores, known here once: the dialogs
// and keys that set a number refuse or stop at it, the format file's
// reader refuses a file beyond it, the export refuses a stored format
// beyond it, and opening a format tells of one. So what the program can
// make it can also carry to another machine and read back, and nothing it
// reads is a number no conversion or drawing can take.
//
// Every bound is a number the file's text (15 significant digits) writes
// exactly, so that a value on a bound reads back on it.
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace store {

enum class FormatValue {
    PageWidth,      // mm
    PageHeight,     // mm
    OffsetX,        // print offset, mm
    OffsetY,        // print offset, mm
    ScreenWidth,    // twips of the screen the format was saved on
    BoxKind,        // `BoxKind` 0..4
    LabelSide,      // `LabelSide` 0..3
    BoxX,           // a box's left edge on the page, mm
    BoxY,           // a box's top edge on the page, mm
    BoxWidth,       // mm
    BoxHeight,      // mm
    LineEnd,        // a line's end point (X, Y, W, H), mm; may leave the page
    LetterSpacing,  // mm
    LineSpacing,    // mm, as typed; packed into `SpacingAlign`
    SpacingAlign,   // column L: line spacing plus 1000 x alignment
    FontSize,       // points; a line's width
    Color,          // &H00BBGGRR
    DataType,       // `BoxDataType` with its packed count; a line's style
    CellCount,      // cells or digits of a spread amount (as typed)
    RelationLink,   // 0 or a box's ID, negated for "相关"
    SumLink,        // 0 or a box's ID with a fraction for "取负" (0.1), negated for "累乘"
};
inline constexpr std::size_t kFormatValueCount = std::size_t(FormatValue::SumLink) + 1;

struct ValueLimit {
    FormatValue value;
    const char* name;  // what the field is called where it is typed
    double low;
    double high;
    bool whole;  // whole numbers only
};

// The largest box ID a link can name: with the 0.1 mark of "取负" it still
// has 15 significant digits (99999999999999.1), so the mark survives the
// file's number text.
inline constexpr double kMaxLinkId = 99999999999999;

// The longest text a format holds in one field, in UTF-16 units: a box's
// label or content, a custom content, the format's name. The format file
// carries no longer one, and a box shows no more of a longer one from a
// damaged or foreign store.
inline constexpr qsizetype kMaxFieldChars = 65535;

// Every limit, one per `FormatValue`, in its order.
const std::array<ValueLimit, kFormatValueCount>& FormatValueLimits();
const ValueLimit& LimitOf(FormatValue value);

// Whether v is a number the format can hold there. NaN and infinities are
// outside every limit; a link is 0 or one of its forms above.
bool WithinLimit(FormatValue value, double v);

// The nearest number within the limit (a key's step stops at the bound).
double ClampToLimit(FormatValue value, double v);

// "0～100000": the limit as a message shows it.
QString LimitRangeText(FormatValue value);

// A field's caption as a message names it: "横向坐标：" is "横向坐标".
QString CaptionName(const QString& caption);

// What a dialog says of a number outside the limit, naming the field as
// the dialog shows it ("宽：" or "宽"): "“宽”必须在0到100000之间！";
// empty when v is within.
QString LimitProblem(const QString& caption, FormatValue value, double v);

// The first side of a page beyond its limit, named as the field is called
// ("“单据宽度”必须在0到100000之间！"); empty when both are within. A side
// not given is not checked.
QString PageLimitProblem(std::optional<double> widthMm, std::optional<double> heightMm);

// The stored columns of a Fmt row and the limit each is held to: the
// `WholeFormatRow` holds page, offsets and screen width; a box its place,
// type, font and links, a line (`kLineBox`) its two end points in X, Y, W
// and H.
struct ColumnLimit {
    QString column;  // the Fmt column
    FormatValue value;
};
std::vector<ColumnLimit> RowColumnLimits(bool wholeFormatRow, bool line);

// The first stored number of a row outside its limit: the column, what it
// is and the value as text. `number` gives a column's value.
struct ValueFault {
    QString column;
    FormatValue value;
};
template <class Number>
std::optional<ValueFault> FirstValueFault(bool wholeFormatRow, bool line, Number&& number) {
    for (const ColumnLimit& c : RowColumnLimits(wholeFormatRow, line))
        if (!WithinLimit(c.value, number(c.column)))
            return ValueFault{c.column, c.value};
    return std::nullopt;
}

}  // namespace store
