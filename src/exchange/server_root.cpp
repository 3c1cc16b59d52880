/*
 * Reads and writes the server address as a per-user setting, cleaning it on each read, so
 * ServerUrl can append a path directly.
 */
#include "exchange/server_root.h"

#include "store/registry_store.h"

namespace exchange {
namespace {
const QString kApp = QStringLiteral("MXV");
const QString kSection = QStringLiteral("Web");
const QString kKey = QStringLiteral("ServerRoot");
}  // namespace

QString ServerRoot() {
    QString root = store::GetRegValue(kApp, kSection, kKey, kDefaultServerRoot).trimmed();
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // A setting of blanks or slashes alone has been cut to nothing by now.
    return root.isEmpty() ? kDefaultServerRoot : root;
}

void SetServerRoot(const QString& root) { store::SetRegValue(kApp, kSection, kKey, root); }

QString ServerUrl(const QString& path) { return ServerRoot() + path; }

}  // namespace exchange
