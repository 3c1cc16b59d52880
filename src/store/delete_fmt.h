#pragma once
// `DeleteFmt`: a format removed with everything stored under its name.
// Its background picture file stays, so a later format of the same name
// shows it again.
#include <QString>
#include <QtGlobal>
#include <functional>

namespace store {

inline const QString kOpenFormatNotDeletable = QStringLiteral("此格式为当前格式，不允许删除！");
// "您确定要删除格式：“<name>”？"
QString DeleteFmtQuestion(const QString& name);
// Asked in its place when bills of the format wait for their jobs (table
// 待存单据): they would print and be filed nowhere.
QString DeleteFmtWithHeldBillsQuestion(const QString& name, qint64 bills);
// Told when the database refused the removal; nothing was removed.
QString DeleteFmtFailed(const QString& name);

// The removal itself, in one transaction: the format's rows in 历史 (print
// history), 默认 (remembered contents), 映射 (batch column mappings),
// 待存单据 (bills waiting for their jobs) and Fmt (its boxes and
// `WholeFormatRow`), and every 参数 key that begins with the name followed
// by "=>". Names compare as the database compares them
// (letter case ignored); the key prefix is compared as text, so "%" or "_"
// in a name matches only itself. False, with nothing removed, when the
// database refused any part.
bool DeleteFormatRows(const QString& name);

// `DeleteFmt`(name): an empty name lets the user choose one (`SelFormat`,
// from the list only). The format open in the main window (openFormat), in
// any letter case the store takes for it, is refused with
// kOpenFormatNotDeletable; otherwise the user confirms
// (DeleteFmtQuestion, or DeleteFmtWithHeldBillsQuestion when bills of
// the format wait for their jobs), the rows go, and removeTreeNode (when set) takes the
// format's node from the tree. True when the format was deleted. The name
// is left in `SelResult`.
bool DeleteFmt(const QString& name, const QString& openFormat,
               const std::function<void(const QString&)>& removeTreeNode);

}  // namespace store
