#include "exchange/catalogue_page.h"

#include "platform/vb_dates.h"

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
    CataloguePage result;
    const QStringList pieces = page.split(QStringLiteral("<br>"));
    for (int i = 0; i + 1 < pieces.size(); ++i) {
        if (pieces[i].isEmpty())
            continue;
        WebFormatRecord record;
        const QString reason = ReadRecord(pieces[i], record);
        if (reason.isEmpty())
            result.records.append(record);
        else
            result.rejected.append({i + 1, pieces[i], reason});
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
