#include "automation/capital_amount.h"

#include "automation/capital_digits.h"
#include "automation/normalize_amount.h"
#include "document/open_format.h"
#include "store/program_globals.h"

#include <array>

namespace automation {
namespace {

// The unit of each position of the amount written in 分, counted from the
// right (position 0 is 分).
const QString kPlaceUnits = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟万");
constexpr qsizetype kPlaces = 15;
constexpr int kYuanPlace = 2;
constexpr int kWanPlace = 6;
constexpr int kYiPlace = 10;

const QChar kZero(u'零');
const QString kZeroText(kZero);

using Parts = std::array<QString, kPlaces>;

// Step 2: the amount in 分 as digits without leading zeros, rounded by
// `NumCutMethod` through the normalisation; nullopt beyond the places.
std::optional<QString> AmountInFen(const QString& unsignedText) {
    QString fen = NormalizeAmount(unsignedText);
    if (!document::Open().CurrencyChr().isEmpty())
        fen.remove(document::Open().CurrencyChr());
    fen.remove(QLatin1Char(','));
    fen.remove(QLatin1Char('.'));
    while (fen.size() > 1 && fen.front() == QLatin1Char('0'))
        fen.remove(0, 1);
    if (fen.size() > kPlaces)
        return std::nullopt;
    return fen;
}

// Step 3: each digit's capital with its place unit.
Parts PlaceParts(const QString& fen) {
    Parts parts;
    const qsizetype b = fen.size();
    for (qsizetype i = 0; i < b; ++i)
        parts[i] = QString(kCapitalDigits.at(fen.at(b - 1 - i).unicode() - u'0')) + kPlaceUnits.at(i);
    return parts;
}

// Step 4: a run of zero places is said once, as "零"; the run stops at 元,
// since 角 and 分 are read on their own.
void CollapseZeroRuns(Parts& parts, qsizetype b) {
    for (qsizetype i = b - 1; i >= 0; --i) {
        if (!parts[i].startsWith(kZero))
            continue;
        parts[i] = kZeroText;
        for (qsizetype j = i - 1; j >= kYuanPlace && parts[j].startsWith(kZero); --j)
            parts[j].clear();
    }
}

// Steps 5 to 7: 亿, 万 and 元 are written even when their own digit is zero.
void KeepGroupUnit(Parts& parts, int place, const QString& unit) {
    if (parts[place].isEmpty())
        parts[place] = unit;
    else if (parts[place].startsWith(kZero))
        parts[place] = unit + kZero;
}

void KeepGroupUnits(Parts& parts, qsizetype b) {
    if (b > kYiPlace)
        KeepGroupUnit(parts, kYiPlace, QStringLiteral("亿"));
    if (b > kWanPlace)
        KeepGroupUnit(parts, kWanPlace, QStringLiteral("万"));
    if (b > kYuanPlace && (parts[kYuanPlace].isEmpty() || parts[kYuanPlace].startsWith(kZero)))
        parts[kYuanPlace] = QStringLiteral("元");
}

// Step 9: a zero said before a group unit moves behind it. Moving it past
// 亿 can put it in front of 万 again ("壹佰零亿万" becomes "壹佰亿零万"), so
// 万 is looked at once more; the empty 万 group then joins 亿 and goes, and
// 10,000,000,000 reads "壹佰亿元整", not "壹佰亿零万元整".
QString TidyZeros(QString s) {
    s.replace(QStringLiteral("零万"), QStringLiteral("万零"));
    s.replace(QStringLiteral("零亿"), QStringLiteral("亿零"));
    s.replace(QStringLiteral("零万"), QStringLiteral("万零"));
    s.replace(QStringLiteral("零零"), kZeroText);
    s.replace(QStringLiteral("零元"), QStringLiteral("元"));
    return s;
}

// Steps 10 to 13: the ending, "整" when there is no 分, and an empty
// 万 group after 亿.
QString FinishEnding(QString s) {
    if (s.endsWith(kZero))
        s.chop(1);
    if (!s.endsWith(u'分'))
        s += u'整';
    if (s == QStringLiteral("元整") || s == QStringLiteral("整"))
        s = QStringLiteral("零元整");
    s.replace(QStringLiteral("亿万"), QStringLiteral("亿"));
    return s;
}

}  // namespace

std::optional<QString> AmountToCapitals(const QString& text, const QString& unit) {
    if (text.isEmpty())
        return text;
    QString t = text;
    t.remove(QLatin1Char('-'));
    if (t.isEmpty() || BeginsWithCapitalDigit(t))
        return text;
    const std::optional<QString> fen = AmountInFen(t);
    if (!fen)
        return std::nullopt;
    Parts parts = PlaceParts(*fen);
    CollapseZeroRuns(parts, fen->size());
    KeepGroupUnits(parts, fen->size());
    QString s;
    for (qsizetype i = kPlaces - 1; i >= 0; --i)
        s += parts[i];
    s = FinishEnding(TidyZeros(s));
    if (unit == QStringLiteral("圆"))
        s.replace(u'元', u'圆');
    // A zero has no sign, as in the small-figure amount.
    if (ReadsNegativeAmount(text) && *fen != QLatin1String("0"))
        s.prepend(QLatin1Char('-'));
    return s;
}

}  // namespace automation
