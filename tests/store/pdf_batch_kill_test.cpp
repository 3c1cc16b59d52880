// A batch printed to the PDF printer, killed at random moments over and
// over (kill_child/pdf_batch_op.cpp): every file under a bill's name in
// the PDF folder is the whole batch, as poppler reads it, and a start of
// the program clears the temporary files the killed jobs left.
#include "db_test_support.h"
#include "kill_child/kill_ops.h"
#include "kill_test_support.h"
#include "platform/pdf_judge.h"
#include "platform/printing/job_file.h"
#include "platform/printing/printer_list.h"
#include "store/db_operate.h"

#include <QDateTime>
#include <QDir>
#include <QSet>

#include <gtest/gtest.h>

namespace {

constexpr int kKills = 12;
constexpr int kBills = 50;

QStringList Files(const QString& folder, const QString& pattern) {
    return QDir(folder).entryList({pattern}, QDir::Files | QDir::Hidden | QDir::System);
}

TEST(PdfBatchKill, NoBillFileIsEverEmptyOrPartialAndAStartClearsTheJobFiles) {
    dbtest::MakeDatabase();
    store::ReleaseConnection();
    const QString folder = killchild::KillPdfFolder();
    QSet<QString> judged;
    int jobFilesSeen = 0;
    killtest::KillLoop("pdfbatch", kKills, [&](int, const killtest::ChildRun& run) {
        EXPECT_TRUE(run.Messages().isEmpty()) << run.Messages().join('\n').toStdString();
        // Nothing under a bill's name but whole PDFs; anything else the
        // folder holds is a hidden temporary file.
        const QStringList all = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& name : all) {
            if (judged.contains(name) || !name.endsWith(QLatin1String(".pdf"))) continue;
            SCOPED_TRACE(name.toStdString());
            judged.insert(name);
            const QString path = QDir(folder).filePath(name);
            EXPECT_TRUE(name.startsWith(QLatin1String("Velmora-")));
            EXPECT_EQ(pdfjudge::PageCount(path), kBills);
            const QString last = pdfjudge::Run(QStringLiteral("pdftotext"),
                                               {QStringLiteral("-f"), QString::number(kBills), QStringLiteral("-l"),
                                                QString::number(kBills), path, QStringLiteral("-")});
            EXPECT_TRUE(last.contains(QStringLiteral("单%1 行19").arg(kBills))) << last.toStdString();
        }
        jobFilesSeen += int(Files(folder, platform::PdfPartFilePattern()).size() +
                            Files(QDir::tempPath(), platform::SpoolFilePattern()).size());
    });
    EXPECT_GT(judged.size(), 0) << "no batch was ever printed whole";
    EXPECT_GT(jobFilesSeen, 0) << "no kill fell inside a job";

    platform::SetPdfFolder(folder);
    platform::RemoveLeftJobFiles(QDateTime::currentDateTime());
    platform::SetPdfFolder(QString());
    EXPECT_EQ(Files(folder, platform::PdfPartFilePattern()), QStringList());
    EXPECT_EQ(Files(QDir::tempPath(), platform::SpoolFilePattern()), QStringList());
    EXPECT_EQ(Files(folder, QStringLiteral("*.pdf")).size(), judged.size()) << "the bills stay";
}

}  // namespace
