#pragma once
// Format names as the store compares them. Table Fmt and the settings keys
// match names with SQLite's NOCASE collation, which folds the ASCII letters
// A-Z only; two names that differ only in those letters are one format, in
// the program's own comparisons too.
#include <QString>

namespace store {

// True when the store takes a and b for one name: equal after folding
// A-Z to a-z, every other character compared exactly.
bool SameFormatName(const QString& a, const QString& b);

// The spelling under which the format name is stored: that of its
// `WholeFormatRow`, else of any of its rows, else name itself. A format
// asked for in other letter case keeps its stored name. Database failures
// pass to the caller (DbError).
QString StoredFormatName(const QString& name);

// True when table Fmt holds any row of the format name (letter case as
// the store compares it).
bool FormatHasRows(const QString& name);

// A format's background picture is a file named after the format (its
// reserved file-name characters turned into digits, one byte for one)
// with ".jpg", and the file systems the program runs on take names of at
// most 255 bytes: so a format name is at most 251 bytes in UTF-8 (83 CJK
// characters, 251 ASCII ones). Every way a name comes in holds it to this.
constexpr int kMaxFormatNameBytes = 255 - 4;
bool FormatNameTooLong(const QString& name);
// Why such a name is refused.
extern const QString kFormatNameTooLong;

// Why a name given to a format (new, renamed, saved as, imported) cannot
// be taken, or "" when it can: a character names refuse
// (HoldsRefusedNameChar), or more bytes than the store holds.
QString NewFormatNameRefusal(const QString& name);

}  // namespace store
