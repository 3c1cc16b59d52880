#include "store/rename_fmt.h"

#include "store/db_operate.h"
#include "store/format_name.h"

namespace store {
namespace {

// The tables whose rows carry the format's name in their column Fmt.
const char* const kFormatTables[] = {"Fmt", "历史", "默认", "映射", "待存单据", "标签编号"};

// The settings keys of custom date patterns and lists begin with this.
QString SettingsPrefix(const QString& name) { return name + QStringLiteral("=>"); }

// Keys of newName that no format owns: they would give a moved key a
// second row. Keys of oldName never go, even where the two prefixes
// overlap; with a change of letter case only they are the same keys.
void DropOrphanKeys(const QString& oldName, const QString& newName) {
    if (SameFormatName(oldName, newName))
        return;
    const QString oldPrefix = SettingsPrefix(oldName);
    const QString newPrefix = SettingsPrefix(newName);
    ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE (substr(Var, 1, length(?)) = ? COLLATE NOCASE OR Var = ?) "
                              "AND NOT (substr(Var, 1, length(?)) = ? COLLATE NOCASE OR Var = ?)"),
               {newPrefix, newPrefix, ColumnOrderKey(newName), oldPrefix, oldPrefix, ColumnOrderKey(oldName)});
}

void MoveKeys(const QString& oldName, const QString& newName) {
    const QString oldPrefix = SettingsPrefix(oldName);
    ExecuteSQL(QStringLiteral("UPDATE 参数 SET Var = ? || substr(Var, length(?) + 1) "
                              "WHERE substr(Var, 1, length(?)) = ? COLLATE NOCASE"),
               {SettingsPrefix(newName), oldPrefix, oldPrefix, oldPrefix});
    ExecuteSQL(QStringLiteral("UPDATE 参数 SET Var = ? WHERE Var = ?"),
               {ColumnOrderKey(newName), ColumnOrderKey(oldName)});
}

// The format to open at the next start follows its rename: an end of the
// program before the window saves its state would otherwise leave the
// old name, which no longer opens anything.
void MoveLastFormat(const QString& oldName, const QString& newName) {
    ExecuteSQL(QStringLiteral("UPDATE Fmt SET LBL = ? WHERE Fmt = ? AND LBL = ?"),
               {newName, QStringLiteral(""), oldName});
}

}  // namespace

QString ColumnOrderKey(const QString& format) { return format + QStringLiteral("_列顺序"); }

bool FormatNameTaken(const QString& oldName, const QString& newName) {
    return !SameFormatName(oldName, newName) && FormatHasRows(newName);
}

bool RenameFormatRows(const QString& oldName, const QString& newName, const std::function<void()>& lastStep) {
    return RunInTransaction([&] {
        for (const char* table : kFormatTables)
            ExecuteSQL(QStringLiteral("UPDATE %1 SET Fmt = ? WHERE Fmt = ?").arg(QuoteIdent(QString::fromUtf8(table))),
                       {newName, oldName});
        DropOrphanKeys(oldName, newName);
        MoveKeys(oldName, newName);
        MoveLastFormat(oldName, newName);
        if (lastStep)
            lastStep();
    });
}

}  // namespace store
