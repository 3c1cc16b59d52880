#pragma once
// Why a file could not be made or written, in the words a clerk uses: a
// full disk and a folder the program may not write into are said plainly,
// whichever call failed; any other reason is the system's own text.
#include <QString>

namespace platform {

// From an errno value: "磁盘空间不足" for a full disk or quota (and a
// file larger than the process may write), "没有写入权限" for a folder or
// file the user may not write, or a read-only file system.
QString FileErrorText(int errnum);

}  // namespace platform
