// The HTTP layer against the catalogue server: what goes out (the
// cache-buster, the header), which answers count, timeouts, cancel,
// redirects and the program closing during a wait.
#include "exchange/catalogue_server_fixture.h"
#include "exchange/download_file.h"
#include "exchange/http_fetch.h"
#include "exchange/http_get.h"
#include "store/progress.h"
#include "mainwin/user_closes_progress.h"
#include "store/db_test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using catalogue::CatalogueServer;
using exchange::kNetworkError;

TEST(CacheBuster, JoinsWithQuestionMarkOrAmpersand) {
    const QDateTime at(QDate(2024, 5, 6), QTime(7, 8, 9));
    const struct {
        QString url, expected;
    } cases[] = {
        {"http://h/MXV/fmt.asp", "http://h/MXV/fmt.asp?Time=07:08:09"},
        {"http://h/Pro.asp?ID=48", "http://h/Pro.asp?ID=48&Time=07:08:09"},
        {"http://h/fmt.asp?Time=01:02:03", "http://h/fmt.asp?Time=01:02:03&Time=07:08:09"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::WithCacheBuster(c.url, at), c.expected);
}

TEST(FinishPage, CutsAtLastUpperCaseBrAndTurnsLineMarks) {
    const struct {
        QString page, expected;
    } cases[] = {
        {"a<BR>b Finished<BR>c", "a<BR>b Finished"},
        {"a<BR>b<BR>c Finished", "a<BR>b"},
        {"x<+>y<br>z Finished", "x\r\ny<br>z Finished"},
        {"no cut Finished", "no cut Finished"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exchange::FinishPage(c.page), c.expected) << c.page.toStdString();
}

TEST(IsLoopbackUrl, OnlyThisMachine) {
    EXPECT_TRUE(exchange::IsLoopbackUrl(QUrl("http://127.0.0.1:8936/x")));
    EXPECT_TRUE(exchange::IsLoopbackUrl(QUrl("http://localhost/x")));
    EXPECT_TRUE(exchange::IsLoopbackUrl(QUrl("http://[::1]:80/x")));
    EXPECT_FALSE(exchange::IsLoopbackUrl(QUrl("http://192.0.2.1/x")));
    EXPECT_FALSE(exchange::IsLoopbackUrl(QUrl("http://example.invalid/x")));
}

// The server's log: one "Time=hh:mm:ss" field added to the query as it
// stood, and the request header.
TEST(HttpGet, SendsCacheBusterAndHeader) {
    CatalogueServer server;
    server.Put("page.txt", "hello Finished");
    server.Put("version.txt", "3.07");
    QString body;
    EXPECT_EQ(exchange::HttpGet(server.Root() + "/page.txt", body, "Finished", 10), QString());
    EXPECT_EQ(body, "hello Finished");
    EXPECT_EQ(exchange::HttpGet(server.Root() + "/korvanesoft/downpage/Pro.asp?ID=48", body, "</title>", 10),
              QString());
    const QVector<QJsonObject> log = server.Log();
    ASSERT_EQ(log.size(), 2);
    const QRegularExpression time(QStringLiteral("^Time=\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(time.match(log[0]["query"].toString()).hasMatch()) << log[0]["query"].toString().toStdString();
    const QString versionQuery = log[1]["query"].toString();
    EXPECT_TRUE(versionQuery.startsWith("ID=48&Time=")) << versionQuery.toStdString();
    EXPECT_TRUE(time.match(versionQuery.mid(6)).hasMatch()) << versionQuery.toStdString();
    for (const QJsonObject& entry : log) {
        QString contentType;
        const QJsonObject headers = entry["headers"].toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            if (it.key().compare("content-type", Qt::CaseInsensitive) == 0)
                contentType = it.value().toString();
        EXPECT_EQ(contentType, "text/xml");
    }
}

// Which answers count as the page, and what the caller's body holds after.
TEST(HttpGet, OnlyAWhole200WithItsMarkerCounts) {
    CatalogueServer server({"--cut", "/cut.txt:5", "--hang", "/hang.txt"});
    server.Put("nomarker.txt", "just text");
    server.Put("cut.txt", "0123456789 Finished");
    server.Put("gbk.txt", QByteArray("\xBD\xF8\xD5\xCB\xB5\xA5<BR>Finished"));  // 进账单 in GBK
    const struct {
        const char* path;
        QString status, body;
    } cases[] = {
        {"/gbk.txt", "", "进账单"},
        {"/nomarker.txt", kNetworkError, "just text"},  // a page without its marker is read whole
        {"/missing.txt", kNetworkError, "caller"},      // an error page is not the page
        {"/cut.txt", kNetworkError, "caller"},          // announced 20 bytes, got 5
    };
    for (const auto& c : cases) {
        QString body = "caller";
        EXPECT_EQ(exchange::HttpGet(server.Root() + c.path, body, "Finished", 10), c.status) << c.path;
        EXPECT_EQ(body, c.body) << c.path;
    }
}

// A server that never answers: the wait ends, not before its timeout, and
// the windows were served meanwhile. No upper bound: a loaded machine may
// be late.
TEST(HttpGet, TimeoutEndsTheWait) {
    CatalogueServer server({"--hang", "/hang.txt"});
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start(100);
    QString body = "caller";
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(exchange::HttpGet(server.Root() + "/hang.txt", body, "", 2), kNetworkError);
    EXPECT_GE(clock.elapsed(), 2000);
    EXPECT_EQ(body, "caller");
    EXPECT_GT(ticks, 5);
}

TEST(HttpGetRetry, FiveAttemptsUntilOneSucceeds) {
    CatalogueServer server;
    server.Put("nomarker.txt", "no end");
    server.Put("good.txt", "ok Finished");
    QString body;
    EXPECT_EQ(exchange::HttpGetRetry(server.Root() + "/nomarker.txt", body, "Finished", 10), kNetworkError);
    EXPECT_EQ(exchange::HttpGetRetry(server.Root() + "/good.txt", body, "Finished", 10), QString());
    EXPECT_EQ(server.Requests("/nomarker.txt"), 5);
    EXPECT_EQ(server.Requests("/good.txt"), 1);
}

// A redirect is followed only on the same server: the other one never
// sees a request. Same-server redirects are followed up to five in a row,
// every time: when Qt followed them itself, a busy machine now and then got
// the redirect's empty answer with the final status, so the short way is
// taken many times over, and each step must reach the server as a request
// of its own.
TEST(HttpGet, RedirectsStayOnTheSameServer) {
    CatalogueServer other({}, false);
    other.Put("page.txt", "elsewhere Finished");
    // /hop1.txt -> /hop2.txt -> ... -> /hop7.txt -> /page.txt
    QStringList redirects = {"--redirect", "/away.txt=" + other.Root() + "/page.txt", "--redirect",
                             "/moved.txt=/page.txt", "--redirect", "/hop7.txt=/page.txt"};
    for (int i = 1; i < 7; ++i)
        redirects << "--redirect" << QStringLiteral("/hop%1.txt=/hop%2.txt").arg(i).arg(i + 1);
    CatalogueServer server(redirects);
    server.Put("page.txt", "here Finished");
    QString body;
    EXPECT_EQ(exchange::HttpGet(server.Root() + "/away.txt", body, "Finished", 10), kNetworkError);
    EXPECT_TRUE(other.Log().isEmpty());

    constexpr int kTimes = 40;
    for (int i = 0; i < kTimes; ++i) {
        body.clear();
        ASSERT_EQ(exchange::HttpGet(server.Root() + "/moved.txt", body, "Finished", 10), QString()) << "time " << i;
        ASSERT_EQ(body, "here Finished") << "time " << i;
    }
    EXPECT_EQ(server.Requests("/page.txt"), kTimes);

    const struct {
        const char* start;
        int redirects;
        bool followed;
    } chains[] = {{"/hop3.txt", 5, true}, {"/hop2.txt", 6, false}};
    for (const auto& c : chains) {
        body.clear();
        const int before = server.Requests("/page.txt");
        EXPECT_EQ(exchange::HttpGet(server.Root() + c.start, body, "Finished", 10),
                  c.followed ? QString() : kNetworkError)
            << c.redirects << " redirects";
        EXPECT_EQ(server.Requests("/page.txt") - before, c.followed ? 1 : 0) << c.redirects << " redirects";
    }
}

// The server gives nothing outside its folder, however the path is put.
TEST(CatalogueServer, ServesNothingOutsideItsFolder) {
    QTemporaryDir outside;
    QFile secret(outside.filePath("secret.txt"));
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("secret Finished");
    secret.close();
    CatalogueServer server;
    server.Put("inside.txt", "inside Finished");
    ASSERT_TRUE(QFile::link(outside.path(), QDir(server.Folder()).filePath("link")));
    const QString name = QFileInfo(outside.path()).fileName();
    for (const QString& path : QStringList{"/inside.txt", "/link/secret.txt", "/%2e%2e/" + name + "/secret.txt",
                                "/..%2f" + name + "%2fsecret.txt"}) {
        QString body;
        const bool inside = path == "/inside.txt";
        EXPECT_EQ(exchange::HttpGet(server.Root() + path, body, "Finished", 10), inside ? QString() : kNetworkError)
            << path.toStdString();
        EXPECT_EQ(body.contains("secret"), false) << path.toStdString();
    }
}

class DownloadFileTest : public ::testing::Test {
protected:
    QString Target() const { return QDir(dir_.path()).filePath("picture.jpg"); }
    void WriteOld() const {
        QFile file(Target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kOld);
    }
    QTemporaryDir dir_;
    const QByteArray kOld = QByteArray(100, 'o');
};

// A whole answer replaces a longer old file exactly; anything else keeps
// the old file as it was, says why, and leaves nothing else in the folder.
// An answer proves itself whole by the length it announced or by the
// closing chunk of a chunked answer; one that ends only with its
// connection cannot, be it cut or not.
TEST_F(DownloadFileTest, OnlyAWhole200ReplacesTheFile) {
    CatalogueServer server({"--cut", "/cut.jpg:3", "--no-length", "/unsized.jpg", "--no-length",
                            "/unsized-cut.jpg:4", "--chunked", "/chunked.jpg", "--chunked", "/chunked-cut.jpg:70"});
    QByteArray fresh("JPEGDATA\0\1\2", 11);
    // Several chunks of the chunked answers.
    fresh += QByteArray(200, 'j');
    for (const char* name : {"new.jpg", "cut.jpg", "unsized.jpg", "unsized-cut.jpg", "chunked.jpg", "chunked-cut.jpg"})
        server.Put(name, fresh);
    const struct {
        const char* path;
        bool ok;
        QString why;  // a part of the reason given
    } cases[] = {
        {"/missing.jpg", false, "404"},
        {"/cut.jpg", false, "不完整"},
        {"/unsized.jpg", false, "长度"},
        {"/unsized-cut.jpg", false, "长度"},
        {"/chunked-cut.jpg", false, "不完整"},
        {"/chunked.jpg", true, ""},
        {"/new.jpg", true, ""},
    };
    for (const auto& c : cases) {
        WriteOld();
        QString why = "not set";
        EXPECT_EQ(exchange::DownloadFile(server.Root() + c.path, Target(), 10, nullptr, &why), c.ok) << c.path;
        EXPECT_EQ(dbtest::FileBytes(Target()), c.ok ? fresh : kOld) << c.path;
        EXPECT_EQ(dbtest::FolderEntries(dir_.path()), QStringList{"picture.jpg"}) << c.path;
        EXPECT_FALSE(store::ProgressShown());
        if (c.ok)
            EXPECT_EQ(why, QString()) << c.path;
        else
            EXPECT_TRUE(why.contains(c.why)) << c.path << ": " << why.toStdString();
    }
}

// Closing "正在下载..." cancels: false, the old file stays.
TEST_F(DownloadFileTest, ClosingTheProgressWindowCancels) {
    CatalogueServer server({"--hang", "/hang.jpg"});
    WriteOld();
    QTimer::singleShot(300, [] { progresstest::UserClosesProgress(); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(exchange::DownloadFile(server.Root() + "/hang.jpg", Target(), 60));
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(dbtest::FileBytes(Target()), kOld);
}

// The main window's close quits the program: the wait ends at once, and
// the retries do not start again. The wait runs inside the program's main
// loop, as the version check does.
TEST(HttpGetRetry, ProgramClosingEndsTheWait) {
    CatalogueServer server({"--hang", "/hang.txt"});
    QString status = "not run";
    qint64 elapsed = -1;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(300, [] { QCoreApplication::quit(); });
        QElapsedTimer clock;
        clock.start();
        QString body;
        status = exchange::HttpGetRetry(server.Root() + "/hang.txt", body, "", 60);
        elapsed = clock.elapsed();
    });
    QCoreApplication::exec();
    EXPECT_EQ(status, kNetworkError);
    EXPECT_GE(elapsed, 0);
    EXPECT_LT(elapsed, 60000);
    EXPECT_EQ(server.Requests("/hang.txt"), 1);
}

}  // namespace
