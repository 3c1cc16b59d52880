// Renaming a format: its rows in every table and its settings keys take
// the new name in one step, nothing of another format moves with them,
// and a rename that fails anywhere changes nothing. The sqlite3 shell
// reads every table.
#include "store/rename_fmt.h"

#include "db_test_support.h"
#include "store/db_operate.h"
#include "store/format_params.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Formats whose names a careless match (LIKE, a prefix without its "=>")
// would confuse with "A%_B".
const QStringList kFormats = {"A%_B", "AX_B", "A%_B2", "ax_b"};

void AddFormatRows(const QString& name) {
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, Mem) VALUES(?, ?, ?)", {name, store::kWholeFormatLabel, name});
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, Mem) VALUES(?, '金额', ?)", {name, name});
    store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, 1, 1, ?)", {name, name});
    store::ExecuteSQL("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, 1, ?)", {name, name});
    store::ExecuteSQL("INSERT INTO 映射(ID, Fmt, Map) VALUES('1', ?, ?)", {name, name});
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, ?)", {name + "=>自定义类型1", name});
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, ?)", {name + "_列顺序", name});
}

// Every row of every table, as the sqlite3 shell sees it, sorted: the
// table, the name or key, and the format the row was written for.
QString Everything() {
    return dbtest::Shell(
        "SELECT 'Fmt', Fmt, Mem FROM Fmt UNION ALL SELECT '历史', Fmt, Con FROM 历史 UNION ALL "
        "SELECT '默认', Fmt, Con FROM 默认 UNION ALL SELECT '映射', Fmt, Map FROM 映射 UNION ALL "
        "SELECT '参数', Var, Con FROM 参数 ORDER BY 1, 2, 3");
}

// before with the format's own rows and keys under the new name.
QString Moved(const QString& before, const QString& from, const QString& to) {
    QStringList lines;
    for (QString line : before.split('\n')) {
        if (line.endsWith("|" + from)) {
            const QStringList cols = line.split('|');
            QString name = cols[1];
            if (name == from)
                name = to;
            else if (name.startsWith(from + "=>") || name == from + "_列顺序")
                name = to + name.mid(from.size());
            line = cols[0] + "|" + name + "|" + cols[2];
        }
        lines << line;
    }
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

QString Sorted(const QString& text) {
    QStringList lines = text.split('\n');
    std::sort(lines.begin(), lines.end());
    return lines.join('\n');
}

class RenameFmtTest : public testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeDatabase();
        for (const QString& name : kFormats)
            AddFormatRows(name);
    }
};

TEST_F(RenameFmtTest, MovesEveryRowAndKeyOfThatFormatOnly) {
    const struct {
        const char* from;
        const char* to;
    } rows[] = {
        {"A%_B", "新名"},
        {"A%_B", "a%_b"},      // letter case only: the same format, respelt
        {"A%_B2", "A%_B2=>"},  // the new keys begin with the old ones
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.to);
        dbtest::MakeFreshDatabase();
        for (const QString& name : kFormats)
            AddFormatRows(name);
        const QString before = Everything();
        EXPECT_FALSE(store::FormatNameTaken(row.from, row.to));
        ASSERT_TRUE(store::RenameFormatRows(row.from, row.to));
        EXPECT_EQ(Sorted(Everything()), Moved(before, row.from, row.to));
    }
}

TEST_F(RenameFmtTest, KeysLeftUnderTheNewNameMakeWay) {
    // A format "新名" deleted long ago left its history column order, and
    // an older rename its custom list.
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES('新名_列顺序', 'gone')");
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES('新名=>自定义类型2', 'gone')");
    ASSERT_TRUE(store::RenameFormatRows("A%_B", "新名"));
    EXPECT_EQ(dbtest::Shell("SELECT Var, Con FROM 参数 WHERE Var LIKE '新名%' ORDER BY Var"),
              "新名=>自定义类型1|A%_B\n新名_列顺序|A%_B");
}

TEST_F(RenameFmtTest, NameTakenByAnotherFormat) {
    const struct {
        const char* from;
        const char* to;
        bool taken;
    } rows[] = {
        {"A%_B", "AX_B", true},  {"A%_B", "ax_b", true},  {"A%_B", "a%_b", false},
        {"A%_B", "AY_B", false}, {"A%_B", "A%_", false},  {"AX_B", "A%_B2", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(store::FormatNameTaken(row.from, row.to), row.taken) << row.from << " -> " << row.to;
}

TEST_F(RenameFmtTest, AFailureAnywhereChangesNothing) {
    const struct {
        const char* name;
        const char* trigger;  // "" for none
        bool lastStepThrows;
    } rows[] = {
        {"the boxes", "BEFORE UPDATE ON Fmt", false},
        {"the mappings, after history and contents moved", "BEFORE UPDATE ON 映射", false},
        {"the settings keys", "BEFORE UPDATE ON 参数", false},
        {"the step after the rows", "", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        dbtest::Shell("DROP TRIGGER IF EXISTS refuse");
        if (*row.trigger)
            dbtest::Shell(QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              .arg(QString::fromUtf8(row.trigger)));
        const QString before = Everything();
        bool lastStepRan = false;
        const bool renamed = store::RenameFormatRows("A%_B", "新名", [&] {
            lastStepRan = true;
            if (row.lastStepThrows)
                throw std::runtime_error("the picture would not move");
        });
        EXPECT_FALSE(renamed);
        EXPECT_EQ(lastStepRan, row.lastStepThrows) << "the last step runs only after every row moved";
        EXPECT_EQ(Everything(), before);
    }
}

// The format to open at the next start follows a rename of that format
// only, and only when the rename went through.
TEST_F(RenameFmtTest, RememberedLastFormatFollowsItsRename) {
    const struct {
        const char* remembered;
        bool refused;
        const char* after;
    } rows[] = {
        {"A%_B", false, "新名"},
        {"a%_b", false, "新名"},   // the same format in other letter case
        {"A%_B2", false, "A%_B2"},  // begins with the old name
        {"AX_B", false, "AX_B"},    // what LIKE 'A%_B' would take
        {"", false, ""},
        {"A%_B", true, "A%_B"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.remembered);
        dbtest::MakeFreshDatabase();
        for (const QString& name : kFormats)
            AddFormatRows(name);
        dbtest::Shell(QStringLiteral("UPDATE Fmt SET LBL='%1' WHERE Fmt=''").arg(QString::fromUtf8(row.remembered)));
        ASSERT_EQ(dbtest::Shell("SELECT COUNT(*) FROM Fmt WHERE Fmt=''"), "1");
        const bool renamed = store::RenameFormatRows("A%_B", "新名", [&] {
            if (row.refused)
                throw std::runtime_error("the picture would not move");
        });
        EXPECT_EQ(renamed, !row.refused);
        EXPECT_EQ(dbtest::Shell("SELECT LBL FROM Fmt WHERE Fmt=''"), QString::fromUtf8(row.after));
    }
}

}  // namespace
