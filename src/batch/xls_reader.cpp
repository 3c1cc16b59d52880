/*
 * Copies a worksheet into the batch grid or the preview grid and words the errors met on the way.
 * The path overload of ReadXlsToGrid opens the workbook and hands it to the other one, which
 * checks interval, sheet and damaged texts before FillBatchGrid touches the grid. FillBatchGrid
 * then calls back for the length of each record and the text of each cell. Errors in looking up a
 * workbook or sheet end the call with a number, whereas an error in a single cell just gives an
 * empty cell.
 */
#include "batch/xls_reader.h"

#include "batch/column_letters.h"
#include "platform/grid/grid_model.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/xls_frame_format.h"

namespace batch {

namespace {

// The runtime's number for a division by zero: what an interval of 0 gave.
constexpr int kDivisionByZero = 11;

// A cell the sheet cannot have (past the .xls limits) reads as empty: the
// fill loop skips what it cannot read.
platform::XlsValue ValueOrEmpty(const platform::XlsSheet& sheet, int row, int col) {
    try {
        return sheet.Cell(row, col);
    } catch (const platform::SpreadsheetError&) {
        return {};
    }
}

QString TextOrEmpty(const platform::XlsSheet& sheet, int row, int col) {
    try {
        return sheet.CellText(row, col);
    } catch (const platform::SpreadsheetError&) {
        return {};
    }
}

// Shows the message and passes the number through, so a caller can report and return in one
// statement.
int Report(int number) {
    platform::MsgBox(XlsErrorMessage(number));
    return number;
}

}  // namespace

// kTextNotWhole has no case here and would get the unknown-error text; ReadXlsToGrid words it with
// XlsCutTextMessage, which can name the cell.
QString XlsErrorMessage(int number) {
    switch (number) {
    case platform::xlerr::kCannotOpen: return QStringLiteral("无法打开Excel文件，请检查后重新输入文件名及路径！");
    case platform::xlerr::kNoSuchSheet: return QStringLiteral("输入表格名称有误，无法打开表格，请重新输入！");
    case platform::xlerr::kNotWorkbook: return QStringLiteral("文件类型不对，请选择Excel文档！");
    case platform::xlerr::kCellOutOfRange: return QStringLiteral("输入表格列号超界，请重新输入！");
    case platform::xlerr::kTooManyCells:
        return QStringLiteral("工作簿的单元格超过了本程序能读入的%1个，无法导入！")
            .arg(platform::xlsframes::kMostCells);
    case platform::xlerr::kTooManyStrings:
        return QStringLiteral("工作簿中不同的文字超过了本程序能读入的%1条，无法导入！")
            .arg(platform::xlsframes::kMostStrings);
    case platform::xlerr::kTooManyBytes:
        // The shift by 20 turns bytes into whole megabytes of 1,048,576 bytes.
        return QStringLiteral("工作簿的文字超过了本程序能读入的%1MB，无法导入！")
            .arg(platform::xlsframes::kMostStreamBytes >> 20);
    default: break;
    }
    return QStringLiteral("未知错误，错误号：") + QString::number(number) + QStringLiteral("　请检查输入值！");
}

bool IsXlsSizeError(int number) {
    return number == platform::xlerr::kTooManyCells || number == platform::xlerr::kTooManyStrings ||
           number == platform::xlerr::kTooManyBytes;
}

QString XlsCutTextMessage(const QString& sheet, int row, int col) {
    return QStringLiteral("工作表“%1”的单元格%2%3的文字已损坏，无法完整读取，未导入任何数据！")
        .arg(sheet, ColumnLetter(col), QString::number(row));
}

QString XlsSheetWarning(const platform::XlsSheet& sheet) {
    QStringList told;
    // With no row read there is no last good row to name, so this case needs its own wording.
    if (sheet.EndsEarly() && sheet.LastRow() == 0)
        told << QStringLiteral("工作表“%1”已损坏，从第1行起的数据都无法读出！").arg(sheet.Name());
    else if (sheet.EndsEarly())
        told << QStringLiteral("工作表“%1”已损坏，数据在第%2行后提前结束，其后的行无法读出！")
                    .arg(sheet.Name(), QString::number(sheet.LastRow()));
    // Independent of the damage test above: a sheet can earn both warnings, which are then joined
    // by a line break.
    if (const int col = sheet.UnsavedFormulaColumn(); col > 0)
        told << QStringLiteral("工作表“%1”中的公式（从%2列起）没有保存计算结果，读出为空。"
                               "请先用电子表格软件打开该文件并保存，再重新导入！")
                    .arg(sheet.Name(), ColumnLetter(col));
    return told.join(QStringLiteral("\r\n"));
}

// With interval 3, cur 5 and flag cells A, A, B in rows 5 to 7, row 6 matches and row 7 differs,
// so the span is 2. An interval of 1 skips the loop and gives 1. For an interval of at least 1 the
// result is at least 1 too, so the record after it starts on a later line.
int XlsRecordSpan(const platform::XlsSheet& sheet, int cur, int interval, int flagCol) {
    if (flagCol <= 0)
        return interval;
    platform::XlsValue above = ValueOrEmpty(sheet, cur, flagCol);
    // Counted in 64 bits so that cur + interval cannot overflow near the top of int.
    for (qint64 j = qint64(cur) + 1; j <= qint64(cur) + interval - 1; ++j) {
        platform::XlsValue here = ValueOrEmpty(sheet, int(j), flagCol);
        if (!above.SameAs(here))
            return int(j - cur);
        above = std::move(here);
    }
    return interval;
}

int ReadXlsToGrid(platform::GridModel& grid, const platform::XlsWorkbook& book, const QString& sheetName,
                  ImportRequest& request, const FillContext& context) {
    // Tested before the sheet is looked up, so when both are wrong the number returned is 11.
    if (request.interval < 1)
        return Report(kDivisionByZero);
    // The optional lets the sheet be made inside the try block and still be used after it.
    std::optional<platform::XlsSheet> sheet;
    try {
        sheet.emplace(book.Sheet(sheetName));
    } catch (const platform::SpreadsheetError& error) {
        return Report(error.Number());
    }
    // A text the workbook lost in part would be imported cut: nothing is.
    if (const auto [row, col] = sheet->FirstCutCell(); row > 0) {
        platform::MsgBox(XlsCutTextMessage(sheetName, row, col));
        return platform::xlerr::kTextNotWhole;
    }
    // Lines past the sheet's data would only give blank records.
    request.endRow = std::min(request.endRow, sheet->LastRow());
    const int interval = request.interval;
    const int flagCol = request.flagCol;
    // Both callbacks read cells through the OrEmpty helpers, so a cell past the sheet's limits
    // does not break off a fill that has begun.
    FillBatchGrid(
        grid, request, context, [&](int cur) { return XlsRecordSpan(*sheet, cur, interval, flagCol); },
        [&](int line, int column) { return TextOrEmpty(*sheet, line, column); });
    return 0;
}

int ReadXlsToGrid(platform::GridModel& grid, const QString& path, const QString& sheet, ImportRequest& request,
                  const FillContext& context) {
    if (!path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return Report(platform::xlerr::kNotWorkbook);
    // Owned here for the length of the call; the overload below borrows it, and the workbook is
    // closed on return.
    std::unique_ptr<platform::XlsWorkbook> book;
    try {
        book = platform::XlsWorkbook::Open(path);
    } catch (const platform::SpreadsheetError& error) {
        return Report(error.Number());
    }
    return ReadXlsToGrid(grid, *book, sheet, request, context);
}

int PreviewXls(platform::GridModel& grid, const platform::XlsWorkbook& book, const QString& sheetName) {
    std::optional<platform::XlsSheet> sheet;
    try {
        sheet.emplace(book.Sheet(sheetName));
    } catch (const platform::SpreadsheetError& error) {
        return error.Number();
    }
    // Made after the sheet is found, so a missing sheet returns with the grid untouched.
    platform::GridBatch batch(grid);
    // Row 0 and column 0 are left alone. Each other cell is written even when the sheet has
    // nothing there, so no text of an earlier preview remains.
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 1; c < grid.Cols(); ++c)
            grid.SetTextMatrix(r, c, TextOrEmpty(*sheet, r, c));
    return 0;
}

}  // namespace batch
