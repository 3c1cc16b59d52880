// Column letters and the mapping texts: how a mapping is cleaned, taken
// apart and evaluated against a record's lines.
#include "batch/batch_grid.h"
#include "batch/column_letters.h"
#include "batch/column_mapping.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Letters count in base 26 without a zero digit: AZ is 1*26+26 = 52, BA is 2*26+1 = 53, and ZZ is
// 26*26+26 = 702, the largest number two letters can hold. The cases sit on both sides of the
// points where a letter rolls over.
TEST(ColumnLetters, BothWays) {
    struct Case {
        int n;
        const char* letters;
    };
    for (const Case& c : {Case{1, "A"}, Case{26, "Z"}, Case{27, "AA"}, Case{52, "AZ"}, Case{53, "BA"},
                          Case{702, "ZZ"}}) {
        EXPECT_EQ(batch::ColumnLetter(c.n), QString::fromLatin1(c.letters)) << c.n;
        // The letters go back in lower case, so the round trip also pins that a column's number
        // does not depend on case.
        EXPECT_EQ(batch::ColumnNumber(QString::fromLatin1(c.letters).toLower()), c.n) << c.letters;
    }
}

TEST(ColumnLetters, NumberOfOddTexts) {
    struct Case {
        QString text;
        int number;
    };
    // Zero means no column: an empty or blank text, or three letters. Blanks around a letter are
    // dropped, so " D " is 4, while a single character that is no letter still counts as column 1.
    const Case cases[] = {
        {QStringLiteral(" D "), 4},   {QString(), 0},       {QStringLiteral("ABC"), 0},
        {QStringLiteral("7"), 1},     {QStringLiteral("/"), 1}, {QStringLiteral("中"), 1},
        {QStringLiteral("   "), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(batch::ColumnNumber(c.text), c.number) << c.text.toStdString();
}

// Full-width quotes and commas become their ASCII forms, outer blanks go, and then at most one
// comma is dropped at either end: ",,A,," keeps one on each side and becomes ",A,".
TEST(NormalizeMappings, QuotesCommasAndBlanks) {
    struct Case {
        QString typed;
        QString clean;
    };
    const Case cases[] = {
        {QStringLiteral("D,“//”,F"), QStringLiteral("D,\"//\",F")},
        {QStringLiteral("A，B"), QStringLiteral("A,B")},
        {QStringLiteral("  ,A,  "), QStringLiteral("A")},
        {QStringLiteral(",,A,,"), QStringLiteral(",A,")},
        {QStringLiteral("\tA"), QStringLiteral("\tA")},  // only blanks are trimmed
    };
    // Slot 0 belongs to no box, so cleaning must leave it alone; the typed mappings start at slot
    // 1, which is why the check below compares merged[i + 1] with case i.
    QStringList merged{QStringLiteral("slot 0 stays")};
    for (const Case& c : cases)
        merged << c.typed;
    batch::NormalizeMappings(merged);
    EXPECT_EQ(merged[0], QStringLiteral("slot 0 stays"));
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(merged[i + 1], cases[i].clean) << cases[i].typed.toStdString();
}

// Cells of the sample source: column letter and line ("B3"), with a few
// special cells.
QString SampleCell(int line, int column) {
    if (line == 1 && column == 4)
        return QStringLiteral("甲");
    if (line == 1 && column == 6)
        return QStringLiteral("乙");
    if (line == 1 && column == 3)
        return QStringLiteral("a\r\nb\nc");
    // Four breaks in three spellings, two of them adjacent: with "//" as the marker this must give
    // "x//y////z//", so an empty line between two breaks and a break at the end both survive.
    if (line == 1 && column == 7)
        return QStringLiteral("x\ry\r\n\r\nz\r");
    return batch::ColumnLetter(column) + QString::number(line);
}

// The pieces of a mapping are joined from left to right, "X+n" taking column X from line cur + n.
// A piece at or beyond the span, or past endRow, ends the value there, whereas a line before the
// first is skipped and the pieces after it still count.
TEST(EvaluateMapping, WorkedCases) {
    struct Case {
        QString mapping;  // as typed
        int cur;
        int span;
        int endRow;
        QString value;
    };
    const Case cases[] = {
        {QStringLiteral("A"), 2, 1, 9, QStringLiteral("A2")},
        {QStringLiteral("a"), 2, 1, 9, QStringLiteral("A2")},
        {QStringLiteral("D,“//”,F"), 1, 1, 9, QStringLiteral("甲//乙")},
        {QStringLiteral("A,\"地址：\",E"), 2, 1, 9, QStringLiteral("A2地址：E2")},
        {QStringLiteral("A+1,B+2"), 2, 2, 9, QStringLiteral("A3")},
        {QStringLiteral("B+2,A"), 2, 2, 9, QString()},
        {QStringLiteral("A+0"), 2, 1, 9, QStringLiteral("A2")},
        {QStringLiteral("A+-1"), 2, 1, 9, QStringLiteral("A1")},
        {QStringLiteral("A+-1,B"), 1, 1, 9, QStringLiteral("B1")},  // no line 0
        {QStringLiteral(",A,"), 2, 1, 9, QStringLiteral("A2")},
        {QStringLiteral("A,,B"), 2, 1, 9, QStringLiteral("A2B2")},
        {QStringLiteral("ABC"), 2, 1, 9, QString()},
        {QStringLiteral("+2"), 2, 3, 9, QString()},
        // CR LF, CR and LF are one line break each, the marker.
        {QStringLiteral("C"), 1, 1, 9, QStringLiteral("a//b//c")},
        {QStringLiteral("G"), 1, 1, 9, QStringLiteral("x//y////z//")},
        {QStringLiteral("C,G"), 1, 1, 9, QStringLiteral("a//b//cx//y////z//")},
        {QStringLiteral("A,B+1,C"), 9, 2, 9, QStringLiteral("A9")},    // line 10 is past the end
        {QStringLiteral("A+1.5"), 2, 3, 9, QStringLiteral("A4")},       // halves to even: 2
        {QStringLiteral("A+0.5"), 2, 3, 9, QStringLiteral("A2")},       // halves to even: 0
        {QStringLiteral("\"\",\"x\",\""), 2, 1, 9, QStringLiteral("x")},
        {QString(), 2, 1, 9, QString()},
    };
    for (const Case& c : cases) {
        QStringList merged{QString(), c.mapping};
        // The cases hold mappings as a user types them, so they are cleaned before compiling; the
        // one with full-width quotes depends on this step.
        batch::NormalizeMappings(merged);
        const QString value = batch::EvaluateMapping(batch::CompileMapping(merged[1]), c.cur, c.span, c.endRow,
                                                     SampleCell, QStringLiteral("//"));
        EXPECT_EQ(value, c.value) << c.mapping.toStdString();
    }
}

// The result is the slot of the first mapping that fails, counted from 1, and 0 when none does.
TEST(FirstBadMapping, NamesTheFirstMappingWithoutAColumn) {
    struct Case {
        QStringList mappings;
        int maxColumn;
        int bad;
    };
    // With maxColumn 5, E is the last column allowed and F, the sixth, is refused. Quoted text and
    // empty pieces name no column and are passed over, so "A,\"x\",B" and "A,,B" are both good.
    const Case cases[] = {
        {{QString(), QStringLiteral("A"), QStringLiteral("ABC")}, 5, 3},
        {{QStringLiteral("A"), QStringLiteral("+2")}, 5, 2},
        {{QStringLiteral("F")}, 5, 1},
        {{QStringLiteral("E"), QStringLiteral("A,\"x\",B"), QStringLiteral("A,,B")}, 5, 0},
    };
    for (const Case& c : cases) {
        // The empty slot 0 put in front makes list positions agree with the box numbers the
        // function returns.
        QStringList merged = QStringList{QString()} + c.mappings;
        batch::NormalizeMappings(merged);
        EXPECT_EQ(batch::FirstBadMapping(merged, c.maxColumn), c.bad) << c.mappings.join(u';').toStdString();
    }
}

}  // namespace
