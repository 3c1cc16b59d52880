// The PDF printer's file takes the bill's name only once the job ended
// whole; a start removes the temporary job files that no running program
// holds; a failed file says why in a clerk's words.
#include "platform/draw_text_bill.h"
#include "platform/pdf_judge.h"
#include "platform/printing/job_file.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"

#include "mainwin/full_folder.h"
#include "support/wait_bound.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>
#include <unistd.h>

using namespace platform;

namespace {

QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

bool DrawBill(PrintJob& job) { return platform_test::DrawTextBill(job, QStringLiteral("账单")); }

void Touch(const QString& path, const QDateTime& when) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4 part");
    file.close();
    const struct utimbuf times {when.toSecsSinceEpoch(), when.toSecsSinceEpoch()};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// A second program holding a file: flock(1) from util-linux, until its
// standard input closes.
class Holder {
public:
    explicit Holder(const QString& path) {
        process_.start(QStringLiteral("flock"), {QStringLiteral("-x"), path, QStringLiteral("-c"),
                                                 QStringLiteral("echo held; cat >/dev/null")});
        started_ = testsupport::WaitStarted(process_, QStringLiteral("flock")) && process_.waitForReadyRead(testsupport::kWaitBoundMs) &&
                   process_.readAllStandardOutput().startsWith("held");
    }
    ~Holder() {
        process_.closeWriteChannel();
        testsupport::WaitEnded(process_, QStringLiteral("flock"));
    }
    bool Started() const { return started_; }

private:
    QProcess process_;
    bool started_ = false;
};

// The PDF folder goes back to the user's own after each test.
class PdfPrinterFile : public ::testing::Test {
protected:
    void TearDown() override { SetPdfFolder(QString()); }
};

}  // namespace

// While the job is open the folder holds no file under a bill's name, only
// the hidden temporary one; the bill's name comes with the whole file.
TEST_F(PdfPrinterFile, TheBillsNameComesOnlyWithTheWholeFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SetPdfFolder(dir.filePath(QStringLiteral("Velmora")));
    PrintJob job(PdfPrinterName());
    ASSERT_TRUE(DrawBill(job)) << job.LastError().toStdString();
    const QStringList open = Entries(PdfFolder());
    ASSERT_EQ(open.size(), 1);
    EXPECT_TRUE(QDir::match(PdfPartFilePattern(), open[0])) << open[0].toStdString();
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();
    const QStringList ended = Entries(PdfFolder());
    ASSERT_EQ(ended.size(), 1);
    EXPECT_TRUE(ended[0].startsWith(QLatin1String("Velmora-")) && ended[0].endsWith(QLatin1String(".pdf")));
    EXPECT_EQ(QDir(PdfFolder()).filePath(ended[0]), job.OutputFile());
    EXPECT_EQ(pdfjudge::PageCount(job.OutputFile()), 1);
    const int mode = int(QFile::permissions(job.OutputFile()) & (QFile::ReadOther | QFile::ReadGroup));
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(mode != 0, (mask & 044) != 044) << "the user's usual permissions";
}

// What a start removes: job files of both kinds written before it that no
// program holds; a held one, one written after the start and every other
// file stay.
TEST(LeftJobFiles, AStartRemovesOnlyTheFilesNoProgramHolds) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdfFolder = dir.filePath(QStringLiteral("Velmora"));
    ASSERT_TRUE(QDir().mkpath(pdfFolder));
    SetPdfFolder(pdfFolder);
    const QDateTime started = QDateTime::currentDateTime();
    const QDateTime before = started.addSecs(-60), after = started.addSecs(60);
    const struct {
        QString folder;
        QString name;
        QDateTime written;
        bool held;
        bool stays;
    } files[] = {
        {pdfFolder, ".velmora-job-left.part", before, false, false},
        {QDir::tempPath(), "velmora-job-left.pdf", before, false, false},
        {pdfFolder, ".velmora-job-held.part", before, true, true},
        {QDir::tempPath(), "velmora-job-held.pdf", before, true, true},
        {pdfFolder, ".velmora-job-new.part", after, false, true},
        {QDir::tempPath(), "velmora-job-new.pdf", after, false, true},
        {pdfFolder, "Velmora-20260101-080000.pdf", before, false, true},
        {QDir::tempPath(), "velmora-other.pdf", before, false, true},
    };
    std::vector<std::unique_ptr<Holder>> holders;
    for (const auto& f : files) {
        const QString path = QDir(f.folder).filePath(f.name);
        Touch(path, f.written);
        if (f.held) {
            holders.push_back(std::make_unique<Holder>(path));
            ASSERT_TRUE(holders.back()->Started());
        }
    }
    RemoveLeftJobFiles(started);
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(QDir(f.folder).filePath(f.name)), f.stays) << f.name.toStdString();
    holders.clear();
    for (const auto& f : files) QFile::remove(QDir(f.folder).filePath(f.name));
    SetPdfFolder(QString());
}

namespace {

// A folder on a read-only file system (a tmpfs mounted so), where root may
// not write either; without the right to mount, a folder of mode 0555 for
// a user who is not root.
class ReadOnlyFolder {
public:
    ReadOnlyFolder() {
        path_ = dir_.filePath(QStringLiteral("只读"));
        QDir().mkpath(path_);
        const QByteArray native = QFile::encodeName(path_);
        if (::mount("tmpfs", native.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV, "size=64k") == 0) {
            mounted_ = true;
        } else if (::geteuid() != 0) {
            ::chmod(native.constData(), 0555);
        } else {
            why_ = QString::fromLocal8Bit(std::strerror(errno));
        }
    }
    ~ReadOnlyFolder() {
        if (mounted_) ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
        ::chmod(QFile::encodeName(path_).constData(), 0755);
    }
    bool Ready() const { return why_.isEmpty(); }
    QString Why() const { return why_; }
    QString Path() const { return path_; }

private:
    QTemporaryDir dir_;
    QString path_;
    bool mounted_ = false;
    QString why_;
};

}  // namespace

// A full disk is told as a clerk says it and leaves no file behind: the
// temporary file goes with the job.
TEST_F(PdfPrinterFile, AFullDiskIsToldInAClerksWords) {
    openfmt::FullFolder full;
    if (!full.Ready()) GTEST_SKIP() << "no full file system: " << full.Why().toStdString();
    SetPdfFolder(full.Path());
    PrintJob job(PdfPrinterName());
    ASSERT_TRUE(DrawBill(job)) << job.LastError().toStdString();
    EXPECT_FALSE(job.EndDoc());
    EXPECT_TRUE(job.LastError().endsWith(QStringLiteral("磁盘空间不足"))) << job.LastError().toStdString();
    EXPECT_EQ(Entries(full.Path()), QStringList{QStringLiteral("filler")});
    EXPECT_TRUE(job.OutputFile().isEmpty());
}

// A folder the program may not write into is told, with its path, before
// anything is drawn, and gets no file.
TEST_F(PdfPrinterFile, AReadOnlyFolderIsToldInAClerksWords) {
    ReadOnlyFolder readOnly;
    if (!readOnly.Ready()) GTEST_SKIP() << "no read-only folder: " << readOnly.Why().toStdString();
    SetPdfFolder(readOnly.Path());
    PrintJob job(PdfPrinterName());
    EXPECT_EQ(job.Surface(), nullptr);
    EXPECT_TRUE(job.LastError().contains(QStringLiteral("没有写入权限"))) << job.LastError().toStdString();
    EXPECT_TRUE(job.LastError().contains(QDir::toNativeSeparators(readOnly.Path())));
    EXPECT_EQ(Entries(readOnly.Path()), QStringList());
}
