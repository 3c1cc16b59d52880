#pragma once
// The store's half of `SaveFmtAs`: the open format's rows written under
// another name, with its per-format settings keys and the new name filed
// into the stored format tree, all in one transaction, so that a failure or
// a kill leaves the target wholly as it was or wholly the copy. The
// background picture, the remembered contents and the questions are the
// main window's.
#include "store/save_fmt.h"

#include <QString>

namespace store {

// The settings keys of target become copies of those of the open format
// ("<open>=>rest" -> "<target>=>rest", same value); target's own keys go
// first. Names that the store takes for one format keep their keys. Inside
// the caller's transaction.
void CopyFormatKeys(const QString& openFormat, const QString& target);

// Files name into the stored `FormatTree` as the tree would (the first
// category named in it, else "其他"), unless the tree holds it already.
// A missing text, or one the program cannot read, is left alone. Inside
// the caller's transaction.
void FileFormatInStoredTree(const QString& name);

// Steps 6 to 9 of `SaveFmtAs` in one transaction: the rows saved under
// target (`WriteFormatRows`; the rows' identities are the open format's,
// so every box gets a new record of target and target's old records go),
// the keys, the tree text. Nothing after a rollback, with nothing stored
// changed. stepped as for `WriteFormatRows`.
std::optional<SaveFmtResult> SaveFormatCopy(const QString& openFormat, const QString& target,
                                            const std::vector<BoxRowValues>& rows,
                                            const WholeFormatValues& whole, const SaveStepped& stepped = {});

}  // namespace store
