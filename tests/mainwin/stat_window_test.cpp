// The statistics window offscreen: the splitter's limits and its place
// kept over a restart, combo boxes deaf to keys, the period options running
// at once, and the chart saved as JPEG through the picture menu.
#include "automation/box_data_type.h"
#include "mainwin/designer/popup_menu_form.h"
#include "history/save_history.h"
#include "mainwin/history/stat_window.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/registry_store.h"
#include "store/db_test_support.h"
#include "support/wait_bound.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

using mainwin::StatWindow;

const QString kFmt = QStringLiteral("收据");

class StatWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        // Cases of one process share the settings file: the splitter starts
        // where the window is designed to have it.
        store::SetRegValue(QStringLiteral("MXV"), StatWindow::kSplitSection, StatWindow::kSplitKey, QString());
        const struct {
            int id;
            const char* label;
            int cash;
        } boxes[] = {{501, "日期", automation::kDateChinese},
                     {502, "金额", automation::kPlainText},
                     {503, "客户", automation::kPlainText}};
        for (const auto& box : boxes)
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash) VALUES(?, ?, ?, 0, ?)"),
                              {box.id, kFmt, QString::fromUtf8(box.label), box.cash});
        for (const char* date : {"2024-03-03", "2024-03-05", "2024-04-01"})
            ASSERT_TRUE(history::SaveHistory(
                            kFmt, {{501, QString::fromUtf8(date)}, {502, QStringLiteral("10")}, {503, "甲"}})
                            .has_value());
    }
    void TearDown() override {
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
    }

    std::unique_ptr<StatWindow> Open() {
        auto window = std::make_unique<StatWindow>([] { return kFmt; });
        window->resize(800, 500);
        window->show();
        QApplication::processEvents();
        return window;
    }

    static void Drag(StatWindow& w, double screenX) {
        const QPointF local(1, 1);
        QMouseEvent move(QEvent::MouseMove, local, local, QPointF(screenX, 10), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(w.SplitLine, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, local, local, QPointF(screenX, 10), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w.SplitLine, &up);
    }
};

// Dragged past either edge the splitter stops at 0 or at the form's width
// less its own 45 twips; where it was let go it comes back after a restart.
TEST_F(StatWindowTest, SplitterStopsAtTheEdgesAndSurvivesARestart) {
    struct Case {
        const char* what;
        double screenOffset;  // pixels from the window's outer left edge
        double left;          // twips; -1: the outer width less 45
    };
    const Case cases[] = {
        {"left of the window", -40, 0},
        {"inside", 100, 1500},
        {"past the right edge", 900, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double left = c.left;
        {
            auto w = Open();
            if (left < 0)
                left = w->frameGeometry().width() * 15 - 45;
            Drag(*w, w->frameGeometry().x() + c.screenOffset);
            EXPECT_EQ(w->SplitLeft(), left);
            EXPECT_EQ(w->SplitLine->x(), qRound(left / 15));
            EXPECT_EQ(w->MSF->width(), qRound(left / 15));
            EXPECT_EQ(w->Pic->x(), qRound((left + 45) / 15));
        }
        auto again = Open();
        EXPECT_EQ(again->SplitLeft(), left);
        EXPECT_EQ(again->SplitLine->x(), qRound(left / 15));
    }
}

TEST_F(StatWindowTest, KeysChangeNoCombo) {
    auto w = Open();
    w->COM[0]->clear();
    w->COM[0]->addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("b")});
    for (auto* combo : w->COM) {
        combo->setEnabled(true);
        if (combo->count() == 0)
            combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
        combo->setCurrentIndex(0);
        const QString before = combo->currentText();
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown, Qt::Key_B, Qt::Key_Space})
            QTest::keyClick(combo, key);
        QTest::keyClicks(combo, QStringLiteral("b"));
        EXPECT_EQ(combo->currentText(), before);
        EXPECT_EQ(combo->currentIndex(), 0);
    }
}

// "按天" and "按月" run at once; the other options wait for the button.
TEST_F(StatWindowTest, PeriodOptionsRunAtOnce) {
    auto w = Open();
    ASSERT_TRUE(w->OP[4]->isChecked());  // a full-date box was found
    EXPECT_EQ(w->COM[3]->currentText(), QStringLiteral("日期"));
    EXPECT_EQ(w->COM[0]->currentText(), QString());  // plain text is listed, not chosen
    w->COM[0]->setCurrentIndex(w->COM[0]->findText(QStringLiteral("金额")));
    w->DTP[0]->setDate(QDate(2024, 1, 1));
    w->DTP[1]->setDate(QDate(2024, 12, 31));
    QTest::mouseClick(w->OP[0], Qt::LeftButton);  // count: no run yet
    EXPECT_EQ(w->MSF->Model().Rows(), 1);
    QTest::mouseClick(w->OP[6], Qt::LeftButton);
    EXPECT_EQ(w->MSF->Model().Rows(), 2 + 30);  // 3 March to 1 April
    EXPECT_EQ(w->MSF->Model().TextMatrix(1, 3), QStringLiteral("单据数"));
    QTest::mouseClick(w->OP[7], Qt::LeftButton);
    ASSERT_EQ(w->MSF->Model().Rows(), 2 + 2);
    EXPECT_EQ(w->MSF->Model().TextMatrix(2, 3), QStringLiteral("2"));
    EXPECT_EQ(w->MSF->Model().TextMatrix(3, 3), QStringLiteral("1"));
}

QString Identify(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%w %Q"), path});
    testsupport::WaitEnded(p, QStringLiteral("identify"));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// "导出图片": ".jpg" added unless the name ends in it exactly; a file that
// exists is replaced only after a yes; the picture is the whole chart box.
TEST_F(StatWindowTest, PictureMenuSavesTheChartAsJpeg) {
    auto w = Open();
    w->COM[0]->setCurrentIndex(w->COM[0]->findText(QStringLiteral("金额")));
    w->DTP[0]->setDate(QDate(2024, 1, 1));
    w->OP[7]->click();
    ASSERT_GT(w->Pic->width(), 100);
    const QString folder = QDir::tempPath();
    QString chosen;
    platform::SetCommonDialogChooser([&](platform::CommonDialog& dialog, platform::CommonDialogKind) {
        dialog.FileName = chosen;
        return true;
    });
    QStringList asked;
    bool answer = false;
    platform::SetAskYesNoHandler([&](const QString& text) {
        asked << text;
        return answer;
    });
    designer::PopupMenuForm& menu = designer::MenuForm();
    struct Case {
        const char* chosen;
        const char* written;
        bool exists;
        bool yes;
        bool replaced;
    };
    const Case cases[] = {
        {"chart.JPG", "chart.JPG.jpg", false, false, true},
        {"图表.jpg", "图表.jpg", false, false, true},
        {"图表.jpg", "图表.jpg", true, false, false},
        {"图表.jpg", "图表.jpg", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        chosen = folder + QLatin1Char('/') + QString::fromUtf8(c.chosen);
        const QString written = folder + QLatin1Char('/') + QString::fromUtf8(c.written);
        if (c.exists) {
            QFile::remove(written);
            QFile old(written);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        asked.clear();
        answer = c.yes;
        menu.PicCtl = w->Pic;
        menu.mOutputPic->trigger();
        EXPECT_TRUE(menu.PicCtl.isNull());
        EXPECT_EQ(asked.size(), c.exists ? 1 : 0);
        if (c.exists) {
            EXPECT_EQ(asked.value(0), QStringLiteral("文件“%1”已存在，是否覆盖？").arg(written));
        }
        EXPECT_EQ(Identify(written), c.replaced ? QStringLiteral("%1 80").arg(w->Pic->width()) : QString());
    }
}

}  // namespace
