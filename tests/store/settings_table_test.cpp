// The settings table 参数 through `GetParam`/`SetParam` (the windows'
// placements kept in it: tests/mainwin/window_param_test.cpp).
#include "db_test_support.h"

#include "store/db_operate.h"
#include "store/settings_table.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::MessageLog;
using dbtest::Shell;
const auto RowsOf = dbtest::SettingRows;

TEST(SettingsTable, ValuesComeBackExactly) {
    MakeDatabase();
    const QString texts[] = {
        "张三's 单据_1", "100%", "a\\b", "a_c", "'); DROP TABLE 参数; --", "\"quoted\"",
        "line one\nline two", "格式树||节点", "  blanks  ", "窗口参数：格式模板列表",
    };
    for (const QString& text : texts)
        store::SetParam(text, text + "=值");
    for (const QString& text : texts) {
        EXPECT_EQ(store::GetParam(text), text + "=值") << text.toStdString();
        EXPECT_EQ(RowsOf(text), "'" + QString(text + "=值").replace("'", "''") + "'") << text.toStdString();
    }
    EXPECT_EQ(Shell("SELECT count(*) FROM 参数"), QString::number(std::size(texts)));
}

TEST(SettingsTable, KeysMatchOnlyThemselves) {
    MakeDatabase();
    store::SetParam("abc", "abc");
    store::SetParam("100 percent", "p");
    store::SetParam("a\\b", "slash");
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"a_c", ""},     {"a%", ""},  {"%", ""},       {"_bc", ""}, {"100%", ""},
        {"a\\\\b", ""},  {"ab", ""},  {"abc ", ""},    {"abc", "abc"},
        {"ABC", "abc"},  // keys ignore letter case, as they always have
        {"a\\b", "slash"}, {"never stored", ""}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::GetParam(c.key), c.expected) << c.key;
}

TEST(SettingsTable, EmptyValueAndExistingKeys) {
    MakeDatabase();
    store::SetParam("软件密码", "");
    EXPECT_EQ(store::GetParam("软件密码"), "");
    EXPECT_EQ(RowsOf("软件密码"), "''");  // the row stays, with the empty text

    store::SetParam("NumCutMethod", "1");
    store::SetParam("NumCutMethod", "2");
    EXPECT_EQ(store::GetParam("NumCutMethod"), "2");
    EXPECT_EQ(RowsOf("NumCutMethod"), "'2'");

    // A key that somehow has two rows: the first is the one changed and read.
    Shell("INSERT INTO 参数(Var,Con) VALUES('格式树','first'),('格式树','second')");
    store::SetParam("格式树", "changed");
    EXPECT_EQ(store::GetParam("格式树"), "changed");
    EXPECT_EQ(RowsOf("格式树"), "'changed'|'second'");

    // A NULL value reads as the empty text.
    Shell("INSERT INTO 参数(Var) VALUES('null value')");
    EXPECT_EQ(store::GetParam("null value"), "");
}

TEST(SettingsTable, FailuresPassToTheCaller) {
    // No DATA.mdb: both throw, and the file is not made behind the user's back.
    MessageLog messages;
    testing::internal::CaptureStderr();
    EXPECT_THROW(store::GetParam("k"), store::DbError);
    EXPECT_THROW(store::SetParam("k", "v"), store::DbError);
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(QFile::exists(store::DatabasePath()));
}

}  // namespace
