// `FormatOptions`: the option list of a format's `WholeFormatRow`, as
// written now and as older formats stored it.
#include "store/format_options.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using store::FormatOptions;

// A list of the given items, each followed by "|".
QString List(const QStringList& items) {
    // The last item gets its "|" too, so cutting the text at "|" gives one empty piece more than
    // there are items: List({"a", "b"}) is "a|b|", which makes three pieces. Several short-list
    // cases below depend on that empty piece.
    QString text;
    for (const QString& item : items)
        text += item + QLatin1Char('|');
    return text;
}

// Sixteen items, all menus ticked, boxes 1 0 1 0 1, item overrides by index.
QStringList FullItems(std::initializer_list<std::pair<int, QString>> overrides = {}) {
    // Items 0 and 1 are setPaper and diTuPrint, 2 to 6 the five boxes, 7 printRulers, 8 monthZero,
    // 9 the currency symbol, 10 and 11 pagesAutoJump and clearAfterPrint, 12 cipherSettings, 13
    // forbidPicClear, 14 autoFontsize and 15 the barcode standard. Overrides elsewhere in the
    // tests use these indexes.
    QStringList items{"True", "True", "1", "0", "1", "0", "1", "True", "True", "$",
                      "True", "True", "AB{[]}3{[]}2{[]}\r\n", "True", "True", "2"};
    // An override replaces an item and can't append one, so its index must lie in 0 to 15.
    for (const auto& [index, item] : overrides)
        items[index] = item;
    return items;
}

// The same options as FullItems() without overrides. The tests compare the two in both directions,
// so a change to one needs the same change in the other.
FormatOptions AllTicked() {
    FormatOptions o;
    o.setPaper = o.diTuPrint = o.printRulers = o.monthZero = true;
    o.pagesAutoJump = o.clearAfterPrint = o.forbidPicClear = o.autoFontsize = true;
    o.optionBoxes = {1, 0, 1, 0, 1};
    o.currencyChr = "$";
    o.cipherSettings = "AB{[]}3{[]}2{[]}\r\n";
    o.curBarcodeStandard = 2;
    return o;
}

TEST(FormatOptions, FullListReadsEveryItem) {
    EXPECT_EQ(FormatOptions::Parse(List(FullItems())), AllTicked());
}

TEST(FormatOptions, ShorterListsOfOlderFormats) {
    FormatOptions firstEight;  // items 0-7 as in AllTicked, the rest defaults
    firstEight.setPaper = firstEight.diTuPrint = firstEight.printRulers = true;
    firstEight.optionBoxes = {1, 0, 1, 0, 1};

    FormatOptions firstSeven = firstEight;  // item 7 read from the empty last piece
    firstSeven.printRulers = false;

    FormatOptions upToFourteen = AllTicked();  // item 15 lacks its "|"
    upToFourteen.curBarcodeStandard = 0;

    // Twelve items reach as far as item 11: the "$" and the ticks at 10 and 11 are read, while
    // everything from item 12 on ends up empty, false or 0.
    FormatOptions upToEleven = AllTicked();
    upToEleven.cipherSettings.clear();
    upToEleven.forbidPicClear = upToEleven.autoFontsize = false;
    upToEleven.curBarcodeStandard = 0;

    FormatOptions upToEight = firstEight;  // item 9 without "|": the default symbol
    upToEight.monthZero = true;

    struct Case {
        const char* name;
        QString text;
        FormatOptions expected;
    };
    const Case cases[] = {
        {"empty", "", FormatOptions{}},
        {"six items: nothing applied, boxes untouched", List(FullItems().mid(0, 6)), FormatOptions{}},
        {"seven items", List(FullItems().mid(0, 7)), firstSeven},
        {"eight items", List(FullItems().mid(0, 8)), firstEight},
        {"nine items and a tenth without its |", List(FullItems().mid(0, 9)) + "$", upToEight},
        {"twelve items", List(FullItems().mid(0, 12)), upToEleven},
        {"sixteen items without the final |", List(FullItems()).chopped(1), upToFourteen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOptions::Parse(c.text), c.expected) << c.name;
}

TEST(FormatOptions, EightItemListAndTheBarcodeItem) {
    // Eight items with their "|": item 8 comes from the empty last piece.
    const FormatOptions eight = FormatOptions::Parse(List(FullItems().mid(0, 8)));
    EXPECT_FALSE(eight.monthZero);
    // A list that stops before item 9 keeps the default symbol. A full list whose item 9 is empty
    // gives an empty symbol instead, as CurrencySymbolTakenVerbatim checks.
    EXPECT_EQ(eight.currencyChr, "￥");
    EXPECT_EQ(eight.cipherSettings, "");
    EXPECT_EQ(eight.curBarcodeStandard, 0);

    // Item 15 of a full list: the number at its start, halves to even.
    struct Case {
        const char* item;
        int standard;
    };
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4. "1x" counts as 1 because
    // reading stops at the first character that can't belong to the number. 1e10 is past the range
    // of a 32-bit int and gives 0 rather than a wrapped value.
    const Case cases[] = {{"2.5", 2}, {"3.5", 4}, {"abc", 0}, {"1x", 1}, {" 2", 2}, {"1e10", 0}, {"", 0}};
    for (const Case& c : cases) {
        const QString text = List(FullItems({{15, QString::fromUtf8(c.item)}}));
        EXPECT_EQ(FormatOptions::Parse(text).curBarcodeStandard, c.standard) << c.item;
    }
}

TEST(FormatOptions, MenuTicks) {
    struct Case {
        const char* item;
        bool ticked;
    };
    // Just the word "True", in any mix of letter case, ticks a menu. Numbers don't, not even 1 or
    // -1, and a leading blank isn't trimmed away.
    const Case cases[] = {{"True", true}, {"TRUE", true}, {"true", true},   {"tRuE", true},
                          {"False", false}, {"1", false}, {"-1", false},    {"yes", false},
                          {"", false},     {" True", false}};
    for (const Case& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        // The same text goes into an early and a late menu item, so both have to follow one rule.
        const FormatOptions o = FormatOptions::Parse(List(FullItems({{0, item}, {13, item}})));
        EXPECT_EQ(o.setPaper, c.ticked) << c.item;
        EXPECT_EQ(o.forbidPicClear, c.ticked) << c.item;
    }
}

TEST(FormatOptions, BoxValues) {
    struct Case {
        const char* item;
        std::optional<int> value;  // empty: the box stays as it is
    };
    // Boxes are stricter than the barcode item: the whole text must be a number, so "1x" is
    // refused here though it counts as 1 there. Blanks around the number are allowed. The value is
    // rounded, halves to even, and must then be 0, 1 or 2.
    const Case cases[] = {{"0", 0},           {"1", 1},           {"2", 2},
                          {"1.5", 2},         {"0.5", 0},         {" 1 ", 1},
                          {"3", std::nullopt}, {"-1", std::nullopt}, {"abc", std::nullopt},
                          {"", std::nullopt}, {"1x", std::nullopt}};
    for (const Case& c : cases) {
        // Boxes start at item 2, so item 4 is optionBoxes[2]. Item 3, still "0" from FullItems, is
        // its neighbour optionBoxes[1].
        const FormatOptions o = FormatOptions::Parse(List(FullItems({{4, QString::fromUtf8(c.item)}})));
        EXPECT_EQ(o.optionBoxes[2], c.value) << c.item;
        EXPECT_EQ(o.optionBoxes[1], 0) << "neighbours keep their own items";
    }
}

TEST(FormatOptions, CurrencySymbolTakenVerbatim) {
    EXPECT_EQ(FormatOptions::Parse(List(FullItems({{9, ""}}))).currencyChr, "");
    EXPECT_EQ(FormatOptions::Parse(List(FullItems({{9, " US$ "}}))).currencyChr, " US$ ");
}

TEST(FormatOptions, ComposedListReadsBackTheSame) {
    const FormatOptions all = AllTicked();
    const std::optional<QString> text = all.Compose();
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, List(FullItems()));
    EXPECT_EQ(FormatOptions::Parse(*text), all);

    FormatOptions none;
    // Boxes of a default FormatOptions hold no value, so all five are set here to give Compose a
    // number for each.
    none.optionBoxes = {0, 2, 0, 0, 0};
    none.currencyChr = "";
    const std::optional<QString> noneText = none.Compose();
    ASSERT_TRUE(noneText);
    // The two "||" are the empty symbol at item 9 and the empty cipherSettings at item 12. Both
    // must keep their place, or the items after them would be read one position too early.
    EXPECT_EQ(*noneText, "False|False|0|2|0|0|0|False|False||False|False||False|False|0|");
    EXPECT_EQ(FormatOptions::Parse(*noneText), none);
}

TEST(FormatOptions, NoListWithShiftedItemsIsComposed) {
    FormatOptions currency = AllTicked();
    // Written out, "a|b" would be read back as "a" in item 9 and "b" in item 10, pushing each
    // later item one place on. Compose returns no text rather than such a list.
    currency.currencyChr = "a|b";
    EXPECT_FALSE(currency.Compose());

    FormatOptions cipher = AllTicked();
    cipher.cipherSettings = "0|1{[]}21{[]}4{[]}\r\n";
    EXPECT_FALSE(cipher.Compose());

    // "{[]}" in the symbol leaves the list's items where they are.
    FormatOptions bracketed = AllTicked();
    bracketed.currencyChr = "{[]}";
    ASSERT_TRUE(bracketed.Compose());
    EXPECT_EQ(FormatOptions::Parse(*bracketed.Compose()), bracketed);
}

TEST(FormatOptions, TypedOptionTexts) {
    struct Case {
        const char* text;
        bool valid;
    };
    // This check is stricter than Compose: it refuses "{[]}" as well as "|", although Compose
    // accepts "{[]}" in the symbol. The sequence must match exactly, so "{[}]" passes, and so do
    // an empty text and a line break.
    const Case cases[] = {{"￥", true},  {"", true},      {"{[}]", true},  {"\r\n", true},
                          {"|", false}, {"a|", false},   {"{[]}", false}, {"x{[]}y", false}};
    for (const Case& c : cases)
        EXPECT_EQ(store::IsValidOptionText(QString::fromUtf8(c.text)), c.valid) << c.text;
}

}  // namespace
