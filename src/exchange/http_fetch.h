#pragma once
// One GET to the catalogue server, waited for without blocking the
// windows: the event loop runs until the answer is complete, the deadline
// passes, the caller's cancel test says so, or the program closes. What
// `HttpGet` and `DownloadFile` share.
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>

namespace exchange {

// The URL with the cache-buster "Time=hh:mm:ss" (local time, 24-hour,
// colons as they are) added: after "&" when the URL has a "?" already,
// after "?" otherwise. A "Time=" already there stays; the URL then carries
// two.
QString WithCacheBuster(const QString& url, const QDateTime& now);

// True for an address on this machine (127.0.0.0/8, ::1, "localhost"):
// such requests never go through a proxy.
bool IsLoopbackUrl(const QUrl& url);

struct FetchResult {
    enum class End {
        Complete,   // a 200 whose whole body arrived
        Failed,     // no connection, another status, a cut body, a foreign redirect, too big
        TimedOut,
        Cancelled,  // the caller's cancel test said so
        Quitting,   // the program is closing
    };
    End end = End::Failed;
    int httpStatus = 0;
    QByteArray body;  // the body of a complete answer
    // A complete answer that also proved it is whole: it announced its
    // length and came with all of it, or came chunked and ended with the
    // closing chunk (or over HTTP/2, whose streams end explicitly). One
    // that ended only with its connection cannot tell itself from a cut
    // one.
    bool provenWhole = false;
    // Why the answer is not a proven whole one, for the user; "" when it is.
    QString failure;
};

// Biggest answer taken in; a bigger one is dropped as failed, before it
// fills the memory.
constexpr qint64 kMaxFetchBytes = 32 * 1024 * 1024;

// GET of url as it stands (no cache-buster added here) with the header
// "CONTENT-TYPE: text/xml". Redirects are followed only within the same
// scheme, host and port. cancelled, when given, is asked a few times a
// second while waiting.
FetchResult Fetch(const QString& url, std::chrono::milliseconds timeout, const std::function<bool()>& cancelled = {});
inline FetchResult Fetch(const QString& url, int timeoutSeconds, const std::function<bool()>& cancelled = {}) {
    return Fetch(url, std::chrono::seconds(timeoutSeconds), cancelled);
}

}  // namespace exchange
