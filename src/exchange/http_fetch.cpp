#include "exchange/http_fetch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <limits>
#include <memory>

namespace exchange {
namespace {

// Exit codes of the wait's event loop. The program's quit ends every
// running loop with 0, and a loop started after it with -1: anything not
// ours means the program is closing.
enum LoopEnd { kReplyFinished = 11, kDeadline = 12, kCancelled = 13 };

// How often the cancel test is asked: the user's close of the progress
// window ends the wait within this.
constexpr int kCancelPollMs = 100;
constexpr int kMaxRedirects = 5;

bool SameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
           a.port(a.scheme() == QLatin1String("https") ? 443 : 80) ==
               b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

QNetworkRequest MakeRequest(const QUrl& url) {
    QNetworkRequest request(url);
    request.setRawHeader("CONTENT-TYPE", "text/xml");
    // Redirects are followed here, each as a request of its own (see
    // Fetch). Qt's own following, even when each step is confirmed to it,
    // now and then finished the reply with the redirect's empty body and
    // the final status when the machine was busy.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

// Where a finished reply sends the client on, resolved against from; empty
// when it is no redirect.
QUrl RedirectTarget(const QNetworkReply* reply, const QUrl& from) {
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (status < 300 || status > 399 || target.isEmpty())
        return {};
    return from.resolved(target);
}

// The body is dropped as soon as it outgrows the limit.
void WatchSize(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxFetchBytes || total > kMaxFetchBytes)
            reply->abort();
    });
}

bool CameChunked(const QNetworkReply* reply) {
    return reply->rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

// Why a finished 200 without error is not a proven whole body; "" when it
// is one.
QString ProofMissing(const QNetworkReply* reply, qint64 received) {
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid()) {
        if (announced.toLongLong() == received)
            return QString();
        return QStringLiteral("服务器送来的文件不完整：应有%1字节，只收到%2字节").arg(announced.toLongLong()).arg(received);
    }
    // Qt ends a chunked answer in an error when its closing chunk is
    // missing, so a chunked one that finished without error is whole; but
    // one cut while Qt sent the request again after the server's close
    // now and then finished without error and without a byte, on a busy
    // machine: nothing received proves nothing.
    if (CameChunked(reply) || reply->attribute(QNetworkRequest::Http2WasUsedAttribute).toBool()) {
        if (received == 0)
            return QStringLiteral("服务器送来的文件不完整：传送中断，没有收到内容");
        return QString();
    }
    return QStringLiteral("服务器没有告知文件长度，无法确认文件完整");
}

QString ErrorReason(const QNetworkReply* reply, int status) {
    if (reply->error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("服务器送来的文件超过%1 MiB").arg(kMaxFetchBytes / (1024 * 1024));
    // An answer begun and broken off: its length not met, or its closing
    // chunk never came.
    if (status == 200)
        return QStringLiteral("服务器送来的文件不完整：传送中断（%1）").arg(reply->errorString());
    if (status != 0 && status != 200)
        return QStringLiteral("服务器答复HTTP %1").arg(status);
    return QStringLiteral("连接出错：%1").arg(reply->errorString());
}

// A whole 200: no error, the status, and as many bytes as announced (no
// length announced passes here: a page proves itself by its end marker);
// provenWhole says whether the body proved itself.
FetchResult Judge(QNetworkReply* reply) {
    FetchResult result;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || result.httpStatus != 200) {
        result.failure = ErrorReason(reply, result.httpStatus);
        return result;
    }
    QByteArray body = reply->readAll();
    result.failure = ProofMissing(reply, body.size());
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.size())
        return result;
    result.end = FetchResult::End::Complete;
    result.provenWhole = result.failure.isEmpty();
    result.body = std::move(body);
    return result;
}

FetchResult::End EndOfLoop(int code) {
    switch (code) {
    case kReplyFinished:
        return FetchResult::End::Complete;
    case kDeadline:
        return FetchResult::End::TimedOut;
    case kCancelled:
        return FetchResult::End::Cancelled;
    default:
        return FetchResult::End::Quitting;
    }
}

// Runs the event loop until the reply finishes or the wait ends otherwise.
int Wait(QNetworkReply* reply, const QDeadlineTimer& until, const std::function<bool()>& cancelled) {
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire up to 5 % early: the wait must last its time.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&loop] { loop.exit(kDeadline); });
    QObject::connect(reply, &QNetworkReply::finished, &loop, [&loop] { loop.exit(kReplyFinished); });
    QTimer poll;
    if (cancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&loop, &cancelled] {
            if (cancelled())
                loop.exit(kCancelled);
        });
        poll.start(kCancelPollMs);
    }
    deadline.start(int(std::min<qint64>(until.remainingTime(), std::numeric_limits<int>::max())));
    const int code = reply->isFinished() ? int(kReplyFinished) : loop.exec();
    QObject::disconnect(reply, nullptr, &loop, nullptr);
    return code;
}

}  // namespace

QString WithCacheBuster(const QString& url, const QDateTime& now) {
    const QChar joiner = url.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?');
    return url + joiner + QStringLiteral("Time=") + now.time().toString(QStringLiteral("HH:mm:ss"));
}

bool IsLoopbackUrl(const QUrl& url) {
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

FetchResult Fetch(const QString& url, std::chrono::milliseconds timeout, const std::function<bool()>& cancelled) {
    FetchResult result;
    const QUrl target(url, QUrl::TolerantMode);
    if (!target.isValid() || QCoreApplication::closingDown() ||
        (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https"))) {
        result.failure = QStringLiteral("服务器地址不可用：%1").arg(url);
        return result;
    }
    QNetworkAccessManager manager;
    if (IsLoopbackUrl(target))
        manager.setProxy(QNetworkProxy::NoProxy);
    // One wait for the whole way, redirects included.
    const QDeadlineTimer until(std::max<qint64>(0, timeout.count()), Qt::PreciseTimer);
    QUrl at = target;
    for (int redirects = 0;; ++redirects) {
        std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(at)));
        WatchSize(reply.get());
        const FetchResult::End end = EndOfLoop(Wait(reply.get(), until, cancelled));
        if (end != FetchResult::End::Complete) {
            reply->abort();
            result.end = end;
            if (end == FetchResult::End::TimedOut)
                result.failure = QStringLiteral("服务器%1秒内没有送完").arg(timeout.count() / 1000.0);
            return result;
        }
        const QUrl next = RedirectTarget(reply.get(), at);
        if (next.isEmpty())
            return Judge(reply.get());
        // A page moved to another server is not followed, so an answer
        // always comes from the server the user set.
        if (redirects == kMaxRedirects || !SameOrigin(target, next)) {
            result.failure = QStringLiteral("服务器转向了别处：%1").arg(next.toDisplayString());
            return result;
        }
        at = next;
    }
}

}  // namespace exchange
