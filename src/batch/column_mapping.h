#pragma once
// A `ColumnMapping` taken apart once per import: its tokens are split,
// trimmed and their column numbers and line offsets read before the first
// record, so the record loop only looks cells up.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace batch {

struct MappingToken {
    bool fixed = false;  // a quoted fixed text
    QString text;        // fixed: the text between the quotes
    int column = 0;      // cell reference: `ColumnNumber` of its letters (0 none)
    int offset = 0;      // cell reference: N of "+N" (0 without "+")
};

// One normalized mapping text (see NormalizeMappings) as tokens. An empty
// mapping gives no tokens.
QVector<MappingToken> CompileMapping(const QString& normalized);

// A cell of the source: line and column from 1; a cell the source does
// not have gives empty text.
using CellLookup = std::function<QString(int line, int column)>;

// The value of a compiled mapping for the record of span lines starting at
// line cur: fixed texts and cells joined; the list ends at the first cell
// token whose offset is >= span or whose line lies past endRow; every line
// break, CR LF, CR or LF, then becomes one crlfChr.
QString EvaluateMapping(const QVector<MappingToken>& tokens, int cur, int span, int endRow,
                        const CellLookup& cell, const QString& crlfChr);

// For the mapping dialog's check at OK: the first element (1 .. N) of the
// normalized merged list with a cell token that names no column ("ABC",
// "+2") or a column past maxColumn (the widest line of the source); 0 when
// all are fine.
int FirstBadMapping(const QStringList& normalizedMerged, int maxColumn);

}  // namespace batch
