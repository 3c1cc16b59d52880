// The settings table 参数 through `GetParam`/`SetParam`, and window
// placements through `SaveWindowParam`/`LoadWindowParam`.
#include "db_test_support.h"

#include "platform/geometry/screen_metrics.h"
#include "store/db_operate.h"
#include "store/settings_table.h"

#include <QFile>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::MessageLog;
using dbtest::Shell;

// Every value stored under key, quoted, in row order, as the shell sees it.
QString RowsOf(const QString& key) {
    QString quoted = key;
    quoted.replace("'", "''");
    return Shell("SELECT group_concat(quote(Con), '|') FROM 参数 WHERE Var='" + quoted + "'");
}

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

// A 1024 x 768 pixel screen; the offscreen platform's own is too small to
// tell the cases apart.
class WindowParam : public testing::Test {
protected:
    void SetUp() override {
        MakeDatabase();
        platform::OverrideScreen(platform::ScreenMetrics{QSizeF(1024 * 15, 768 * 15), QRectF(0, 0, 1024 * 15, 728 * 15)});
    }
    void TearDown() override { platform::OverrideScreen(std::nullopt); }

    // A window as designed: at (30, 40), 320 x 240 pixels.
    static void Design(QWidget& window) {
        window.move(30, 40);
        window.resize(320, 240);
    }
};

TEST_F(WindowParam, SavedPlacementComesBack) {
    QWidget window;
    window.move(100, 200);
    window.resize(400, 300);
    MessageLog messages;
    store::SaveWindowParam(&window, "格式模板列表");
    EXPECT_EQ(store::GetParam("窗口参数：格式模板列表"), "1500;3000;6000;4500");

    QWidget next;
    Design(next);
    store::LoadWindowParam(&next, "格式模板列表");
    EXPECT_EQ(next.pos(), QPoint(100, 200));
    EXPECT_EQ(next.size(), QSize(400, 300));
    EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST_F(WindowParam, SaveReplacesEveryRowOfItsKey) {
    Shell("INSERT INTO 参数(Var,Con) VALUES('窗口参数：网站格式模板列表','1;1;1;1'),"
          "('窗口参数：网站格式模板列表','2;2;2;2'),('窗口参数：其他','3;3;3;3')");
    QWidget window;
    window.move(10, 20);
    window.resize(300, 200);
    store::SaveWindowParam(&window, "网站格式模板列表");
    EXPECT_EQ(RowsOf("窗口参数：网站格式模板列表"), "'150;300;4500;3000'");
    EXPECT_EQ(RowsOf("窗口参数：其他"), "'3;3;3;3'");
}

TEST_F(WindowParam, WiderThanTheScreenStoresZerosAndKeepsTheDesign) {
    for (const int width : {1024, 1500}) {
        QWidget window;
        window.move(5, 5);
        window.resize(width, 300);
        store::SaveWindowParam(&window, "宽");
        EXPECT_EQ(store::GetParam("窗口参数：宽"), "0;0;0;0") << width;

        QWidget next;
        Design(next);
        store::LoadWindowParam(&next, "宽");
        EXPECT_EQ(next.geometry(), QRect(30, 40, 320, 240)) << width;
    }
}

TEST_F(WindowParam, StoredValuesAppliedAsFarAsTheyFit) {
    struct Case {
        const char* stored;
        QRect expected;  // pixels
    };
    const Case cases[] = {
        {"", QRect(30, 40, 320, 240)},
        {"1500;3000", QRect(30, 40, 320, 240)},            // two items: ignored
        {"1500;3000;6000", QRect(30, 40, 320, 240)},
        {"1500;3000;6000;4500;99;x", QRect(100, 200, 400, 300)},  // further items ignored
        {"20000;3000;6000;4500", QRect(30, 40, 400, 300)},  // left beyond the screen: size only
        {"1500;12000;6000;4500", QRect(30, 40, 400, 300)},  // top beyond the screen: size only
        {"-1500;-750;6000;4500", QRect(-100, -50, 400, 300)},  // partly off: comes back there
        {"-6000;3000;6000;4500", QRect(30, 40, 400, 300)},  // right edge at 0: size only
        {"1500;3000;0;4500", QRect(100, 200, 320, 240)},    // no width: position only
        {"1500px;3000;abc;4500", QRect(100, 200, 320, 240)},
    };
    for (const Case& c : cases) {
        store::SetParam("窗口参数：试", c.stored);
        QWidget window;
        Design(window);
        store::LoadWindowParam(&window, "试");
        EXPECT_EQ(window.geometry(), c.expected) << c.stored;
    }
}

}  // namespace
