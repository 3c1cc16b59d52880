/*
 * Copies one format's stored state to another name: its box rows, its settings keys and its entry
 * in the stored tree. SaveFormatCopy is the entry point and runs the three parts in one
 * transaction. The key and tree helpers open none around their own work, so they rely on the
 * caller's to keep their reads and writes together.
 */
#include "store/save_fmt_as.h"

#include "store/db_operate.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"

#include <utility>
#include <vector>

namespace store {
namespace {

// The "=>" closes the name, so the keys of format "A" do not match those of "AB": "AB=>x" does not
// begin with "A=>".
QString KeyPrefix(const QString& format) { return format + QStringLiteral("=>"); }

// Keys that begin with the prefix as the store compares it; "%" and "_"
// in a name are plain characters.
const QString kKeysWithPrefix = QStringLiteral("substr(Var, 1, length(?)) = ? COLLATE NOCASE");

bool TreeHolds(const FormatTreeText& tree, const QString& name) {
    for (const QStringList& group : tree.groups)
        for (const QString& filed : group)
            if (SameFormatName(filed, name))
                return true;
    return false;
}

}  // namespace

void CopyFormatKeys(const QString& openFormat, const QString& target) {
    if (SameFormatName(openFormat, target))
        return;
    const QString from = KeyPrefix(openFormat);
    const QString to = KeyPrefix(target);
    // Read before anything is deleted: the target's prefix may begin the
    // open format's keys too ("A" and "A=>B").
    std::vector<std::pair<QString, QVariant>> keys;
    Recordset rs = OpenRs(QStringLiteral("SELECT Var, Con FROM 参数 WHERE ") + kKeysWithPrefix + " ORDER BY rowid",
                          {from, from});
    // Only the part after the prefix is kept: from "A" to "B", the key "A=>x" is held as "B=>x".
    for (; !rs.Eof(); rs.MoveNext())
        keys.emplace_back(to + rs.Field(0).toString().mid(from.size()), rs.Field(1));
    ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE ") + kKeysWithPrefix, {to, to});
    for (const auto& [key, value] : keys)
        ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var, Con) VALUES(?, ?)"), {key, value});
}

void FileFormatInStoredTree(const QString& name) {
    std::optional<FormatTreeText> tree = ParseFormatTree(GetParam(kFormatTreeKey));
    if (!tree || TreeHolds(*tree, name))
        return;
    const int target = FilingTarget(tree->categories, name);
    if (target < 0)
        return;
    // The tree can have fewer groups than categories, so empty ones are added until the index is
    // valid: with 2 groups and target 3, two are added.
    while (tree->groups.size() <= target)
        tree->groups << QStringList();
    tree->groups[target] << name;
    SetParam(kFormatTreeKey, ComposeFormatTree(*tree));
}

std::optional<SaveFmtResult> SaveFormatCopy(const QString& openFormat, const QString& target,
                                            const std::vector<BoxRowValues>& rows,
                                            const WholeFormatValues& whole, const SaveStepped& stepped) {
    SaveFmtResult result;
    const bool saved = RunInTransaction([&] {
        result = WriteFormatRows(target, rows, whole, stepped);
        CopyFormatKeys(openFormat, target);
        FileFormatInStoredTree(target);
    });
    // A result filled in before a rollback is dropped here, so callers see counts only for a
    // committed copy.
    if (!saved)
        return std::nullopt;
    return result;
}

}  // namespace store
