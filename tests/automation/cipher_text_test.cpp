// `MakeCipherText`: the invoice cipher zone's filler. With an injected
// source the characters are predictable: each draw r picks the charset's
// character at floor(n * r). The program's own generator is judged by what
// must hold of any run: the shape of the text, its alphabet, and that two
// texts made in the same second differ.
#include "automation/cipher_text.h"

#include "platform/runtime/clock.h"

#include <QDateTime>
#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using automation::CipherSettings;

const QString kDefaultCharset = QStringLiteral("0123456789+-*/><");
const QString kCrLf = QStringLiteral("\r\n");

QDateTime At(int y, int mo, int d, int h, int mi, int s) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// Draws in order from a list, round again at its end; every seed is kept.
class ScriptedSource {
public:
    explicit ScriptedSource(std::vector<double> draws) : draws_(std::move(draws)) {
        automation::SetCipherRandomSource({[this](int seed) { seeds.push_back(seed); },
                                           [this] { return draws_[next_++ % draws_.size()]; }});
    }
    ~ScriptedSource() { automation::SetCipherRandomSource({}); }
    std::vector<int> seeds;

private:
    std::vector<double> draws_;
    size_t next_ = 0;
};

class CipherText : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetClock([] { return At(2024, 5, 6, 9, 30, 15); });
    }
    void TearDown() override {
        platform::SetClock({});
        automation::SetCipherRandomSource({});
    }
};

TEST_F(CipherText, SeedIsThePlainSumOfTheMomentsSixNumbers) {
    const struct {
        QDateTime moment;
        int seed;
    } rows[] = {
        {At(2024, 5, 6, 9, 30, 15), 2024 + 5 + 6 + 9 + 30 + 15},
        {At(2024, 5, 6, 9, 30, 16), 2090},
        // Different moments may share a seed: the sum is all that counts.
        {At(2024, 5, 7, 9, 30, 14), 2089},
        {At(1999, 12, 31, 23, 59, 59), 1999 + 12 + 31 + 23 + 59 + 59},
        {At(2000, 1, 1, 0, 0, 0), 2002},
    };
    for (const auto& row : rows)
        EXPECT_EQ(automation::CipherSeed(row.moment), row.seed) << row.moment.toString().toStdString();

    // Every text is seeded from the program's clock, once per text.
    ScriptedSource source({0.5});
    automation::MakeCipherText(CipherSettings{});
    platform::SetClock([] { return At(2024, 5, 6, 9, 30, 16); });
    automation::MakeCipherText(CipherSettings{});
    EXPECT_EQ(source.seeds, (std::vector<int>{2089, 2090}));
}

// Draw k of 16 equally spaced ones picks character k: the default text is
// the charset over and over, 21 to a line.
TEST_F(CipherText, DefaultsGiveFourLinesOfTwentyOneSeparatedByCrLf) {
    std::vector<double> draws;
    for (int k = 0; k < 16; ++k)
        draws.push_back((k + 0.5) / 16);
    ScriptedSource source(draws);

    const QString text = automation::MakeCipherText(CipherSettings{});

    QString expected;
    for (int i = 0; i < 84; ++i) {
        if (i > 0 && i % 21 == 0)
            expected += kCrLf;
        expected += kDefaultCharset[i % 16];
    }
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.size(), 90);
    EXPECT_EQ(text.split(kCrLf).size(), 4);
    EXPECT_FALSE(text.endsWith(kCrLf));
}

TEST_F(CipherText, ShapesOfTheText) {
    const struct {
        const char* name;
        CipherSettings settings;
        std::vector<double> draws;
        QString expected;
    } rows[] = {
        {"segments of 3 joined by the separator", {"ABCD", 3, 2, "-"}, {0.0, 0.3, 0.6}, "ABC-ABC"},
        {"ends of [0, 1)", {"ABCD", 2, 1, kCrLf}, {0.0, 0.99999999}, "AD"},
        // Injected draws outside [0, 1) still land in the charset.
        {"draws outside [0, 1)", {"ABCD", 3, 1, kCrLf}, {1.0, -0.5, 7.0}, "DAD"},
        {"a character listed twice", {"AAB", 3, 1, kCrLf}, {0.1, 0.5, 0.9}, "AAB"},
        {"empty charset: the separators", {"", 21, 4, kCrLf}, {0.5}, "\r\n\r\n\r\n"},
        {"no characters per segment", {"ABCD", 0, 4, kCrLf}, {0.5}, "\r\n\r\n\r\n"},
        {"negative characters per segment", {"ABCD", -3, 3, "|"}, {0.5}, "||"},
        {"no segments", {"ABCD", 21, 0, kCrLf}, {0.5}, ""},
        {"negative segments", {"ABCD", 21, -1, kCrLf}, {0.5}, ""},
        {"one segment, no separator", {"ABCD", 2, 1, kCrLf}, {0.5}, "CC"},
        {"empty separator", {"ABCD", 1, 3, ""}, {0.0}, "AAA"},
        // Characters, not halves of them: one beyond the basic plane is
        // drawn whole.
        {"characters beyond the basic plane", {QStringLiteral("甲𠀀"), 2, 1, kCrLf}, {0.2, 0.7},
         QStringLiteral("甲𠀀")},
    };
    for (const auto& row : rows) {
        ScriptedSource source(row.draws);
        EXPECT_EQ(automation::MakeCipherText(row.settings), row.expected) << row.name;
    }
}

TEST_F(CipherText, TextLengthAndItsCut) {
    const struct {
        CipherSettings settings;
        qint64 length;
    } rows[] = {
        {{kDefaultCharset, 21, 4, kCrLf}, 90},
        {{kDefaultCharset, 21, 1, kCrLf}, 21},
        {{kDefaultCharset, 0, 4, kCrLf}, 6},
        {{kDefaultCharset, 21, 0, kCrLf}, 0},
        {{kDefaultCharset, -5, -5, kCrLf}, 0},
        {{kDefaultCharset, 9999, 9999, kCrLf}, 9999LL * 9999 + 9998 * 2},
    };
    for (const auto& row : rows)
        EXPECT_EQ(automation::CipherTextLength(row.settings), row.length)
            << row.settings.charsPerSegment << " x " << row.settings.segmentCount;

    // Settings that a format may bring, far beyond what a box can show:
    // the text stops at the limit instead of filling the memory.
    const QString huge = automation::MakeCipherText(CipherSettings{kDefaultCharset, 32767, 32767, kCrLf});
    EXPECT_EQ(huge.size(), automation::kMaxCipherTextLength);
}

// The program's own generator: the seed repeats within a second, the
// text does not; every character comes from the charset, each about
// equally often.
TEST_F(CipherText, OwnGeneratorDiffersWithinOneSecond) {
    const CipherSettings settings;
    std::map<QChar, int> counts;
    QStringList texts;
    for (int i = 0; i < 200; ++i) {
        const QString text = automation::MakeCipherText(settings);
        ASSERT_EQ(text.size(), 90);
        const QStringList lines = text.split(kCrLf);
        ASSERT_EQ(lines.size(), 4);
        for (const QString& line : lines) {
            ASSERT_EQ(line.size(), 21);
            for (QChar ch : line) {
                ASSERT_TRUE(kDefaultCharset.contains(ch)) << QString(ch).toStdString();
                ++counts[ch];
            }
        }
        EXPECT_FALSE(texts.contains(text)) << "text " << i << " repeats an earlier one";
        texts << text;
    }
    // 16800 draws: 1050 expected per character, a standard deviation of
    // about 31; 25 % off would be eight of them.
    ASSERT_EQ(counts.size(), 16u);
    for (const auto& [ch, count] : counts)
        EXPECT_NEAR(count, 1050, 262) << QString(ch).toStdString();
}

TEST_F(CipherText, InstalledSettingsAreTheProgramWideOnes) {
    automation::CipherZoneSettings = CipherSettings{"XY", 2, 2, "/"};
    ScriptedSource source({0.9});
    EXPECT_EQ(automation::MakeCipherText(), QStringLiteral("YY/YY"));
    automation::CipherZoneSettings = CipherSettings{};
}

}  // namespace
