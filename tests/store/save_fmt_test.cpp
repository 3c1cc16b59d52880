// Saving a format's rows: one transaction, records updated in place, new
// boxes numbered, every link following its box, the `WholeFormatRow` kept.
// The sqlite3 shell judges what DATA.mdb holds.
#include "store/save_fmt.h"

#include "db_test_support.h"
#include "store/db_operate.h"
#include "store/format_params.h"

#include <gtest/gtest.h>

namespace {

const QString kMarker = store::kWholeFormatLabel;

store::WholeFormatValues Page(double width = 210) { return {{width, 148, 10, 10}, 19200, "True|"}; }

store::BoxRowValues Box(const QString& id, const QString& lbl, const std::array<QString, 4>& links = {"0", "0", "0", "0"}) {
    store::BoxRowValues row;
    row.id = id;
    row.lbl = lbl;
    row.x = "10";
    row.y = "20";
    row.w = "30";
    row.h = "8";
    row.fName = "宋体";
    row.fSize = "10.5";
    row.clas = "0";
    row.cash = "0";
    row.links = links;
    return row;
}

// A stored box with its own ID, as an earlier save left it.
void StoreBox(const QString& format, qint64 id, const QString& lbl) {
    dbtest::Shell(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash, RCtl, RCtl1, SumID, SumID1) "
                                 "VALUES(%1, '%2', '%3', 0, 3, 0, 0, 0, 0)")
                      .arg(id)
                      .arg(format, lbl));
}

// The next new record of Fmt gets ID next.
void NextIdIs(qint64 next) {
    dbtest::Shell(QStringLiteral("UPDATE sqlite_sequence SET seq=%1 WHERE name='Fmt'").arg(next - 1));
}

class SaveFmtRows : public testing::Test {
protected:
    void SetUp() override { dbtest::MakeDatabase(); }
    dbtest::MessageLog messages;
};

// Part of a save's examples: the stored box 57 keeps its ID, the new box -2
// becomes 60, and each link form follows it. Every case sits in the
// `SumID` of a stored box of its own (IDs 10, 11, ...).
TEST_F(SaveFmtRows, LinksFollowTheirBoxInEachForm) {
    struct Case {
        QString cell;
        QString grid;    // the cell after the save
        QString stored;  // SumID as the shell prints it
    };
    const Case cases[] = {
        {"-2", "60", "60.0"},         {"2", "-60", "-60.0"},          {"-1.9", "60.1", "60.1"},
        {"1.9", "-60.1", "-60.1"},    {"0", "0", "0.0"},              {"57", "57", "57.0"},
        {"-57", "-57", "-57.0"},      {"57.1", "57.1", "57.1"},       {"-57.1", "-57.1", "-57.1"},
        {"-3", "-3", "-3.0"},         {"abc", "abc", "0.0"},          {"", "", "0.0"},
        {"-2.0", "60", "60.0"},       {"-2.05", "-2.05", "-2.05"},
    };
    StoreBox("F", 57, "stored");
    std::vector<store::BoxRowValues> rows = {Box("57", "stored"), Box("-2", "new")};
    int id = 10;
    for (const Case& c : cases) {
        StoreBox("F", id, "case");
        rows.push_back(Box(QString::number(id++), "case", {"0", "0", c.cell, "0"}));
    }
    NextIdIs(60);

    const std::optional<store::SaveFmtResult> saved = store::SaveFormatRows("F", rows, Page());
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->rows[0].id, 57);
    EXPECT_EQ(saved->rows[1].id, 60);
    EXPECT_EQ(saved->newIds.value(-2), 60);
    QStringList stored;
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(saved->rows[i + 2].links[store::kLinkSumID], cases[i].grid) << cases[i].cell.toStdString();
        stored << QString::number(10 + i) + "|" + cases[i].stored;
    }
    EXPECT_EQ(dbtest::Shell("SELECT ID, SumID FROM Fmt WHERE LBL='case' ORDER BY ID"), stored.join('\n'));
    EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE LBL='new'"), "60");
}

// Links between new boxes in every direction and form, and links to stored
// boxes: after the save every non-zero link names a box of the format, in
// Fmt and in the rows handed back alike, and no temporary number is left.
TEST_F(SaveFmtRows, EveryStoredLinkNamesABoxOfTheFormat) {
    StoreBox("G", 5, "stored");
    StoreBox("G", 6, "stored");
    StoreBox("Other", 7, "elsewhere");
    std::vector<store::BoxRowValues> rows = {
        Box("5", "stored", {"-1", "-3", "-2.9", "3"}),  // to new boxes ahead
        Box("-1", "new", {"-3", "3", "-1.9", "2.9"}),
        Box("-2", "new", {"6", "-6", "-0.9", "1.9"}),
        Box("-3", "new", {"-1", "5", "5.1", "-6.1"}),
        Box("6", "stored", {"1", "-2", "0.9", "-0.9"}),
    };
    const std::optional<store::SaveFmtResult> saved = store::SaveFormatRows("G", rows, Page());
    ASSERT_TRUE(saved);
    for (const char* column : {"RCtl", "RCtl1", "SumID", "SumID1"}) {
        const QString dangling = dbtest::Shell(
            QStringLiteral("SELECT a.ID, a.%1 FROM Fmt a WHERE a.Fmt='G' AND a.LBL<>'%2' AND a.%1<>0 AND NOT EXISTS("
                           "SELECT 1 FROM Fmt b WHERE b.Fmt='G' AND b.LBL<>'%2' AND b.ID=CAST(abs(a.%1) AS INTEGER))")
                .arg(QLatin1String(column), kMarker));
        EXPECT_EQ(dangling, "") << column;
    }
    // The marks and signs survive: row "-1"'s SumID "-1.9" is box -2's new
    // ID + 0.1, its SumID1 "2.9" minus box -3's new ID + 0.1.
    const qint64 two = saved->newIds.value(-2), three = saved->newIds.value(-3);
    EXPECT_EQ(saved->rows[1].links[store::kLinkSumID], QString::number(two) + ".1");
    EXPECT_EQ(saved->rows[1].links[store::kLinkSumID1], "-" + QString::number(three) + ".1");
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT SumID, SumID1 FROM Fmt WHERE ID=%1").arg(saved->rows[1].id)),
              QStringLiteral("%1.1|-%2.1").arg(two).arg(three));
    // Fmt holds what the rows handed back hold.
    for (size_t i = 0; i < rows.size(); ++i) {
        const QString shell = dbtest::Shell(
            QStringLiteral("SELECT RCtl, RCtl1, SumID, SumID1 FROM Fmt WHERE ID=%1").arg(saved->rows[i].id));
        const QStringList got = shell.split('|');
        ASSERT_EQ(got.size(), 4);
        for (int f = 0; f < 4; ++f)
            EXPECT_DOUBLE_EQ(got[f].toDouble(), saved->rows[i].links[f].toDouble()) << i << " " << f;
    }
    // The format's boxes have IDs from 5 up: a smaller link is a temporary one.
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='G' AND (abs(RCtl) BETWEEN 0.05 AND 4.95 OR "
                            "abs(RCtl1) BETWEEN 0.05 AND 4.95 OR abs(SumID) BETWEEN 0.05 AND 4.95 OR "
                            "abs(SumID1) BETWEEN 0.05 AND 4.95)"),
              "0");
}

// A record is updated where it stands; the `WholeFormatRow` is never
// removed and added again, boxes gone from the rows lose their records,
// other formats are not touched, and saving the result again adds nothing.
TEST_F(SaveFmtRows, RecordsAreUpdatedInPlace) {
    ASSERT_TRUE(store::WriteWholeFormatRow("A", {100, 50, 10, 10}, 19200, "old|"));
    StoreBox("A", 21, "kept");
    StoreBox("A", 22, "deleted");
    StoreBox("A", 23, "kept too");
    StoreBox("AB", 24, "other format");
    StoreBox("a b", 25, "other format");
    const QString whole = dbtest::Shell(QStringLiteral("SELECT ID FROM Fmt WHERE LBL='%1'").arg(kMarker));
    const QString others = dbtest::Shell("SELECT * FROM Fmt WHERE Fmt<>'A' ORDER BY ID");

    std::vector<store::BoxRowValues> rows = {Box("23", "kept too"), Box("-1", "new"), Box("21", "kept")};
    rows[0].x = "77.125";
    std::optional<store::SaveFmtResult> saved = store::SaveFormatRows("A", rows, Page(297));
    ASSERT_TRUE(saved);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID, W, Mem FROM Fmt WHERE LBL='%1'").arg(kMarker)),
              whole + "|297|True|");
    EXPECT_EQ(dbtest::Shell("SELECT ID, LBL, X FROM Fmt WHERE Fmt='A' AND ID<>" + whole + " ORDER BY ID"),
              QStringLiteral("21|kept|10\n23|kept too|77.125\n%1|new|10").arg(saved->rows[1].id));
    EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt WHERE Fmt<>'A' ORDER BY ID"), others);

    const QString after = dbtest::Shell("SELECT * FROM Fmt ORDER BY ID");
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].id = QString::number(saved->rows[i].id);
    saved = store::SaveFormatRows("A", rows, Page(297));
    ASSERT_TRUE(saved);
    EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt ORDER BY ID"), after) << "a second save changes nothing";
}

// A grid with no rows: the format stays, with its `WholeFormatRow` alone;
// a name in other letter case is the same format, now spelt as saved.
TEST_F(SaveFmtRows, NoRowsLeaveTheFormatWithoutBoxes) {
    ASSERT_TRUE(store::WriteWholeFormatRow("Bill", {100, 50, 10, 10}, 19200, "old|"));
    StoreBox("Bill", 41, "gone");
    StoreBox("Bills", 42, "other format");
    const QString whole = dbtest::Shell("SELECT ID FROM Fmt WHERE LBL='" + kMarker + "'");
    const auto saved = store::SaveFormatRows("BILL", {}, Page());
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->rows.empty());
    EXPECT_EQ(dbtest::Shell("SELECT ID, Fmt, LBL FROM Fmt WHERE Fmt LIKE 'Bill%' ORDER BY ID"),
              whole + "|BILL|" + kMarker + "\n42|Bills|other format");
}

// Only a stored record is shared by the rows that name it. Rows that name
// none are boxes of their own, also when they carry the same temporary
// number or none at all: each gets a record, and a link to the shared
// number follows the first of them.
TEST_F(SaveFmtRows, RowsNamingNoStoredRecordEachGetOne) {
    StoreBox("D", 70, "stored");
    NextIdIs(80);
    const std::vector<store::BoxRowValues> rows = {
        Box("70", "stored first"), Box("-1", "new a"), Box("-1", "new b"), Box("", "blank c"),
        Box("", "blank d"),        Box("70", "stored"), Box("-2", "linker", {"-1", "1", "-0.9", "0"}),
    };
    const std::optional<store::SaveFmtResult> saved = store::SaveFormatRows("D", rows, Page());
    ASSERT_TRUE(saved);
    EXPECT_EQ(dbtest::Shell("SELECT ID, LBL FROM Fmt WHERE Fmt='D' AND LBL<>'" + kMarker + "' ORDER BY ID"),
              "70|stored\n80|new a\n81|new b\n82|blank c\n83|blank d\n84|linker");
    EXPECT_EQ(dbtest::Shell("SELECT RCtl, RCtl1, SumID FROM Fmt WHERE ID=84"), "80.0|-80|80.1");
    std::vector<qint64> ids;
    for (const store::SavedRow& row : saved->rows)
        ids.push_back(row.id);
    EXPECT_EQ(ids, (std::vector<qint64>{70, 80, 81, 82, 83, 70, 84}));
}

// The cells a numeric column cannot take leave the record's value; an
// empty label is written as empty; `Mem` only for a fixed text.
TEST_F(SaveFmtRows, CellsAColumnCannotTakeKeepTheRecordsValue) {
    StoreBox("K", 31, "cash kept");
    dbtest::Shell("UPDATE Fmt SET X=4, Mem='as stored' WHERE ID=31");
    store::BoxRowValues kept = Box("31", "cash kept");
    kept.cash = "";
    kept.x = "12mm";
    store::BoxRowValues fixed = Box("-1", "");
    fixed.mem = "ABC";
    store::BoxRowValues fresh = Box("-2", "fresh");
    fresh.cash = "";
    ASSERT_TRUE(store::SaveFormatRows("K", {kept, fixed, fresh}, Page()));
    EXPECT_EQ(dbtest::Shell("SELECT LBL, X, ifnull(Cash, 'null'), ifnull(Mem, 'null') FROM Fmt WHERE Fmt='K' AND LBL<>'" + kMarker +
                            "' ORDER BY ID"),
              "cash kept|4|3.0|as stored\n|10|0.0|ABC\nfresh|10|null|null");
}

// A trigger made by the shell stops the 300th update: the whole save is
// undone, and the same save goes through once the trigger is gone.
TEST_F(SaveFmtRows, AFailureHalfWayChangesNothingStored) {
    ASSERT_TRUE(store::WriteWholeFormatRow("T", {100, 50, 10, 10}, 19200, "old|"));
    std::vector<store::BoxRowValues> rows;
    dbtest::Shell("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i+1 FROM n WHERE i<1399) "
                  "INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash, RCtl, RCtl1, SumID, SumID1) "
                  "SELECT i, 'T', 'box', 0, 3, 0, 0, 0, 0 FROM n");
    for (int i = 0; i < 400; ++i) {
        if (i % 50 != 7)  // a few deleted
            rows.push_back(Box(QString::number(1000 + i), "box", {"-1", "0", "1", "0"}));
    }
    for (int i = 1; i <= 5; ++i)
        rows.push_back(Box(QString::number(-i), "new"));
    for (store::BoxRowValues& row : rows)
        row.x = "99";
    dbtest::Shell("CREATE TABLE counter(n); INSERT INTO counter VALUES(0);"
                  "CREATE TRIGGER stop300 BEFORE UPDATE ON Fmt BEGIN UPDATE counter SET n=n+1;"
                  " SELECT RAISE(ABORT, 'stopped') WHERE (SELECT n FROM counter)=300; END;");
    const QString before = dbtest::Shell(".dump");
    EXPECT_FALSE(store::SaveFormatRows("T", rows, Page(297)));
    EXPECT_EQ(dbtest::Shell(".dump"), before);

    dbtest::Shell("DROP TRIGGER stop300");
    ASSERT_TRUE(store::SaveFormatRows("T", rows, Page(297)));
    EXPECT_EQ(dbtest::Shell("SELECT count(*), min(X), max(X) FROM Fmt WHERE Fmt='T' AND LBL='box'"), "392|99|99");
    // Every box links to the first new one, plainly and negated.
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='T' AND LBL='box' AND "
                            "RCtl=(SELECT min(ID) FROM Fmt WHERE LBL='new') AND SumID=-RCtl"),
              "392");
}

}  // namespace
