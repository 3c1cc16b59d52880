// What the clerk reads when an import cannot bring all it should: a
// downloaded format whose picture did not arrive whole, and a data folder
// that is full while a format is downloaded or stored.
#include "exchange_fixture.h"

#include "boxes/back_picture.h"
#include "exchange/catalogue_actions.h"
#include "exchange/catalogue_server_fixture.h"
#include "exchange/format_file.h"
#include "exchange/format_import.h"
#include "exchange/format_store.h"
#include "mainwin/open_format_fixture.h"
#include "platform/text/text_codec.h"
#include "support/case_name.h"

#include <QFile>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace {

using catalogue::CatalogueServer;
using exchangetest::ExchangeTest;

const QString kName = QStringLiteral("工行进账单");
const QString kFormatPath = QStringLiteral("/进账单/工行进账单.kpx");
const QString kPicturePath = QStringLiteral("/进账单/工行进账单.jpg");

// A format of boxes boxes written out as the export writes it, and its
// rows removed again.
QByteArray FormatFileOf(int boxes) {
    std::vector<openfmt::BoxRecord> records;
    for (int i = 0; i < boxes; ++i)
        records.push_back({0, QStringLiteral("收款人全称开户银行账号金额用途").repeated(6) + QString::number(i), 1, 5.0 + (i % 4) * 50,
                           5.0 + (i / 4 % 12) * 10, 45, 8});
    openfmt::WriteFormat(QStringLiteral("源格式"), records);
    const QByteArray bytes =
        platform::EncodeCp936(exchange::ComposeFormatFile(exchange::ReadFormatForFile(QStringLiteral("源格式")))).bytes;
    store::ExecuteSQL(QStringLiteral("DELETE FROM Fmt WHERE Fmt='源格式'"));
    return bytes;
}

// A picture answer that proves nothing (no length, the connection closed)
// or that never came: the format is imported all the same, and the
// question that ends the import says that it came without its picture,
// and why.
struct PictureNotArrived {
    const char* name;
    QStringList args;
    bool served;
    const char* why;
};

class APictureThatDidNotArrive : public ExchangeTest, public testing::WithParamInterface<PictureNotArrived> {};

TEST_P(APictureThatDidNotArrive, IsTold) {
    const PictureNotArrived& c = GetParam();
    const QByteArray format = FormatFileOf(3);
    CatalogueServer server(c.args);
    server.Put(kFormatPath.mid(1), format);
    if (c.served)
        server.Put(kPicturePath.mid(1), catalogue::Jpeg(Qt::red));
    questions.clear();
    dbtest::MessageLog messages;
    const exchange::ImportOutcome outcome = exchange::DownloadAndImport(kName, kFormatPath, kPicturePath);
    EXPECT_TRUE(outcome.imported);
    EXPECT_TRUE(messages.Texts().isEmpty()) << messages.Texts().join('|').toStdString();
    ASSERT_EQ(questions.size(), 1);
    const QString& told = questions[0];
    EXPECT_TRUE(told.contains(QStringLiteral("底图未能从服务器“%1”下载").arg(server.Root()))) << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(c.why))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(QStringLiteral("格式“%1”导入成功,立即调用此格式？").arg(outcome.name)))
        << told.toStdString();
    EXPECT_FALSE(QFile::exists(boxes::GetBackPicPath(outcome.name)));
    store::ExecuteSQL(QStringLiteral("DELETE FROM Fmt WHERE Fmt=?"), {outcome.name});
}

INSTANTIATE_TEST_SUITE_P(Ways, APictureThatDidNotArrive,
                         testing::Values(PictureNotArrived{"NoLength", {"--no-length", kPicturePath}, true, "长度"},
                                         PictureNotArrived{"NotFound", {}, false, "404"}),
                         testsupport::RowName());

// The data folder (DATA.mdb, Temp, the pictures) on a small file system
// of its own that is full to the last byte. Mounting needs the right to
// mount; without it the tests are skipped with the reason.
class FullDataFolder : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        format = FormatFileOf(999);  // as many boxes of a kind as a format holds
        store::ReleaseConnection();
        const QByteArray folder = QFile::encodeName(platform::ProgramFolder());
        if (::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=4m") != 0)
            GTEST_SKIP() << "mounting a tmpfs was refused: " << std::strerror(errno);
        mounted = true;
        ExchangeTest::SetUp();
        QDir().mkpath(QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp")));
        QFile filler(QDir(platform::ProgramFolder()).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    void TearDown() override {
        store::ReleaseConnection();
        if (mounted)
            ::umount2(QFile::encodeName(platform::ProgramFolder()).constData(), MNT_DETACH);
        ExchangeTest::TearDown();
    }
    QString Rows() { return dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM Fmt")); }

    QByteArray format;
    bool mounted = false;
};

// A format file stored into a full folder: nothing is stored, and the
// clerk reads that the disk is full, where.
TEST_F(FullDataFolder, StoringTheFormatSaysTheDiskIsFull) {
    const QString path = FilePath(QStringLiteral("进账单.kpx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(format);
    file.close();
    const QString before = Rows();
    dbtest::MessageLog messages;
    EXPECT_FALSE(exchange::ImportFormatFile(path).imported);
    ASSERT_EQ(messages.Texts().size(), 1);
    const QString& told = messages.Texts()[0];
    EXPECT_TRUE(told.contains(QStringLiteral("磁盘空间不足"))) << told.toStdString();
    EXPECT_TRUE(told.contains(store::DatabasePath())) << told.toStdString();
    EXPECT_EQ(Rows(), before);
}

// A format downloaded into a full folder: it came whole, so no network
// fault is told, but the file it could not be written to and why.
TEST_F(FullDataFolder, DownloadingTheFormatSaysTheDiskIsFull) {
    CatalogueServer server;
    server.Put(kFormatPath.mid(1), format);
    const QString before = Rows();
    dbtest::MessageLog messages;
    EXPECT_FALSE(exchange::DownloadAndImport(kName, kFormatPath, QString()).imported);
    ASSERT_EQ(messages.Texts().size(), 1);
    const QString& told = messages.Texts()[0];
    EXPECT_TRUE(told.contains(QStringLiteral("磁盘空间不足"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp/download-"))))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("网络错误"))) << told.toStdString();
    EXPECT_EQ(Rows(), before);
}

}  // namespace
