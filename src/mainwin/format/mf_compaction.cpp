// `MF.mTool_Click`(1), "压缩整理数据库": the tidy-up of data that belongs
// to no format, then the compaction of DATA.mdb.
#include "mainwin/mf.h"

#include "platform/program/warn.h"
#include "store/compact_database.h"
#include "store/db_error.h"
#include "store/orphan_formats.h"

namespace mainwin {

void MF::CleanUpAndCompact() {
    store::OrphanNames orphans;
    try {
        orphans = store::FindOrphanNames();
    } catch (const store::DbError& e) {
        // Nothing is tidied, but the file can still be compacted.
        platform::Warn(QStringLiteral("formats not checked before compaction: ") + e.Text());
    }
    // Each one asked; the open format is refused, its rows stay.
    for (const QString& name : orphans.formats)
        DeleteFmt(name);
    if (!store::DeleteRememberedOf(orphans.remembered))
        platform::Warn(QStringLiteral("remembered contents of deleted formats not removed"));
    store::CompactDataBase();
}

}  // namespace mainwin
