// Importing a batch, offscreen:
//   CSV: 30,000 records of 20 fields in GB18030, every tenth record with a
//   quoted field of two lines, commas and doubled quotes in it, read into
//   the batch grid of a 20-box format through its mappings (OK of the
//   mapping dialog: the entries checked, the file read and checked, the
//   records filled, the columns fitted);
//   baseline: the same file read, decoded and split into a vector of
//   fields by a bare loop.
//   Targets: under 1 s, and at most 4x the baseline.
//   .xls: 30,000 rows of 20 cells (made once by xlwt) through
//   `ReadXlsToGrid`, opening included: the helper process parsing it, its
//   stream read and the grid filled;
//   baseline: FreeXL alone opening the file and reading every cell.
//   Target: at most 2x the baseline.
// Figures are the medians of the rounds; the last line says whether the
// targets were met.
#include "bench_stats.h"
#include "mainwin/store/progress_windows.h"

#include "batch/import_start.h"
#include "batch/xls_reader.h"
#include "platform/grid/grid_model.h"
#include "platform/text/text_codec.h"
#include "store/grid_text_meter.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <freexl.h>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchstats::Median;

constexpr int kRecords = 30000;
constexpr int kFields = 20;
constexpr int kRounds = 9;
constexpr double kTargetCsvMs = 1000;
constexpr double kTargetCsvRatio = 4;
constexpr double kTargetXlsRatio = 2;

QString BenchFolder() {
    const QString folder = QDir::temp().filePath(QStringLiteral("velmora_import_bench"));
    QDir().mkpath(folder);
    return folder;
}

QString Field(int record, int field) {
    if (field == 3 && record % 10 == 0)
        return QStringLiteral("\"第一行，含逗号,和\"\"引号\"\"\r\n第二行%1\"").arg(record);
    if (field == 0)
        return QString::number(record);
    return QStringLiteral("值%1_%2").arg(record).arg(field);
}

QString MakeCsv() {
    const QString path = BenchFolder() + QStringLiteral("/records.csv");
    QString text;
    text.reserve(kRecords * kFields * 14);
    for (int f = 0; f < kFields; ++f)
        text += (f ? QStringLiteral(",") : QString()) + QStringLiteral("列%1").arg(f + 1);
    text += QStringLiteral("\r\n");
    for (int r = 1; r <= kRecords; ++r) {
        for (int f = 0; f < kFields; ++f) {
            if (f)
                text += u',';
            text += Field(r, f);
        }
        text += QStringLiteral("\r\n");
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(platform::EncodeCp936(text).bytes) < 0)
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return path;
}

// Made once: xlwt takes a while over 600,000 cells.
QString MakeXls() {
    const QString path = BenchFolder() + QStringLiteral("/rows_%1x%2.xls").arg(kRecords).arg(kFields);
    if (QFileInfo(path).size() > 0)
        return path;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral(R"(
import sys, xlwt
rows, cols = int(sys.argv[2]), int(sys.argv[3])
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('数据')
for c in range(cols):
    sheet.write(0, c, '列%d' % (c + 1))
for r in range(1, rows + 1):
    for c in range(cols):
        sheet.write(r, c, r * 100 + c + 0.5 if c % 2 else '值%d_%d' % (r, c))
book.save(sys.argv[1])
)"),
                  path, QString::number(kRecords), QString::number(kFields)});
    python.waitForFinished(-1);
    if (python.exitCode() != 0)
        std::fprintf(stderr, "xlwt failed: %s\n", python.readAllStandardError().constData());
    return path;
}

// The batch grid of the main window before an import.
void ShapeBatchGrid(platform::GridModel& grid) {
    grid.SetCols(2);
    grid.SetRows(2);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
}

// Box k takes column k; box 20 joins two columns around a fixed text.
batch::BoxColumnMaps Mappings() {
    batch::BoxColumnMaps maps;
    maps.text << QString();
    for (int k = 1; k < kFields; ++k)
        maps.text << QString(QChar(u'A' + k - 1));
    maps.text << QStringLiteral("T,\"/\",A");
    return maps;
}

batch::FillContext Context() {
    batch::FillContext context;
    context.caption = [](int index) { return QStringLiteral("框%1").arg(index); };
    context.meter = &store::MainFormTextMeter();
    return context;
}

double TimeMs(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e6;
}

// The baseline of the CSV import: bytes, text, fields, with quotes
// honoured and nothing else.
std::size_t BareCsvSplit(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QString text = platform::DecodeGb18030(file.readAll()).text;
    std::vector<QString> fields;
    fields.reserve(std::size_t(kRecords + 1) * kFields);
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            if (quoted && i + 1 < text.size() && text[i + 1] == u'"') {
                field += c;
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && (c == u',' || c == u'\r')) {
            fields.push_back(field);
            field.clear();
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
        } else {
            field += c;
        }
    }
    return fields.size();
}

std::size_t BareFreexl(const QString& path) {
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK)
        return 0;
    std::size_t cells = 0;
    unsigned rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, 0) == FREEXL_OK &&
        freexl_worksheet_dimensions(handle, &rows, &cols) == FREEXL_OK) {
        FreeXL_CellValue value;
        for (unsigned r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < cols; ++c)
                if (freexl_get_cell_value(handle, r, c, &value) == FREEXL_OK && value.type != FREEXL_CELL_NULL)
                    ++cells;
    }
    freexl_close(handle);
    return cells;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("VELMORA_XLS_READER", VELMORA_XLS_READER);
    QApplication app(argc, argv);
    store::InstallIndicatorWindow();  // the progress window, as the program shows it
    const QString csv = MakeCsv();
    const QString xls = MakeXls();
    const batch::ImportSettings entries = {QStringLiteral("2"), QStringLiteral("30001"), QStringLiteral("1"), QString()};
    const batch::BoxColumnMaps maps = Mappings();
    const batch::FillContext context = Context();

    std::vector<double> csvImport, csvBare, xlsImport, xlsBare;
    int csvRecords = 0, xlsRecords = 0;
    std::size_t bareFields = 0, bareCells = 0;
    for (int round = 0; round < kRounds; ++round) {
        platform::GridModel grid;
        ShapeBatchGrid(grid);
        csvImport.push_back(TimeMs([&] {
            batch::ImportChoice choice;
            choice.filePath = csv;
            batch::StartImport(grid, choice, entries, maps, context);
        }));
        csvRecords = grid.Rows() - grid.FixedRows();
        csvBare.push_back(TimeMs([&] { bareFields = BareCsvSplit(csv); }));

        platform::GridModel sheetGrid;
        ShapeBatchGrid(sheetGrid);
        xlsImport.push_back(TimeMs([&] {
            batch::ImportRequest request;
            request.startRow = 2;
            request.endRow = kRecords + 1;
            request.maps = maps;
            batch::ReadXlsToGrid(sheetGrid, xls, QStringLiteral("数据"), request, context);
        }));
        xlsRecords = sheetGrid.Rows() - sheetGrid.FixedRows();
        xlsBare.push_back(TimeMs([&] { bareCells = BareFreexl(xls); }));
    }
    const double csvMs = Median(csvImport), csvBareMs = Median(csvBare);
    const double xlsMs = Median(xlsImport), xlsBareMs = Median(xlsBare);
    std::printf("CSV import of %d records x %d fields: %.1f ms (bare split: %.1f ms, %zu fields), ratio %.2f\n",
                csvRecords, kFields, csvMs, csvBareMs, bareFields, csvMs / csvBareMs);
    std::printf(".xls import of %d rows x %d cells: %.1f ms (FreeXL alone: %.1f ms, %zu cells), ratio %.2f\n",
                xlsRecords, kFields, xlsMs, xlsBareMs, bareCells, xlsMs / xlsBareMs);
    QStringList missed;
    if (csvRecords != kRecords || xlsRecords != kRecords)
        missed << QStringLiteral("records %1 / %2").arg(csvRecords).arg(xlsRecords);
    if (csvMs >= kTargetCsvMs)
        missed << QStringLiteral("CSV %1 ms").arg(csvMs, 0, 'f', 1);
    if (csvMs > kTargetCsvRatio * csvBareMs)
        missed << QStringLiteral("CSV ratio %1").arg(csvMs / csvBareMs, 0, 'f', 2);
    if (xlsMs > kTargetXlsRatio * xlsBareMs)
        missed << QStringLiteral(".xls ratio %1").arg(xlsMs / xlsBareMs, 0, 'f', 2);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", qPrintable(missed.join(QStringLiteral(", "))));
    return 0;
}
