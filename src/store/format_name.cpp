/*
 * Compares format names, looks up their stored spelling and decides whether a new name can be
 * taken. The comparison is done in memory, while the lookups leave the matching to the database,
 * so FoldAscii has to agree with the collation used there.
 */
#include "store/format_name.h"

#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"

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

const QString kFormatNameTooLong =
    QStringLiteral("格式名称太长（最多%1字节，约%2个汉字），无法保存其底图文件！").arg(kMaxFormatNameBytes).arg(kMaxFormatNameBytes / 3);

// Counts UTF-8 bytes, not characters: 84 Chinese characters of 3 bytes make 252 and are refused.
bool FormatNameTooLong(const QString& name) { return name.toUtf8().size() > kMaxFormatNameBytes; }

QString NewFormatNameRefusal(const QString& name) {
    if (HoldsRefusedNameChar(name))
        return kNameCharsRefused;
    return FormatNameTooLong(name) ? kFormatNameTooLong : QString();
}

bool FormatHasRows(const QString& name) {
    return !OpenRs(QStringLiteral("SELECT 1 FROM Fmt WHERE Fmt=? LIMIT 1"), {name}).Eof();
}

}  // namespace store
