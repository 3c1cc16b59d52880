// The text-box dialog's rules as plain values: how a stored `Cash` value
// shows in the type fields, how the fields pack back into the row, the link
// lists and the count check at OK.
#include "designer/edit_ctl_fields.h"

#include "platform/runtime/vb_runtime.h"

#include <gtest/gtest.h>

namespace {

using designer::DataTypeFieldsFor;

// One stored number and the fields it must show. For the types with a cell count, the number holds
// both the type and the count.
struct LoadCase {
    double stored;
    int item;
    const char* caption;
    // The count as NumText writes it. Types without a count show their own code here and have the
    // field disabled.
    const char* count;
    bool countEnabled;
    bool spacing;
    bool lineSpacing;
};

// The type and count are unpacked in three ways: 114.05 is type 114 with 5 in the hundredths, 306
// is type 311 with 306 - 300 = 6, and 205 is type 211 with 205 - 200 = 5. The value 300 still
// belongs to 211, with a count of 100, and 12 is type 11 with the value itself as the count.
TEST(EditCtlTypeFields, StoredValueShowsItemCaptionAndCount) {
    const LoadCase cases[] = {
        {114.05, 114, "大写金额位数：", "5", true, true, false},
        {121.12, 121, "大写金额位数：", "12", true, true, false},
        {306, 311, "数字格数：", "6", true, false, false},
        {205, 211, "数字格数：", "5", true, false, false},
        {300, 211, "数字格数：", "100", true, false, false},
        {12, 11, "小写金额格数：", "12", true, false, false},
        {103, 103, "数据类型代码：", "103", false, true, true},
        {0, 0, "数据类型代码：", "0", false, true, true},
        {400, 400, "数据类型代码：", "400", false, true, true},
        {124, 124, "数据类型代码：", "124", false, true, true},
        // Beyond a Long (a damaged store): the code a cell with no number gives.
        {1e308, 0, "数据类型代码：", "1E+308", false, true, true},
        {-1e20, 0, "数据类型代码：", "-1E+20", false, true, true},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.stored);
        const designer::DataTypeFields f = DataTypeFieldsFor(c.stored);
        EXPECT_EQ(f.itemCode, c.item);
        EXPECT_EQ(f.caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(platform::NumText(f.count), QString::fromLatin1(c.count));
        EXPECT_EQ(f.countEnabled, c.countEnabled);
        EXPECT_EQ(f.spacingEnabled, c.spacing);
        EXPECT_EQ(f.lineSpacingEnabled, c.lineSpacing);
    }
}

TEST(EditCtlTypeFields, ListHoldsTheThirtyEightTypesInOrder) {
    const QStringList& items = designer::EditCtlTypeItems();
    // The order of the list is not numeric, so it is written out in full; 311, for one, stands
    // right after 11.
    const int codes[] = {0,   100, 101, 102, 103, 120, 104, 105, 117, 118, 11,  311, 123,
                         211, 106, 107, 108, 109, 110, 111, 112, 113, 119, 133, 114, 121,
                         115, 116, 122, 131, 132, 124, 125, 126, 127, 128, 129, 130};
    // An assertion that ends the test, because the loop below indexes the list up to 37.
    ASSERT_EQ(items.size(), 38);
    for (int i = 0; i < 38; ++i) {
        // Val reads the leading digits and stops at the bar, so "011" gives 11. The bar at
        // position 3 keeps the code three digits wide.
        EXPECT_EQ(platform::Val(items[i]), codes[i]) << items[i].toStdString();
        EXPECT_EQ(items[i].mid(3, 1), QStringLiteral("｜"));
    }
    EXPECT_EQ(items[10], QStringLiteral("011｜小写金额(对格 有￥)"));
    EXPECT_EQ(items[31], QStringLiteral("124｜自定义列表1："));
    // Every custom type, and only they, carries a content after its "：".
    for (const QString& item : items)
        EXPECT_EQ(designer::IsCustomTypeItem(item), item.endsWith(QStringLiteral("："))) << item.toStdString();
}

// A picked item is first turned into a stored value and then read like a loaded one, so both paths
// give the same fields. Types with a cell count start at 11, the others show their code. Of the
// cell types here, 211 alone keeps the alignment options.
TEST(EditCtlTypeFields, PickStartsCellTypesAtElevenAndAlignmentFollowsTheType) {
    struct Pick {
        const char* item;
        const char* count;
        bool align;
    };
    const Pick picks[] = {
        {"114｜大写金额(仅数字)", "11", false},
        {"121｜大写金额(仅数字,无角分)", "11", false},
        {"211｜数字(对格)", "11", true},
        {"311｜小写金额(对格 无￥)", "11", false},
        {"011｜小写金额(对格 有￥)", "11", false},
        {"103｜大写金额(元)", "103", true},
        {"000｜普通文本", "0", true},
    };
    for (const Pick& p : picks) {
        const QString item = QString::fromUtf8(p.item);
        SCOPED_TRACE(p.item);
        const designer::DataTypeFields f = DataTypeFieldsFor(designer::PickedTypeValue(item));
        EXPECT_EQ(platform::NumText(f.count), QString::fromLatin1(p.count));
        EXPECT_EQ(designer::AlignOptionsEnabled(f.itemCode), p.align);
    }
}

// The reverse of the loading rules: 211 with 8 gives 200 + 8 = 208, 311 with 6 gives 306, and 114
// with 5 gives 114 + 5/100 = 114.05.
TEST(EditCtlPacking, TypeAndCountPackIntoOneCashValue) {
    struct Write {
        int code;
        double count;
        const char* cell;
    };
    const Write writes[] = {
        {0, 0, "0"},        {11, 11, "11"},     {211, 8, "208"},  {311, 6, "306"},
        {114, 5, "114.05"}, {121, 12, "121.12"}, {114, 99, "114.99"}, {103, 103, "103"},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.code);
        EXPECT_EQ(platform::NumText(designer::PackedTypeValue(w.code, w.count)), QString::fromLatin1(w.cell));
        // What was written loads back as the same type and count.
        const designer::DataTypeFields back = DataTypeFieldsFor(designer::PackedTypeValue(w.code, w.count));
        EXPECT_EQ(back.itemCode, w.code);
        // An exact comparison of doubles: 121.12 has no exact binary form, so the count read from
        // its fraction has to be rounded to give 12.
        EXPECT_EQ(back.count, w.count);
    }
}

// `negate` adds the fraction .1 and `multiply` turns the sign, not the other way round: 7 with
// negate is 7.1, 9 with multiply is -9, and 7 with both is -7.1. An ID of 0 means no link and
// stays 0 whatever the options.
TEST(EditCtlPacking, LinksCarryTheirOptionsInSignAndFraction) {
    struct Sum {
        double id;
        bool negate;
        bool multiply;
        const char* cell;
    };
    const Sum sums[] = {{7, true, true, "-7.1"}, {7, false, false, "7"}, {7, true, false, "7.1"},
                        {0, true, true, "0"},    {9, false, true, "-9"}};
    for (const Sum& s : sums)
        EXPECT_EQ(platform::NumText(designer::PackSumLink(s.id, s.negate, s.multiply)), QString::fromLatin1(s.cell));
    EXPECT_EQ(designer::PackRelationLink(5, true), -5);
    EXPECT_EQ(designer::PackRelationLink(5, false), 5);
    EXPECT_EQ(designer::PackRelationLink(0, false), 0);
}

TEST(EditCtlLinkList, TextBoxesThenPictureBoxesWithoutOwnOrUnsavedOnes) {
    // Each row holds the ID, the label and the kind. Kind 0 is listed first, then kind 2; kinds 1
    // and 3, the box's own ID 12 and the negative ID are left out.
    const std::vector<designer::LinkCandidate> rows = {
        {"12", "自己", "0"},  {"40", "条码", "2"}, {"3", "金额", "0"}, {"-1", "新框", "0"},
        {"5", "勾选", "1"},   {"8", "线条", "3"},  {"1234567", "长号", "0"},
    };
    // IDs are padded to six digits, and a longer one is not cut. Box 40 moves to the end because
    // of its kind, although its row comes early.
    const QStringList items = designer::LinkListItems(rows, 12);
    const QStringList expected = {designer::kNoLinkItem, QStringLiteral("000003｜金额"),
                                  QStringLiteral("1234567｜长号"), QStringLiteral("000040｜条码")};
    EXPECT_EQ(items, expected);
    // A long ID is listed whole and found again by its value.
    EXPECT_EQ(designer::LinkListIndexOf(items, 1234567), 2);
    // The sign and fraction are options and do not take part in the search: -3.1 finds box 3 at
    // index 1. Box 7 is not listed, so -7.1 falls back to index 0, the "no link" item.
    EXPECT_EQ(designer::LinkListIndexOf(items, -7.1), 0);
    EXPECT_EQ(designer::LinkListIndexOf(items, -3.1), 1);
    EXPECT_EQ(designer::LinkListIndexOf(items, 0), 0);
}

// The whole text must be an integer from 1 to 99, so "12abc" and "99.5" are refused. The upper
// limit suits the packing in hundredths, where 100 would carry 114 over to 115.
TEST(EditCtlChecks, CellCountMustBeOneToNinetyNine) {
    const struct {
        const char* text;
        bool ok;
    } cases[] = {{"1", true}, {"99", true}, {"11", true}, {"150", false}, {"0", false},
                 {"-3", false}, {"", false}, {"abc", false}, {"12abc", false}, {"99.5", false}, {"1.5", false}};
    for (const auto& c : cases) {
        const QString problem = designer::CellCountProblem(QStringLiteral("数字格数："), QString::fromLatin1(c.text));
        EXPECT_EQ(problem.isEmpty(), c.ok) << c.text;
        if (!c.ok) {
            // The message must name the field, which it takes from the caption passed in.
            EXPECT_TRUE(problem.contains(QStringLiteral("数字格数"))) << problem.toStdString();
        }
    }
}

TEST(EditCtlCustomType, KeyAndItemTextFollowTheFormat) {
    // The key joins the given name with the code at the front of the item; the rest of the item's
    // text does not enter it.
    EXPECT_EQ(designer::CustomTypeKey(QStringLiteral("发票"), QStringLiteral("124｜自定义列表1：")),
              QStringLiteral("发票=>自定义类型124"));
    // The new content replaces what follows the "：", so the old text does not pile up when the
    // item is edited again.
    EXPECT_EQ(designer::CustomTypeItemText(QStringLiteral("124｜自定义列表1：旧"), QStringLiteral("甲;乙")),
              QStringLiteral("124｜自定义列表1：甲;乙"));
    EXPECT_EQ(designer::CustomTypePrompt(QStringLiteral("124")),
              QStringLiteral("请输入自定义数据格式信息,时间格式：YYYY-MM-DD HH:MM:SS；列表格式：选项A;选项B;选项C(类型编号124)："));
}

}  // namespace
