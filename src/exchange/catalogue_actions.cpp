#include "exchange/catalogue_actions.h"

#include "boxes/back_picture.h"
#include "exchange/catalogue_page.h"
#include "exchange/download_file.h"
#include "exchange/exchange_busy.h"
#include "exchange/http_get.h"
#include "exchange/server_root.h"
#include "exchange/web_format_table.h"
#include "platform/app_subfolder.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/program_folder.h"
#include "store/progress.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exchange {
namespace {

constexpr int kPageTimeoutSeconds = 60;
int g_pageTimeoutSeconds = kPageTimeoutSeconds;
constexpr int kFileTimeoutSeconds = 60;
const QString kRefreshCaption = QStringLiteral("正在更新格式模板列表...");
const QString kPairCaption = QStringLiteral("正在下载...");

QString TempFolder() {
    platform::EnsureAppSubfolder(QStringLiteral("Temp"));
    return QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp"));
}

// "<safe name>": the name as its background picture's file is named.
QString SafeBaseName(const QString& name) { return QFileInfo(boxes::GetBackPicPath(name)).completeBaseName(); }

// The catalogue page, fetched under the progress window whose close
// cancels; "" with ok false when none came, cancelled true when the user
// closed the window.
QString FetchCataloguePage(bool& ok, bool& cancelled) {
    store::ShowProgress(kRefreshCaption, 10, 0);
    const QString url = ServerUrl(QStringLiteral("/MXV/fmt.asp?Time=")) +
                        platform::Now().time().toString(QStringLiteral("HH:mm:ss"));
    QString page;
    ok = HttpGetRetry(url, page, QStringLiteral("Finished"), g_pageTimeoutSeconds,
                      [] { return !store::ProgressShown(); })
             .isEmpty();
    cancelled = !ok && !store::ProgressShown();
    store::CloseProgress();
    return page;
}

}  // namespace

QString CatalogueNotReachedMessage() {
    return QStringLiteral("网络错误！无法连接格式模板服务器 %1，列表没有更新，显示的仍是原有的列表。").arg(ServerRoot());
}

void SetCataloguePageTimeout(int seconds) { g_pageTimeoutSeconds = seconds > 0 ? seconds : kPageTimeoutSeconds; }

RefreshResult RefreshCatalogue() {
    const ExchangeBusy busy;
    if (!busy.Acquired())
        return RefreshResult::Refused;
    bool ok = false;
    bool cancelled = false;
    const QString page = FetchCataloguePage(ok, cancelled);
    if (!ok) {
        // The user who closed the window knows why no page came.
        if (!cancelled)
            platform::MsgBox(CatalogueNotReachedMessage());
        return RefreshResult::Failed;
    }
    const CataloguePage parsed = ParseCataloguePage(page);
    if (!ReplaceWebFormats(parsed.records)) {
        platform::MsgBox(kNetworkError);
        return RefreshResult::Failed;
    }
    if (!parsed.rejected.isEmpty())
        platform::MsgBox(RejectedRecordsMessage(parsed.rejected));
    return RefreshResult::Replaced;
}

QString PreviewCachePath(const QString& pPath) {
    const QByteArray hash =
        QCryptographicHash::hash(ServerUrl(pPath).toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QDir(TempFolder()).filePath(QStringLiteral("preview_") + QString::fromLatin1(hash) + QStringLiteral(".jpg"));
}

QString FetchPreview(const QString& pPath) {
    if (!IsServerPath(pPath))
        return QString();
    const QString local = PreviewCachePath(pPath);
    if (QFileInfo::exists(local))
        return local;
    if (ExchangeRunning())
        return QString();
    const ExchangeBusy busy;
    return DownloadFile(ServerUrl(pPath), local, kFileTimeoutSeconds) ? local : QString();
}

QString PairPicturePath(const QString& name) {
    return QDir(TempFolder()).filePath(SafeBaseName(name) + QStringLiteral(".jpg"));
}

QString PairFormatPath(const QString& name) {
    return QDir(TempFolder()).filePath(SafeBaseName(name) + QStringLiteral(".kpx"));
}

QString FormatDownloadFailedMessage(const QString& name) {
    return QStringLiteral("网络错误！格式“%1”的格式文件未能下载，没有导入。").arg(name);
}

ImportOutcome DownloadAndImport(const QString& name, const QString& fPath, const QString& pPath) {
    ImportOutcome outcome;
    const QString picture = PairPicturePath(name);
    const QString formatFile = PairFormatPath(name);
    {
        const ExchangeBusy busy;
        if (!busy.Acquired() || !IsServerPath(fPath))
            return outcome;
        // Afresh: a file left by an earlier download must never be taken
        // for this one's.
        QFile::remove(picture);
        QFile::remove(formatFile);
        store::ShowProgress(kPairCaption, 2, 0);
        // Closing the window while either file comes cancels the pair: the
        // user asked for nothing more of it, and hears nothing of it.
        bool cancelled = false;
        if (IsServerPath(pPath))
            DownloadFile(ServerUrl(pPath), picture, kFileTimeoutSeconds, &cancelled);
        if (cancelled) {
            store::CloseProgress();
            QFile::remove(picture);
            return outcome;
        }
        const bool arrived = DownloadFile(ServerUrl(fPath), formatFile, kFileTimeoutSeconds, &cancelled);
        store::CloseProgress();
        if (cancelled) {
            QFile::remove(picture);
            return outcome;
        }
        if (!arrived) {
            outcome.message = FormatDownloadFailedMessage(name);
            platform::MsgBox(outcome.message);
            return outcome;
        }
    }
    return ImportFormatFile(formatFile);
}

}  // namespace exchange
