// Window placements kept in the settings table 参数 through
// `SaveWindowParam`/`LoadWindowParam`.
#include "store/db_test_support.h"

#include "mainwin/store/window_param.h"
#include "platform/geometry/screen_metrics.h"
#include "store/settings_table.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

using dbtest::MakeDatabase;
using dbtest::MessageLog;
using dbtest::Shell;
const auto RowsOf = dbtest::SettingRows;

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
