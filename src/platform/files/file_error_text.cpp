/*
 * Turns an errno value into a message for the user.
 */
#include "platform/files/file_error_text.h"

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

QString DiskFull() { return QStringLiteral("磁盘空间不足"); }
QString NotWritable() { return QStringLiteral("没有写入权限"); }

}  // namespace

QString FileErrorText(int errnum) {
    switch (errnum) {
    case ENOSPC:
    case EDQUOT: return DiskFull();
    case EACCES:
    case EPERM:
    case EROFS: return NotWritable();
    // Zero means no cause was recorded, so strerror, which would describe success, is not asked.
    case 0: return QStringLiteral("写入失败");
    default: return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

}  // namespace platform
