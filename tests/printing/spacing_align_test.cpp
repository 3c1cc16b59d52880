// `GetTextAlignment` and `GetLineSpacing`: the two readings of a box's
// `SpacingAlign` value, and `NextWord`, where printed lines may break.
#include "printing/spacing_align.h"
#include "printing/wrap_units.h"

#include <gtest/gtest.h>

namespace {

// One number carries two settings: the thousands of its absolute value give the alignment, and the
// rest, with the sign of the whole, is the spacing.
TEST(SpacingAlign, DecodesAlignmentAndSignedSpacing) {
    struct Row { double l; qint16 alignment; double spacing; };
    // For −2003.5 the two thousands mean alignment 2 and −3.5 is left as spacing. The 2999.75 row
    // shows that a rest just under a thousand is not rounded up into the next alignment.
    const Row rows[] = {
        {0, 0, 0},
        {2.5, 0, 2.5},
        {-3.5, 0, -3.5},
        {1000, 1, 0},
        {1002.5, 1, 2.5},
        {-1002.5, 1, -2.5},
        {-2003.5, 2, -3.5},
        {2000, 2, 0},
        {2999.75, 2, 999.75},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.l);
        EXPECT_EQ(printing::GetTextAlignment(r.l), r.alignment);
        EXPECT_DOUBLE_EQ(printing::GetLineSpacing(r.l), r.spacing);
    }
}

// The reduction is not a plain remainder by 1000, which would leave 0.5: 25000.5 loses 20000 and
// keeps 5000.5, and the negative value mirrors it.
TEST(SpacingAlign, SpacingTakesAwayAtMostTwentyThousands) {
    EXPECT_DOUBLE_EQ(printing::GetLineSpacing(25000.5), 5000.5);
    EXPECT_DOUBLE_EQ(printing::GetLineSpacing(-25000.5), -5000.5);
}

// `start` counts from 1, and in characters, not UTF-16 units: after U+20000, which takes two
// units, the "x" is at 2. A start past the end gives an empty string.
TEST(WrapUnits, NextWordKeepsWordsAndTheirPunctuationTogether) {
    struct Row { QString text; int start; QString unit; };
    // Letters, digits, hyphen and underscore run on as one unit. A full stop, comma or semicolon
    // closes the unit and stays with it, so "12.50" splits into "12." and "50"; at the start it
    // stands alone, as in ".abc". Other characters, such as a space, a slash or a Chinese
    // character, are units by themselves.
    const Row rows[] = {
        {QStringLiteral("abc,def"), 1, QStringLiteral("abc,")},
        {QStringLiteral("abc,def"), 5, QStringLiteral("def")},
        {QStringLiteral("12.50"), 1, QStringLiteral("12.")},
        {QStringLiteral("12.50"), 4, QStringLiteral("50")},
        {QStringLiteral("a-b_c d"), 1, QStringLiteral("a-b_c")},
        {QStringLiteral("a-b_c d"), 6, QStringLiteral(" ")},
        {QStringLiteral("中文"), 1, QStringLiteral("中")},
        {QStringLiteral("ab中文"), 1, QStringLiteral("ab")},
        {QStringLiteral(".abc"), 1, QStringLiteral(".")},
        {QStringLiteral(";;"), 1, QStringLiteral(";")},
        {QStringLiteral("x;y"), 1, QStringLiteral("x;")},
        {QStringLiteral("AZaz09-_"), 1, QStringLiteral("AZaz09-_")},
        {QStringLiteral("ab/cd"), 1, QStringLiteral("ab")},
        {QStringLiteral("ab/cd"), 3, QStringLiteral("/")},
        {QStringLiteral("ab"), 3, QString()},
        {QStringLiteral("√"), 1, QStringLiteral("√")},
        {QStringLiteral("\U00020000x"), 1, QStringLiteral("\U00020000")},
        {QStringLiteral("\U00020000x"), 2, QStringLiteral("x")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString() + " @" + std::to_string(r.start));
        EXPECT_EQ(printing::NextWord(r.text, r.start), r.unit);
    }
}

// Counting the characters agrees with splitting them: a character beyond
// the basic plane is one, a half of a pair left alone is one too.
TEST(WrapUnits, CharacterCountAgreesWithTheSplit) {
    // "钟钟 12.50" is 2 + 1 + 5 = 8. Surrogates pair up only as high then low: DC00 D800 is in the
    // wrong order and counts 2, while D800 D800 DC00 is one stray half plus one pair, also 2.
    const struct {
        QString text;
        qsizetype characters;
    } rows[] = {
        {QString(), 0},
        {QStringLiteral("a"), 1},
        {QStringLiteral("钟钟 12.50"), 8},
        {QString::fromUcs4(U"\U00020000a\U0001F600"), 3},
        {QString(QChar(0xD800)) + QStringLiteral("a"), 2},
        {QStringLiteral("a") + QChar(0xD800), 2},
        {QString(QChar(0xDC00)) + QChar(0xD800), 2},
        {QString(QChar(0xD800)) + QChar(0xD800) + QChar(0xDC00), 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.size());
        // Both functions are held to the same number, so a change to how one treats stray halves
        // must be made in the other too.
        EXPECT_EQ(printing::CharacterCount(row.text), row.characters);
        EXPECT_EQ(printing::SplitCharacters(row.text).size(), row.characters);
    }
}

// The full stop, comma and semicolon count as word characters here, although `NextWord` ends a
// unit at them.
TEST(WrapUnits, WordCharactersAreAsciiLettersDigitsAndFivePunctuationMarks) {
    for (const char* yes : {"A", "z", "0", "9", "-", "_", ".", ",", ";", "abc"})
        EXPECT_TRUE(printing::IsWordChar(QString::fromLatin1(yes))) << yes;
    // Only ASCII qualifies: the full-width "Ａ" and "，" are refused despite their ASCII lookalikes,
    // as is the accented "é". An empty string is refused too.
    for (const QString& no : {QString(), QStringLiteral(" "), QStringLiteral("/"),
                              QStringLiteral("中"), QStringLiteral("，"), QStringLiteral("Ａ"),
                              QStringLiteral("é"), QStringLiteral(":")})
        EXPECT_FALSE(printing::IsWordChar(no)) << no.toStdString();
}

}  // namespace
