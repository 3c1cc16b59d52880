// The program itself started again and again on a store whose remembered
// format holds one value beyond the limits, written by the sqlite3 shell as
// a hand-edited store has it: each start shows the message that says so,
// over the main window, and the clerk closes both as usual. Run on a
// display of its own with a window manager, as the clerk meets it.
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "store/format_params.h"
#include "platform/app_identity.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

constexpr int kStarts = 20;

using testsupport::ManagedWindowsTitled;

// The program's main window: its title is the program's name and version.
QList<quint64> ManagedMainWindows() {
    QList<quint64> found;
    for (const quint64 window : testsupport::StackingOrder())
        if (testsupport::WindowTitle(window).startsWith(platform::kMainCaption))
            found << window;
    return found;
}

// One format of two text boxes, the second holding value in column, left
// open at the last exit; the boxes remember their contents.
void WriteStore(const char* column, const char* value) {
    dbtest::MakeFreshDatabase();
    store::ReleaseConnection();
    const QString box = QStringLiteral(
        "INSERT INTO Fmt(Fmt,LBL,Dir,X,Y,W,H,S,L,Color,fName,fSize,Clas,Cash,RCtl,SumID,SumID1,RCtl1) "
        "VALUES('测试','%1',1,10,%2,40,8,0,0,0,'宋体',10.5,0,0,0,0,0,0);");
    dbtest::Shell(QStringLiteral("INSERT INTO Fmt(Fmt,LBL,W,H,X,Y,Color,Mem) VALUES('测试','%1',210,148,10,10,19200,'');")
                .arg(store::kWholeFormatLabel) +
            box.arg(QStringLiteral("户名")).arg(10) + box.arg(QStringLiteral("金额")).arg(30) +
            QStringLiteral("UPDATE Fmt SET %1=%2 WHERE LBL='金额';"
                           "INSERT INTO 默认(Fmt,ID,Con) SELECT Fmt,ID,'甲乙丙' FROM Fmt WHERE Fmt='测试' AND LBL<>'%3';"
                           "UPDATE Fmt SET LBL='测试' WHERE Fmt='';")
                .arg(QString::fromLatin1(column), QString::fromLatin1(value), store::kWholeFormatLabel));
}

// One start: the message stands over the main window, owned by it; Enter
// closes it, and the window manager's close then ends the program. Every
// wait ends when what it waits for comes, or fails once the program has
// ended without it.
void StartShowsTheMessage() {
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(-1));
    const auto ended = [&program] { return program.state() == QProcess::NotRunning; };
    QList<quint64> boxes;
    QList<quint64> mains;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            boxes = ManagedWindowsTitled(platform::kAppTitle);
            mains = ManagedMainWindows();
            return !boxes.isEmpty() && !mains.isEmpty();
        },
        QStringLiteral("the message over the main window"), ended));
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_EQ(mains.size(), 1);
    EXPECT_EQ(testsupport::TransientFor(boxes[0]), mains[0]);
    EXPECT_TRUE(testsupport::StackedAbove(boxes[0], mains[0]));
    testsupport::KeyToWindow(boxes[0], QStringLiteral("Return"), ended);
    ASSERT_TRUE(testsupport::WaitFor([&] { return ManagedWindowsTitled(platform::kAppTitle).isEmpty(); },
                                     QStringLiteral("the message to close"), ended));
    testsupport::KeyToWindow(mains[0], QStringLiteral("alt+F4"), ended);
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), 0);
}

TEST(StartUpLimitsMessage, EveryStartShowsTheValueBeyondTheLimits) {
    RUN_IN_WINDOW_SESSION();
    const struct {
        const char* column;
        const char* value;
    } cases[] = {{"S", "-1e308"}, {"RCtl", "1.2e17"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        WriteStore(c.column, c.value);
        for (int start = 1; start <= kStarts && !HasFatalFailure(); ++start) {
            SCOPED_TRACE(testing::Message() << "start " << start);
            StartShowsTheMessage();
        }
    }
}

}  // namespace
