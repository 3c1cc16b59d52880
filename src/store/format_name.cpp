#include "store/format_name.h"

#include "store/db_operate.h"
#include "store/format_params.h"

namespace store {
namespace {

QChar FoldAscii(QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; }

}  // namespace

bool SameFormatName(const QString& a, const QString& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

QString StoredFormatName(const QString& name) {
    // The `WholeFormatRow` first: the format list and the tree show that one.
    Recordset rs = OpenRs(QStringLiteral("SELECT Fmt FROM Fmt WHERE Fmt=? ORDER BY LBL=? DESC, ID LIMIT 1"),
                          {name, kWholeFormatLabel});
    return rs.Eof() ? name : rs.Field(0).toString();
}

bool FormatHasRows(const QString& name) {
    return !OpenRs(QStringLiteral("SELECT 1 FROM Fmt WHERE Fmt=? LIMIT 1"), {name}).Eof();
}

}  // namespace store
