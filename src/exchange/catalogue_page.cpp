#include "exchange/catalogue_page.h"

#include "platform/runtime/vb_dates.h"
#include "store/format_name.h"

#include <QStringList>

namespace exchange {
namespace {

constexpr int kFields = 5;
// The message lists this many pieces; more are only counted.
constexpr int kListedRejections = 10;
// A piece is quoted up to this many characters.
constexpr int kQuotedChars = 60;

bool HasControlChar(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

bool IsUsableName(const QString& text) {
    return !text.trimmed().isEmpty() && text.size() <= kMaxCatalogueNameChars && !HasControlChar(text);
}

// Why a piece cannot be a record, or "" when it can; record is filled then.
QString ReadRecord(const QString& piece, WebFormatRecord& record) {
    const QStringList fields = piece.split(QLatin1Char('|'));
    if (fields.size() != kFields)
        return QStringLiteral("应有5项，实有%1项").arg(fields.size());
    if (!IsUsableName(fields[0]) || !IsUsableName(fields[1]))
        return QStringLiteral("类别或格式名称不可用");
    // Refused here rather than at the download, which could never store it.
    if (store::FormatNameTooLong(fields[1]))
        return store::kFormatNameTooLong;
    if (!IsServerPath(fields[2]) || !IsServerPath(fields[3]))
        return QStringLiteral("文件路径不可用");
    const auto date = platform::ReadDate(fields[4]);
    if (!date)
        return QStringLiteral("更新日期无法识别");
    record = {fields[0], fields[1], fields[2], fields[3], *date};
    return QString();
}

}  // namespace

bool IsServerPath(const QString& path) {
    if (!path.startsWith(QLatin1Char('/')) || path.size() > kMaxCataloguePathChars || HasControlChar(path))
        return false;
    for (const QChar c : {QLatin1Char('\\'), QLatin1Char(':'), QLatin1Char('?'), QLatin1Char('#')})
        if (path.contains(c))
            return false;
    const QStringList segments = path.mid(1).split(QLatin1Char('/'));
    for (const QString& segment : segments)
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return false;
    return true;
}

CataloguePage ParseCataloguePage(const QString& page) {
    // Cut as it is walked, piece by piece: a page of a million "<br>"
    // never becomes a million strings, and a piece longer than any record
    // is refused before it is cut into fields.
    static const QString kBreak = QStringLiteral("<br>");
    CataloguePage result;
    qsizetype from = 0;
    int number = 0;
    for (qsizetype at = page.indexOf(kBreak); at >= 0; from = at + kBreak.size(), at = page.indexOf(kBreak, from)) {
        ++number;
        const QStringView piece = QStringView(page).mid(from, at - from);
        if (piece.isEmpty())
            continue;
        if (result.records.size() + result.rejected.size() >= kMaxCatalogueRecords) {
            result.rejected.append({number, QString(), QStringLiteral("目录超过%1条，此条及其后各条已略过").arg(kMaxCatalogueRecords)});
            break;
        }
        if (piece.size() > kMaxCatalogueRecordChars) {
            result.rejected.append({number, piece.left(kQuotedChars + 1).toString(), QStringLiteral("记录过长")});
            continue;
        }
        WebFormatRecord record;
        const QString reason = ReadRecord(piece.toString(), record);
        if (reason.isEmpty())
            result.records.append(record);
        else
            result.rejected.append({number, piece.toString(), reason});
    }
    return result;
}

QString RejectedRecordsMessage(const QVector<RejectedRecord>& rejected) {
    if (rejected.isEmpty())
        return QString();
    QString text = QStringLiteral("以下%1条格式目录记录有误，已略过：").arg(rejected.size());
    for (int i = 0; i < rejected.size() && i < kListedRejections; ++i) {
        QString piece = rejected[i].piece;
        if (piece.size() > kQuotedChars)
            piece = piece.left(kQuotedChars) + QStringLiteral("…");
        text += QStringLiteral("\r\n第%1条（%2）：%3").arg(rejected[i].number).arg(rejected[i].reason, piece);
    }
    if (rejected.size() > kListedRejections)
        text += QStringLiteral("\r\n……另有%1条").arg(rejected.size() - kListedRejections);
    return text;
}

}  // namespace exchange
