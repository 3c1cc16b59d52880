// Saving and copying a large format, on a database with 20 other formats
// and a print history of 100,000 rows:
//   (a) every box of a 500-box format moved, then "保存格式": the store's
//       save alone (`SaveFormatRows`) against baseline A, the same 500 rows
//       updated by a raw prepared sqlite3 loop in one transaction; and the
//       whole menu command (the check of boxes outside the page, the
//       progress window, the save, the new identities into the grid);
//   (b) "另存格式" to a new name: the store's copy alone (`SaveFormatCopy`:
//       rows, keys and tree text) against baseline B, the same 500 rows
//       inserted by that raw loop; and `SaveFmtAs` with its reopening of
//       the copy on the canvas.
//   (c) compaction of a 200 MB DATA.mdb (save_bench_compaction.h).
// Targets: the store calls at most 3x A and B (medians of the rounds); the
// menu save under 100 ms and the save-as with its reopening under 200 ms.
#include "bench_stats.h"
#include "canvas_fixture.h"
#include "save_bench_compaction.h"
#include "boxes/box_param_columns.h"
#include "mainwin/mf.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"
#include "store/save_fmt_as.h"
#include "store/settings_table.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

using benchstats::Median;

using namespace benchfixture;

const QString kFormat = QStringLiteral("大型对账单");
constexpr int kOtherFormats = 20;
constexpr int kOtherBoxes = 40;
constexpr int kHistoryBills = 2000;
constexpr int kHistoryBoxes = 50;  // 100,000 rows
constexpr int kRounds = 9;
constexpr double kStoreRatio = 3.0;
constexpr double kMenuSaveMs = 100;
constexpr double kSaveAsMs = 200;


void WriteBoxes(const QString& name, int count, bool linked) {
    store::WriteWholeFormatRow(name, {210, 297, 10, 10}, kScreenWidth, QStringLiteral("True|"));
    int n = 0;
    for (const Kind& k : kBoxes) {
        for (int i = 0; i < k.count && n < count; ++i, ++n) {
            // Every tenth text box adds the box before it, as sums do.
            const bool link = linked && k.kind == boxes::kTextBox && n % 10 == 9;
            store::ExecuteSQL(
                QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, Clas, "
                               "Cash, RCtl, SumID, SumID1, RCtl1) VALUES(?, ?, 1, ?, ?, 38, 6, 0, 0, 0, ?, 10.5, ?, "
                               "?, 0, 0, CASE WHEN ? THEN (SELECT MAX(ID) FROM Fmt) ELSE 0 END, 0, 0)"),
                {name, QStringLiteral("项目%1").arg(n), 5 + (n % 5) * 41, 5 + (n / 5) * 2.9,
                 QString::fromUtf8(kFonts[n % 5]), n % 3 == 0, k.kind, link});
        }
    }
}

void WriteDatabase() {
    store::RunInTransaction([] {
        WriteBoxes(kFormat, kBoxCount, true);
        for (int f = 0; f < kOtherFormats; ++f)
            WriteBoxes(QStringLiteral("其他单据%1").arg(f), kOtherBoxes, false);
        store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var, Con) VALUES(?, '1'), (?, '2')"),
                          {kFormat + "=>自定义类型1", kFormat + "=>列宽"});
    });
    store::SetParam(store::kFormatTreeKey, QStringLiteral("对账单|其他//%1||").arg(kFormat));
    store::WriteProgramState(kFormat, QString());
}

// ---- Baselines: the same rows through one prepared statement -----------------

struct RawRow {
    qint64 id;
    double x, y;
    QByteArray lbl, font;
};

std::vector<RawRow> RawRows(const QString& name) {
    std::vector<RawRow> rows;
    store::Recordset rs = store::OpenRs(
        QStringLiteral("SELECT ID, X, Y, LBL, fName FROM Fmt WHERE Fmt=? AND LBL<>? ORDER BY Clas, ID"),
        {name, store::kWholeFormatLabel});
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0).toLongLong(), rs.Field(1).toDouble(), rs.Field(2).toDouble(),
                        rs.Field(3).toString().toUtf8(), rs.Field(4).toString().toUtf8()});
    return rows;
}

// Every column a save writes, bound for each row: A updates, B inserts.
double RawLoop(const std::vector<RawRow>& rows, bool insert, const QByteArray& format) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(store::DatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    const char* sql =
        insert ? "INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, fItalic, fUnderline, "
                 "fStrikethru, Clas, Cash, Mem, RCtl, RCtl1, SumID, SumID1) "
                 "VALUES(?, ?, 1, ?, ?, 38, 6, 0, 0, 0, ?, 10.5, 0, 0, 0, 0, 0, 0, NULL, 0, 0, 0, 0)"
               : "UPDATE Fmt SET Fmt=?, LBL=?, Dir=1, X=?, Y=?, W=38, H=6, S=0, L=0, Color=0, fName=?, fSize=10.5, "
                 "fBold=0, fItalic=0, fUnderline=0, fStrikethru=0, Clas=0, Cash=0, RCtl=0, RCtl1=0, SumID=0, "
                 "SumID1=0 WHERE ID=?";
    sqlite3_stmt* stmt = nullptr;
    const double seconds = Seconds([&] {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        for (const RawRow& row : rows) {
            sqlite3_bind_text(stmt, 1, format.constData(), int(format.size()), SQLITE_STATIC);
            sqlite3_bind_text(stmt, 2, row.lbl.constData(), int(row.lbl.size()), SQLITE_STATIC);
            sqlite3_bind_double(stmt, 3, row.x + 1);
            sqlite3_bind_double(stmt, 4, row.y);
            sqlite3_bind_text(stmt, 5, row.font.constData(), int(row.font.size()), SQLITE_STATIC);
            if (!insert)
                sqlite3_bind_int64(stmt, 6, row.id);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    });
    if (insert)
        sqlite3_exec(db, "DELETE FROM Fmt WHERE Fmt='基准副本'", nullptr, nullptr, nullptr);
    sqlite3_close_v2(db);
    return seconds;
}

// ---- The program's side ------------------------------------------------------

// A user's moves: every box one millimetre to the right.
void MoveEveryBox(boxes::BoxParamGrid& grid) {
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        grid.SetTextMatrix(row, boxes::kColX,
                           platform::NumText(platform::Val(grid.TextMatrix(row, boxes::kColX)) + 1));
}

// The rows as the menu's save hands them to the store.
std::vector<store::BoxRowValues> StoreRows(const boxes::BoxParamGrid& grid) {
    std::vector<store::BoxRowValues> rows;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        store::BoxRowValues values;
        values.id = grid.TextMatrix(row, boxes::kColID);
        values.lbl = grid.TextMatrix(row, boxes::kColLBL);
        values.dir = 1;
        values.x = grid.TextMatrix(row, boxes::kColX);
        values.y = grid.TextMatrix(row, boxes::kColY);
        values.w = grid.TextMatrix(row, boxes::kColW);
        values.h = grid.TextMatrix(row, boxes::kColH);
        values.s = grid.TextMatrix(row, boxes::kColS);
        values.l = grid.TextMatrix(row, boxes::kColL);
        values.fName = grid.TextMatrix(row, boxes::kColFName);
        values.fSize = grid.TextMatrix(row, boxes::kColFSize);
        values.clas = grid.TextMatrix(row, boxes::kColClas);
        values.cash = grid.TextMatrix(row, boxes::kColCash);
        values.links = {grid.TextMatrix(row, boxes::kColRCtl), grid.TextMatrix(row, boxes::kColRCtl1),
                        grid.TextMatrix(row, boxes::kColSumID), grid.TextMatrix(row, boxes::kColSumID1)};
        rows.push_back(values);
    }
    return rows;
}

const store::WholeFormatValues kPage{{210, 297, 10, 10}, kScreenWidth, QStringLiteral("True|")};

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("save", argc, argv);
    if (!start.Ready())
        return 2;
    WriteDatabase();
    if (!WriteHistoryBills(store::DatabasePath(), kFormat, kHistoryBills, kHistoryBoxes, 1,
                           [](int bill, int box) { return QStringLiteral("第%1张第%2项").arg(bill).arg(box); })) {
        std::fprintf(stderr, "the history was not written\n");
        return 2;
    }

    auto* mf = new mainwin::MF();
    mf->Form_Load();
    Settle();
    if (mf->LFMT.at(0)->text() != kFormat || mf->BoxParamGrid.Rows() - mf->BoxParamGrid.FixedRows() != kBoxCount) {
        std::fprintf(stderr, "the format did not open with its %d boxes\n", kBoxCount);
        return 2;
    }
    boxes::BoxParamGrid& grid = mf->BoxParamGrid;
    const std::vector<RawRow> raw = RawRows(kFormat);
    const QByteArray format = kFormat.toUtf8();

    std::vector<double> a, storeSave, menuSave, b, storeCopy, menuSaveAs;
    bool saved = true;
    for (int round = 0; round < kRounds; ++round) {
        a.push_back(RawLoop(raw, false, format));
        MoveEveryBox(grid);
        const std::vector<store::BoxRowValues> rows = StoreRows(grid);
        storeSave.push_back(Seconds([&] { saved = store::SaveFormatRows(kFormat, rows, kPage) && saved; }));
        MoveEveryBox(grid);
        menuSave.push_back(Seconds([&] {
            mf->m_FCom_Click(31);
            Settle();
        }));

        b.push_back(RawLoop(raw, true, QByteArrayLiteral("基准副本")));
        const QString copy = QStringLiteral("对账单副本%1").arg(round);
        storeCopy.push_back(Seconds([&] { saved = store::SaveFormatCopy(kFormat, copy, rows, kPage) && saved; }));
    }
    // Save-as with its reopening: each round copies the open format to a new
    // name, which is then the open one.
    for (int round = 0; round < kRounds; ++round) {
        const QString copy = QStringLiteral("另存副本%1").arg(round);
        menuSaveAs.push_back(Seconds([&] {
            saved = mainwin::SaveFmtAs(copy) && saved;
            Settle();
        }));
        saved = saved && mf->LFMT.at(0)->text() == copy;
    }
    const int stored = store::OpenRs(QStringLiteral("SELECT count(*) FROM Fmt WHERE Fmt=? AND LBL<>?"),
                                     {kFormat, store::kWholeFormatLabel})
                           .Field(0)
                           .toInt();
    saved = saved && stored == kBoxCount;
    delete mf;
    Settle();

    const double msA = Median(a) * 1000, msB = Median(b) * 1000;
    const double msSave = Median(storeSave) * 1000, msCopy = Median(storeCopy) * 1000;
    const double msMenu = Median(menuSave) * 1000, msSaveAs = Median(menuSaveAs) * 1000;
    std::printf("%d boxes; %d other formats; %d history rows; %d rounds, medians\n", kBoxCount, kOtherFormats,
                kHistoryBills * kHistoryBoxes, kRounds);
    std::printf("%-52s %8.2f ms\n", "(a) baseline A: 500 rows updated, raw prepared loop", msA);
    std::printf("%-52s %8.2f ms (%.2fx A, target <= %.0fx)\n", "(a) SaveFormatRows, every box moved", msSave,
                msSave / msA, kStoreRatio);
    std::printf("%-52s %8.2f ms (target < %.0f ms)\n", "(a) menu \"保存格式\"", msMenu, kMenuSaveMs);
    std::printf("%-52s %8.2f ms\n", "(b) baseline B: 500 rows inserted, raw prepared loop", msB);
    std::printf("%-52s %8.2f ms (%.2fx B, target <= %.0fx)\n", "(b) SaveFormatCopy: rows, keys, tree", msCopy,
                msCopy / msB, kStoreRatio);
    std::printf("%-52s %8.2f ms (target < %.0f ms)\n", "(b) SaveFmtAs with its reopening", msSaveAs, kSaveAsMs);

    QStringList missed;
    if (!saved)
        missed << QStringLiteral("a save failed or lost boxes");
    if (msSave > kStoreRatio * msA)
        missed << QStringLiteral("SaveFormatRows %1x A").arg(msSave / msA, 0, 'f', 2);
    if (msCopy > kStoreRatio * msB)
        missed << QStringLiteral("SaveFormatCopy %1x B").arg(msCopy / msB, 0, 'f', 2);
    if (msMenu >= kMenuSaveMs)
        missed << QStringLiteral("menu save %1 ms").arg(msMenu, 0, 'f', 1);
    if (msSaveAs >= kSaveAsMs)
        missed << QStringLiteral("save-as %1 ms").arg(msSaveAs, 0, 'f', 1);
    start.RemoveFolder();
    // (c) prints its own figures.
    if (!savebench::RunCompactionCase())
        missed << QStringLiteral("(c) compaction");
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
