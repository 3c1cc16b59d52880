#pragma once
// The data file of a batch import as the user chose it, kept from the file
// dialog through the worksheet chooser and the mapping dialog's preview to
// the reading. The file is parsed once: the workbook the chooser opened,
// or the records the preview read, serve the reading too.
#include "batch/csv_records.h"
#include "platform/workbooks/spreadsheet_reader.h"

#include <QString>

#include <memory>
#include <optional>

namespace batch {

struct ImportChoice {
    // `ImportFilePath`: the path as the file dialog gave it (letter case
    // kept: the file system tells "A.csv" from "a.csv"); empty when nothing
    // was chosen.
    QString filePath;
    // `ImportSheetNames`: the ticked worksheets in list order, joined by
    // "‖"; empty for a CSV file or when nothing was ticked.
    QString sheetNames;
    // The workbook the chooser parsed, for the preview and the reading.
    std::shared_ptr<platform::XlsWorkbook> workbook;
    // The records the preview read, for the reading; with the error that
    // kept them from being read, when one did.
    std::optional<CsvRecords> csvRecords;
    CsvError csvError;

    // Forgets everything: the next choice starts afresh.
    void Clear() { *this = ImportChoice(); }
};

// The program's one choice.
ImportChoice& CurrentImport();

// File kinds by the path's ending, letter case ignored.
bool IsCsvPath(const QString& path);
bool IsXlsPath(const QString& path);

// The separator of `ImportSheetNames`.
inline constexpr QChar kSheetNameSeparator = u'\u2016';

}  // namespace batch
