#pragma once
// The completion's look-up in the print history `历史`: the one earlier
// content of a box that begins with what the user has typed so far.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace mainwin {

// The statement, with ?1 the format name, ?2 the box ID and ?3 the typed
// text: the first and the last content of the box, in binary order, among
// those that begin with the typed text. Both come straight from the index
// 历史(CID, Fmt, Con COLLATE BINARY, ID), however many bills the box has.
extern const char* const kAutoFindSql;

// The only distinct content (exact letter case, CR LF line breaks as
// stored) of box cid of format that begins with typed; nullopt when there
// is none or more than one. "%", "_" and "'" are characters like any
// other. A database failure passes to the caller.
std::optional<QString> AutoFindMatch(const QString& format, qint64 cid, const QString& typed);

}  // namespace mainwin
