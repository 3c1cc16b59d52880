#include "automation/capitals_to_number.h"

#include "automation/box_data_type.h"
#include "automation/capital_digits.h"
#include "platform/runtime/vb_runtime.h"
#include "store/parse_amount.h"

#include <array>

namespace automation {
namespace {

const QChar kZero(u'零');

// The group units, in reading order; a group starts at one of them.
const std::array<QChar, 5> kGroupUnits = {u'亿', u'万', u'仟', u'佰', u'拾'};
constexpr int kYiUnit = 0;
constexpr int kThousandUnit = 2;
constexpr int kNoUnit = 5;

QString ToDigits(QString text) { return CapitalDigits(text, -10); }

QString CellCapitalsToNumber(const QString& text, bool withoutJiaoFen) {
    if (!BeginsWithCapitalDigit(text))
        return platform::NumText(store::ParseAmount(text));
    const QString fen = withoutJiaoFen ? text + QStringLiteral("零零") : text;
    return platform::NumText(platform::Val(ToDigits(fen)) / 100);
}

// One group of an amount ("壹仟零伍", "伍佰") as its digits with the zeros
// the capitals leave unsaid: every unit from the group's first one down to
// 拾 stands for one digit. A group after a higher one is four digits wide.
QString GroupDigits(QString group, int searchFrom, bool fourWide, bool yiGroup) {
    int start = kNoUnit;
    if (fourWide) {
        start = kThousandUnit;
    } else {
        for (int w = searchFrom; w < kNoUnit && start == kNoUnit; ++w) {
            if (group.contains(kGroupUnits[w]))
                start = w;
        }
    }
    group.remove(kZero);
    if ((group.isEmpty() && !yiGroup) || (!group.isEmpty() && !IsCapitalDigit(group.back())))
        group += kZero;
    for (int w = start; w < kNoUnit; ++w) {
        if (group.contains(kGroupUnits[w]))
            group.remove(kGroupUnits[w]);
        else
            group.insert(std::min<qsizetype>(w - start, group.size()), kZero);
    }
    return group;
}

// Steps 3 and 4: the group before unit, if the rest holds it.
void TakeGroup(QString& digits, QString& rest, QChar unit) {
    const qsizetype at = rest.indexOf(unit);
    if (at < 0) {
        if (!digits.isEmpty())
            digits += QString(4, kZero);
        return;
    }
    digits += GroupDigits(rest.left(at), kThousandUnit, !digits.isEmpty(), false);
    rest = rest.mid(at + 1);
}

QString CapitalAmountToNumber(QString text) {
    // The sign would count as a character of the first group; it is put
    // back at the end.
    while (text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    text.replace(u'圆', u'元');
    text.remove(u'整');
    QString digits;
    QString rest = text;
    const qsizetype yi = rest.lastIndexOf(u'亿');
    if (yi >= 0) {
        digits = GroupDigits(rest.left(yi), kYiUnit, false, true);
        rest = rest.mid(yi + 1);
    }
    TakeGroup(digits, rest, u'万');
    TakeGroup(digits, rest, u'元');
    digits += QLatin1Char('.');
    const qsizetype jiao = rest.indexOf(u'角');
    if (jiao >= 0) {
        digits += rest.left(jiao);
        rest = rest.mid(jiao + 1);
    } else {
        digits += kZero;
        if (rest.startsWith(kZero))
            rest.remove(0, 1);
    }
    digits += rest.remove(u'分');
    return platform::NumText(platform::Val(ToDigits(digits)));
}

}  // namespace

QString CapitalsToNumber(const QString& text, double storedTypeValue) {
    QString result;
    switch (ReadBoxDataType(storedTypeValue).code) {
    case kCellCapitals: result = CellCapitalsToNumber(text, false); break;
    case kCellCapitalsNoFen: result = CellCapitalsToNumber(text, true); break;
    case kCapitalYuan:
    case kCapitalYuanRound: result = CapitalAmountToNumber(text); break;
    default: return text;
    }
    if (text.startsWith(QLatin1Char('-')) && !result.startsWith(QLatin1Char('-')))
        result.prepend(QLatin1Char('-'));
    return result;
}

}  // namespace automation
