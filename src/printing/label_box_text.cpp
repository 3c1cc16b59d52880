#include "printing/label_box_text.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"
#include "store/program_globals.h"

namespace printing {
namespace {

// Narrower or as wide as this, a column holds no text in any record: the
// grid's column fitting gives an empty column exactly 50 twips.
constexpr double kEmptyColumnWidth = 50;

// The record's cell, or nothing when the box has no column or the row is
// past the records (the first label of an empty batch).
QString CellOf(const platform::GridModel& batch, int row, int column) {
    if (column < 0 || row < 0 || row >= batch.Rows()) return QString();
    return batch.TextMatrix(row, column);
}

// VB's Trim: blanks only; a tab or a line break is text.
bool BlankOnly(const QString& text) {
    for (QChar c : text)
        if (c != QLatin1Char(' ')) return false;
    return true;
}

QString WithLineBreaks(QString text) {
    if (!store::CrlfChr.isEmpty()) text.replace(store::CrlfChr, QStringLiteral("\r\n"));
    return text;
}

// A text box without a column gets nothing. Its own text stands in for a
// batch without records, and for a column no record fills; where some
// records fill it, the others print nothing for the box.
bool NoRecords(const platform::GridModel& batch) { return batch.Rows() == batch.FixedRows(); }

QString TextBoxText(const QString& own, const platform::GridModel& batch, int row, int column) {
    if (column < 0) return QString();
    QString text = CellOf(batch, row, column);
    if (NoRecords(batch) || (text.isEmpty() && batch.ColWidth(column) <= kEmptyColumnWidth))
        text = own;
    return WithLineBreaks(text);
}

}  // namespace

LabelColumns::LabelColumns(const platform::GridModel& batch) {
    if (batch.Rows() < 1) return;
    for (int col = batch.FixedCols(); col < batch.Cols(); ++col) {
        const double index = platform::Val(batch.TextMatrix(0, col));
        if (index != qint32(index)) continue;  // only a whole number can equal an index
        if (ColumnOf(qint32(index)) < 0) columns_.emplace_back(qint32(index), col);
    }
}

int LabelColumns::ColumnOf(qint32 boxIndex) const {
    for (const auto& [index, col] : columns_)
        if (index == boxIndex) return col;
    return -1;
}

const QString& OwnContent(const LabelTemplate& format, std::size_t at, int row) {
    const auto record = format.recordContents.find(row);
    if (record != format.recordContents.end() && at < record->second.size()) return record->second[at];
    return format.boxes.at(at).bill.content;
}

bool RecordsShowOwnTexts(const LabelTemplate& format, const platform::GridModel& batch) {
    if (batch.Rows() <= batch.FixedRows()) return false;
    const LabelColumns columns(batch);
    for (const LabelBox& box : format.boxes) {
        if (box.bill.kind != boxes::kTextBox) continue;
        const int column = columns.ColumnOf(box.boxIndex);
        if (column >= 0 && batch.ColWidth(column) <= kEmptyColumnWidth) return true;
    }
    return false;
}

QString LabelBoxText(const LabelBox& box, const QString& own, const platform::GridModel& batch,
                     int row, int column) {
    switch (box.bill.kind) {
    case boxes::kTextBox:
        return TextBoxText(own, batch, row, column);
    case boxes::kCheckBox:  // the record ticks it, whatever it holds ("0" too)
        return BlankOnly(CellOf(batch, row, column)) ? QString() : QStringLiteral("√");
    case boxes::kPictureBox: {
        const QString cell = CellOf(batch, row, column);
        return cell.isEmpty() ? own : cell;
    }
    case boxes::kLabelBox:
        return box.bill.cells.value(boxes::kColLBL);
    default:
        return QString();
    }
}

}  // namespace printing
