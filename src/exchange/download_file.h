#pragma once
// `DownloadFile`: one file of the catalogue server saved to disk, under the
// progress window "正在下载..." whose close cancels.
#include <QString>

namespace exchange {

// True when a whole 200 answer arrived and now stands at localPath (whole:
// it met the length it announced, or it came chunked and ended with the
// closing chunk; an answer that ends only with its connection is refused,
// as it could have been cut anywhere),
// written through a temporary file that replaces the old one only when
// complete. False on a timeout, cancel, error status, cut answer or failed
// write; a file already at localPath is then left as it was. cancelled,
// when given, tells whether the user closed the window (or the program is
// closing).
// failure, when given, receives why no file came ("" on success).
// notWritten, when given, tells whether the answer came whole but could
// not be written here (the failure then names the file and the system's
// reason, "磁盘空间不足" for a full disk): no fault of the network.
bool DownloadFile(const QString& url, const QString& localPath, int timeoutSeconds, bool* cancelled = nullptr,
                  QString* failure = nullptr, bool* notWritten = nullptr);

}  // namespace exchange
