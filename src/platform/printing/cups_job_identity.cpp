/*
 * Makes names for new print jobs and later tells whether the job CUPS describes is the held one,
 * by queue, name and creation time. The facts carry no job number, so IsCupsJob cannot compare it.
 */
#include "platform/printing/cups_job_identity.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QUrl>

namespace platform {

const QString kUnnamedJobsName = QStringLiteral("Velmora");

bool operator==(const CupsJobIdentity& a, const CupsJobIdentity& b) {
    return a.queue == b.queue && a.id == b.id && a.name == b.name && a.created == b.created;
}

QString NewCupsJobName() {
    // Padding keeps the suffix at 16 digits: 255 gives 00000000000000ff.
    return QStringLiteral("%1-%2").arg(QCoreApplication::applicationName(),
                                       QString::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, u'0'));
}

namespace {

// "ipp://localhost/printers/%E5%8A%9E" names queue 办; a class is under
// /classes/.
QString QueueOfUri(const QString& uri) {
    const QString path = QUrl(uri).path(QUrl::FullyDecoded);
    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash);
    // Without a slash, left(-1) returns the whole path, which fails here too.
    if (folder != QStringLiteral("/printers") && folder != QStringLiteral("/classes")) return {};
    return path.mid(slash + 1);
}

}  // namespace

bool IsCupsJob(const CupsJobIdentity& held, const CupsJobFacts& facts) {
    const QString queue = QueueOfUri(facts.printerUri);
    // The empty check stops an unreadable URI from matching an empty held queue.
    if (queue.isEmpty() || queue.compare(held.queue, Qt::CaseInsensitive) != 0) return false;
    // A known held name rejects a withheld, empty one.
    if (!held.name.isEmpty() && facts.name != held.name) return false;
    return held.created == 0 || facts.created == held.created;
}

}  // namespace platform
