#include "store/settings_table.h"

#include "platform/geometry/screen_metrics.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/window_placement.h"

#include <QWidget>

namespace store {
namespace {

const QString kWindowKeyPrefix = QStringLiteral("窗口参数：");

// Window geometry in twips. Position is the frame's (where move() puts
// it), size the client area's (what resize() sets), so that a stored value
// puts the window back exactly where it was.
QRectF GeometryTwips(const QWidget* window) {
    return QRectF(platform::PixelsToTwips(window->x()), platform::PixelsToTwips(window->y()),
                  platform::PixelsToTwips(window->width()), platform::PixelsToTwips(window->height()));
}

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

void SaveWindowParam(QWidget* window, const QString& name) {
    const QString key = kWindowKeyPrefix + name;
    const QString value =
        PlacementText(GeometryTwips(window), platform::CurrentScreen().sizeTwips.width());
    // Replaced in one step: a failed insert must not leave the key deleted.
    RunInTransaction([&] {
        ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE Var=?"), {key});
        ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var,Con) VALUES(?,?)"), {key, value});
    });
}

void LoadWindowParam(QWidget* window, const QString& name) {
    const QString value = GetParam(kWindowKeyPrefix + name);
    const PlacementChange change = PlacementFromText(value, platform::CurrentScreen().sizeTwips);
    if (change.topLeft)
        window->move(platform::TwipsToWholePixels(change.topLeft->x(), change.topLeft->y()));
    if (change.size)
        window->resize(platform::TwipsToWholePixels(change.size->width()),
                       platform::TwipsToWholePixels(change.size->height()));
}

}  // namespace store
