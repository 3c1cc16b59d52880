// The web catalogue of 2,000 entries, served by the catalogue server on
// 127.0.0.1 as a ready GBK page:
//   (a) the page fetched and cut into records (`HttpGet` with its
//       cache-buster, end marker and decoding, then the record checks)
//       against baseline C, a bare QNetworkAccessManager get of the same
//       page waited for in a QEventLoop;
//   (b) the whole refresh of "可供下载的格式模板" (`DownWebFmt`: fetch, table
//       `网站格式` replaced in one transaction, grid loaded and fitted, the
//       first entry's cached preview), offscreen.
// Targets: (a) at most 3x C (medians of the rounds); (b) under 100 ms.
#include "exchange_bench_catalogue.h"

#include "bench_stats.h"
#include "exchange/catalogue_page.h"
#include "mainwin/exchange/fmt_down.h"
#include "exchange/http_get.h"
#include "exchange/server_root.h"
#include "platform/grid/flex_grid.h"
#include "platform/text/text_codec.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace exchangebench {
namespace {

using benchstats::Median;

constexpr int kEntries = 2000;
constexpr int kRounds = 15;
constexpr double kFetchRatio = 3.0;
constexpr double kRefreshMs = 100;

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// Every entry shares one picture, so the preview of the first entry is
// fetched in the first round and read from Temp after.
QByteArray CataloguePage() {
    QString page;
    for (int i = 0; i < kEntries; ++i)
        page += QStringLiteral("类别%1|格式模板%2|/f/%2.kpx|/p/shared.jpg|2024-%3-%4<br>")
                    .arg(i % 40)
                    .arg(i)
                    .arg(1 + i % 12)
                    .arg(1 + i % 28);
    return platform::EncodeCp936(page + QStringLiteral("Finished")).bytes;
}

bool Put(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The catalogue server at a free port; its root, or "" when it did not start.
QString StartServer(QProcess& server, const QString& folder) {
    server.start(QStringLiteral("python3"), {QStringLiteral(CATALOGUE_SERVER), folder, QStringLiteral("--port"),
                                              QStringLiteral("0")});
    QByteArray line;
    while (!line.contains('\n') && server.waitForReadyRead(15000))
        line += server.readAllStandardOutput();
    const QList<QByteArray> words = line.trimmed().split(' ');
    return words.size() == 2 ? QStringLiteral("http://127.0.0.1:") + QString::fromLatin1(words[1]) : QString();
}

// Baseline C: the bytes of the page, nothing else.
double BareGet(QNetworkAccessManager& manager, const QString& url, qsizetype& size) {
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = manager.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    size = reply->readAll().size();
    const double ms = Ms(timer);
    reply->deleteLater();
    return ms;
}

double FetchAndCut(const QString& url, int& records) {
    QElapsedTimer timer;
    timer.start();
    QString page;
    const bool ok = exchange::HttpGet(url, page, QStringLiteral("Finished"), 60).isEmpty();
    records = ok ? exchange::ParseCataloguePage(page).records.size() : -1;
    return Ms(timer);
}

}  // namespace

int RunCatalogueFigures() {
    QTemporaryDir folder;
    QImage picture(600, 400, QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (!Put(folder.filePath(QStringLiteral("MXV/fmt.asp")), CataloguePage()) ||
        !QDir().mkpath(folder.filePath(QStringLiteral("p"))) ||
        !picture.save(folder.filePath(QStringLiteral("p/shared.jpg")), "JPG")) {
        std::fprintf(stderr, "the catalogue folder was not written\n");
        return 2;
    }
    QProcess server;
    const QString root = StartServer(server, folder.path());
    if (root.isEmpty()) {
        std::fprintf(stderr, "the catalogue server did not start\n");
        return 2;
    }
    exchange::SetServerRoot(root);
    const QString url = root + QStringLiteral("/MXV/fmt.asp");

    QNetworkAccessManager manager;
    std::vector<double> bare, ours, refresh;
    qsizetype bytes = 0;
    int records = 0;
    exchange::FmtDown* window = exchange::ShowFmtDown(nullptr);  // the first refresh, on the empty table
    for (int round = 0; round < kRounds; ++round) {
        bare.push_back(BareGet(manager, url, bytes));
        ours.push_back(FetchAndCut(url, records));
        QElapsedTimer timer;
        timer.start();
        window->DownWebFmt();
        refresh.push_back(Ms(timer));
    }
    const platform::GridModel& grid = window->Grid()->Model();
    const int rows = grid.Rows() - grid.FixedRows();
    window->close();
    server.terminate();
    server.waitForFinished();

    const double c = Median(bare), a = Median(ours), b = Median(refresh);
    std::printf("catalogue of %d entries (%lld bytes), medians of %d rounds:\n", kEntries,
                static_cast<long long>(bytes), kRounds);
    std::printf("  C  bare QNetworkAccessManager get       %8.2f ms\n", c);
    std::printf("  (a) HttpGet + records (%d)            %8.2f ms  = %.2fx C (target <= %.0fx)\n", records, a,
                a / c, kFetchRatio);
    std::printf("  (b) whole refresh, %d grid rows       %8.2f ms  (target < %.0f ms)\n", rows, b, kRefreshMs);
    int missed = 0;
    missed += records != kEntries || rows != kEntries;
    missed += a > kFetchRatio * c;
    missed += b >= kRefreshMs;
    return missed;
}

}  // namespace exchangebench
