#include "mainwin/typing/box_drop_down.h"

#include "automation/box_data_type.h"
#include "automation/custom_type_key.h"
#include "platform/runtime/vb_runtime.h"
#include "store/cut_at_delimiter.h"
#include "store/db_operate.h"
#include "store/settings_table.h"

#include <cmath>
#include <exception>

namespace mainwin {
namespace {

// The stored values are compared as they stand, 124.5 included.
constexpr double kFirstCustomList = automation::kFirstCustomList;
constexpr double kLastCustomList = automation::kLastCustomList;
constexpr double kGender = automation::kGender;

// Con is stored with NOCASE; the list keeps texts that differ in letter case
// apart, so grouping and order compare the plain characters.
const QString kOwnContentsSql = QStringLiteral(
    "SELECT Con FROM 历史 WHERE CID=? GROUP BY Con COLLATE BINARY ORDER BY Con COLLATE BINARY");
// The group prefix is compared character by character: "金额_" must not
// take in "金额合计", and "%" or "_" in a label are plain characters.
const QString kGroupContentsSql = QStringLiteral(
    "SELECT Con FROM 历史 WHERE CID IN "
    "(SELECT ID FROM Fmt WHERE substr(LBL, 1, length(?)) = ? COLLATE BINARY) "
    "GROUP BY Con COLLATE BINARY ORDER BY Con COLLATE BINARY");

// Lists are kept under whole codes only: a stored 124.5 names none.
bool IsCustomListType(double type) {
    return type >= kFirstCustomList && type <= kLastCustomList && type == std::trunc(type);
}

QStringList CustomListItems(const QString& format, double storedType) {
    QString value;
    try {
        value = store::GetParam(automation::CustomTypeKey(format, static_cast<int>(storedType)));
    } catch (const std::exception&) {
        return {};
    }
    if (value.isEmpty())
        return {};
    QStringList items;
    for (const QString& piece : value.split(QLatin1Char(';')))
        if (!items.contains(piece))
            items << piece;
    return items;
}

// The label group's prefix + "_", or "" when the box shares with no group:
// the number after the last "_" must be 1 or more.
QString GroupPrefix(const QString& storedLabel) {
    QString prefix = storedLabel;
    const QString after = store::CutAtDelimiter(prefix, QStringLiteral("_"), false);
    if (prefix == storedLabel || platform::Int(platform::Val(after)) < 1)
        return {};
    return prefix + QLatin1Char('_');
}

QStringList ContentsOf(const QString& sql, const QVariantList& params) {
    QStringList contents;
    try {
        store::Recordset rs = store::OpenRs(sql, params);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant con = rs.Field(0);
            if (!con.isNull())
                contents << con.toString();
        }
        store::CloseRs(rs);
    } catch (const std::exception&) {
        // A history that cannot be read offers no earlier contents.
    }
    return contents;
}

}  // namespace

bool HasListItemsOfType(double storedType) {
    return storedType >= kFirstCustomList && storedType <= kGender;
}

QStringList CustomItems(const QString& format, double storedType) {
    if (storedType == kGender)
        return {QStringLiteral("男"), QStringLiteral("女")};
    if (IsCustomListType(storedType))
        return CustomListItems(format, storedType);
    return {};
}

QStringList EarlierContents(qint32 boxId, const QString& storedLabel) {
    // A box not saved yet has a negative stand-in ID that another unsaved
    // box may have had on an earlier bill: it has no earlier contents.
    if (boxId <= 0)
        return {};
    const QString prefix = GroupPrefix(storedLabel);
    if (prefix.isEmpty())
        return ContentsOf(kOwnContentsSql, {boxId});
    return ContentsOf(kGroupContentsSql, {prefix, prefix});
}

QStringList DropDownItems(const QString& format, qint32 boxId, double storedType, const QString& storedLabel,
                          int* customCount) {
    QStringList items = CustomItems(format, storedType);
    const qsizetype custom = items.size();
    if (customCount)
        *customCount = int(custom);
    // The earlier contents are distinct already; only a custom item can
    // come twice.
    for (const QString& content : EarlierContents(boxId, storedLabel))
        if (!items.first(custom).contains(content))
            items << content;
    return items;
}

QString DropDownText(const QString& kept, double storedType, const QStringList& items, int customCount) {
    if (kept.isEmpty() && HasListItemsOfType(storedType) && customCount > 0)
        return items.first();
    return kept;
}

}  // namespace mainwin
