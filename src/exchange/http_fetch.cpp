#include "exchange/http_fetch.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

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
    // Redirects are checked one by one (see WatchRedirects); a page moved
    // to another server is not followed, so an answer always comes from
    // the server the user set.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    return request;
}

void WatchRedirects(QNetworkReply* reply, const QUrl& origin) {
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, origin](const QUrl& target) {
        if (SameOrigin(origin, origin.resolved(target)))
            emit reply->redirectAllowed();
        else
            reply->abort();
    });
}

// The body is dropped as soon as it outgrows the limit.
void WatchSize(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kMaxFetchBytes || total > kMaxFetchBytes)
            reply->abort();
    });
}

// A whole 200: no error, the status, and as many bytes as announced.
FetchResult Judge(QNetworkReply* reply) {
    FetchResult result;
    result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || result.httpStatus != 200)
        return result;
    QByteArray body = reply->readAll();
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() != body.size())
        return result;
    result.end = FetchResult::End::Complete;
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
int Wait(QNetworkReply* reply, int timeoutSeconds, const std::function<bool()>& cancelled) {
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
    deadline.start(std::max(0, timeoutSeconds) * 1000);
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

FetchResult Fetch(const QString& url, int timeoutSeconds, const std::function<bool()>& cancelled) {
    FetchResult result;
    const QUrl target(url, QUrl::TolerantMode);
    if (!target.isValid() || QCoreApplication::closingDown() ||
        (target.scheme() != QLatin1String("http") && target.scheme() != QLatin1String("https")))
        return result;
    QNetworkAccessManager manager;
    if (IsLoopbackUrl(target))
        manager.setProxy(QNetworkProxy::NoProxy);
    std::unique_ptr<QNetworkReply> reply(manager.get(MakeRequest(target)));
    WatchRedirects(reply.get(), target);
    WatchSize(reply.get());
    const FetchResult::End end = EndOfLoop(Wait(reply.get(), timeoutSeconds, cancelled));
    if (end != FetchResult::End::Complete) {
        reply->abort();
        result.end = end;
        return result;
    }
    return Judge(reply.get());
}

}  // namespace exchange
