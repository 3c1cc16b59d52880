#include "exchange/download_file.h"

#include "exchange/http_fetch.h"
#include "platform/files/file_error_text.h"
#include "platform/files/save_whole_file.h"
#include "platform/runtime/clock.h"
#include "store/progress_wait.h"

#include <optional>

namespace exchange {
namespace {

const QString kDownloadCaption = QStringLiteral("正在下载...");
// The bar never moves: the window only shows that something runs and is
// the user's way to cancel.
constexpr int kProgressTotal = 10;

// Why the file could not be written; "" when it was.
QString SaveWhole(const QByteArray& bytes, const QString& localPath) {
    int error = 0;
    if (platform::SaveWholeFile(localPath, bytes, &error) == platform::SaveWholeResult::Saved)
        return QString();
    return QStringLiteral("文件“%1”无法写入：%2").arg(localPath, platform::FileErrorText(error));
}

}  // namespace

bool DownloadFile(const QString& url, const QString& localPath, int timeoutSeconds, bool* cancelled,
                  QString* failure, bool* notWritten) {
    // Ended by the answer, the time-out, or the user's close of this
    // wait's window; work that shows and closes the window meanwhile
    // (a format opened) leaves the wait going.
    std::optional<store::ProgressWait> wait(std::in_place, kDownloadCaption, kProgressTotal);
    const FetchResult fetched = Fetch(WithCacheBuster(url, platform::Now()), timeoutSeconds,
                                      [&wait] { return wait->Cancelled(); });
    wait.reset();
    if (cancelled)
        *cancelled = fetched.end == FetchResult::End::Cancelled || fetched.end == FetchResult::End::Quitting;
    QString why = fetched.failure;
    bool saved = false;
    const bool arrived = fetched.end == FetchResult::End::Complete && fetched.provenWhole;
    if (arrived) {
        why = SaveWhole(fetched.body, localPath);
        saved = why.isEmpty();
    }
    if (notWritten)
        *notWritten = arrived && !saved;
    if (failure)
        *failure = saved ? QString() : why;
    return saved;
}

}  // namespace exchange
