#include "exchange/catalogue_actions.h"

#include "exchange/catalogue_page.h"
#include "exchange/download_file.h"
#include "exchange/exchange_busy.h"
#include "exchange/http_get.h"
#include "exchange/server_root.h"
#include "exchange/web_format_table.h"
#include "platform/files/app_subfolder.h"
#include "platform/files/program_folder.h"
#include "platform/printing/job_file.h"
#include "platform/runtime/clock.h"
#include "platform/tell/message_box.h"
#include "store/progress_wait.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace exchange {
namespace {

constexpr std::chrono::milliseconds kPageTimeout = std::chrono::seconds(60);
std::chrono::milliseconds g_pageTimeout = kPageTimeout;
constexpr int kFileTimeoutSeconds = 60;
const QString kRefreshCaption = QStringLiteral("正在更新格式模板列表...");
const QString kPairCaption = QStringLiteral("正在下载...");

QString TempFolder() {
    platform::EnsureAppSubfolder(QStringLiteral("Temp"));
    return QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp"));
}

// What the catalogue leaves in Temp: the previews, and a folder for each
// downloaded pair while it is imported.
const QString kPreviewPattern = QStringLiteral("preview_*");
const QString kPairFolderPrefix = QStringLiteral("download-");

// The downloaded pair's file names, the same but for the extension: the
// import takes the picture beside the format file.
const QString kPairBaseName = QStringLiteral("format");

// The catalogue page, fetched under the progress window whose close by
// the user cancels; "" with ok false when none came, cancelled true when
// the user closed the window.
QString FetchCataloguePage(bool& ok, bool& cancelled) {
    const store::ProgressWait wait(kRefreshCaption, 10);
    const QString url = ServerUrl(QStringLiteral("/MXV/fmt.asp?Time=")) +
                        platform::Now().time().toString(QStringLiteral("HH:mm:ss"));
    QString page;
    ok = HttpGetRetry(url, page, QStringLiteral("Finished"), g_pageTimeout, [&wait] { return wait.Cancelled(); })
             .isEmpty();
    cancelled = !ok && wait.Cancelled();
    return page;
}

}  // namespace

QString CatalogueNotReachedMessage() {
    return QStringLiteral("网络错误！无法连接格式模板服务器 %1，列表没有更新，显示的仍是原有的列表。").arg(ServerRoot());
}

void SetCataloguePageTimeout(std::chrono::milliseconds timeout) {
    g_pageTimeout = timeout > std::chrono::milliseconds::zero() ? timeout : kPageTimeout;
}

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
    return QDir(TempFolder()).filePath(QString(kPreviewPattern).replace(u'*', QString::fromLatin1(hash) + QStringLiteral(".jpg")));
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

QString FormatDownloadFailedMessage(const QString& name, const QString& why) {
    return QStringLiteral("网络错误！格式“%1”的格式文件未能从服务器“%2”下载，没有导入：\r\n%3")
        .arg(name, ServerRoot(), why);
}

void RemoveLeftDownloads(const QDateTime& before) {
    const QString temp = QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp"));
    platform::RemoveLeftJobFiles(temp, kPreviewPattern, before);
    platform::RemoveLeftJobFiles(temp, kPairFolderPrefix + QLatin1Char('*'), before);
}

QString FormatNotSavedMessage(const QString& name, const QString& why) {
    return QStringLiteral("格式“%1”已从服务器“%2”下载，但未能保存，没有导入：\r\n%3").arg(name, ServerRoot(), why);
}

ImportOutcome DownloadAndImport(const QString& name, const QString& fPath, const QString& pPath,
                                const std::function<bool()>& closed) {
    ImportOutcome outcome;
    // Each step shows a progress window of its own: a close that came
    // between two, or as one ended, closed the one before and would be
    // lost to the next.
    const auto ended = [&closed] { return closed && closed(); };
    QString formatFile;
    QString pictureFailure;
    // The pair lies in a folder of its own in Temp, under names of its
    // own: a listed name may be longer than a file name can be, and a file
    // left by an earlier download must never be taken for this one's. The
    // folder goes with everything in it, whatever the end.
    const QTemporaryDir pair(QDir(TempFolder()).filePath(kPairFolderPrefix + QStringLiteral("XXXXXX")));
    // Held while it is in use, so that a start of the program (or its end,
    // while this waits) removes it only after a kill.
    const platform::HeldFolder held(pair.path());
    {
        const ExchangeBusy busy;
        if (!busy.Acquired() || !IsServerPath(fPath))
            return outcome;
        if (!pair.isValid()) {
            outcome.message = FormatDownloadFailedMessage(name, QStringLiteral("无法在“%1”中建立临时文件夹").arg(TempFolder()));
            platform::MsgBox(outcome.message);
            return outcome;
        }
        const QString picture = pair.filePath(kPairBaseName + QStringLiteral(".jpg"));
        formatFile = pair.filePath(kPairBaseName + QStringLiteral(".kpx"));
        store::ShowProgress(kPairCaption, 2, 0);
        // Closing the window while either file comes cancels the pair: the
        // user asked for nothing more of it, and hears nothing of it.
        bool cancelled = ended();
        if (IsServerPath(pPath) && !cancelled)
            DownloadFile(ServerUrl(pPath), picture, kFileTimeoutSeconds, &cancelled, &pictureFailure);
        if (cancelled || ended()) {
            store::CloseProgress();
            return outcome;
        }
        QString why;
        bool notWritten = false;
        const bool arrived =
            DownloadFile(ServerUrl(fPath), formatFile, kFileTimeoutSeconds, &cancelled, &why, &notWritten);
        store::CloseProgress();
        if (cancelled || ended())
            return outcome;
        if (arrived && QFileInfo(formatFile).size() == 0)
            why = QStringLiteral("服务器送来的格式文件是空的");
        if (!why.isEmpty()) {
            outcome.message = notWritten ? FormatNotSavedMessage(name, why) : FormatDownloadFailedMessage(name, why);
            platform::MsgBox(outcome.message);
            return outcome;
        }
    }
    return ImportDownloadedFormat(formatFile, {name, ServerRoot(), pictureFailure});
}

}  // namespace exchange
