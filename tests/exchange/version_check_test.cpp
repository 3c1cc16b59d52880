// The new-version check against the catalogue server: what it reads from
// the version page, the database backup it makes on a newer release, and
// that it tells the user once and leaves the program running.
#include "exchange/catalogue_server_fixture.h"
#include "exchange/database_backup.h"
#include "exchange/version_check.h"
#include "platform/files/program_folder.h"
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "store/copied_alone.h"
#include "store/registry_store.h"
#include "support/case_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using catalogue::CatalogueServer;

TEST(LocalVersion, DigitsAndPointsOfTheCaption) {
    const struct {
        QString caption, version;
    } cases[] = {{"Velmora3.07", "3.07"}, {"Velmora", ""}, {"V1 版 2.5", "12.5"}};
    for (const auto& c : cases)
        EXPECT_EQ(exchange::LocalVersion(c.caption), c.version) << c.caption.toStdString();
}

TEST(ServerVersionOfPage, NumberAfterTitleAndParenthesis) {
    const struct {
        QString page;
        double version;
    } cases[] = {
        {"<html><title>Velmora (3.08)</title>", 3.08},
        {"(9.9) <title>Velmora ( 3.10)</title>", 3.1},  // the "(" after the title counts
        {"<title>Velmora</title>", 0},
        {"<title>Velmora (beta)</title>", 0},
        {"", 0},
        // Digits with at most one point: what else a number may hold elsewhere
        // is no part of a release number.
        {"<title>Velmora (1e1)</title>", 1},
        {"<title>Velmora (2D3)</title>", 2},
        {"<title>Velmora (&H10)</title>", 0},
        {"<title>Velmora (-3.5)</title>", 0},
        {"<title>Velmora (+3.5)</title>", 0},
        {"<title>Velmora (3.08.1)</title>", 3.08},
        {"<title>Velmora (.5)</title>", 0.5},
        {"<title>Velmora (\t3.\n09)</title>", 3.09},
        {"<title>Velmora (4.)</title>", 4},
        {"<title>Velmora (.)</title>", 0},
        // A release number has a few digits: a longer one is no release.
        {"<title>Velmora (99999999999999999999)</title>", 0},
        {"<title>Velmora (1.00000000000000000001)</title>", 0},
        {"<title>Velmora (123456789)</title>", 0},
        {"<title>Velmora (12345678)</title>", 12345678},
        {"<title>Velmora (1234.5678)</title>", 1234.5678},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(exchange::ServerVersionOfPage(c.page), c.version) << c.page.toStdString();
}

TEST(NextBackupPath, FirstFreeNumberOrTheLastReplaced) {
    const struct {
        int present;  // BAK_data000 .. present-1 exist
        QString expected;
    } cases[] = {{0, "BAK_data000.DAT"}, {5, "BAK_data005.DAT"}, {1001, "BAK_data1000.DAT"}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (int n = 0; n < c.present; ++n) {
            QFile file(dir.filePath(QStringLiteral("BAK_data%1.DAT").arg(n, 3, 10, QLatin1Char('0'))));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(exchange::NextBackupPath(dir.path()), dir.filePath(c.expected)) << c.present;
    }
}

class VersionCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dbtest::MakeFreshDatabase();
        for (const QString& name : QDir(platform::ProgramFolder()).entryList({"BAK_data*"}, QDir::Files))
            QFile::remove(QDir(platform::ProgramFolder()).filePath(name));
        store::SetRegValue("MXV", "Web", "AnnouncedVersion", QString());
        exchange::ResetVersionCheck();
        form.setWindowTitle("Velmora3.07");
        // Something in every table, so that the backup's counts mean something.
        for (const char* sql : {"INSERT INTO Fmt(Fmt, LBL) VALUES('进账单', '【§单据整体格式参数§】')",
                                "INSERT INTO Fmt(Fmt, LBL) VALUES('进账单', '金额')",
                                "INSERT INTO 参数(Var, Con) VALUES('格式树', 'x')",
                                "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES('进账单', 1, 2, '100')",
                                "INSERT INTO 网站格式(Clas, Name) VALUES('进账单', '工行')"})
            store::ExecuteSQL(sql);
    }
    QString Backup(int n) const {
        const QString name = QStringLiteral("BAK_data%1.DAT").arg(n, 3, 10, QLatin1Char('0'));
        return QDir(platform::ProgramFolder()).filePath(name);
    }
    QWidget form;
};

const char* const kTables[] = {"Fmt", "参数", "历史", "默认", "映射", "网站格式"};

// (3.08) against 3.07: a whole backup only its owner reads, the message
// with the version, the backup and the page, and the program goes on.
TEST_F(VersionCheckTest, NewerReleaseBacksUpAndTellsOnce) {
    CatalogueServer server;
    server.Put("version.txt", "<html><head><title>Velmora (3.08)</title></head></html>");
    // The rows of this session still lie in the journal beside DATA.mdb:
    // the backup holds them all the same, read alone.
    ASSERT_GT(QFileInfo(store::DatabasePath() + "-wal").size(), 0);
    dbtest::MessageLog messages;
    EXPECT_EQ(exchange::CheckNewVersion(form.windowTitle(), 48), QString());
    ASSERT_TRUE(QFileInfo::exists(Backup(0)));
    const QString alone = dbtest::CopiedAlone(Backup(0));
    EXPECT_EQ(dbtest::Shell(alone, "PRAGMA integrity_check"), "ok");
    for (const char* table : kTables) {
        const QString count = QStringLiteral("SELECT COUNT(*) FROM ") + table;
        EXPECT_EQ(dbtest::Shell(alone, count), dbtest::Shell(count)) << table;
    }
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(Backup(0)).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(messages.Texts()[0], exchange::NewVersionMessage("3.08", Backup(0), true, exchange::VersionPageUrl(48)));
    EXPECT_TRUE(messages.Texts()[0].contains(server.Root() + "/korvanesoft/downpage/Pro.asp?ID=48"));
    // Still running: the event loop serves a timer, nothing asked to quit.
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(QCoreApplication::closingDown());
    // The next run hears of 3.08 no more.
    exchange::ResetVersionCheck();
    EXPECT_EQ(exchange::CheckNewVersion(form.windowTitle(), 48), QString());
    EXPECT_EQ(messages.Texts().size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Backup(1)));
}

// Nothing visible: nothing newer, no answer, no number, no local version,
// a second call.
struct NoNewerRelease {
    const char* name;
    const char* page;  // nullptr: no server at all
    const char* caption;
    QString result, state;
};

const NoNewerRelease kNoNewerRelease[] = {
    {"TheSameRelease", "3.07", "Velmora3.07", "3.07", "3.07"},
    {"AnOlderRelease", "3.06", "Velmora3.07", "3.06", "3.06"},
    {"NoNumber", "<title>Velmora</title>", "Velmora3.07", "", "0"},
    {"NoServer", nullptr, "Velmora3.07", "", "0"},
    {"NoLocalVersion", "3.08", "Velmora", "", "0"},
};

class NothingVisible : public VersionCheckTest, public testing::WithParamInterface<NoNewerRelease> {};

TEST_P(NothingVisible, WithoutANewerRelease) {
    const NoNewerRelease& c = GetParam();
    exchange::ResetVersionCheck();
    CatalogueServer server;
    if (c.page)
        server.Put("version.txt", c.page);
    else
        server.Stop();
    form.setWindowTitle(c.caption);
    dbtest::MessageLog messages;
    EXPECT_EQ(exchange::CheckNewVersion(form.windowTitle(), 48), c.result) << c.page;
    EXPECT_EQ(exchange::VersionCheckState(), c.state) << c.page;
    EXPECT_TRUE(messages.Texts().isEmpty()) << c.page;
    EXPECT_FALSE(QFileInfo::exists(Backup(0))) << c.page;
    EXPECT_EQ(exchange::CheckNewVersion(form.windowTitle(), 48), QString()) << "second call, " << c.page;
}

INSTANTIATE_TEST_SUITE_P(Answers, NothingVisible, testing::ValuesIn(kNoNewerRelease), testsupport::RowName());

// An absurd version on the page is passed over: no backup, nothing said,
// nothing kept. One kept by an earlier run (as "1E+20", or in full) never
// stands in the way of a real release.
struct KeptAndOffered {
    const char* kept;  // AnnouncedVersion before the check
    const char* page;
    bool announced;
    const char* keptAfter;
};

const KeptAndOffered kAbsurdOrReal[] = {
    {"", "99999999999999999999", false, ""},
    {"3.08", "99999999999999999999", false, "3.08"},
    {"1E+20", "3.08", true, "3.08"},
    {"99999999999999999999", "3.08", true, "3.08"},
    {"3.08", "3.08", false, "3.08"},
    // Far more than a release ahead: a forged or damaged page.
    {"", "99999999", false, ""},
    {"", "9999.9999", false, ""},
    {"", "13.08", false, ""},
    {"", "13.07", true, "13.07"},
    // A release told of before, true or not, never holds back another.
    {"13", "3.08", true, "3.08"},
};

class AbsurdVersion : public VersionCheckTest, public testing::WithParamInterface<KeptAndOffered> {};

TEST_P(AbsurdVersion, IsIgnoredAndNeverBlocksARealOne) {
    const KeptAndOffered& c = GetParam();
    store::SetRegValue("MXV", "Web", "AnnouncedVersion", c.kept);
    CatalogueServer server;
    server.Put("version.txt", c.page);
    const QString before = dbtest::Shell(".dump");
    dbtest::MessageLog messages;
    exchange::CheckNewVersion(form.windowTitle(), 48);
    EXPECT_EQ(messages.Texts().size(), c.announced ? 1 : 0);
    EXPECT_EQ(QFileInfo::exists(Backup(0)), c.announced);
    EXPECT_EQ(store::GetRegValue("MXV", "Web", "AnnouncedVersion", QString()), c.keptAfter);
    EXPECT_EQ(dbtest::Shell(".dump"), before);
}

INSTANTIATE_TEST_SUITE_P(KeptAndOffered, AbsurdVersion, testing::ValuesIn(kAbsurdOrReal),
                         [](const testing::TestParamInfo<KeptAndOffered>& info) {
                             return testsupport::CaseName("kept", info.param.kept, "page", info.param.page);
                         });

// One run after another against the same server: the absurd answers say
// nothing and keep nothing, and the real release that follows is told and
// backed up for once.
TEST_F(VersionCheckTest, AbsurdAnswersNeverSilenceTheReleaseAfterThem) {
    CatalogueServer server;
    dbtest::MessageLog messages;
    const struct {
        const char* page;
        int told, backups;  // in all, after this run
    } runs[] = {{"99999999", 0, 0}, {"9999.9999", 0, 0}, {"3.08", 1, 1}, {"3.08", 1, 1}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.page);
        exchange::ResetVersionCheck();
        server.Put("version.txt", QStringLiteral("<title>Velmora (%1)</title>").arg(run.page).toUtf8());
        exchange::CheckNewVersion(form.windowTitle(), 48);
        EXPECT_EQ(messages.Texts().size(), run.told);
        EXPECT_EQ(QDir(platform::ProgramFolder()).entryList({"BAK_data*"}, QDir::Files).size(), run.backups);
    }
    ASSERT_EQ(messages.Texts().size(), 1);
    EXPECT_EQ(messages.Texts()[0], exchange::NewVersionMessage("3.08", Backup(0), true, exchange::VersionPageUrl(48)));
}

// With 000-004 present the backup is 005; with all 1001 names present the
// last is replaced by a whole copy.
TEST_F(VersionCheckTest, BackupTakesTheNextFreeName) {
    const struct {
        int present, expected;
    } cases[] = {{5, 5}, {1001, 1000}};
    for (const auto& c : cases) {
        SetUp();
        for (int n = 0; n < c.present; ++n) {
            QFile file(Backup(n));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("old");
        }
        CatalogueServer server;
        server.Put("version.txt", "3.08");
        dbtest::MessageLog messages;
        exchange::CheckNewVersion(form.windowTitle(), 48);
        EXPECT_EQ(dbtest::Shell(Backup(c.expected), "PRAGMA integrity_check"), "ok") << c.present;
        EXPECT_EQ(dbtest::FileBytes(Backup(0)), "old");
        EXPECT_EQ(messages.Texts().size(), 1);
    }
}

}  // namespace
