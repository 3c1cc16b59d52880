#pragma once
// `压缩数据`: DATA.mdb rewritten without its free pages, keeping a whole
// copy of the old file as backup.mdb in the temporary folder.
//
// The rewrite is the engine's VACUUM INTO a scratch file beside DATA.mdb,
// which is checked, synced and then renamed over DATA.mdb, so that at no
// moment is there no valid DATA.mdb: a run stopped anywhere (a failure, a
// kill, a power cut) leaves either the old file or the new one. A write
// lock on the old file is held from before the backup until after the
// rename, so nothing written in between can be lost with the old file.
//
// No user event runs while that lock is held: the progress window is
// stepped and messages are shown only after it is let go.
#include <QString>

namespace store {

inline const QString kNoDatabaseToCompact = QStringLiteral("没有找到要压缩的数据库文件！");
inline const QString kCompactCaption = QStringLiteral("开始压缩数据库……");
// "数据库压缩失败（" + number + text + "）！": number and text follow each
// other without a separator.
QString CompactFailedMessage(int number, const QString& text);

// `GetTempFolder`: the temporary folder ending with "/", or "" when the
// platform cannot say (names are then relative to the current folder).
QString GetTempFolder();

// GetTempFolder() + "backup.mdb": the old file of the last compaction.
QString CompactBackupPath();

// The scratch file the compacted copy is made in: TEMP.mdb beside path,
// on the same file system, so that the rename over path is atomic.
QString CompactScratchPath(const QString& path);

// Removes what a compaction stopped by a kill or a power cut left beside
// path: the scratch file and its journals. Only while no compaction can
// run (at start, with the single-instance lock held); a failure is logged.
void ForgetCompactScratch(const QString& path);

// `CompactDB`(path, makeBackup): compacts the database at path behind the
// progress window ("开始压缩数据库……", three steps). A missing file says
// kNoDatabaseToCompact; any failure says CompactFailedMessage and leaves
// path as it was. True when path now holds the compacted file. The store's
// own connection is closed first and reopens on the new file at its next
// use.
bool CompactDB(const QString& path, bool makeBackup);

// `CompactDataBase`: CompactDB(DATA.mdb, true).
bool CompactDataBase();

}  // namespace store
