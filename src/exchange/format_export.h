#pragma once
// `ExportFormatFile`: one format of the store written as a format file the
// user names, with its background picture beside it. Success is told only
// for a file that was written, and names the file when the retries had to
// write it under another name.
#include <QString>

namespace exchange {

// What an export wrote: the format file's path ("" when nothing was
// written) and the message the user saw ("" for a silent cancel).
struct ExportOutcome {
    QString writtenPath;
    QString message;
};

// "文件保存出错！": the format file could not be written at all.
inline const QString kFileSaveFailed = QStringLiteral("文件保存出错！");

// `ExportFormatFile`(fmtName): an empty name lets the user pick a format.
// A format whose text the file cannot carry (a separator inside a field, a
// custom content that would end early, a character code page 936 lacks)
// is refused with a message and nothing is written.
ExportOutcome ExportFormatFile(const QString& fmtName);

}  // namespace exchange
