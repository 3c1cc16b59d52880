// The stored text of the format tree: old texts read as they always did,
// every name comes back as it went in, and new formats are filed by name.
#include "store/format_tree_text.h"

#include <gtest/gtest.h>

namespace {

using store::FormatTreeText;

const QString kEsc = QString(QChar(0x1B));

TEST(FormatTreeText, FilesAFormatIntoTheFirstCategoryItsNameHolds) {
    const struct {
        const char* name;
        const char* category;
    } cases[] = {
        {"工商银行进账单", "进账单"},
        {"现金支票", "支票"},
        {"工资表", "其他"},
        {"支票进账单", "进账单"},  // two category names: the earlier category wins
        {"顺丰快递单", "快递"},
        {"其他收据", "收据"},      // "其他" is only the fallback
        {"", "其他"},
    };
    const QStringList& categories = store::DefaultCategories();
    for (const auto& c : cases) {
        const int target = store::FilingTarget(categories, QString::fromUtf8(c.name));
        ASSERT_GE(target, 0) << c.name;
        EXPECT_EQ(categories[target], QString::fromUtf8(c.category)) << c.name;
    }
}

TEST(FormatTreeText, FilingOverCategoriesAddedLater) {
    // In the order the categories were made; the last "其他" takes the rest.
    const QStringList categories = {"支票", "其他", "现金支票", "发票", "其他"};
    EXPECT_EQ(store::FilingTarget(categories, "现金支票"), 0);
    EXPECT_EQ(store::FilingTarget(categories, "增值税发票"), 3);
    EXPECT_EQ(store::FilingTarget(categories, "工资表"), 4);
    EXPECT_EQ(store::FilingTarget({"支票"}, "工资表"), -1);
    EXPECT_EQ(store::FilingTarget({"", "其他"}, "工资表"), 1) << "a nameless category claims nothing";
}

TEST(FormatTreeText, FirstTreeHoldsTheDefaultsWithEveryFormatFiled) {
    const FormatTreeText tree = store::DefaultFormatTree({"工商银行进账单", "现金支票", "工资表", "现金支票"});
    ASSERT_EQ(tree.categories.size(), 14);
    EXPECT_EQ(tree.categories.last(), "其他");
    EXPECT_EQ(tree.groups.size(), 14);
    EXPECT_EQ(tree.groups[0], QStringList{"工商银行进账单"});
    EXPECT_EQ(tree.groups[2], QStringList{"现金支票"}) << "a name listed twice is filed once";
    EXPECT_EQ(tree.groups[13], QStringList{"工资表"});
    const QString text = store::ComposeFormatTree(tree);
    EXPECT_TRUE(text.startsWith("进账单|电汇单|支票|结算业务申请书|业务委托书|报销单|收据|快递|邮政|合同|"
                                "标签|出库单|送货单|其他//工商银行进账单||||现金支票||"))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("||工资表")) << text.toStdString();
}

TEST(FormatTreeText, PlainNamesAreWrittenInTheFamiliarForm) {
    const FormatTreeText tree{{"进账单", "其他"}, {{"X"}, {"Y", "Z"}}};
    EXPECT_EQ(store::ComposeFormatTree(tree), "进账单|其他//X||Y\\Z");
    EXPECT_EQ(store::ComposeFormatTree({{"A", "B"}, {{}, {}}}), "A|B//||");
}

TEST(FormatTreeText, OldTextsReadAsTheyAlwaysDid) {
    const struct {
        QString text;
        FormatTreeText tree;
    } cases[] = {
        {"进账单|其他//X||Y\\Z", {{"进账单", "其他"}, {{"X"}, {"Y", "Z"}}}},
        {"A|B//X", {{"A", "B"}, {{"X"}, {}}}},                    // a missing group is empty
        {"A//X||Y||Z", {{"A"}, {{"X"}}}},                         // groups past the last category go
        {"A//X\\\\Y\\", {{"A"}, {{"X", "Y"}}}},                   // empty names are skipped
        {"A//X|Y", {{"A"}, {{"X|Y"}}}},                           // a single "|" is part of a name
        {"A|B//X|||Y", {{"A", "B"}, {{"X"}, {"|Y"}}}},            // "||" taken from the left
        {"A///X", {{"A"}, {{"/X"}}}},                             // cut at the first "//"
        {"A/B|C//X//Y", {{"A/B", "C"}, {{"X//Y"}, {}}}},
        {"A//", {{"A"}, {{}}}},
        {"||//X", {{"", "", ""}, {{"X"}, {}, {}}}},
    };
    for (const auto& c : cases) {
        const std::optional<FormatTreeText> tree = store::ParseFormatTree(c.text);
        ASSERT_TRUE(tree.has_value()) << c.text.toStdString();
        EXPECT_EQ(tree->categories, c.tree.categories) << c.text.toStdString();
        EXPECT_EQ(tree->groups, c.tree.groups) << c.text.toStdString();
    }
}

TEST(FormatTreeText, TextsThatNameNoCategoryCannotBeBuilt) {
    for (const QString text : {"", "进账单|其他", "//X||Y", "X\\Y"})
        EXPECT_FALSE(store::ParseFormatTree(text).has_value()) << text.toStdString();
}

TEST(FormatTreeText, EveryNameComesBackAsItWentIn) {
    const QStringList names = {
        "a\\b", "a||b", "a|b", "|", "||", "\\", "a|", "|a", "a\\", "it's", "100%", "a_b",
        "a/b", "a/", "/", "//", "a//b", "\"q\"", "a,b", kEsc, "a" + kEsc + "|", "进账单 (2)",
    };
    for (const QString& name : names) {
        // The odd name as category, as format, and next to plain ones.
        const FormatTreeText tree{{"进账单", name, "其他"}, {{"X", name}, {name}, {"Y", name + "Z"}}};
        const QString text = store::ComposeFormatTree(tree);
        const std::optional<FormatTreeText> back = store::ParseFormatTree(text);
        ASSERT_TRUE(back.has_value()) << name.toStdString() << " as " << text.toStdString();
        EXPECT_EQ(*back, tree) << name.toStdString() << " as " << text.toStdString();
    }
}

TEST(FormatTreeText, KeysAndLook) {
    EXPECT_EQ(store::CategoryKey("支票"), "C支票");
    EXPECT_EQ(store::FormatKey("现金支票"), "F现金支票");
    EXPECT_TRUE(store::IsCategoryKey("C支票"));
    EXPECT_FALSE(store::IsCategoryKey("F支票"));
    EXPECT_TRUE(store::IsFormatKey("F支票"));
    EXPECT_FALSE(store::IsFormatKey(store::kRootKey));
    EXPECT_EQ(store::CategoryColor("其他"), 0x666666);
    EXPECT_EQ(store::CategoryColor("支票"), 0xFF0000);
}

TEST(FormatTreeText, NamesThatAreRefused) {
    const struct {
        QString name;
        bool asCategory;  // refused as a category name
        bool asName;      // refused as a new name
    } cases[] = {
        {"发票", false, false},
        {"a\\b", true, true},
        {"a/b", true, true},
        {"a|b", true, true},
        {"a,b", true, true},
        {"a'b", false, true},
        {"a\"b", false, true},
        {"a%_b", false, false},
        {"a\tb", true, true},
        {"a" + kEsc, true, true},
        {"a，b", false, false},  // the full-width comma is a letter like any other
        {"A=>B", false, true},    // the separator of custom-content keys
        {"A=B>", false, false},
        {".", false, true},  // dots alone name the folder itself or the one above
        {"..", false, true},
        {"...", false, true},
        {"a..", false, false},
        {".a", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::HoldsRefusedCategoryChar(c.name), c.asCategory) << c.name.toStdString();
        EXPECT_EQ(store::HoldsRefusedNameChar(c.name), c.asName) << c.name.toStdString();
    }
}

}  // namespace
