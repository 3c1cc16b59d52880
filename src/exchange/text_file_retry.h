#pragma once
// Whole text files written and read in one piece, riding over passing
// failures (a file another program holds open, a download not readable
// yet) by trying again after pauses that keep the windows running. On
// disk the text is code page 936 without a byte-order mark; it is read as
// GB18030, of which code page 936 is a part.
#include <QString>

namespace exchange {

// `WriteTextFile`: 1 when the file holds the text, else the failed step:
// -3 the text has a character code page 936 lacks, -5 the temporary file
// could not be opened, -6 written, -7 put in place of the target. The
// target is replaced only by a complete file (QSaveFile), so it is never
// half written; a failure leaves the old file as it was.
int WriteTextFile(const QString& text, const QString& path);

// `WriteTextFileRetry`: up to 31 attempts, the 12th to 21st on path + "1"
// and the rest on path + "11" (the target may be held open for long by
// another program). The path written, or "" when every attempt failed or
// the text cannot be encoded at all (no attempt can help then).
QString WriteTextFileRetry(const QString& text, const QString& path);

// What ReadTextFile found.
struct ReadText {
    QString text;          // empty when the read failed
    bool ok = false;
    QString failure;       // the message shown (or to show) when not ok
    qsizetype badOffset = -1;  // the byte offset of the first sequence the code page refused
};

// `ReadTextFile`: up to 100 attempts while the file is missing, unreadable
// or empty; then "无法打开下载文档：" CR LF path, shown when showFailure.
// A file over maxBytes or not in the code page is refused at once with a
// message naming it: trying again cannot change it. deleteAfter removes the
// file after a successful read. label, when given, names the file in the
// messages in place of "文件：“path”" (a file the user never chose, such
// as a download, is named by what it holds and where it came from).
ReadText ReadTextFile(const QString& path, bool deleteAfter, qint64 maxBytes, bool showFailure = true,
                      const QString& label = QString());

// "无法打开下载文档：" + CR LF + path.
QString CannotOpenMessage(const QString& path);

// Replaces the pause between attempts (tests count attempts with it
// instead of pumping events); an empty one restores `DoEventsDelay`.
using RetryPause = void (*)(int cycles);
void SetRetryPause(RetryPause pause);

}  // namespace exchange
