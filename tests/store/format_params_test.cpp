// The `WholeFormatRow` and the `ProgramStateRow` in DATA.mdb, with the
// sqlite3 shell as the judge of what the file holds.
#include "db_test_support.h"

#include "store/db_operate.h"
#include "store/format_params.h"

#include <gtest/gtest.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::Shell;

const QString kLabel = store::kWholeFormatLabel;

TEST(FontScaleFactor, FromStoredAndCurrentScreenWidth) {
    struct Case {
        double screen;
        // The screen width stored with the format, taken from the Color column of its row.
        QVariant color;
        double factor;
    };
    // The factor is (screen - 340) / (stored - 340): for 19200 against a stored 15360 that is
    // 18860 / 15020. A stored 0 counts as 15360, but a null gives 1.0. A stored 340 would make the
    // divisor 0, so it gives 1.0 as well.
    const Case cases[] = {
        // Rows from before the width was stored count as made on 15360.
        {15360, 0, 1.0},
        {19200, 0, 18860.0 / 15020.0},
        {19200, qlonglong(0), 18860.0 / 15020.0},
        {28800, 15360, 28460.0 / 15020.0},
        {15360, 19200, 15020.0 / 18860.0},
        {19200, 19200, 1.0},
        {19200, QVariant(), 1.0},
        // No factor can be computed: fonts stay as stored.
        {19200, 340, 1.0},
        {19200, QStringLiteral("wide"), 1.0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::FontScaleFactorFor(c.screen, c.color), c.factor)
            << c.screen << " " << c.color.toString().toStdString();
}

TEST(WholeFormatRow, WrittenAsNumbersAndReadBack) {
    MakeDatabase();
    ASSERT_TRUE(store::WriteWholeFormatRow("票据A", {180.5, 50, 10, 0}, 19200, "opts|"));
    // typeof tells how SQLite keeps each value: 180.5 as real, the whole numbers as integers, none
    // as text. The condition Fmt<>'' leaves out the program-state row, whose Fmt is empty.
    EXPECT_EQ(Shell("SELECT Fmt, LBL, typeof(W), typeof(H), typeof(X), typeof(Y), typeof(Color), Mem "
                    "FROM Fmt WHERE Fmt<>''"),
              "票据A|" + kLabel + "|real|integer|integer|integer|integer|opts|");

    // Names compare without letter case, as the engine always did.
    const std::optional<store::WholeFormatRow> row = store::ReadWholeFormatRow("票据a");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->w, "180.5");
    EXPECT_EQ(row->h, "50");
    EXPECT_EQ(row->x, "10");
    EXPECT_EQ(row->y, "0");
    EXPECT_EQ(row->color.toDouble(), 19200);
    EXPECT_EQ(row->mem, "opts|");

    EXPECT_FALSE(store::ReadWholeFormatRow("票据B"));
}

TEST(WholeFormatRow, OlderRowsReadAsStored) {
    MakeDatabase();
    // Inserted directly because WriteWholeFormatRow fills all the columns. X, Y, Color and Mem
    // stay null here, and W holds a text that is no number.
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, W, H) VALUES(?, ?, ?, ?)", {"旧", kLabel, "abc", 90});
    const std::optional<store::WholeFormatRow> row = store::ReadWholeFormatRow("旧");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->w, "abc");
    EXPECT_EQ(row->h, "90");
    EXPECT_FALSE(row->x) << "never written: the caption keeps its text";
    // The null has to survive reading: FontScaleFactorFor gives 1.0 for a null, but takes a 0 as
    // 15360 and would rescale the fonts.
    EXPECT_TRUE(row->color.isNull());
    EXPECT_EQ(row->mem, "");
}

TEST(WholeFormatRow, SavedAgainInPlace) {
    MakeDatabase();
    ASSERT_TRUE(store::WriteWholeFormatRow("A", {180, 50, 10, 10}, 19200, "one|"));
    // Kept to check that the second write leaves the row under the same ID.
    const QString id = Shell("SELECT ID FROM Fmt WHERE Fmt='A'");
    ASSERT_TRUE(store::WriteWholeFormatRow("A", {200, 60, 12, 8}, 28800, "two|"));
    EXPECT_EQ(Shell("SELECT ID, W, H, X, Y, Color, Mem FROM Fmt WHERE Fmt='A'"), id + "|200|60|12|8|28800|two|");
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Fmt"), "2") << "the program-state row and one row of A";
}

TEST(WholeFormatRow, FailedWriteKeepsWhatTheFormatHad) {
    MakeDatabase();
    ASSERT_TRUE(store::WriteWholeFormatRow("A", {180, 50, 10, 10}, 19200, "old|"));
    // A write the engine refuses half way, after the row was added.
    store::ExecuteSQL("CREATE TRIGGER refuse BEFORE UPDATE OF Mem ON Fmt BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_FALSE(store::WriteWholeFormatRow("A", {200, 60, 12, 8}, 28800, "new|"));
    EXPECT_EQ(Shell("SELECT W, H, X, Y, Color, Mem FROM Fmt WHERE Fmt='A'"), "180|50|10|10|19200|old|");

    // "B" has no row yet, so here the row just added must go again, whereas "A" above had to get
    // its old values back.
    EXPECT_FALSE(store::WriteWholeFormatRow("B", {200, 60, 12, 8}, 28800, "new|"));
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Fmt WHERE Fmt='B'"), "0") << "no half-written row";
}

TEST(ProgramStateRow, OptionsText) {
    EXPECT_EQ(store::ProgramStateOptionsText({1, 0, 0}), "1§☆§0§☆§0");
    EXPECT_EQ(store::ProgramStateOptionsText({2, 1, 1}), "2§☆§1§☆§1");

    using Values = std::vector<std::optional<int>>;
    struct Case {
        const char* text;
        Values values;
    };
    // Values outside 0 to 2 become empty entries and keep their place, so the ones after them stay
    // at their index. A shorter text gives a shorter list, and an empty text gives no entries at
    // all.
    const Case cases[] = {
        {"", {}},
        {"1", {1}},
        {"1§☆§0", {1, 0}},
        {"0§☆§1§☆§1§☆§1", {0, 1, 1}},
        // The number at the start, halves to even; none gives 0.
        {"abc§☆§2.5x§☆§ 1", {0, 2, 1}},
        {"3§☆§-1§☆§1e9", {std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::ParseProgramStateOptions(QString::fromUtf8(c.text)), c.values) << c.text;
}

TEST(ProgramStateRow, UpdatedNeverCreated) {
    MakeDatabase();
    // This fills the row with the empty Fmt that MakeDatabase has put there: the last format goes
    // to LBL, the options to fName.
    store::WriteProgramState("票据A", "1§☆§0§☆§1");
    EXPECT_EQ(Shell("SELECT LBL, fName FROM Fmt WHERE Fmt=''"), "票据A|1§☆§0§☆§1");
    const store::ProgramState state = store::ReadProgramState();
    EXPECT_EQ(state.lastFormat, "票据A");
    EXPECT_EQ(state.options, "1§☆§0§☆§1");

    // With that row gone, the next write must not bring it back, and reading must give empty texts
    // instead of failing.
    store::ExecuteSQL("DELETE FROM Fmt WHERE Fmt=?", {""});
    store::WriteProgramState("票据B", "0§☆§0§☆§0");
    EXPECT_EQ(Shell("SELECT COUNT(*) FROM Fmt"), "0");
    const store::ProgramState missing = store::ReadProgramState();
    EXPECT_EQ(missing.lastFormat, "");
    EXPECT_EQ(missing.options, "");
}

}  // namespace
