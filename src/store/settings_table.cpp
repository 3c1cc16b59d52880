#include "store/settings_table.h"

#include "platform/geometry/screen_metrics.h"
#include "store/db_error.h"
#include "store/db_operate.h"

namespace store {
namespace {

const QString kWindowKeyPrefix = QStringLiteral("窗口参数：");

}  // namespace

QString GetParam(const QString& key) {
    return GetValueWhere(QStringLiteral("参数"), QStringLiteral("Var=?"), QStringLiteral("Con"), {key})
        .toString();
}

void SetParam(const QString& key, const QString& value) {
    // Read and write in one transaction, so a key never gets a second row.
    const bool stored = RunInTransaction([&] {
        Recordset rs = OpenRs(QStringLiteral("SELECT * FROM 参数 WHERE Var=?"), {key});
        if (rs.Eof())
            rs.AddNew();
        rs.SetField(QStringLiteral("Var"), key);
        rs.SetField(QStringLiteral("Con"), value);
        rs.Update();
    });
    if (!stored)
        throw DbError(QStringLiteral("setting %1 was not stored").arg(key));
}

void SaveWindowPlacement(const QString& name, const QRectF& geometryTwips) {
    const QString key = kWindowKeyPrefix + name;
    const QString value = PlacementText(geometryTwips, platform::CurrentScreen().sizeTwips.width());
    // Replaced in one step: a failed insert must not leave the key deleted.
    RunInTransaction([&] {
        ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE Var=?"), {key});
        ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var,Con) VALUES(?,?)"), {key, value});
    });
}

PlacementChange StoredWindowPlacement(const QString& name) {
    return PlacementFromText(GetParam(kWindowKeyPrefix + name), platform::CurrentScreen().sizeTwips);
}

}  // namespace store
