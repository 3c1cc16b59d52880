// What the CSV export writes, the CSV reader reads back as it was: any grid
// the export does not refuse comes back cell for cell, each text with the
// TAB the export appends. The input is a grid: its first byte gives the
// columns, the rest is GB18030 text (where most of GBK's characters are two
// bytes the fuzzer can reach) with 0x01 ending a cell and 0x02 a row.
#include "batch/csv_records.h"
#include "batch/grid_export.h"
#include "platform/grid/grid_model.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

namespace {

void Fill(platform::GridModel& grid, QStringView text, int cols) {
    const QList<QStringView> rows = text.split(u'\x02');
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetCols(cols);
    grid.SetRows(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const QList<QStringView> cells = rows[r].split(u'\x01');
        for (int c = 0; c < cols && c < int(cells.size()); ++c)
            grid.SetTextMatrix(r, c, cells[c].toString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (size < 1 || size > 4096)
        return 0;
    const int cols = 1 + data[0] % 8;
    QStringDecoder decoder("GB18030");
    const QString text = decoder.decode(QByteArrayView(data + 1, qsizetype(size - 1)));
    platform::GridModel grid;
    Fill(grid, text, cols);
    const batch::CsvFileBytes file = batch::CsvExportBytes(grid);
    if (!file.refusal.isEmpty())
        return 0;
    batch::CsvError error;
    const std::optional<batch::CsvRecords> back = batch::ParseCsvBytes(file.bytes, &error);
    if (!back || back->Count() != grid.Rows())
        std::abort();
    for (int r = 0; r < grid.Rows(); ++r) {
        if (back->FieldCount(r + 1) != cols)
            std::abort();
        for (int c = 0; c < cols; ++c)
            if (back->Field(r + 1, c + 1) != grid.TextMatrix(r, c) + u'\t')
                std::abort();
    }
    return 0;
}
