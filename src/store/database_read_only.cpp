/*
 * Asks the shared connection about the file, and the file system about its folder.
 */
#include "store/database_read_only.h"

#include "store/connection.h"
#include "store/db_operate.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace store {

bool DatabaseReadOnly() {
    sqlite3* db = detail::Handle();
    return db != nullptr && sqlite3_db_readonly(db, "main") == 1;
}

QString DatabaseFolder() { return QDir::toNativeSeparators(QFileInfo(DatabasePath()).absolutePath()); }

bool DatabaseFolderWritable() {
    // The XXXXXX becomes a unique suffix, so the probe never overwrites an existing file.
    QTemporaryFile probe(QFileInfo(DatabasePath()).absolutePath() + QStringLiteral("/.write-probe-XXXXXX"));
    return probe.open();  // removed again as it closes
}

}  // namespace store
