// Reading with retries: a file that never becomes readable is given up
// after 100 attempts with the message; a read file may be deleted; and a
// second export or import started while one waits is refused.
#include "exchange_fixture.h"

#include "exchange/exchange_busy.h"
#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "platform/text/text_codec.h"
#include "store/format_params.h"

#include <QFile>

namespace {

using exchangetest::ExchangeTest;

int pauses = 0;
void CountPause(int) { ++pauses; }

TEST_F(ExchangeTest, ReadTextFileRetriesThenTells) {
    struct Case {
        const char* what;
        QByteArray bytes;  // written; a null array makes no file
        bool deleteAfter;
        bool ok;
        int pauses;        // 100 short before each attempt, one long after each empty read
        bool fileLeft;
    };
    const Case cases[] = {
        {"missing file", QByteArray(), false, false, 100, false},
        {"empty file", QByteArray(""), false, false, 200, true},
        {"read and kept", platform::EncodeCp936(QStringLiteral("甲乙")).bytes, false, true, 1, true},
        {"read and deleted", platform::EncodeCp936(QStringLiteral("甲乙")).bytes, true, true, 1, false},
    };
    exchange::SetRetryPause(CountPause);
    for (const Case& c : cases) {
        const QString path = FilePath(QStringLiteral("r.txt"));
        QFile::remove(path);
        if (!c.bytes.isNull()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.bytes);
        }
        pauses = 0;
        dbtest::MessageLog messages;
        const exchange::ReadText read = exchange::ReadTextFile(path, c.deleteAfter, 1 << 20);
        EXPECT_EQ(read.ok, c.ok) << c.what;
        EXPECT_EQ(read.text, c.ok ? QStringLiteral("甲乙") : QString()) << c.what;
        EXPECT_EQ(pauses, c.pauses) << c.what;
        EXPECT_EQ(QFile::exists(path), c.fileLeft) << c.what;
        EXPECT_EQ(messages.Texts(), c.ok ? QStringList() : QStringList{QStringLiteral("无法打开下载文档：\r\n") + path}) << c.what;
    }
}

// The name prompt of an import is a wait: an export or import started from
// it is refused, and the first import goes on.
TEST_F(ExchangeTest, SecondCommandDuringAWaitIsRefused) {
    ASSERT_TRUE(store::WriteWholeFormatRow(QStringLiteral("甲"), {210, 99, 10, 10}, 19200, QString()));
    const QString path = FilePath(QStringLiteral("甲.kpx"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(platform::EncodeCp936(QStringLiteral("<KorvaneTessarin格式专用>\r\n甲\r\n") +
                                     QStringList(23, QStringLiteral("1")).join(QStringLiteral("】★【")) +
                                     QStringLiteral("\r\n[自定义内容]"))
                   .bytes);
    file.close();
    QStringList refusals;
    platform::SetInputBoxHandler([&](const QString&, const QString&, const QString&) {
        refusals << exchange::ExportFormatFile(QStringLiteral("甲")).message;
        refusals << exchange::ImportFormatFile(path).message;
        return QStringLiteral("乙");
    });
    dbtest::MessageLog messages;
    EXPECT_TRUE(exchange::ImportFormatFile(path).imported);
    EXPECT_EQ(refusals, (QStringList{exchange::kExchangeBusy, exchange::kExchangeBusy}));
    EXPECT_FALSE(exchange::ExchangeRunning());
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM Fmt WHERE Fmt='乙';")), "1");
}

}  // namespace
