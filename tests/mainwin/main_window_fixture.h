#pragma once
// The main window on a fresh DATA.mdb, as the tests of its parts take it:
// the screen fixed (19200 x 14400 twips unless told), the messages kept instead of
// shown, and at the end the window deleted, its menus unloaded and every
// hook undone. MakeWindow makes the window named after a format not yet
// saved; SetPage gives it a page fitted to a frame, as a loaded format has.
#include "document/open_format.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/mf.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <optional>

namespace mainwintest {

inline constexpr double kScreenWidth = 19200;
inline constexpr double kFrameWidth = 12000;
inline constexpr double kFrameHeight = 8000;
inline const platform::ScreenMetrics kScreen{{kScreenWidth, 14400}, {0, 0, kScreenWidth, 13800}};

class MainWindowTest : public ::testing::Test {
protected:
    // format: the name the window shows at MakeWindow.
    explicit MainWindowTest(QString format = QStringLiteral("票据A"), platform::ScreenMetrics screen = kScreen)
        : format_(std::move(format)), screen_(screen) {}

    void SetUp() override {
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        platform::OverrideScreen(screen_);
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
    }
    void TearDown() override {
        delete mf.data();
        designer::UnloadMenuForm();
        platform::SetMsgBoxHandler({});
        platform::OverrideScreen(std::nullopt);
    }

    // The window made, showing the format's name, nothing loaded.
    void MakeWindow() {
        mf = new mainwin::MF();
        document::Open().SetName(format_);
    }
    // A page of w x h mm fitted to the frame, as a loaded format has it.
    void SetPage(double w, double h) {
        document::Open().SetPageSize(QString::number(w), QString::number(h));
        mf->PG->SetFrameSize(kFrameWidth, kFrameHeight);
        mf->SetPageSize(w, h);
    }

    QPointer<mainwin::MF> mf;
    QStringList messages;

private:
    QString format_;
    platform::ScreenMetrics screen_;
};

}  // namespace mainwintest
