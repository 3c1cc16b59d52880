#include "batch/grid_export.h"

#include "batch/column_letters.h"
#include "batch/csv_records.h"
#include "platform/files/save_whole_file.h"
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/text/text_codec.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "platform/workbooks/spreadsheet_writer.h"
#include "store/progress.h"

#include <QDir>
#include <QFileInfo>

namespace batch {

namespace {

const QString kSaveFailed = QStringLiteral("文件保存出错！");
// The fill of the header rows, &HBBGGRR (red 255, green 192, blue 128).
constexpr qint32 kHeaderFill = 8438015;
// Twips of grid width per character unit of sheet width.
constexpr double kTwipsPerSheetChar = 123;

QVector<int> VisibleRows(const platform::GridModel& grid) {
    QVector<int> rows;
    for (int r = 0; r < grid.Rows(); ++r)
        if (grid.RowHeight(r) > 0)
            rows << r;
    return rows;
}

QVector<int> VisibleCols(const platform::GridModel& grid) {
    QVector<int> cols;
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.ColWidth(c) > 0)
            cols << c;
    return cols;
}

// One exported CSV value: the text with its TAB, quoted when it holds a
// separator, a quote or any line-end character (a lone CR or LF would
// split the record when read back).
QString CsvValue(const QString& text) {
    QString value = text + u'\t';
    const bool quote = value.contains(u',') || value.contains(u'"') || value.contains(u'\r') ||
                       value.contains(u'\n');
    if (!quote)
        return value;
    value.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + value + u'"';
}

QString CellName(int line, int column) {
    const QString letters = ColumnLetter(column);
    return QStringLiteral("第%1行%2列").arg(line).arg(letters.isEmpty() ? QString::number(column) : letters);
}

// The first written cell whose text code page 936 cannot hold, named as
// line and column of the file, with the character.
QString UnencodableCell(const platform::GridModel& grid, const QVector<int>& rows, const QVector<int>& cols) {
    for (int l = 0; l < rows.size(); ++l) {
        for (int k = 0; k < cols.size(); ++k) {
            const QString text = grid.TextMatrix(rows[l], cols[k]);
            const platform::EncodedText encoded = platform::EncodeCp936(text);
            if (!encoded.ok) {
                // A character outside the basic plane takes two code units.
                const qsizetype at = encoded.badIndex;
                const int width = at + 1 < text.size() && text.at(at).isHighSurrogate() ? 2 : 1;
                return QStringLiteral("%1：%2的“%3”无法保存到CSV文件（GBK编码），文件未保存。")
                    .arg(kSaveFailed, CellName(l + 1, k + 1), text.mid(at, width));
            }
        }
    }
    return kSaveFailed;
}

// The first written cell holding a NUL character, named as line and
// column of the file: the reader refuses a file with a zero byte as
// UTF-16 without its byte-order mark.
QString CellWithNul(const platform::GridModel& grid, const QVector<int>& rows, const QVector<int>& cols) {
    for (int l = 0; l < rows.size(); ++l)
        for (int k = 0; k < cols.size(); ++k)
            if (grid.TextMatrix(rows[l], cols[k]).contains(QChar(0)))
                return QStringLiteral("%1：%2含有空字符，保存后本程序无法读回，文件未保存。").arg(kSaveFailed, CellName(l + 1, k + 1));
    return kSaveFailed;
}

// What the program writes, it must read back: a grid beyond a bound of the
// CSV reader (csv_records.h) is refused before a byte is written, naming
// the bound. A row is a record, a column a field, and a cell's field holds
// its text and the TAB. Returns "" when the shape fits.
QString BeyondCsvShape(const platform::GridModel& grid, const QVector<int>& rows, const QVector<int>& cols) {
    const QString notSaved = QStringLiteral("，本程序无法读回，文件未保存。");
    if (rows.size() > kMostCsvRecords)
        return QStringLiteral("%1：表格有%2行，超过CSV文件可读入的%3行").arg(kSaveFailed).arg(rows.size()).arg(kMostCsvRecords) + notSaved;
    if (cols.size() > kMostCsvFields)
        return QStringLiteral("%1：表格有%2列，超过CSV文件可读入的%3列").arg(kSaveFailed).arg(cols.size()).arg(kMostCsvFields) + notSaved;
    constexpr qsizetype kMostCellChars = kMostCsvFieldLength - 1;
    for (int l = 0; l < rows.size(); ++l) {
        for (int k = 0; k < cols.size(); ++k) {
            const qsizetype length = grid.TextMatrix(rows[l], cols[k]).size();
            if (length > kMostCellChars)
                return QStringLiteral("%1：%2有%3个字符，超过CSV文件每格可读入的%4个字符")
                           .arg(kSaveFailed, CellName(l + 1, k + 1))
                           .arg(length)
                           .arg(kMostCellChars) +
                       notSaved;
        }
    }
    return {};
}

// The first written cell that the reader would take back as another
// text (the file's text as read is back), named as line and column of the
// file, with both texts.
QString ReadBackChanged(const platform::GridModel& grid, const QVector<int>& rows, const QVector<int>& cols,
                        const QString& back) {
    const std::optional<CsvRecords> records = ParseCsvText(back, nullptr);
    if (records) {
        for (int l = 0; l < rows.size(); ++l) {
            for (int k = 0; k < cols.size(); ++k) {
                const QString sent = grid.TextMatrix(rows[l], cols[k]);
                const QStringView read = records->Field(l + 1, k + 1);
                if (read != sent + u'\t')
                    return QStringLiteral("%1：%2的“%3”保存后会被当作UTF-8编码读成“%4”，本程序无法原样读回，文件未保存。")
                        .arg(kSaveFailed, CellName(l + 1, k + 1), sent,
                             read.endsWith(u'\t') ? read.chopped(1).toString() : read.toString());
            }
        }
    }
    return kSaveFailed + QStringLiteral("：表格的内容保存后会被当作UTF-8编码读入，本程序无法原样读回，文件未保存。");
}

QString BeyondCsvBytes(qint64 bytes) {
    return QStringLiteral("%1：文件有%2字节，超过CSV文件可读入的%3MB，本程序无法读回，文件未保存。")
        .arg(kSaveFailed)
        .arg(bytes)
        .arg(kMostCsvBytes >> 20);
}

QString CsvText(const platform::GridModel& grid, const QVector<int>& cols) {
    QString text;
    QString line;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHeight(r) > 0) {
            line.clear();
            for (qsizetype k = 0; k < cols.size(); ++k) {
                if (k > 0)
                    line += u',';
                line += CsvValue(grid.TextMatrix(r, cols[k]));
            }
            text += line;
            text += QStringLiteral("\r\n");
        }
        store::StepProgress(1, QStringLiteral("pages"));
    }
    return text;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    return platform::SaveWholeFile(path, bytes) == platform::SaveWholeResult::Saved;
}

// An existing file is replaced only when we may write it and its folder.
bool CanReplace(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
}

}  // namespace

QString ExportFileName(const QString& chosen) {
    if (chosen.isEmpty())
        return chosen;
    if (chosen.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ||
        chosen.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return chosen;
    if (chosen.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return chosen + u'x';
    return chosen + QStringLiteral(".xlsx");
}

QString NewExportName(const platform::CommonDialog& dialog, const QString& sheetName) {
    const QDir folder(platform::StartFolder(dialog));
    QString name = folder.filePath(sheetName + QStringLiteral(".csv"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder.filePath(QStringLiteral("%1(%2).csv").arg(sheetName).arg(n));
    return name;
}

bool ExportGrid(platform::GridModel& grid, platform::CommonDialog& dialog, const QString& sheetName) {
    if (grid.Rows() == 0 || grid.Cols() == 0) {
        platform::MsgBox(QStringLiteral("表格中没有数据！"));
        return false;
    }
    dialog.Filter = kExportFilter;
    dialog.FilterIndex = 1;
    dialog.CancelError = true;
    // The question below names the final file, so the dialog asks nothing.
    dialog.Flags &= ~platform::cdl::kOverwritePrompt;
    // The dialog last named the file the clerk opened (the data just
    // imported): offered again, Enter would ask to overwrite it.
    dialog.FileName = NewExportName(dialog, sheetName);
    try {
        if (!dialog.ShowSave())
            return true;
    } catch (const platform::DialogCancelled&) {
        return true;
    }
    const QString path = ExportFileName(dialog.FileName);
    if (path.isEmpty())
        return true;
    if (QFileInfo::exists(path)) {
        if (!platform::AskYesNo(QDir::toNativeSeparators(path) + QStringLiteral("\n该文件已存在，是否覆盖？")))
            return false;
        if (!CanReplace(path)) {
            platform::MsgBox(QStringLiteral("该文件无法覆盖，请确认该文件没被其他软件打开！"));
            return false;
        }
    }
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        return ExportGridToCsv(grid, path);
    return ExportGridToExcel(grid, path, sheetName);
}

CsvFileBytes CsvExportBytes(const platform::GridModel& grid) {
    const QVector<int> rows = VisibleRows(grid);
    const QVector<int> cols = VisibleCols(grid);
    if (QString beyond = BeyondCsvShape(grid, rows, cols); !beyond.isEmpty())
        return {{}, std::move(beyond)};
    store::ShowProgress(QStringLiteral("正在导出数据至CSV格式文件……"), grid.Rows(), 0);
    const QString text = CsvText(grid, cols);
    const platform::EncodedText encoded = platform::EncodeCp936(text);
    store::CloseProgress();
    if (!encoded.ok)
        return {{}, UnencodableCell(grid, rows, cols)};
    if (encoded.bytes.size() > kMostCsvBytes)
        return {{}, BeyondCsvBytes(encoded.bytes.size())};
    // The reader takes bytes that are valid UTF-8 as UTF-8 when that reads
    // as likelier text; a grid of such texts (mojibake pasted in, or a
    // lone hanzi whose GBK bytes are a Latin-1 symbol's UTF-8 beside
    // digits) would come back changed.
    const platform::DecodedText back = platform::DecodeCsvBytes(encoded.bytes);
    if (back.unmarkedUtf16)
        return {{}, CellWithNul(grid, rows, cols)};
    if (back.text != text)
        return {{}, ReadBackChanged(grid, rows, cols, back.text)};
    return {encoded.bytes, {}};
}

bool ExportGridToCsv(const platform::GridModel& grid, const QString& path) {
    const CsvFileBytes file = CsvExportBytes(grid);
    if (!file.refusal.isEmpty()) {
        platform::MsgBox(file.refusal);
        return false;
    }
    if (!WriteFile(path, file.bytes)) {
        platform::MsgBox(kSaveFailed);
        return false;
    }
    return true;
}

bool ExportGridToExcel(const platform::GridModel& grid, const QString& path, const QString& sheetName) {
    store::ShowProgress(QStringLiteral("正在将数据导出到EXCEL文件 …"), std::max(1, grid.Rows() - 1), 0);
    const QVector<int> cols = VisibleCols(grid);
    platform::XlsxBook book(sheetName);
    int l = 0;
    for (int j = 0; j < grid.Rows(); ++j) {
        if (grid.RowHeight(j) > 0) {
            ++l;
            for (int k = 1; k <= cols.size(); ++k) {
                const int i = cols[k - 1];
                const QString text = grid.TextMatrix(j, i);
                if (!text.isEmpty())
                    book.SetCell(l, k, text + u'\t');
                if (grid.FixedRows() == j + 1)
                    book.SetColumnWidth(k, platform::Int(grid.ColWidth(i) / kTwipsPerSheetChar));
            }
            if (j < grid.FixedRows())
                book.SetRowLook(l, int(cols.size()), kHeaderFill, true);
        }
        store::StepProgress(1, QStringLiteral("pages"));
    }
    book.SetBorders(l, int(cols.size()));
    const bool saved = book.SaveAs(path);
    store::CloseProgress();
    if (!saved)
        platform::MsgBox(kSaveFailed);
    return saved;
}

}  // namespace batch
