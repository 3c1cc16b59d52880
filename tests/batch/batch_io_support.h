#pragma once
// Fixtures of the import and export tests: workbooks made by xlwt and
// exports judged by openpyxl, both run under the system's own python3 (a
// python3 earlier on PATH may lack them), and a batch grid shaped as the
// main window's.
#include "batch/batch_grid.h"
#include "platform/grid/grid_model.h"
#include "support/wait_bound.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace batchtest {

inline QString TempPath(const QString& name) { return QDir::temp().filePath(name); }

inline void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs a python script with the system interpreter; its standard output.
inline QByteArray RunPython(const QString& script, const QStringList& args = {}) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    testsupport::WaitEnded(python, QStringLiteral("/usr/bin/python3"));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().constData();
    return python.readAllStandardOutput();
}

// A workbook at path made by xlwt. sheetsJson is a JSON object of sheet
// name to rows (lists of cells; null leaves a cell empty), e.g.
// {"数据": [["a", 1.5], [null, "b"]]}; sheets keep their order.
inline void MakeXls(const QString& path, const QString& sheetsJson) {
    RunPython(QStringLiteral(R"(
import json, sys, xlwt, datetime
book = xlwt.Workbook(encoding='utf-8')
date_style = xlwt.easyxf(num_format_str='YYYY-MM-DD')
for name, rows in json.loads(sys.argv[2]).items():
    sheet = book.add_sheet(name)
    for r, row in enumerate(rows):
        for c, v in enumerate(row):
            if v is None:
                continue
            if isinstance(v, dict):
                sheet.write(r, c, datetime.date.fromisoformat(v['date']), date_style)
            else:
                sheet.write(r, c, v)
book.save(sys.argv[1])
)"),
              {path, sheetsJson});
}

// The batch grid as the main window has it: two fixed rows, one fixed
// column, no records.
inline void ShapeBatchGrid(platform::GridModel& grid) {
    grid.SetCols(2);
    grid.SetRows(2);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
}

// Maps of nT text boxes (mappings given), no check or picture boxes.
inline batch::BoxColumnMaps TextMaps(const QStringList& mappings) {
    batch::BoxColumnMaps maps;
    maps.text << QString() << mappings;
    return maps;
}

// The data rows of the grid's box columns, cells joined by "|".
inline QStringList RecordTexts(const platform::GridModel& grid) {
    QStringList rows;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        rows << cells.join(u'|');
    }
    return rows;
}

}  // namespace batchtest
