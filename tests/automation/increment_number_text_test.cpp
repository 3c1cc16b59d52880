// `IncrementNumberText`: the successor of a running number, counted on its
// digits, so that numbers of any length stay exact.
#include "automation/increment_number_text.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

using automation::IncrementNumberText;

TEST(IncrementNumberText, Cases) {
    struct Case {
        const char* text;
        const char* next;
    };
    const Case cases[] = {
        // The worked values of the numbering.
        {"A0099", "A0100"},
        {"0009", "0010"},
        {"9", "10"},
        {"A999", "A1000"},
        {"2024-NO-0127", "2024-NO-0128"},
        {"12-9", "12-10"},
        {"ABC", "ABC"},
        {"", ""},
        // Leading zeros are kept as long as the number fits their width.
        {"0", "1"},
        {"000", "001"},
        {"0999", "1000"},
        {"00999", "01000"},
        {"NO.000000", "NO.000001"},
        // Longer than a double holds: counted exactly, never an exponent.
        {"1234567890123456", "1234567890123457"},
        {"9007199254740993", "9007199254740994"},
        {"99999999999999999", "100000000000000000"},
        {"0000000000000000009", "0000000000000000010"},
        {"FP12345678901234567899", "FP12345678901234567900"},
        {"99999999999999999999", "100000000000000000000"},
        // Only a trailing run of ASCII digits counts.
        {"12A", "12A"},
        {"A12B", "A12B"},
        {"12 ", "12 "},
        {"No.5号", "No.5号"},
        {"１２", "１２"},
        {"Ａ１9", "Ａ１10"},
        {"第0009号0009", "第0009号0010"},
        {"-9", "-10"},
        {"1.9", "1.10"},
        {"单据\r\n009", "单据\r\n010"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(IncrementNumberText(text), QString::fromUtf8(c.next)) << c.text;
    }
}

// python3's integers as the judge: the run read as a number plus one,
// padded back to the run's width with zeros.
TEST(IncrementNumberText, AgreesWithPythonIntegers) {
    QRandomGenerator random(20240506);
    const QString alphabet = QStringLiteral("0123456789009999AZ-号 ");
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString text;
        const int length = random.bounded(0, 26);
        for (int k = 0; k < length; ++k)
            text += alphabet[random.bounded(alphabet.size())];
        // Most cases end in long digit runs, many of them nines.
        const int run = random.bounded(0, 22);
        for (int k = 0; k < run; ++k)
            text += QChar(random.bounded(4) == 0 ? u'0' + random.bounded(10) : u'9');
        texts << text;
    }
    const QString judge = QStringLiteral(
        "import re, sys\n"
        "for line in sys.stdin.read().split('\\n')[:-1]:\n"
        "    m = re.search(r'[0-9]*$', line)\n"
        "    run = m.group(0)\n"
        "    if not run:\n"
        "        print(line)\n"
        "    else:\n"
        "        print(line[:m.start()] + str(int(run) + 1).zfill(len(run)))\n");
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    python.setProcessEnvironment(env);
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), judge});
    python.write((texts.join(u'\n') + u'\n').toUtf8());
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(120000)) << "python3 did not finish";
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList expected = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(expected.size(), texts.size());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(IncrementNumberText(texts[i]), expected[i]) << texts[i].toStdString();
}

}  // namespace
