#pragma once
// What the window "可供下载的格式模板" does, without the window: the
// catalogue refresh, the preview download and the download and import of
// one format. Each refuses to start while another exchange waits.
#include "exchange/format_import.h"

#include <chrono>

#include <QDateTime>
#include <QString>

#include <functional>

namespace exchange {

// What a refresh came to.
enum class RefreshResult {
    Replaced,  // the table now holds the fetched catalogue
    Failed,    // no page (the previous catalogue stays)
    Refused,   // another exchange was waiting
};

// `DownWebFmt` without the grid: fetches the catalogue page under the
// progress window (closing it cancels), replaces `网站格式` in one
// transaction and names the skipped records in one message. When no page
// came, after every try, the user is told once that the server could not
// be reached and the list is the one kept (CatalogueNotReachedMessage),
// also for the refresh that runs by itself on an empty table; not when
// the user closed the progress window.
RefreshResult RefreshCatalogue();

// Said when a refresh got no catalogue page; names the server.
QString CatalogueNotReachedMessage();

// Tests shorten the wait for each try of the catalogue page (a server
// that never answers would hold them five minutes); zero gives back the
// usual 60 seconds.
void SetCataloguePageTimeout(std::chrono::milliseconds timeout);

// The preview's file in `Temp`, named by a hash of the picture's whole
// address, so two entries whose pictures share a file name never show
// each other's picture.
QString PreviewCachePath(const QString& pPath);

// The preview of an entry: the cached file when there is one, else it is
// downloaded. "" when there is none and none came (or another exchange
// is waiting: a row click must not raise a message).
QString FetchPreview(const QString& pPath);

// What the catalogue left in `Temp` (previews, downloaded pairs) written
// before `before` and held by no running download: at the start, what a
// killed run left; at the end, the previews of this run.
void RemoveLeftDownloads(const QDateTime& before);

// Said when the format file of an entry did not arrive, with why.
QString FormatDownloadFailedMessage(const QString& name, const QString& why);

// Said when the format file of an entry arrived but could not be written
// here, with the file and the system's reason.
QString FormatNotSavedMessage(const QString& name, const QString& why);

// `DownInputFmt` for one entry: both files fetched afresh into a folder
// of their own in `Temp` (gone again at the end, whatever the end), and
// the format imported under the entry's name only when its file arrived
// whole (see DownloadFile); otherwise nothing is imported and the user is
// told why, unless the user closed the progress window. A picture that
// did not arrive whole is told, and the format imported without it.
// closed, when given, says the window that asked for the pair has been
// closed: asked before each file and before the import, it ends the pair
// as a closed progress window does, whenever the close came.
ImportOutcome DownloadAndImport(const QString& name, const QString& fPath, const QString& pPath,
                                const std::function<bool()>& closed = {});

}  // namespace exchange
