#pragma once
// Where the catalogue server lives. The address is a per-user setting
// (MXV.ini, section "Web", key "ServerRoot"), so an installation can point
// at the maker's server; out of the box it is the catalogue server on this
// machine, so that nothing leaves the machine unless the user asks for it.
#include <QString>

namespace exchange {

inline const QString kDefaultServerRoot = QStringLiteral("http://127.0.0.1:8936");

// The server root without a trailing "/"; the default when the setting is
// empty.
QString ServerRoot();

// Changes the setting (tests point the program at their own server).
void SetServerRoot(const QString& root);

// The server root joined with a path that begins with "/".
QString ServerUrl(const QString& path);

}  // namespace exchange
