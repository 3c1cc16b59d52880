// Sums and products of boxes of the amount types against python3's decimal
// arithmetic: random amounts typed into boxes of types 000 (plain), 104
// (normalised amount), 103 (capital amount) and 116 (percentage), each
// adding or multiplying into one box, plain or negated.
#include "link_canvas_fixture.h"

#include <QRandomGenerator>

namespace {

using linktest::LinkBox;

constexpr int kCases = 150;
constexpr qint32 kTarget = 99;
const char* const kTypes[] = {"0", "104", "103", "116"};

// One random case: the boxes' typed texts and links, and what python is told
// of them.
struct DecimalCase {
    bool multiply = false;
    std::vector<LinkBox> boxes;
    QStringList terms;  // "+value" or "-value", as decimal text
};

// A random amount with two decimals in (-limit, limit); a percentage has
// one decimal of percent.
QString RandomAmount(QRandomGenerator& random, int limit, bool percent) {
    const int cents = int(random.bounded(2 * limit * 100)) - limit * 100;
    const double value = percent ? cents / 1000.0 : cents / 100.0;
    return platform::NumText(value);
}

DecimalCase MakeCase(QRandomGenerator& random, int index) {
    DecimalCase c;
    c.multiply = index % 2 == 1;
    const int count = c.multiply ? 1 + int(random.bounded(3)) : 1 + int(random.bounded(8));
    for (int i = 0; i < count; ++i) {
        const QString type = QString::fromLatin1(kTypes[random.bounded(4)]);
        const bool negate = random.bounded(2) == 1;
        const bool percent = type == QLatin1String("116");
        const QString typed = RandomAmount(random, c.multiply ? 100 : 100000, percent);
        LinkBox box;
        box.id = i + 2;
        box.cash = type;
        box.sumId = QStringLiteral("%1%2%3").arg(c.multiply ? "-" : "").arg(kTarget).arg(negate ? ".1" : "");
        // What the user typed, shown as the box's type shows it; a
        // percentage box takes a fraction typed as it is (0.125 shows 12.5%).
        box.text = typed;
        c.boxes.push_back(box);
        c.terms << (negate ? QStringLiteral("-") : QStringLiteral("+")) + typed;
    }
    LinkBox target;
    target.id = kTarget;
    c.boxes.push_back(target);
    return c;
}

// The decimal answers, one line per case, written as the program writes a
// number: up to 15 significant digits, no trailing zeros, the exponent form
// below 0.0001 and from 1E+15.
QStringList PythonAnswers(const std::vector<DecimalCase>& cases) {
    QString script = QStringLiteral(
        "from decimal import Decimal, getcontext\n"
        "getcontext().prec = 60\n"
        "def text(d):\n"
        "    if d == 0: return '0'\n"
        "    d = +d.normalize()\n"
        "    d = Decimal(format(d, '.15g')).normalize()\n"
        "    e = d.adjusted()\n"
        "    if e < -4 or e >= 15:\n"
        "        m = (d.scaleb(-e)).normalize()\n"
        "        return format(m, 'f') + 'E' + ('-' if e < 0 else '+') + '%02d' % abs(e)\n"
        "    return format(d, 'f')\n"
        "cases = [\n");
    for (const DecimalCase& c : cases)
        script += QStringLiteral("  (%1, [%2]),\n").arg(c.multiply ? "True" : "False", "'" + c.terms.join("','") + "'");
    script += QStringLiteral(
        "]\n"
        "for multiply, terms in cases:\n"
        "    acc = Decimal(1) if multiply else Decimal(0)\n"
        "    for t in terms:\n"
        "        x = Decimal(t[1:]) * (-1 if t[0] == '-' else 1)\n"
        "        acc = acc * x if multiply else acc + x\n"
        "    print(text(acc))\n");
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-")});
    python.write(script.toUtf8());
    python.closeWriteChannel();
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class AccumulationDecimal : public linktest::LinkCanvas {};

TEST_F(AccumulationDecimal, SumsAndProductsAgreeWithDecimalArithmetic) {
    const quint32 seed = 20240607;
    QRandomGenerator random(seed);
    std::vector<DecimalCase> cases;
    for (int i = 0; i < kCases; ++i)
        cases.push_back(MakeCase(random, i));
    const QStringList answers = PythonAnswers(cases);
    ASSERT_EQ(answers.size(), kCases);
    for (int i = 0; i < kCases; ++i) {
        const DecimalCase& c = cases[i];
        SCOPED_TRACE(QStringLiteral("case %1 (seed %2): %3 %4")
                         .arg(i)
                         .arg(seed)
                         .arg(c.multiply ? "product" : "sum", c.terms.join(' '))
                         .toStdString());
        Make(c.boxes, false);
        // Every box shows its amount as its type writes it.
        for (const LinkBox& box : c.boxes)
            TT(box.id)->SetText(automation::ConvertBoxText(TT(box.id)->Index(), box.text));
        automation::AutoCalc(c.boxes.front().id, grid);
        EXPECT_EQ(TT(kTarget)->Text(), answers[i]);
    }
}

}  // namespace
