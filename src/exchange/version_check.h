#pragma once
// `CheckNewVersion`: once a run, shortly after start, the catalogue server
// is asked for the number of the current release. There is no updater on
// this platform: on a newer release the database is backed up, the user is
// told the new version, the backup's name and where to get the release,
// and the program goes on as it was. Each server version is announced
// (and backed up for) once, not at every start, and the one announced
// never holds back a different one that comes later; a version more than
// ten ahead of the program's own is taken for no release at all.
#include <QString>

namespace exchange {

// The version page of product productId on the catalogue server.
QString VersionPageUrl(int productId);

// The program's own version: the caption's digits and points, every other
// character dropped ("Velmora3.07" gives "3.07").
QString LocalVersion(const QString& caption);

// The release number of a version page: the number read at the start of
// what follows the first "(" after the first "<title>" (either may be
// missing), digits with at most one point; 0 when no number stands there
// or it has more digits than a release number has (more than eight).
double ServerVersionOfPage(QString page);

// `ResetVersionCheck`: the next `CheckNewVersion` of this run checks again.
void ResetVersionCheck();

// `VersionCheckState`: "" before the check of this run, "0" once started
// (and when no usable answer came), else the server's version that was
// found not newer.
QString VersionCheckState();

// `CheckNewVersion`(form, productId): the server's version when it is not
// newer than caption (the form's, taken before the wait, as the window may
// be gone when the answer comes) says, "" in every other case (the check
// already ran, no answer, nothing to compare, a newer release).
QString CheckNewVersion(const QString& caption, int productId);

// The text the user is shown about a newer release.
QString NewVersionMessage(const QString& version, const QString& backupPath, bool backedUp, const QString& pageUrl);

}  // namespace exchange
