/*
 * Turns one fetched answer into a decoded, finished page or an error status. Each attempt fetches,
 * decodes, looks for the end marker and only then trims the page; the retrying form repeats that
 * while another try could help. The fetch's end travels beside the status, which alone cannot tell
 * a cancel from a timeout.
 */
#include "exchange/http_get.h"

#include "exchange/http_fetch.h"
#include "platform/runtime/clock.h"
#include "platform/text/text_codec.h"
#include "store/cut_at_delimiter.h"

namespace exchange {
namespace {

constexpr int kAttempts = 5;

// One attempt; end tells why it ended, so that a series stops where
// another try cannot help.
QString GetOnce(const QString& url, QString& body, const QString& endMarker, std::chrono::milliseconds timeout,
                const std::function<bool()>& cancelled, FetchResult::End& end) {
    const FetchResult fetched = Fetch(WithCacheBuster(url, platform::Now()), timeout, cancelled);
    end = fetched.end;
    if (fetched.end != FetchResult::End::Complete)
        return kNetworkError;
    const platform::DecodedText decoded = platform::DecodeGb18030(fetched.body);
    body = decoded.text;
    // Tested before FinishPage, whose cut could remove a marker standing after the last "<BR>". By
    // now body is overwritten, so a refused page stays in it.
    if (!decoded.ok || !body.contains(endMarker))
        return kNetworkError;
    body = FinishPage(body);
    return QString();
}

}  // namespace

QString FinishPage(QString page) {
    QString kept = page;
    store::CutAtDelimiter(kept, QStringLiteral("<BR>"), false);
    // The cut copy counts only when a "<BR>" exists; otherwise the page stays whole, whatever the
    // cut made of it.
    if (page.contains(QStringLiteral("<BR>")))
        page = kept;
    page.replace(QStringLiteral("<+>"), QStringLiteral("\r\n"));
    return page;
}

QString HttpGet(const QString& url, QString& body, const QString& endMarker, int timeoutSeconds,
                const std::function<bool()>& cancelled) {
    FetchResult::End end;
    return GetOnce(url, body, endMarker, std::chrono::seconds(timeoutSeconds), cancelled, end);
}

QString HttpGetRetry(const QString& url, QString& body, const QString& endMarker, std::chrono::milliseconds timeout,
                     const std::function<bool()>& cancelled) {
    QString status = kNetworkError;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        FetchResult::End end;
        status = GetOnce(url, body, endMarker, timeout, cancelled, end);
        // A timeout or a page without its marker is tried again, so a 10 s timeout can take about
        // 50 s.
        if (status.isEmpty() || end == FetchResult::End::Cancelled || end == FetchResult::End::Quitting)
            break;
    }
    return status;
}

}  // namespace exchange
