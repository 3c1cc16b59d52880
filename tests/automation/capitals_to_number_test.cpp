// `CapitalsToNumber`: capital texts read back as amounts.
#include "automation/capitals_to_number.h"

#include "amount_globals.h"
#include "automation/capital_amount.h"
#include "automation/cell_capitals.h"
#include "platform/runtime/vb_runtime.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

using amounttest::AmountSettings;

// Reads capital texts back into plain figures, first from a fixed table and then from random
// amounts that the program's own converters have just written. The stored type passed along
// decides how a text is read, so each random test pairs its converter with a matching type.
// Expected values go through `Val` and `NumText`, which bring them to the form the reader returns.
TEST(CapitalsToNumber, ReadsCapitalAmountsAndCells) {
    AmountSettings settings;
    // The same kind of text reads differently by type. Under 114 the last two cells are 角 and 分,
    // so 零零零壹贰叁肆伍 is 123.45, while under 121 the cells are whole yuan and 零零零壹贰叁 is 123. Types 103
    // and 120 read place units. Under 0, 7 and 104 the text comes back unchanged.
    const struct {
        const char* text;
        double stored;
        const char* expected;
    } rows[] = {
        {"零零零壹贰叁", 121.06, "123"},
        {"零零零壹贰叁肆伍", 114.08, "123.45"},
        {"零零贰玖", 114.04, "0.29"},
        {"壹拾元伍角整", 103, "10.5"},
        {"-伍圆整", 120, "-5"},
        {"壹圆整", 120, "1"},
        {"零元整", 103, "0"},
        {"伍分", 103, "0.05"},
        {"伍角整", 103, "0.5"},
        {"壹元零伍分", 103, "1.05"},
        {"壹佰元零伍分", 103, "100.05"},
        {"壹仟零伍元整", 103, "1005"},
        {"壹万零壹元整", 103, "10001"},
        {"壹拾万零伍仟元整", 103, "105000"},
        {"壹佰万零壹拾元整", 103, "1000010"},
        {"壹拾亿元整", 103, "1000000000"},
        {"壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分", 103, "1234567.89"},
        // 10^10 as it is written now and as earlier versions wrote it.
        {"壹佰亿元整", 103, "10000000000"},
        {"壹佰亿零万元整", 103, "10000000000"},
        {"壹佰亿零伍仟元整", 103, "10000005000"},
        {"壹佰亿零万伍仟元整", 103, "10000005000"},
        {"壹万亿元整", 103, "1000000000000"},
        // A cell box whose amount was never converted shows it in figures.
        {"-123.45", 114.08, "-123.45"},
        {"-123.45", 121.05, "-123.45"},
        {"123.45", 114.08, "123.45"},
        {"￥1,234.50", 121.05, "1234.5"},
        // Other types keep the text.
        {"壹拾元伍角整", 0, "壹拾元伍角整"},
        {"零零壹贰", 7, "零零壹贰"},
        {"-伍元整", 104, "-伍元整"},
        {"abc", 103, "0"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(automation::CapitalsToNumber(QString::fromUtf8(row.text), row.stored),
                  QString::fromUtf8(row.expected))
            << row.text << " stored " << row.stored;
    }
}

// An amount of up to 13 whole digits and two decimals, most digits zero so
// that the zero rules of 亿, 万 and 元 are all met; sometimes negative.
QString RandomAmount(QRandomGenerator& random) {
    QString digits;
    // One to fifteen digits, the last two being decimals, which leaves at most the thirteen whole
    // digits `AmountToCapitals` can write.
    const int count = 1 + random.bounded(15);
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + (random.bounded(3) == 0 ? 1 + random.bounded(9) : 0));
    // Leading zeros go only down to three digits, and shorter numbers are padded to three, so one
    // whole digit always stands before the point: "7" becomes "007" and then "0.07".
    while (digits.size() > 3 && digits.front() == u'0')
        digits.remove(0, 1);
    digits = digits.rightJustified(3, u'0');
    const QString sign = random.bounded(4) == 0 ? QStringLiteral("-") : QString();
    return sign + digits.chopped(2) + u'.' + digits.right(2);
}

TEST(CapitalsToNumber, ReadsBackEveryCapitalAmount) {
    AmountSettings settings;
    // The fixed seed gives the same amounts on each run, so a failure can be repeated.
    QRandomGenerator random(1234567);
    for (int i = 0; i < 20000; ++i) {
        const QString amount = RandomAmount(random);
        // The generated text can end in zeros, such as "10.50", while the reader gives "10.5".
        const QString expected = platform::NumText(platform::Val(amount));
        for (const auto& [unit, stored] : {std::pair{QStringLiteral("元"), 103.0}, {QStringLiteral("圆"), 120.0}}) {
            const std::optional<QString> capitals = automation::AmountToCapitals(amount, unit);
            // Stops at the first failure, which also keeps an empty result from being dereferenced
            // below.
            ASSERT_TRUE(capitals) << amount.toStdString();
            const QString back = automation::CapitalsToNumber(*capitals, stored);
            ASSERT_EQ(back, expected) << amount.toStdString() << " " << capitals->toStdString();
        }
    }
}

TEST(CapitalsToNumber, ReadsBackEveryCellCapital) {
    AmountSettings settings;
    QRandomGenerator random(7654321);
    for (int i = 0; i < 5000; ++i) {
        const qint64 fen = random.bounded(Q_INT64_C(2147483647));
        // The remainder is padded to two digits; without that, 1205 分 would become "12.5" instead
        // of "12.05".
        const QString amount = platform::NumText(fen / 100) + u'.' + QString::number(fen % 100).rightJustified(2, u'0');
        // Zero to eleven cells, often fewer than the amount has digits. The amount must still come
        // back whole, so no digit may be cut to fit.
        const int cells = random.bounded(12);
        const std::optional<QString> capitals = automation::DigitsToCapitals(amount, cells);
        ASSERT_TRUE(capitals) << amount.toStdString();
        // The cell count is packed into the hundredths of the stored type, so 8 cells give 114.08.
        EXPECT_EQ(automation::CapitalsToNumber(*capitals, 114 + cells / 100.0),
                  platform::NumText(platform::Val(amount)))
            << amount.toStdString();
    }
}

}  // namespace
