#include "exchange/version_check.h"

#include "exchange/database_backup.h"
#include "exchange/http_get.h"
#include "exchange/server_root.h"
#include "platform/files/program_folder.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/cut_at_delimiter.h"
#include "store/db_operate.h"
#include "store/registry_store.h"

namespace exchange {
namespace {

// One answer may take this long; HttpGetRetry tries five times.
constexpr int kVersionTimeoutSeconds = 120;

// The newest server version the user has been told of, kept per user so
// that a release is announced (and backed up for) once, not at every start.
const QString kRegApp = QStringLiteral("MXV");
const QString kRegSection = QStringLiteral("Web");
const QString kAnnouncedKey = QStringLiteral("AnnouncedVersion");

QString& State() {
    static QString state;
    return state;
}

// Keeps what follows the first delimiter; the text stays whole without one.
void KeepAfterFirst(QString& text, const QString& delimiter) {
    store::CutAtDelimiter(text, delimiter, true);
}

QString FetchVersionPage(int productId) {
    QString page;
    if (!HttpGetRetry(VersionPageUrl(productId), page, QStringLiteral("</title>"), kVersionTimeoutSeconds).isEmpty())
        return QString();
    return page;
}


// Steps 8.1 to 8.3 without the updater: backup, message, remembered.
void AnnounceNewVersion(double serverVersion, int productId) {
    const QString version = platform::NumText(serverVersion);
    const QString backup = NextBackupPath(platform::ProgramFolder());
    QString error;
    const bool backedUp = BackupDatabase(store::DatabasePath(), backup, &error);
    if (!backedUp)
        platform::Warn(QStringLiteral("version check: database backup failed: ") + error);
    store::SetRegValue(kRegApp, kRegSection, kAnnouncedKey, version);
    platform::MsgBox(NewVersionMessage(version, backup, backedUp, VersionPageUrl(productId)));
}

// A release number is digits with at most one point: an exponent ("1e1"),
// a sign or a "&H" literal, which Val would read, announce no release.
// Blanks are passed over as Val passes them.
QString ReleaseDigits(const QString& text) {
    QString digits;
    bool point = false;
    for (const QChar c : text) {
        if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n')
            continue;
        if (c == u'.' && !point)
            point = true;
        else if (c < u'0' || c > u'9')
            break;
        digits += c;
    }
    return digits;
}

// A release number has a few digits ("3.08" has three). A longer one is
// no release of ours, and its number would not even read back from the
// text it is kept as (99999999999999999999 is written "1E+20").
constexpr int kMaxReleaseDigits = 8;

// The release number that digits (as ReleaseDigits gave them) make; 0 for
// none or for more digits than a release has.
double ReleaseNumber(const QString& digits) {
    const qsizetype count = digits.size() - (digits.contains(u'.') ? 1 : 0);
    return count > kMaxReleaseDigits ? 0 : platform::Val(digits);
}

// The release announced to this user before; 0 when none, or when what is
// kept is no release number at all (an absurd one kept by an older run
// must never hold back a real release).
double AnnouncedRelease() {
    const QString kept = store::GetRegValue(kRegApp, kRegSection, kAnnouncedKey, QString()).trimmed();
    const QString digits = ReleaseDigits(kept);
    return digits == kept ? ReleaseNumber(digits) : 0;
}

// Only the very release told of before is passed over: a number kept from
// an earlier answer, true or not, must never silence a different release
// that comes later (the page is fetched over plain http).
bool AlreadyAnnounced(double serverVersion) { return AnnouncedRelease() == serverVersion; }

// How far ahead of the running program a release may be: a number further
// off is no release of ours but a damaged or forged page, and is not
// announced (nor backed up for).
constexpr double kMaxReleaseJump = 10;

bool PlausibleRelease(double serverVersion, double local) { return serverVersion - local <= kMaxReleaseJump; }

}  // namespace

QString VersionPageUrl(int productId) {
    return ServerUrl(QStringLiteral("/korvanesoft/downpage/Pro.asp?ID=") + QString::number(productId));
}

QString LocalVersion(const QString& caption) {
    QString version;
    for (const QChar c : caption)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'))
            version += c;
    return version;
}

double ServerVersionOfPage(QString page) {
    KeepAfterFirst(page, QStringLiteral("<title>"));
    KeepAfterFirst(page, QStringLiteral("("));
    return ReleaseNumber(ReleaseDigits(page));
}

void ResetVersionCheck() { State().clear(); }

QString VersionCheckState() { return State(); }

QString CheckNewVersion(const QString& caption, int productId) {
    if (!State().isEmpty())
        return QString();
    State() = QStringLiteral("0");
    const double local = platform::Val(LocalVersion(caption));
    const double server = ServerVersionOfPage(FetchVersionPage(productId));
    if (server == 0 || local == 0)
        return QString();
    if (server > local) {
        if (PlausibleRelease(server, local) && !AlreadyAnnounced(server))
            AnnounceNewVersion(server, productId);
        return QString();
    }
    State() = platform::NumText(server);
    return State();
}

QString NewVersionMessage(const QString& version, const QString& backupPath, bool backedUp, const QString& pageUrl) {
    const QString backupLine = backedUp ? QStringLiteral("数据库已备份到：") + backupPath
                                        : QStringLiteral("数据库备份失败：") + backupPath;
    return QStringLiteral("本软件已有新版本：") + version + QStringLiteral("\r\n") + backupLine +
           QStringLiteral("\r\n请到以下网址下载新版本：\r\n") + pageUrl;
}

}  // namespace exchange
