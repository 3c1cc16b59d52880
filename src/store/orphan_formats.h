#pragma once
// What the database tidy-up of the tools menu removes before compacting:
// formats that lost their `WholeFormatRow` (their boxes are unreachable,
// as no format list shows them) and remembered contents (`默认`) of
// formats that no longer exist. Names compare as the store compares them,
// without letter case, so a format is never taken for an orphan because
// its rows were saved under another spelling of its name. The empty name
// (the `ProgramStateRow`) is never an orphan.
#include <QString>
#include <QStringList>

namespace store {

struct OrphanNames {
    QStringList formats;     // names in Fmt without a `WholeFormatRow`
    QStringList remembered;  // names in 默认 without a `WholeFormatRow`
};

// Both lists, each name once, in the database's name order. DbError when
// the database cannot be read.
OrphanNames FindOrphanNames();

// Removes the remembered contents of those formats, all in one
// transaction; false (with nothing removed) when the database refused.
bool DeleteRememberedOf(const QStringList& names);

}  // namespace store
