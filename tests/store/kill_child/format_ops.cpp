// "save", "saveas" and "delete": the format operations as the main window
// runs them on the store, without the window. The format "K" (set up by
// the test) is read as opening it would fill the grid; every run moves all
// its boxes to the next generation g (X = g, page width 100 + g) so that a
// format is told old or new by looking at it.
//   save    K saved with one box dropped and a new one linked both ways.
//   saveas  K's moved boxes copied to "C0", "C1" or "C2" by generation,
//           its background picture first (copied, then renamed).
//   delete  "D" made as a copy of K with history, remembered contents and
//           mappings, then deleted by the next run (the tree text after,
//           in a transaction of its own).
#include "boxes/back_picture.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/delete_fmt.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"
#include "store/save_fmt_as.h"
#include "store/settings_table.h"

#include <QFile>

#include <algorithm>
#include <stdexcept>

namespace killchild {
namespace {

QString Text(const QVariant& value) {
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::Double)
        return platform::NumText(value.toDouble());
    return value.toString();
}

// The boxes of a format as `LoadFmtTable` orders them, as grid rows.
std::vector<store::BoxRowValues> ReadBoxRows(const QString& name) {
    std::vector<store::BoxRowValues> rows;
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT ID, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, fItalic, fUnderline, "
                       "fStrikethru, Clas, Cash, RCtl, RCtl1, SumID, SumID1 FROM Fmt WHERE Fmt=? AND LBL<>? "
                       "ORDER BY Clas, ID"),
        {name, store::kWholeFormatLabel});
    for (; !rs.Eof(); rs.MoveNext()) {
        store::BoxRowValues row;
        row.id = Text(rs.Field(0));
        row.lbl = Text(rs.Field(1));
        row.dir = qint16(rs.Field(2).toInt());
        row.x = Text(rs.Field(3));
        row.y = Text(rs.Field(4));
        row.w = Text(rs.Field(5));
        row.h = Text(rs.Field(6));
        row.s = Text(rs.Field(7));
        row.l = Text(rs.Field(8));
        row.color = rs.Field(9).toInt();
        row.fName = Text(rs.Field(10));
        row.fSize = Text(rs.Field(11));
        row.fBold = rs.Field(12).toBool();
        row.fItalic = rs.Field(13).toBool();
        row.fUnderline = rs.Field(14).toBool();
        row.fStrikethru = rs.Field(15).toBool();
        row.clas = Text(rs.Field(16));
        row.cash = Text(rs.Field(17));
        for (int f = 0; f < store::kLinkFields; ++f)
            row.links[f] = Text(rs.Field(18 + f));
        rows.push_back(row);
    }
    return rows;
}

// The generation after the one the format shows (0 for no format).
qint64 NextGeneration(const QString& name) {
    const std::optional<store::WholeFormatRow> whole = store::ReadWholeFormatRow(name);
    return whole && whole->w ? qint64(platform::Val(*whole->w)) - 100 + 1 : 0;
}

store::WholeFormatValues Page(qint64 generation) {
    return {{double(100 + generation), 148, 10, 10}, 19200, QStringLiteral("True|")};
}

std::vector<store::BoxRowValues> Moved(std::vector<store::BoxRowValues> rows, qint64 generation) {
    for (store::BoxRowValues& row : rows)
        row.x = platform::NumText(generation);
    return rows;
}

// The first box goes; a new one comes, linked to the last box and linked
// from it in the marked forms, so its temporary number must not stay.
std::vector<store::BoxRowValues> Edited(std::vector<store::BoxRowValues> rows) {
    if (rows.size() < 2)
        return rows;
    // Deleting a box clears every link to it, in any form.
    const QSet<qint64> dropped = {store::IdentityOfText(rows.front().id).value_or(0)};
    rows.erase(rows.begin());
    for (store::BoxRowValues& row : rows)
        for (QString& link : row.links)
            if (store::ResolveLink(link, dropped))
                link = QStringLiteral("0");
    store::BoxRowValues added = rows.back();
    added.id = QStringLiteral("-1");
    added.lbl = QStringLiteral("新框");
    added.links = {rows.back().id, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    rows.back().links[store::kLinkSumID] = QStringLiteral("-0.9");
    rows.back().links[store::kLinkSumID1] = QStringLiteral("0.9");
    rows.push_back(added);
    return rows;
}

void Throw(const char* what) { throw std::runtime_error(what); }

void SaveOnce(qint64) {
    const qint64 generation = NextGeneration(QStringLiteral("K"));
    if (!store::SaveFormatRows(QStringLiteral("K"), Moved(Edited(ReadBoxRows(QStringLiteral("K"))), generation),
                               Page(generation)))
        Throw("save failed");
}

void SaveAsOnce(qint64) {
    qint64 generation = 0;
    for (const char* copy : {"C0", "C1", "C2"})
        generation = std::max(generation, NextGeneration(QString::fromUtf8(copy)));
    const QString target = QStringLiteral("C%1").arg(generation % 3);
    const QString from = boxes::GetBackPicPath(QStringLiteral("K"));
    const QString to = boxes::GetBackPicPath(target);
    QString error;
    if (QFile::exists(from) && !QFile::exists(to) &&
        boxes::CopyBackPicFile(from, to, error) == boxes::BackPicCopy::Failed)
        Throw("picture not copied");
    const std::vector<store::BoxRowValues> rows = Moved(ReadBoxRows(QStringLiteral("K")), generation);
    if (!store::SaveFormatCopy(QStringLiteral("K"), target, rows, Page(generation)))
        Throw("save-as failed");
}

void RemoveFromStoredTree(const QString& name) {
    std::optional<store::FormatTreeText> tree = store::ParseFormatTree(store::GetParam(store::kFormatTreeKey));
    if (!tree)
        return;
    for (QStringList& group : tree->groups)
        group.removeAll(name);
    store::SetParam(store::kFormatTreeKey, store::ComposeFormatTree(*tree));
}

void DeleteOnce(qint64 iteration) {
    const QString d = QStringLiteral("D");
    if (iteration % 2 == 1) {
        if (!store::DeleteFormatRows(d))
            Throw("delete failed");
        RemoveFromStoredTree(d);
        return;
    }
    const bool made = store::RunInTransaction([&] {
        if (!store::SaveFormatCopy(QStringLiteral("K"), d, Moved(ReadBoxRows(QStringLiteral("K")), 0), Page(0)))
            Throw("copy failed");
        for (const char* table : {"历史", "默认", "映射"})
            store::ExecuteSQL(QStringLiteral("DELETE FROM %1 WHERE Fmt=?").arg(QString::fromUtf8(table)), {d});
        store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, 1, 1, 'h')"), {d});
        store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, 1, 'r')"), {d});
        store::ExecuteSQL(QStringLiteral("INSERT INTO 映射(ID, Fmt, Map) VALUES('1', ?, 'm')"), {d});
    });
    if (!made)
        Throw("D not made");
}

}  // namespace

void SaveFormatOnce(qint64 iteration) { SaveOnce(iteration); }
void SaveFormatAsOnce(qint64 iteration) { SaveAsOnce(iteration); }
void DeleteFormatOnce(qint64 iteration) { DeleteOnce(iteration); }

}  // namespace killchild
