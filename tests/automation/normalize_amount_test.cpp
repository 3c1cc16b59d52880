// `NormalizeAmount`: the small-figure amount, rounded by `NumCutMethod`.
#include "automation/normalize_amount.h"

#include "amount_globals.h"
#include "support/wait_bound.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using amounttest::AmountSettings;

struct Case {
    int method;
    const char* currency;
    const char* text;
    const char* expected;
};

TEST(NormalizeAmount, WritesSymbolGroupsAndTwoDecimals) {
    const Case rows[] = {
        {0, "￥", "1234.5", "￥1,234.50"},
        {0, "￥", "0.5", "￥0.50"},
        {0, "￥", "abc", "￥0.00"},
        {0, "￥", "", ""},
        {0, "￥", "-", "-"},
        {0, "￥", "1234567", "￥1,234,567.00"},
        {0, "￥", "123", "￥123.00"},
        {0, "￥", ".5", "￥0.50"},
        {0, "￥", "12a3.4b5", "￥123.45"},
        // A second "." ends the number.
        {0, "￥", "1.2.3", "￥1.20"},
        // Its own output reads back unchanged.
        {0, "￥", "￥1,234.50", "￥1,234.50"},
        {0, "", "1234", "1,234.00"},
        {0, "$", "1234", "$1,234.00"},
        {0, "$", "$1,234.00", "$1,234.00"},
        // Each method on the third to fifth decimals.
        {0, "￥", "-1234.567", "￥-1,234.56"},
        {1, "￥", "-1234.567", "￥-1,234.57"},
        {0, "￥", "1.2301", "￥1.23"},
        {1, "￥", "1.2301", "￥1.23"},
        {2, "￥", "1.2301", "￥1.24"},
        {2, "￥", "1.230001", "￥1.23"},
        {1, "￥", "9.999", "￥10.00"},
        {1, "￥", "1.235", "￥1.24"},
        {0, "￥", "1.235", "￥1.23"},
        {1, "￥", "1.2349", "￥1.23"},
        {2, "￥", "999999.99001", "￥1,000,000.00"},
        {2, "￥", "0.00001", "￥0.01"},
        // An unknown method cuts.
        {7, "￥", "1.239", "￥1.23"},
        {-1, "￥", "1.239", "￥1.23"},
        // The largest amounts a Double holds to the cent.
        {0, "￥", "9999999999999.99", "￥9,999,999,999,999.99"},
        {1, "￥", "999999999999.995", "￥1,000,000,000,000.00"},
    };
    for (const Case& row : rows) {
        AmountSettings settings(static_cast<qint16>(row.method), QString::fromUtf8(row.currency));
        EXPECT_EQ(automation::NormalizeAmount(QString::fromUtf8(row.text)), QString::fromUtf8(row.expected))
            << row.text << " method " << row.method << " currency " << row.currency;
    }
}

// A negative amount keeps its sign through every later conversion (a
// leave of the box, a restore), the symbol before or after the sign.
TEST(NormalizeAmount, KeepsTheSignOfANormalisedNegativeAmount) {
    const Case rows[] = {
        {0, "￥", "-1234.56", "￥-1,234.56"},
        {0, "￥", "￥-1,234.56", "￥-1,234.56"},
        {0, "￥", "-￥1,234.56", "￥-1,234.56"},
        {0, "$", "$-1,234.56", "$-1,234.56"},
        {0, "", "-1,234.56", "-1,234.56"},
        {0, "", "-1234.56", "-1,234.56"},
        {0, "￥", " -5", "￥-5.00"},
        // A zero has no sign, so it cannot flip on the next pass.
        {0, "￥", "-0.001", "￥0.00"},
        {0, "￥", "-0", "￥0.00"},
        {2, "￥", "-0.001", "￥-0.01"},
        // A symbol of another currency hides the sign, as Val would.
        {0, "￥", "$-5", "￥5.00"},
    };
    for (const Case& row : rows) {
        AmountSettings settings(static_cast<qint16>(row.method), QString::fromUtf8(row.currency));
        const QString once = automation::NormalizeAmount(QString::fromUtf8(row.text));
        EXPECT_EQ(once, QString::fromUtf8(row.expected)) << row.text;
        EXPECT_EQ(automation::NormalizeAmount(once), once) << row.text;
    }
}

// ---- Against python3's decimal module -----------------------------------

// The rounding rules restated with exact decimals: cut, half up on the
// third decimal, up when the third to fifth decimals are not all zero;
// the sign when the text without the symbol starts with "-" and a non-zero
// number (as Val reads it: up to the first ","), never on a zero result.
const char* const kJudge = R"PY(
import re, sys
from decimal import Decimal, ROUND_DOWN, ROUND_HALF_UP, ROUND_UP
CENT = Decimal('0.01')
def normalize(method, cur, text):
    digits = ''.join(c for c in text if c in '0123456789.')
    amount = Decimal(digits if digits not in ('', '.') else '0')
    if method == 1:
        q = amount.quantize(CENT, ROUND_HALF_UP)
    elif method == 2:
        q = amount.quantize(Decimal('0.00001'), ROUND_DOWN).quantize(CENT, ROUND_UP)
    else:
        q = amount.quantize(CENT, ROUND_DOWN)
    bare = text.replace(cur, '') if cur else text
    m = re.match(r'\s*-([0-9]*\.?[0-9]*)', bare)
    negative = m is not None and m.group(1) not in ('', '.') and Decimal(m.group(1).rstrip('.') or '0') != 0
    sign = '-' if negative and q != 0 else ''
    return cur + sign + '{:,.2f}'.format(q)
for line in sys.stdin.read().splitlines():
    method, cur, text = line.split('\t')
    print(normalize(int(method), cur, text))
)PY";

QStringList RunJudge(const QStringList& lines) {
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(kJudge)});
    EXPECT_TRUE(testsupport::WaitStarted(python, QStringLiteral("python3"))) << "python3 is needed (scripts/install-deps.sh)";
    python.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    python.closeWriteChannel();
    testsupport::WaitEnded(python, QStringLiteral("python3"));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A typed amount: up to 12 whole digits, with or without "," groups, up to
// 8 decimals; a sign and the symbol in front in any order.
QString RandomAmount(QRandomGenerator& random, const QString& currency) {
    // A third of the digits are 0 or 9, for zero runs and carries.
    const auto digit = [&] {
        return QChar(u'0' + (random.bounded(3) == 0 ? 9 * random.bounded(2) : random.bounded(10)));
    };
    QString whole;
    const int wholeDigits = random.bounded(13);
    for (int i = 0; i < wholeDigits; ++i)
        whole += digit();
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    QString text = random.bounded(2) && whole.size() > 3 ? automation::GroupThousands(whole) : whole;
    const int decimals = random.bounded(9);
    if (decimals > 0 || text.isEmpty()) {
        text += u'.';
        for (int i = 0; i < decimals; ++i)
            text += digit();
    }
    const bool negative = random.bounded(3) == 0;
    switch (random.bounded(3)) {
    case 0: return (negative ? QStringLiteral("-") : QString()) + text;
    case 1: return currency + (negative ? QStringLiteral("-") : QString()) + text;
    default: return (negative ? QStringLiteral("-") : QString()) + currency + text;
    }
}

TEST(NormalizeAmount, AgreesWithExactDecimalRounding) {
    QRandomGenerator random(20240506);
    const QStringList currencies = {QStringLiteral("￥"), QStringLiteral("$"), QString()};
    QStringList lines;
    struct Input {
        int method;
        QString currency;
        QString text;
    };
    std::vector<Input> inputs;
    for (int i = 0; i < 6000; ++i) {
        const Input input{i % 3, currencies.at((i / 3) % 3), RandomAmount(random, currencies.at((i / 3) % 3))};
        inputs.push_back(input);
        lines << QStringLiteral("%1\t%2\t%3").arg(input.method).arg(input.currency, input.text);
    }
    const QStringList expected = RunJudge(lines);
    ASSERT_EQ(expected.size(), static_cast<qsizetype>(inputs.size()));
    int mismatches = 0;
    for (size_t i = 0; i < inputs.size() && mismatches < 10; ++i) {
        AmountSettings settings(static_cast<qint16>(inputs[i].method), inputs[i].currency);
        const QString actual = automation::NormalizeAmount(inputs[i].text);
        if (actual != expected.at(static_cast<qsizetype>(i))) {
            ++mismatches;
            ADD_FAILURE() << inputs[i].text.toStdString() << " method " << inputs[i].method << ": "
                          << actual.toStdString() << " vs " << expected.at(static_cast<qsizetype>(i)).toStdString();
        }
    }
}

}  // namespace
