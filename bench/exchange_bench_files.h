#pragma once
// The exchange benchmark's figures for format files.
namespace exchangebench {

// A 500-box format with 1,000 custom contents exported to a format file,
// and the file imported under a new name, against the same rows copied by
// raw prepared sqlite3 statements in one transaction. Prints the figures;
// gives the number of targets missed.
int ExportImportFigures();

}  // namespace exchangebench
