#pragma once
// The numbers a record of a format file may bring in: those within the
// limits the program's own dialogs and keys keep (store/format_value_limits.h).
// A file from elsewhere that holds others (a page of 1e308 mm, a kind
// 1e20) is refused before anything of it is stored, so no later
// conversion to an integer, no drawing and no printing ever meets such a
// number; and a stored format beyond them is never written to a file.
#include "exchange/format_file.h"

namespace exchange {

// Whether field (a RecordField) holds a number: every field but the
// label, the font name, the memo and the four font styles.
bool IsNumberField(int field);

// Whether a number field's text says one number exactly as the store will
// hold it: empty (nothing), or a number text through and through, not
// "1.#INF", "inf", "nan" or "3abc", which Val would read as another.
bool ReadsAsNumber(const QString& text);

// Why the record's numbers are not ones the program makes, naming the
// column; "" when they are. The `WholeFormatRow` (by its label) is judged
// by what it holds: the page, the print offsets and the screen width; its
// other columns are read by nothing. A number field of any column whose
// text is no number (`ReadsAsNumber`) is refused too.
QString RecordRangeRefusal(const RecordFields& fields);

// The numbers of a record's number fields, by RecordField (NaN for one
// that holds no number); the other fields' places are unread.
using RecordNumbers = std::array<double, kRecordFields>;

// Whether a record holding these numbers (a `WholeFormatRow` when whole)
// is within every limit `RecordRangeRefusal` judges: a quick yes for a
// stored row whose columns hold plain numbers, without the text of each.
bool NumbersWithinLimits(bool whole, const RecordNumbers& numbers);

// The box a record is, as a message names it: "单据整体格式参数" or
// "输入框“金额”（ID 12）" (the label's first line).
QString RecordBoxName(const RecordFields& fields);

// The first record of the content whose numbers are beyond the limits,
// named by its box and field: "输入框“金额”（ID 12）的字段W的值“20000”
// 超出本程序可设定的范围（0～100000）"; "" when every record is within.
QString ContentRangeRefusal(const FormatFileContent& content);

}  // namespace exchange
