#include "exchange/download_file.h"

#include "exchange/http_fetch.h"
#include "platform/clock.h"
#include "platform/save_whole_file.h"
#include "store/progress.h"

namespace exchange {
namespace {

const QString kDownloadCaption = QStringLiteral("正在下载...");
// The bar never moves: the window only shows that something runs and is
// the user's way to cancel.
constexpr int kProgressTotal = 10;

bool SaveWhole(const QByteArray& bytes, const QString& localPath) {
    return platform::SaveWholeFile(localPath, bytes) == platform::SaveWholeResult::Saved;
}

}  // namespace

bool DownloadFile(const QString& url, const QString& localPath, int timeoutSeconds, bool* cancelled,
                  QString* failure) {
    store::ShowProgress(kDownloadCaption, kProgressTotal, 0);
    const FetchResult fetched = Fetch(WithCacheBuster(url, platform::Now()), timeoutSeconds,
                                      [] { return !store::ProgressShown(); });
    if (cancelled)
        *cancelled = fetched.end == FetchResult::End::Cancelled || fetched.end == FetchResult::End::Quitting;
    QString why = fetched.failure;
    bool saved = false;
    if (fetched.end == FetchResult::End::Complete && fetched.provenWhole) {
        saved = SaveWhole(fetched.body, localPath);
        if (!saved)
            why = QStringLiteral("文件无法写入：%1").arg(localPath);
    }
    if (failure)
        *failure = saved ? QString() : why;
    store::CloseProgress();
    return saved;
}

}  // namespace exchange
