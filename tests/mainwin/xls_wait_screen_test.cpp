// A workbook the helper takes long over, as the clerk meets it: while the
// sheet chooser lists it, the program answers, and closing the progress
// window by its title bar ends the helper. The helper is a stand-in that
// only sleeps, so no workbook of a particular fault is needed.
#include "open_format_fixture.h"

#include "support/window_session.h"
#include "support/x_judges.h"

#include "batch/import_choice.h"
#include "../batch/batch_io_support.h"
#include "mainwin/batch/sheet_chooser.h"
#include "platform/workbooks/xls_reader_process.h"
#include "mainwin/store/indicator_window.h"

#include <QFile>
#include <QPointer>

#include <cerrno>
#include <csignal>

namespace {

using namespace openfmt;
using namespace testsupport;

QWidget* Progress() { return ShownWindowTitled(store::IndicatorWindow::kCaption); }

class XlsWaitOnScreen : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        helper = qgetenv("VELMORA_XLS_READER");
        limits = platform::CurrentXlsReaderLimits();
    }
    void TearDown() override {
        qputenv("VELMORA_XLS_READER", helper);
        platform::SetXlsReaderLimits(limits);
        OpenFormatTest::TearDown();
    }

    QByteArray helper;
    platform::XlsReaderLimits limits;
};

TEST_F(XlsWaitOnScreen, ClosingTheProgressWindowEndsASlowHelper) {
    RUN_IN_WINDOW_SESSION();
    const QString pidFile = batchtest::TempPath(QStringLiteral("helper.pid"));
    const QString standIn = batchtest::TempPath(QStringLiteral("slow-helper"));
    batchtest::WriteBytes(standIn, QStringLiteral("#!/bin/sh\necho $$ > '%1'\nexec sleep 600\n").arg(pidFile).toUtf8());
    QFile::setPermissions(standIn, QFile::permissions(standIn) | QFile::ExeOwner);
    qputenv("VELMORA_XLS_READER", standIn.toUtf8());
    // A minute before the helper's own time limit would end it too.
    platform::SetXlsReaderLimits({600, 60000, quint64(2) << 30});
    const QString workbook = batchtest::TempPath(QStringLiteral("慢.xls"));
    batchtest::WriteBytes(workbook, QByteArray(3584, '\0'));

    Start();
    mf->NewEditionTimer->stop();
    WaitUntilManaged(mf);
    batch::ImportChoice& choice = batch::CurrentImport();
    choice.Clear();
    choice.filePath = workbook;
    qint64 helperPid = 0;
    bool closed = false;
    WhenReady([&] { return Progress() != nullptr && QFile(pidFile).size() > 0; }, [&] {
        QFile pid(pidFile);
        ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
        helperPid = pid.readAll().trimmed().toLongLong();
        QPointer<QWidget> progress = Progress();
        WaitUntilManaged(progress);
        ASSERT_EQ(::kill(pid_t(helperPid), 0), 0) << "the helper runs while the window answers";
        CloseByWindowManager(progress);
        closed = true;
    });
    EXPECT_EQ(mainwin::Sheets::ShowSingle(1), nullptr);
    ASSERT_TRUE(closed) << "the program answered only once the helper had ended";
    ASSERT_GT(helperPid, 0);
    errno = 0;
    EXPECT_EQ(::kill(pid_t(helperPid), 0), -1);
    EXPECT_EQ(errno, ESRCH) << "the helper ended with the window";
    EXPECT_EQ(choice.workbook, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(mf->isEnabled());
}

}  // namespace
