#pragma once
// `HttpGet` and `HttpGetRetry`: one text page of the catalogue server. A
// page counts only when a whole 200 answer arrived and holds the caller's
// end marker; an error page is never taken for the page asked for.
#include <QString>

#include <chrono>
#include <functional>

namespace exchange {

// The one failure status; success is "".
inline const QString kNetworkError = QStringLiteral("网络错误！");

// A page that held its end marker, made ready for reading: cut before its
// last "<BR>" (upper case only; a page without one stays whole), then
// every "<+>" turned into CR LF.
QString FinishPage(QString page);

// `HttpGet`: adds the cache-buster, fetches, decodes the bytes as code page
// 936 (GB18030). "" on success, with body the finished page; kNetworkError
// otherwise: on a timeout, cancel, error status or cut answer body keeps
// the caller's value; on a page without the marker (or with bytes code
// page 936 cannot hold) body holds the whole page as read. An empty
// marker is always found.
QString HttpGet(const QString& url, QString& body, const QString& endMarker, int timeoutSeconds,
                const std::function<bool()>& cancelled = {});

// `HttpGetRetry`: up to five `HttpGet`s, each with the full timeout and no
// pause between them, until one succeeds. A cancel or the program closing
// ends the series at once. Gives the last status.
QString HttpGetRetry(const QString& url, QString& body, const QString& endMarker, std::chrono::milliseconds timeout,
                     const std::function<bool()>& cancelled = {});
inline QString HttpGetRetry(const QString& url, QString& body, const QString& endMarker, int timeoutSeconds,
                            const std::function<bool()>& cancelled = {}) {
    return HttpGetRetry(url, body, endMarker, std::chrono::seconds(timeoutSeconds), cancelled);
}

}  // namespace exchange
