// The program itself started again and again on a store whose remembered
// format holds one value beyond the limits, written by the sqlite3 shell as
// a hand-edited store has it: each start shows the message that says so,
// over the main window, and the clerk closes both as usual. Run on a
// display of its own with a window manager, as the clerk meets it, and
// judged from what the window manager holds and the box's own pixels.
// The first start, with no format remembered, reaches the same message
// through the format list.
#include "open_format_fixture.h"

#include "mainwin/exchange/fmt_list.h"
#include "exchange/format_list_grid.h"
#include "mainwin/format/values_beyond_limits.h"
#include "mainwin/psd_con.h"
#include "mainwin/startup.h"
#include "platform/printing/font_families.h"
#include "platform/program/app_identity.h"
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "store/format_params.h"
#include "store/settings_table.h"
#include "support/case_name.h"
#include "support/window_session.h"
#include "support/x_judges.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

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

// The words of the message as the program's own check gives them for the
// store, drawn by a box made as the program makes its boxes and shown on
// this display: the box's size, where its words stand and their pixels.
struct Words {
    QSize box;
    QRect label;
    QImage pixels;
};

Words ExpectedWords() {
    const QString text = mainwin::ValuesBeyondLimitsMessage(QStringLiteral("测试"));
    store::ReleaseConnection();
    EXPECT_FALSE(text.isEmpty());
    mainwin::InstallQtTranslations();
    platform::InstallFontSubstitutions();
    // Another title: the program's boxes are found by theirs.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("words"), text, QMessageBox::Ok);
    box.show();
    testsupport::WaitUntilManaged(&box);
    const QLabel* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    Words words{box.size(), label->geometry(),
                box.grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32)};
    const quint64 id = testsupport::XWindow(&box);
    box.close();
    testsupport::WaitFor([id] { return !testsupport::StackingOrder().contains(id); },
                         QStringLiteral("the drawn words to close"));
    return words;
}

// The window's own pixels as the X server holds them.
QImage WindowPixels(quint64 window) {
    QProcess tool;
    tool.start(QStringLiteral("import"),
               {QStringLiteral("-window"), QStringLiteral("0x") + QString::number(window, 16), QStringLiteral("png:-")});
    tool.waitForFinished(-1);
    return QImage::fromData(tool.readAllStandardOutput(), "PNG").convertToFormat(QImage::Format_RGB32);
}

// The colours alone: the server's picture comes grey where it can, and
// with a colour profile of its own.
bool SamePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & RGB_MASK) != (b.pixel(x, y) & RGB_MASK))
                return false;
    return true;
}

// How many looks at a shown box may find it not yet drawn as expected
// before its words count as wrong.
constexpr int kLooksAtTheWords = 200;

// True once the box shows the words; a box just mapped may not be drawn
// yet, so it is looked at again while it stays.
bool ShowsTheWords(quint64 box, const Words& words) {
    int looks = 0;
    QImage shown;
    return testsupport::WaitFor(
        [&] {
            ++looks;
            shown = WindowPixels(box);
            return shown.size() == words.box && SamePixels(shown.copy(words.label), words.pixels);
        },
        QStringLiteral("the message's words"), [&] { return looks >= kLooksAtTheWords; });
}

// One start: the message stands over the main window, owned by it, with
// its words; Enter closes it, and the window manager's close then ends the
// program. Every wait ends when what it waits for comes, or fails once the
// program has ended without it.
// Starts the program and waits until the window manager holds its message
// and its main window; the X windows of each, bottom to top.
void StartToTheMessage(QProcess& program, QList<quint64>& boxes, QList<quint64>& mains) {
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(VELMORA_BINARY), {});
    ASSERT_TRUE(program.waitForStarted(-1));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            boxes = ManagedWindowsTitled(platform::kAppTitle);
            mains = ManagedMainWindows();
            return !boxes.isEmpty() && !mains.isEmpty();
        },
        QStringLiteral("the message over the main window"),
        [&program] { return program.state() == QProcess::NotRunning; }));
}

void StartShowsTheMessage(const Words& words) {
    QProcess program;
    QList<quint64> boxes;
    QList<quint64> mains;
    StartToTheMessage(program, boxes, mains);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    const auto ended = [&program] { return program.state() == QProcess::NotRunning; };
    ASSERT_EQ(boxes.size(), 1);
    ASSERT_EQ(mains.size(), 1);
    EXPECT_EQ(testsupport::TransientFor(boxes[0]), mains[0]);
    EXPECT_TRUE(testsupport::StackedAbove(boxes[0], mains[0]));
    EXPECT_TRUE(ShowsTheWords(boxes[0], words));
    testsupport::KeyToWindow(boxes[0], QStringLiteral("Return"), ended);
    ASSERT_TRUE(testsupport::WaitFor([&] { return ManagedWindowsTitled(platform::kAppTitle).isEmpty(); },
                                     QStringLiteral("the message to close"), ended));
    testsupport::KeyToWindow(mains[0], QStringLiteral("alt+F4"), ended);
    ASSERT_TRUE(program.waitForFinished(-1));
    EXPECT_EQ(program.exitCode(), 0);
}

// The value beyond the limits: its column (the row's name) and the text
// the sqlite3 shell stores there.
struct BeyondTheLimits {
    const char* name;
    const char* value;
};

class StartUpLimitsMessage : public testing::TestWithParam<BeyondTheLimits> {};

TEST_P(StartUpLimitsMessage, EveryStartShowsTheValueBeyondTheLimits) {
    RUN_IN_WINDOW_SESSION();
    WriteStore(GetParam().name, GetParam().value);
    const Words words = ExpectedWords();
    for (int start = 1; start <= kStarts && !HasFatalFailure(); ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        StartShowsTheMessage(words);
    }
}

INSTANTIATE_TEST_SUITE_P(Columns, StartUpLimitsMessage,
                         testing::Values(BeyondTheLimits{"S", "-1e308"}, BeyondTheLimits{"RCtl", "1.2e17"}),
                         testsupport::RowName());

// The clerk's ways of ending a start at its message, each given while the
// start-up still works on the main window: the program ends cleanly
// (exit code 0, no crash, nothing left running) at every start.
struct EndAtTheMessage {
    const char* name;
    std::function<void(qint64 pid, quint64 box, quint64 main, const std::function<bool()>& ended)> act;
};

const EndAtTheMessage kEndsAtTheMessage[] = {
    // Enter on the message, then Alt+F4 on the main window as soon as the
    // message has gone: the close comes while the format still opens. (A
    // close that comes before, while the message still stands, is one Qt
    // refuses, and the clerk closes again.)
    {"AnsweredThenMainWindowClosed",
     [](qint64, quint64 box, quint64 main, const std::function<bool()>& ended) {
         testsupport::KeyToWindow(box, QStringLiteral("Return"), ended);
         ASSERT_TRUE(testsupport::WaitFor([&] { return ManagedWindowsTitled(platform::kAppTitle).isEmpty(); },
                                          QStringLiteral("the message to close"), ended));
         testsupport::KeyToWindow(main, QStringLiteral("alt+F4"), ended);
     }},
    // A shutdown while the message waits for its answer.
    {"SigtermWhileShown",
     [](qint64 pid, quint64, quint64, const std::function<bool()>&) {
         ASSERT_EQ(::kill(static_cast<pid_t>(pid), SIGTERM), 0);
     }},
};

// How long a program told to end may take, on a loaded machine.
constexpr int kEndBoundMs = 60000;

class StartUpEndedAtTheMessage : public testing::TestWithParam<EndAtTheMessage> {};

TEST_P(StartUpEndedAtTheMessage, EndsTheProgramCleanly) {
    RUN_IN_WINDOW_SESSION();
    WriteStore("S", "-1e308");
    for (int start = 1; start <= kStarts && !HasFatalFailure(); ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        QProcess program;
        QList<quint64> boxes;
        QList<quint64> mains;
        StartToTheMessage(program, boxes, mains);
        ASSERT_FALSE(HasFatalFailure());
        const auto ended = [&program] { return program.state() == QProcess::NotRunning; };
        GetParam().act(program.processId(), boxes[0], mains[0], ended);
        const bool endedInTime = program.waitForFinished(kEndBoundMs) || ended();
        ASSERT_TRUE(endedInTime) << "still running " << kEndBoundMs << " ms after " << GetParam().name;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, StartUpEndedAtTheMessage, testing::ValuesIn(kEndsAtTheMessage),
                         [](const testing::TestParamInfo<EndAtTheMessage>& info) {
                             return std::string(info.param.name);
                         });

// The main window's load in this process, on a display with a window
// manager, reached by the other ways a start takes.
class LimitsMessageAtLoad : public openfmt::OpenFormatTest {};

// At a first start no format is remembered: the format list opens over the
// main window, and the format chosen there opens once the list has closed.
// Its message stands over the main window, not over the list, and stays
// when the list is deleted under it.
TEST_F(LimitsMessageAtLoad, TheFormatChosenInTheListAtAFirstStartTellsItsValueOverTheMainWindow) {
    RUN_IN_WINDOW_SESSION();
    const QString bill = QStringLiteral("收款单");
    const std::vector<qint64> ids = openfmt::WriteFormat(bill, openfmt::TextBoxes(2));
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET S=-1e308 WHERE ID=?"), {ids[1]});
    const QString expected = mainwin::ValuesBeyondLimitsMessage(bill);
    ASSERT_FALSE(expected.isEmpty());
    platform::SetMsgBoxHandler({});
    exchange::SetFmtListHandler({});
    QPointer<QWidget> list;
    testsupport::WhenReady([] { return testsupport::ShownWindowTitled(exchange::kFmtListCaption) != nullptr; }, [&] {
        list = testsupport::ShownWindowTitled(exchange::kFmtListCaption);
        ASSERT_TRUE(testsupport::WaitUntilManaged(list));
        auto* window = static_cast<exchange::FmtList*>(list.data());
        platform::FlexGrid* grid = window->Grid();
        ASSERT_EQ(grid->Model().TextMatrix(grid->Model().FixedRows(), exchange::kFmtColName), bill);
        const QModelIndex row = grid->model()->index(0, exchange::kFmtColName - grid->Model().FixedCols());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(row).center());
    });
    bool told = false;
    testsupport::WhenReady([] { return testsupport::ShownWindowTitled(platform::kAppTitle) != nullptr; }, [&] {
        const QPointer<QWidget> box = testsupport::ShownWindowTitled(platform::kAppTitle);
        ASSERT_TRUE(testsupport::WaitUntilManaged(box));
        const auto gone = [&box] { return !box || !box->isVisible(); };
        EXPECT_EQ(static_cast<QMessageBox*>(box.data())->text(), expected);
        EXPECT_EQ(testsupport::TransientFor(testsupport::XWindow(box)), testsupport::XWindow(mf));
        EXPECT_TRUE(testsupport::WaitFor([&] { return list.isNull(); }, QStringLiteral("the list to go"), gone));
        EXPECT_TRUE(box && box->isVisible()) << "the list took the message along";
        told = true;
        if (box)
            testsupport::KeyToWindow(testsupport::XWindow(box), QStringLiteral("Return"), gone);
    });
    Start();
    EXPECT_TRUE(told);
    EXPECT_EQ(OpenFormat(), bill);
}

// With a login password the main window loads from the prompt's button,
// and the prompt stays above every window until it goes: the message of
// the format opened at that load must not stand under it.
TEST_F(LimitsMessageAtLoad, TheMessageAfterTheLoginPromptIsNotCoveredByIt) {
    RUN_IN_WINDOW_SESSION();
    const QString bill = QStringLiteral("收款单");
    const std::vector<qint64> ids = openfmt::WriteFormat(bill, openfmt::TextBoxes(2));
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET RCtl=1.2e17 WHERE ID=?"), {ids[1]});
    store::WriteProgramState(bill, QString());
    store::SetParam(QStringLiteral("软件密码"), QStringLiteral("abc"));
    platform::SetMsgBoxHandler({});
    QPointer<mainwin::PSDCon> prompt = mainwin::PSDCon::ShowSingle([this] { Start(); });
    ASSERT_TRUE(testsupport::WaitUntilManaged(prompt));
    const quint64 promptWindow = testsupport::XWindow(prompt);
    bool told = false;
    testsupport::WhenReady([] { return testsupport::ShownWindowTitled(platform::kAppTitle) != nullptr; }, [&] {
        const QPointer<QWidget> box = testsupport::ShownWindowTitled(platform::kAppTitle);
        ASSERT_TRUE(testsupport::WaitUntilManaged(box));
        const quint64 boxWindow = testsupport::XWindow(box);
        EXPECT_EQ(static_cast<QMessageBox*>(box.data())->text(), mainwin::ValuesBeyondLimitsMessage(bill));
        EXPECT_TRUE(!testsupport::StackingOrder().contains(promptWindow) ||
                    testsupport::StackedAbove(boxWindow, promptWindow))
            << "the login prompt covers the message";
        told = true;
        testsupport::KeyToWindow(boxWindow, QStringLiteral("Return"), [&box] { return !box || !box->isVisible(); });
    });
    prompt->T->setText(QStringLiteral("abc"));
    prompt->COM->click();
    EXPECT_TRUE(told);
    EXPECT_EQ(OpenFormat(), bill);
}

}  // namespace
