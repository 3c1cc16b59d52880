// The PDF printer's folder on a file system that is full or read-only: the
// print button tells the user why the bill did not print, leaves no file
// (before, a 0-byte PDF), and files nothing.
#include "pdf_printer_fixture.h"

#include "store/db_test_support.h"

#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "mainwin/printing/sel_printer.h"
#include "support/wait_bound.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("收据");

// A small tmpfs of the test's own, mounted over a temporary folder and
// unmounted again by its path.
class SmallFileSystem {
public:
    // On failure why receives the output of mount and the process error, for the skip message.
    // mounted_ is set only when mount ended with exit code 0, so the destructor never unmounts a
    // folder that was not mounted here.
    bool Mount(QString* why) {
        QProcess mount;
        // Errors of mount arrive on standard error; merged, readAll returns them too.
        mount.setProcessChannelMode(QProcess::MergedChannels);
        mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                              QStringLiteral("size=256k"), QStringLiteral("tmpfs"), dir_.path()});
        mounted_ = testsupport::WaitEnded(mount, QStringLiteral("mount")) && mount.exitCode() == 0;
        if (!mounted_) *why = QString::fromLocal8Bit(mount.readAll()) + mount.errorString();
        return mounted_;
    }
    // The body runs before the members are destroyed, so the unmount comes before QTemporaryDir
    // removes the folder.
    ~SmallFileSystem() {
        if (mounted_) QProcess::execute(QStringLiteral("umount"), {dir_.path()});
    }
    // Writes until the file system has no byte left.
    void Fill() {
        QFile filler(dir_.filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // QFile buffers, so a write can succeed with no room left; only the flush after each block
        // brings the error out. At 256k the loop ends after at most 64 blocks of 4096 bytes.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void MakeReadOnly() {
        ASSERT_EQ(QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro"), dir_.path()}), 0);
    }
    QString Path() const { return dir_.path(); }
    QStringList Pdfs() const { return QDir(dir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

class PdfFolderFailureTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function only, so it has
        // to be asked for here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        QString why;
        if (!fs_.Mount(&why)) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root): " << why.toStdString();
        // Replaces the folder the base fixture chose; from here on PDF jobs go to the small file
        // system.
        platform::SetPdfFolder(fs_.Path());
        WriteFormat(kFormat, {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}});
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        mf->TT.at(1)->SetText(QStringLiteral("北京某某公司"));
    }
    void PrintOnPdfPrinter() {
        // Queued before COM_Click because the printer choice opens inside that call and holds it;
        // the timer then fires in the dialog's own event loop, picks the PDF printer and presses
        // the button.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) {
                    d->Combo()->setCurrentIndex(d->Combo()->findText(platform::PdfPrinterName()));
                    d->Button(0)->click();
                }
        });
        mf->COM_Click(mainwin::kPrintBill);
    }

    SmallFileSystem fs_;
};

TEST_F(PdfFolderFailureTest, FullOrReadOnlyFolderIsToldAndLeavesNothing) {
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* told;  // the start of the message, the reason after it
        const char* reason;
    } cases[] = {
        {"full", [&] { fs_.Fill(); }, "单据未能打印：PDF文件", "磁盘空间不足"},
        {"read-only", [&] { fs_.MakeReadOnly(); }, "没有正常连接打印机！", "没有写入权限"},
    };
    // Both cases use one mount, so the read-only case runs on a file system that is still full.
    // Its message must nevertheless name the missing write permission, not the space.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        messages.clear();
        PrintOnPdfPrinter();
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(QString::fromUtf8(c.told))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_TRUE(fs_.Pdfs().isEmpty()) << fs_.Pdfs().join(' ').toStdString();
        // A bill that did not print must leave no row in 历史.
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")).toInt(), 0);
        // The failed job has to be closed as well, not left open on the printer.
        EXPECT_FALSE(platform::CurrentPrinter().IsJobOpen());
    }
}

}  // namespace
