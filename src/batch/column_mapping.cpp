#include "batch/column_mapping.h"

#include "batch/column_letters.h"
#include "batch/space_trim.h"
#include "platform/runtime/vb_runtime.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace batch {

namespace {

// N of "+N": the number the text after the first "+" begins with, to the
// nearest whole number, halves to the even one.
int LineOffset(const QString& token, qsizetype plus) {
    const double n = platform::RoundHalfEven(platform::Val(token.mid(plus + 1)));
    constexpr double kMax = std::numeric_limits<int>::max();
    return int(qBound(-kMax, n, kMax));
}

MappingToken CompileToken(QString token) {
    token.remove(u'\r').remove(u'\n');
    token = TrimSpaces(token);
    MappingToken compiled;
    // An empty token (as in "A,,B") reads no cell: it counts as an empty
    // fixed text, so the check at OK does not take it for a missing column.
    if (token.isEmpty()) {
        compiled.fixed = true;
        return compiled;
    }
    if (token.front() == u'"' && token.back() == u'"') {
        compiled.fixed = true;
        compiled.text = token.size() >= 2 ? token.mid(1, token.size() - 2) : QString();
        return compiled;
    }
    const qsizetype plus = token.indexOf(u'+');
    if (plus >= 0)
        compiled.offset = LineOffset(token, plus);
    compiled.column = ColumnNumber(plus >= 0 ? token.left(token.lastIndexOf(u'+')) : token);
    return compiled;
}

// Each line break of a cell, CR LF, CR or LF, as one marker: files from
// any system give the box, the bill and the history one break apiece.
QString MarkLineBreaks(QString value, const QString& crlfChr) {
    // Every cell of an import passes here, and most hold no break: one look
    // for either character settles those.
    if (std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; }))
        return value;
    if (value.contains(u'\r'))
        value.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (value.contains(u'\n'))
        value.replace(u'\n', crlfChr);
    return value;
}

}  // namespace

QVector<MappingToken> CompileMapping(const QString& normalized) {
    QVector<MappingToken> tokens;
    if (normalized.isEmpty())
        return tokens;
    const QStringList parts = normalized.split(u',');
    tokens.reserve(parts.size());
    for (const QString& part : parts)
        tokens << CompileToken(part);
    return tokens;
}

QString EvaluateMapping(const QVector<MappingToken>& tokens, int cur, int span, int endRow, const CellLookup& cell,
                        const QString& crlfChr) {
    // The usual mapping names one column: its cell is the value as it stands.
    if (tokens.size() == 1 && !tokens[0].fixed && tokens[0].offset == 0) {
        const MappingToken& token = tokens[0];
        if (cur > endRow || cur < 1 || token.column < 1)
            return {};
        return MarkLineBreaks(cell(cur, token.column), crlfChr);
    }
    QString value;
    for (const MappingToken& token : tokens) {
        if (token.fixed) {
            value += token.text;
            continue;
        }
        // A token past the record or past the last line ends the list: the
        // tokens after it belong to lines this record does not have.
        if (token.offset >= span)
            break;
        const qint64 line = qint64(cur) + token.offset;
        if (line > endRow)
            break;
        if (line >= 1 && token.column >= 1)
            value += cell(int(line), token.column);
    }
    return MarkLineBreaks(std::move(value), crlfChr);
}

int FirstBadMapping(const QStringList& normalizedMerged, int maxColumn) {
    for (qsizetype k = 1; k < normalizedMerged.size(); ++k) {
        for (const MappingToken& token : CompileMapping(normalizedMerged[k])) {
            if (!token.fixed && (token.column < 1 || token.column > maxColumn))
                return int(k);
        }
    }
    return 0;
}

}  // namespace batch
