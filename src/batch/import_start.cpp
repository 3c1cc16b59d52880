/*
 * Turns the dialog's entry texts, the mappings and the chosen file into a filled batch grid.
 * StartImport first makes an ImportRequest of the entries, then opens the file as an OpenSource,
 * holds the start row and the mappings against that source's size, and last runs its fill
 * function. CSV and workbook files differ just in how the OpenSource is made. What was parsed
 * stays in ImportChoice, so a new attempt after a refused entry need not parse the file again.
 */
#include "batch/import_start.h"

#include "batch/column_letters.h"
#include "batch/csv_reader.h"
#include "batch/xls_reader.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/order_pair.h"

#include <QStringList>

namespace batch {
namespace {

const QString kTooManyRows = QStringLiteral("一次性导入数据不得超过3万条记录，请重新设置！");
const QString kBadInterval = QStringLiteral("行间隔必须在1至30000之间，请重新设置！");
const QString kNoLinesInRange = QStringLiteral("开始行之后表格中没有数据，请重新设置导入行数！");
const QString kEmptySheet = QStringLiteral("表格中没有数据，无法导入！");
const QString kBadColumn = QStringLiteral("输入表格列号超界，请重新输入！");

// The source as the checks and the reader see it: its last line, its
// widest line, and how to fill the grid from it.
struct OpenSource {
    int lastLine = 0;
    int widestLine = 0;
    // Borrows the grid, the context and the parsed data held by ImportChoice, so it must run
    // before the choice is cleared.
    std::function<void(ImportRequest&)> fill;
};

// Steps 1 and 2: the rows and the interval, as numbers.
std::optional<ImportRequest> ReadEntries(const ImportSettings& entries, const BoxColumnMaps& maps) {
    std::optional<qint32> start = EntryNumber(entries[0]);
    std::optional<qint32> end = EntryNumber(entries[1]);
    if (!start || !end) {
        platform::MsgBox(kTooManyRows);
        return std::nullopt;
    }
    store::OrderPair(*end, *start);
    // Both ends count, so the difference may be 29,999 at most: rows 2 to 30001 pass, 2 to 30002
    // are refused. The subtraction is in 64 bits because entries of opposite sign could overflow
    // 32.
    if (qint64(*end) - *start > kMostRecordsPerImport - 1) {
        platform::MsgBox(kTooManyRows);
        return std::nullopt;
    }
    const std::optional<qint32> interval = EntryNumber(entries[2]);
    if (!interval || *interval < 1 || *interval > kMostRecordsPerImport) {
        platform::MsgBox(kBadInterval);
        return std::nullopt;
    }
    ImportRequest request;
    request.startRow = *start;
    request.endRow = *end;
    request.interval = *interval;
    request.flagCol = ColumnNumber(entries[3]);
    request.maps = maps;
    return request;
}

std::optional<OpenSource> OpenCsv(platform::GridModel& grid, ImportChoice& choice, const FillContext& context) {
    // Records already read by the preview are used as they are. After a failed read csvRecords
    // stays empty, so the next attempt reads the file again.
    if (!choice.csvRecords) {
        CsvError error;
        choice.csvRecords = ReadCsvRecords(choice.filePath, &error);
        choice.csvError = error;
    }
    if (!choice.csvRecords) {
        platform::MsgBox(choice.csvError.Message());
        return std::nullopt;
    }
    const CsvRecords& records = *choice.csvRecords;
    return OpenSource{records.Count(), records.MaxFields(), [&grid, &records, &context](ImportRequest& request) {
                          ReadCsvToGrid(grid, records, request, context);
                      }};
}

std::optional<OpenSource> OpenXls(platform::GridModel& grid, ImportChoice& choice, const FillContext& context) {
    try {
        if (!choice.workbook)
            choice.workbook = std::shared_ptr<platform::XlsWorkbook>(platform::XlsWorkbook::Open(choice.filePath));
        const platform::XlsSheet sheet = choice.workbook->Sheet(choice.sheetNames);
        if (sheet.LastRow() < 1) {
            platform::MsgBox(kEmptySheet);
            return std::nullopt;
        }
        const platform::XlsWorkbook& book = *choice.workbook;
        // Copied into the lambda, which outlives this function's locals; book refers to the
        // workbook that choice keeps alive.
        const QString name = choice.sheetNames;
        return OpenSource{sheet.LastRow(), sheet.LastCol(), [&grid, &book, name, &context](ImportRequest& request) {
                              ReadXlsToGrid(grid, book, name, request, context);
                          }};
    } catch (const platform::SpreadsheetError& error) {
        platform::MsgBox(XlsErrorMessage(error.Number()));
        return std::nullopt;
    }
}

// Step 5: the first box whose mapping names a column the source lacks.
bool MappingsFit(const ImportRequest& request, int widestLine, const FillContext& context) {
    QStringList merged = MergeMappings(request.maps);
    NormalizeMappings(merged);
    // Merged elements count from 1, which leaves 0 free to mean that no mapping is bad.
    const int bad = FirstBadMapping(merged, widestLine);
    if (bad == 0)
        return true;
    const int boxIndex = BoxIndexOfMerged(request.maps, bad);
    const QString caption = context.caption ? context.caption(boxIndex) : QString();
    platform::MsgBox(kBadColumn + QStringLiteral("\n输入框：") + caption + QStringLiteral("（") + merged[bad] +
                     QStringLiteral("）"));
    return false;
}

}  // namespace

std::optional<qint32> EntryNumber(const QString& text) {
    return platform::TryCLng(platform::Val(text));
}

// Text boxes come first in the merged list, then check boxes, then the rest. With 3 text and 2
// check mappings, k = 3 gives 3, k = 5 gives 1002 and k = 6 gives 2001.
int BoxIndexOfMerged(const BoxColumnMaps& maps, int k) {
    if (k <= maps.TextCount())
        return k;
    k -= maps.TextCount();
    if (k <= maps.CheckCount())
        return 1000 + k;
    return 2000 + k - maps.CheckCount();
}

ImportOutcome StartImport(platform::GridModel& grid, ImportChoice& choice, const ImportSettings& entries,
                          const BoxColumnMaps& maps, const FillContext& context) {
    const bool csv = IsCsvPath(choice.filePath);
    // A CSV file has no worksheets, so a sheet name is required just of other files.
    if (choice.filePath.isEmpty() || (!csv && choice.sheetNames.isEmpty()))
        return ImportOutcome::kNoSource;
    std::optional<ImportRequest> request = ReadEntries(entries, maps);
    if (!request)
        return ImportOutcome::kStayOpen;
    const std::optional<OpenSource> source = csv ? OpenCsv(grid, choice, context) : OpenXls(grid, choice, context);
    if (!source)
        return ImportOutcome::kFailed;
    // With 50 lines in the source, start row 50 passes and 51 is refused.
    if (source->lastLine < request->startRow) {
        platform::MsgBox(kNoLinesInRange);
        return ImportOutcome::kStayOpen;
    }
    if (!MappingsFit(*request, source->widestLine, context))
        return ImportOutcome::kStayOpen;
    source->fill(*request);
    return ImportOutcome::kRead;
}

}  // namespace batch
