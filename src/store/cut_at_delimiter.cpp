/*
 * Splits a string around one delimiter and shrinks the caller's text.
 */
#include "store/cut_at_delimiter.h"

namespace store {

QString CutAtDelimiter(QString& text, const QString& delimiter, bool fromLeft) {
    if (delimiter.isEmpty())
        return QString();
    const qsizetype at = fromLeft ? text.indexOf(delimiter) : text.lastIndexOf(delimiter);
    if (at < 0)
        return QString();
    // Both halves are copied before text changes: "a,b,c" cut at "," from the right returns "c"
    // and leaves "a,b".
    const QString before = text.left(at);
    const QString after = text.mid(at + delimiter.size());
    text = fromLeft ? after : before;
    return fromLeft ? before : after;
}

}  // namespace store
