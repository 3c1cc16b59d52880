// Saving, copying and deleting formats killed at random moments, over and
// over: each time DATA.mdb is sound and each format wholly old or wholly
// new — its boxes, `WholeFormatRow`, links, settings keys, tree text and
// background picture (kill_child/format_ops.cpp runs the operations).
#include "db_test_support.h"
#include "kill_test_support.h"
#include "platform/files/program_folder.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"
#include "store/save_fmt.h"
#include "store/settings_table.h"

#include <QFile>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// LBL of the one row that stands for the format as a whole; the queries below use it to keep that
// row apart from the boxes.
const QString kMarker = store::kWholeFormatLabel;
constexpr int kBoxes = 30;
constexpr int kKills = 55;

QString PicturePath(const QString& format) { return platform::ProgramFolder() + "/" + format + ".jpg"; }

// "K": boxes linked to their neighbours in every form, two settings keys,
// a place in the tree and a background picture.
void WriteSourceFormat() {
    dbtest::MakeDatabase();
    std::vector<store::BoxRowValues> rows;
    for (int i = 1; i <= kBoxes; ++i) {
        store::BoxRowValues row;
        row.id = QString::number(-i);
        row.lbl = QStringLiteral("框%1").arg(i);
        row.x = row.y = row.w = row.h = "5";
        row.clas = "0";
        const QString next = QString::number(-(i % kBoxes + 1));
        // Box 1 gets -2, 2, -1.9 and 0, so negative, positive, fractional and zero links all go
        // through the save. The modulo closes the ring: box 30 points back at box 1.
        row.links = {next, QString::number(i % kBoxes + 1), QString::number(-(i % kBoxes + 1) + 0.1), "0"};
        rows.push_back(row);
    }
    ASSERT_TRUE(store::SaveFormatRows("K", rows, {{100, 148, 10, 10}, 19200, "True|"}));
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES('K=>a', '1'), ('K=>b', '2')");
    store::SetParam(store::kFormatTreeKey, "进账单|其他//K||");
    // Random bytes, so a cut-off or mixed copy cannot pass for the whole picture by repeating a
    // pattern.
    QByteArray picture(300000, Qt::Uninitialized);
    for (char& c : picture)
        c = char(QRandomGenerator::global()->generate());
    QFile file(PicturePath("K"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size());
    file.close();
    // This process lets the database go before child processes work on it.
    store::ReleaseConnection();
}

// What the shell sees of a format: boxes, distinct places, the place, the
// page width, `WholeFormatRow`s, keys, links that name no box of it.
QStringList FormatState(const QString& name) {
    // WholeOrAbsent reads the answers by position: 0 integrity, 1 boxes, 2 whole-format row, 3
    // settings keys, 4 dangling links. On sound data each command prints one line, so a new one
    // belongs at the end.
    QStringList commands = {
        "PRAGMA integrity_check",
        QStringLiteral("SELECT count(*), count(DISTINCT X), ifnull(min(X), '') FROM Fmt WHERE Fmt='%1' AND LBL<>'%2'")
            .arg(name, kMarker),
        QStringLiteral("SELECT count(*), ifnull(min(W), '') FROM Fmt WHERE Fmt='%1' AND LBL='%2'").arg(name, kMarker),
        QStringLiteral("SELECT count(*) FROM 参数 WHERE Var LIKE '%1=>%'").arg(name),
    };
    QStringList dangling;
    // Counts, per link column, the links whose target is missing. A link of 0 is none; otherwise
    // sign and fraction are dropped, so -7.1 looks for box 7, and a link to the whole-format row
    // counts as dangling.
    for (const char* column : {"RCtl", "RCtl1", "SumID", "SumID1"})
        dangling << QStringLiteral("(SELECT count(*) FROM Fmt a WHERE a.Fmt='%1' AND a.LBL<>'%2' AND a.%3<>0 AND NOT "
                                   "EXISTS(SELECT 1 FROM Fmt b WHERE b.Fmt='%1' AND b.LBL<>'%2' AND "
                                   "b.ID=CAST(abs(a.%3) AS INTEGER)))")
                        .arg(name, kMarker, QLatin1String(column));
    commands << "SELECT " + dangling.join('+');
    return killtest::ShellLines(store::DatabasePath(), commands);
}

QString TreeText() {
    return killtest::ShellLines(store::DatabasePath(), {"SELECT Con FROM 参数 WHERE Var='格式树'"}).join('\n');
}

// A format of kBoxes boxes all at one generation, or no format at all.
// Returns the generation, or -1 for none.
int WholeOrAbsent(const QString& name, int keys) {
    const QStringList state = FormatState(name);
    EXPECT_EQ(state.value(0), "ok");
    EXPECT_EQ(state.value(4), "0") << name.toStdString() << ": a link names no box of the format";
    // No boxes, with min(X) of nothing shown as empty text. The whole-format row and the keys must
    // then be gone as well.
    if (state.value(1) == "0|0|") {
        EXPECT_EQ(state.mid(2, 2), (QStringList{"0|", "0"})) << name.toStdString() << " half gone";
        return -1;
    }
    const QStringList boxes = state.value(1).split('|');
    EXPECT_EQ(boxes.value(0).toInt(), kBoxes) << name.toStdString();
    // X holds the generation: 30|1|3 is thirty boxes that all have X 3, while a second distinct X
    // would mean a half-done save.
    EXPECT_EQ(boxes.value(1), "1") << name.toStdString() << ": boxes of two generations";
    const int generation = boxes.value(2).toInt();
    // The page width must be 100 plus the generation, so boxes at X 3 need 1|103; another width
    // comes from a different save.
    EXPECT_EQ(state.value(2), QStringLiteral("1|%1").arg(100 + generation)) << name.toStdString();
    EXPECT_EQ(state.value(3), QString::number(keys)) << name.toStdString();
    return generation;
}

TEST(FormatKill, SaveLeavesTheOldOrTheNewFormat) {
    WriteSourceFormat();
    dbtest::MessageLog messages;
    const QString wholeRowId = dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='K' AND LBL='" + kMarker + "'");
    int last = 0;
    killtest::KillLoop("save", kKills, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        const int generation = WholeOrAbsent("K", 2);
        // Equal is allowed, since a child can be killed before it commits; a lower generation
        // would be a committed save lost.
        EXPECT_GE(generation, last);
        last = generation;
        EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='K' AND LBL='" + kMarker + "'"), wholeRowId)
            << "the WholeFormatRow is updated where it stands";
    });
    // Without this the loop could pass with no save ever getting through.
    EXPECT_GT(last, 0);
}

TEST(FormatKill, SaveAsLeavesEachCopyWholeOrAbsent) {
    WriteSourceFormat();
    dbtest::MessageLog messages;
    const QString source = dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='K' ORDER BY ID");
    const QByteArray picture = dbtest::FileBytes(PicturePath("K"));
    // Counts sightings over all rounds, not distinct copies.
    int copies = 0;
    killtest::KillLoop("saveas", kKills, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        const QString tree = TreeText();
        for (int i = 0; i < 3; ++i) {
            const QString copy = QStringLiteral("C%1").arg(i);
            const int generation = WholeOrAbsent(copy, 2);
            // Rows and tree text must agree both ways: a copy listed without rows fails, and so do
            // rows that the tree does not list.
            EXPECT_EQ(tree.contains(copy), generation >= 0) << copy.toStdString() << " in the tree: " << tree.toStdString();
            if (generation >= 0) {
                // The remainder by three picks the copy's name, so generation 7 may turn up only
                // in C1.
                EXPECT_EQ(generation % 3, i);
                ++copies;
            }
            // A picture may be missing, but one that exists has to match the source byte for byte,
            // even when the copy's rows are absent.
            if (QFile::exists(PicturePath(copy))) {
                EXPECT_TRUE(dbtest::FileBytes(PicturePath(copy)) == picture) << copy.toStdString() << "'s picture";
            }
        }
        EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='K' ORDER BY ID"), source);
    });
    EXPECT_GT(copies, 0);
}

TEST(FormatKill, DeleteLeavesTheFormatWholeOrGone) {
    WriteSourceFormat();
    dbtest::MessageLog messages;
    int present = 0, gone = 0;
    killtest::KillLoop("delete", kKills, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        const bool whole = WholeOrAbsent("D", 2) >= 0;
        const QString rest =
            dbtest::Shell("SELECT (SELECT count(*) FROM 历史 WHERE Fmt='D'), (SELECT count(*) FROM 默认 WHERE Fmt='D'),"
                          " (SELECT count(*) FROM 映射 WHERE Fmt='D')");
        // D has one row in each of these tables while it is whole; a delete must take them
        // together with the boxes.
        EXPECT_EQ(rest, whole ? "1|1|1" : "0|0|0");
        // The tree text goes after the rows, in a transaction of its own.
        if (whole) {
            // Only this direction is checked: a kill between the two transactions may leave the
            // tree naming a format whose rows are gone.
            EXPECT_TRUE(TreeText().contains("||D") || TreeText().contains("\\D")) << TreeText().toStdString();
        }
        (whole ? present : gone) += 1;
    });
    EXPECT_GT(present + gone, 0);
}

}  // namespace
