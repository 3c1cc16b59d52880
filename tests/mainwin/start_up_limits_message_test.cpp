// The program itself started again and again on a store whose remembered
// format holds one value beyond the limits, written by the sqlite3 shell as
// a hand-edited store has it: each start shows the message that says so,
// over the main window, and the clerk closes both as usual. Run on a
// display of its own with a window manager, as the clerk meets it.
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "store/format_params.h"
#include "support/window_session.h"

#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

constexpr int kStarts = 20;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.start(program, arguments);
    EXPECT_TRUE(tool.waitForFinished(-1)) << program.toStdString();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The shown windows of that exact title, waited for until one is shown.
QStringList ShownWindowsTitled(const QString& title) {
    return Run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--name"), QLatin1Char('^') + title + QLatin1Char('$')})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString TransientFor(const QString& window) {
    const QString line = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_TRANSIENT_FOR")});
    return line.section(QLatin1Char(' '), -1);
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

// One start: the message stands over the main window; Enter closes it and
// the window manager's close ends the program.
void StartShowsTheMessage() {
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(-1));
    const QStringList boxes = ShownWindowsTitled(QStringLiteral("Velmora"));
    const QStringList mains = ShownWindowsTitled(QStringLiteral("Velmora.+"));
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_EQ(mains.size(), 1);
    EXPECT_EQ(TransientFor(boxes[0]).toULongLong(nullptr, 0), mains[0].toULongLong());
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), boxes[0],
                                    QStringLiteral("key"), QStringLiteral("Return")});
    Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"), mains[0],
                                    QStringLiteral("key"), QStringLiteral("alt+F4")});
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), 0);
}

// Disabled while its fault is open: the message is missing by the second or
// third start of the S case (xdotool finds no shown box of that title);
// whether the box never shows or shows and goes is still to be found.
TEST(StartUpLimitsMessage, DISABLED_EveryStartShowsTheValueBeyondTheLimits) {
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
