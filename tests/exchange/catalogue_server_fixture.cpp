/*
 * Runs the catalogue server as a child process and lets a test steer and watch it. The constructor
 * returns after waiting for the address line on the server's standard output, from which the root
 * URL is built. After that the test puts files in the served folder, sends release commands over
 * standard input and reads the requests back from a log file. The log lies in a temporary folder
 * of its own, apart from the served one, and can still be read after Stop.
 */
#include "exchange/catalogue_server_fixture.h"

#include "exchange/server_root.h"
#include "support/wait_bound.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace catalogue {

QByteArray Jpeg(const QColor& color) {
    QImage image(40, 60, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

namespace {
// How long a server that was asked to stop may take before it is killed.
constexpr int kStopWaitMs = 15000;
}  // namespace

CatalogueServer::CatalogueServer(const QStringList& extraArgs, bool pointProgram) {
    const QString log = QDir(logDir_.path()).filePath(QStringLiteral("requests.jsonl"));
    process_.setProgram(QStringLiteral("python3"));
    // Port 0 lets the system choose a free port, so the number is known only from the line the
    // server prints.
    process_.setArguments(QStringList{QStringLiteral(CATALOGUE_SERVER), folder_.path(), QStringLiteral("--host"),
                                      QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QStringLiteral("0"),
                                      QStringLiteral("--log"), log} +
                          extraArgs);
    // Standard error stays apart so that a warning cannot mix with the address line; it is read
    // only for the failure message.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    // Waited for within the long bound of a test's waits: on a busy machine
    // the interpreter alone takes seconds to start. A server that dies says
    // so by ending.
    testsupport::WaitStarted(process_, QStringLiteral("the catalogue server"));
    QByteArray line;
    // The line may come in pieces. The wait also returns false when the server ends or the bound
    // passes, which leaves the line short for the check below.
    while (!line.contains('\n') && process_.waitForReadyRead(testsupport::kWaitBoundMs))
        line += process_.readAllStandardOutput();
    const QList<QByteArray> words = line.trimmed().split(' ');
    EXPECT_EQ(words.size(), 2) << "the catalogue server's address line: " << line.constData()
                               << process_.readAllStandardError().constData();
    // The check above does not leave the constructor, so value(1) is used: it gives an empty array
    // where the second word, the port, is absent.
    root_ = QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(words.value(1));
    if (pointProgram)
        exchange::SetServerRoot(root_);
}

CatalogueServer::~CatalogueServer() { Stop(); }

void CatalogueServer::Release(const QString& path) {
    process_.write(QStringLiteral("release %1\n").arg(path).toUtf8());
    // QProcess only queues what is written; the wait sends it without needing an event loop.
    EXPECT_TRUE(process_.waitForBytesWritten(testsupport::kWaitBoundMs))
        << "the release of " << path.toStdString() << " to the catalogue server: " << process_.errorString().toStdString();
}

void CatalogueServer::Stop() {
    // A test may call Stop itself, and the destructor then calls it again.
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.terminate();
    if (!process_.waitForFinished(kStopWaitMs)) {
        process_.kill();
        process_.waitForFinished(testsupport::kWaitBoundMs);
    }
}

void CatalogueServer::Put(const QString& relativePath, const QByteArray& bytes) const {
    const QString path = QDir(folder_.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed assertion returns from Put alone, and the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QVector<QJsonObject> CatalogueServer::Log() const {
    QVector<QJsonObject> entries;
    QFile file(QDir(logDir_.path()).filePath(QStringLiteral("requests.jsonl")));
    // No log file counts as no requests.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            entries.append(QJsonDocument::fromJson(line).object());
    return entries;
}

int CatalogueServer::Requests(const QString& path) const {
    int count = 0;
    // Reads the whole log anew on each call, so the count is current; each comparison adds 0 or 1.
    for (const QJsonObject& entry : Log())
        count += entry.value(QStringLiteral("path")).toString() == path;
    return count;
}

}  // namespace catalogue
