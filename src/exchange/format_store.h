#pragma once
// The store's side of a format file: a format's rows and custom contents
// read out as the file's content, and a file's content written in as a
// new format. No windows here; the export and import commands ask the
// user and show the outcome.
#include "exchange/format_file.h"

#include <QString>

#include <optional>

namespace exchange {

// The settings key prefix of a format's own keys.
QString FormatKeyPrefix(const QString& name);

// The file content of the format: every Fmt row of the name (the store's
// letter-case rule; the `ProgramStateRow` never matches a name), by ID, and
// its custom contents (its keys holding "自定义类型"). Database failures
// throw store::DbError.
FormatFileContent ReadFormatForFile(const QString& name);

// What `ContentRangeRefusal` says of the stored format's records, as
// `ReadFormatForFile` would give them, read once for this alone: the text
// of a row is made only where its stored values are not plain numbers
// within the limits. Database failures throw store::DbError.
QString StoredFormatRangeRefusal(const QString& name);

// Why the content cannot go into a file faithfully ("" when it can): the
// first record or custom content the text form cannot carry, or the first
// record whose numbers the reader would refuse, named by box and field.
QString ContentRefusal(const FormatFileContent& content);

// What a link becomes when its rows get new identities: a link to an
// identity of the file points to that row's new identity with the same
// sign; a `SumLink` marked with a fraction keeps it on the new identity
// (-7.1 -> -(new 7 + 0.1), 7.5 -> new 7 + 0.5); a link to no row of the
// file keeps its value. oldIds[i] is the identity of the row that got newIds[i]; the
// first row with an identity wins.
double RemapLink(double value, const std::vector<qint64>& oldIds, const std::vector<qint64>& newIds);

// Writes the content as format name in one transaction: the rows with new
// identities, their links moved, the custom contents (the name's old keys
// of that kind replaced) and the name filed in the stored format tree.
// The new rows' identities in file order; nothing after a rollback, and
// then nothing stored has changed, and osError (when given) holds the
// system's reason when the file failed (ENOSPC for a full disk), else 0.
std::optional<std::vector<qint64>> StoreImportedFormat(const QString& name, const FormatFileContent& content,
                                                       int* osError = nullptr);

}  // namespace exchange
