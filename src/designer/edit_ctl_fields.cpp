/*
 * Translates between the single number stored for a text box's data type and the separate fields a
 * dialog shows for it, and does the same for the numbers that link one box to another. A stored
 * value is split by DataTypeFieldsFor and put together again by PackedTypeValue, so a change to
 * one number range has to be made in both. Link values carry their options in the sign and the
 * first decimal, which LinkListIndexOf strips to find the item again. Apart from the item list,
 * built once, the functions keep no state and work only on their arguments.
 */
#include "designer/edit_ctl_fields.h"

#include "designer/property_protocol.h"
#include "platform/runtime/vb_runtime.h"
#include "store/format_value_limits.h"

#include <cmath>

namespace designer {

namespace {

const QChar kBar(0xFF5C);    // "｜"
const QChar kColon(0xFF1A);  // "："

// Item codes as Val reads them from the list, so "011" is 11. Types 11, 211 and 311 are stored as
// the count plus 0, 200 or 300, while 114 and 121 keep their code and hold the count in the
// hundredths.
constexpr int kCellAmountWithSymbol = 11;
constexpr int kCellDigits = 211;
constexpr int kCellAmountNoSymbol = 311;
constexpr int kCellCapitals = 114;
constexpr int kCellCapitalsNoFen = 121;

bool IsCellCapitals(int code) { return code == kCellCapitals || code == kCellCapitalsNoFen; }

}  // namespace

// Each item must begin with exactly three digits, because PickedTypeValue reads the first three
// characters as the code. The list is built on the first call, and the reference stays valid
// afterwards.
const QStringList& EditCtlTypeItems() {
    static const QStringList items = {
        QStringLiteral("000｜普通文本"),
        QStringLiteral("100｜年(中文)"),
        QStringLiteral("101｜月(中文)"),
        QStringLiteral("102｜日(中文)"),
        QStringLiteral("103｜大写金额(元)"),
        QStringLiteral("120｜大写金额(圆)"),
        QStringLiteral("104｜小写金额(不对格)(有￥)"),
        QStringLiteral("105｜小写金额(不对格)(无￥)"),
        QStringLiteral("117｜小写金额(不对格)(无￥无逗号)"),
        QStringLiteral("118｜小写金额(不对格)(有￥无逗号)"),
        QStringLiteral("011｜小写金额(对格 有￥)"),
        QStringLiteral("311｜小写金额(对格 无￥)"),
        QStringLiteral("123｜小写金额(XXXX元)"),
        QStringLiteral("211｜数字(对格)"),
        QStringLiteral("106｜年(阿拉伯)"),
        QStringLiteral("107｜月(阿拉伯)"),
        QStringLiteral("108｜日(阿拉伯)"),
        QStringLiteral("109｜邮编"),
        QStringLiteral("110｜日期：YYYY年MM月DD日"),
        QStringLiteral("111｜日期：YYYY-MM-DD"),
        QStringLiteral("112｜日期：MM月DD日"),
        QStringLiteral("113｜日期：MM-DD"),
        QStringLiteral("119｜自定义日期："),
        QStringLiteral("133｜自定义日期："),
        QStringLiteral("114｜大写金额(仅数字)"),
        QStringLiteral("121｜大写金额(仅数字,无角分)"),
        QStringLiteral("115｜只打√"),
        QStringLiteral("116｜百分数"),
        QStringLiteral("122｜自动编号"),
        QStringLiteral("131｜性别"),
        QStringLiteral("132｜发票密码区"),
        QStringLiteral("124｜自定义列表1："),
        QStringLiteral("125｜自定义列表2："),
        QStringLiteral("126｜自定义列表3："),
        QStringLiteral("127｜自定义列表4："),
        QStringLiteral("128｜自定义列表5："),
        QStringLiteral("129｜自定义列表6："),
        QStringLiteral("130｜自定义列表7："),
    };
    return items;
}

bool IsCustomTypeItem(const QString& item) { return item.contains(QStringLiteral("自定义")); }

QString CustomTypeKey(const QString& format, const QString& item) {
    return format + QStringLiteral("=>自定义类型") + platform::NumText(platform::Val(item));
}

QString CustomTypeItemText(const QString& item, const QString& content) {
    // Cutting at the first full-width colon drops content set earlier, so a repeated call replaces
    // the content instead of appending to it. An item without a colon gets one.
    const int colon = item.indexOf(kColon);
    const QString head = colon < 0 ? item : item.left(colon);
    return head + kColon + content;
}

QString CustomTypePrompt(const QString& code) {
    return QStringLiteral("请输入自定义数据格式信息,时间格式：YYYY-MM-DD HH:MM:SS；列表格式：选项A;选项B;选项C(类型编号") +
           code + QStringLiteral(")：");
}

DataTypeFields DataTypeFieldsFor(double v) {
    const double c = platform::Fix(v);
    DataTypeFields f;
    // The capitals codes are compared through c because their count sits in the decimals: 114.05
    // lies outside both cell ranges but is still no plain code.
    const bool plain = (v <= 0 || v >= 100) && (v <= 200 || v >= 400) && c != kCellCapitals &&
                       c != kCellCapitalsNoFen;
    if (plain) {
        // A code beyond a Long (a damaged store) reads as no number does: 0.
        f.itemCode = platform::TryCLng(v).value_or(0);
        f.caption = QStringLiteral("数据类型代码：");
        f.count = v;
        return f;
    }
    f.countEnabled = true;
    // The cast fits an int, since whatever reaches this point lies between 0 and 400.
    if (IsCellCapitals(static_cast<int>(c))) {
        f.itemCode = static_cast<int>(c);
        f.caption = QStringLiteral("大写金额位数：");
        // 114.05 gives 11405.0001 - 11400 = 5.0001, cut to 5. Without the 0.0001, a product
        // landing just below 11405 would be cut to 4.
        f.count = platform::Fix(100 * v + 0.0001 - 100 * c);
        f.lineSpacingEnabled = false;
        return f;
    }
    f.spacingEnabled = false;
    f.lineSpacingEnabled = false;
    // Only values between 0 and 100 or between 200 and 400 are left here. So 12 shows as item 11
    // with count 12, 306 as item 311 with 6, and 205 as item 211 with 5.
    if (c <= 200) {
        f.itemCode = kCellAmountWithSymbol;
        f.caption = QStringLiteral("小写金额格数：");
        f.count = v;
    } else if (v > 300) {
        f.itemCode = kCellAmountNoSymbol;
        f.caption = QStringLiteral("数字格数：");
        f.count = v - 300;
    } else {
        f.itemCode = kCellDigits;
        f.caption = QStringLiteral("数字格数：");
        f.count = v - 200;
    }
    return f;
}

double PickedTypeValue(const QString& item) {
    double x = platform::Val(item.left(3));
    // The other cell types need no addition: 11, 211 and 311 already split into a count of 11 in
    // DataTypeFieldsFor.
    if (x == kCellCapitals || x == kCellCapitalsNoFen)
        x += 0.11;
    return x;
}

// Code 211 keeps the alignment options although it has a cell count too, so this is not the
// inverse of TypeHasCellCount.
bool AlignOptionsEnabled(int code) {
    return code != kCellAmountNoSymbol && code != kCellCapitalsNoFen && code != kCellCapitals &&
           code != kCellAmountWithSymbol;
}

double PackedTypeValue(int code, double count) {
    if (code >= 201 && code <= 299)
        return count + 200;
    if (code == kCellAmountNoSymbol)
        return count + 300;
    if (IsCellCapitals(code))
        // Through the decimal text, so 114 + 5/100 is 114.05 exactly as
        // typed and not 114.05000000000001.
        return platform::Val(platform::NumText(count / 100 + code));
    // Code 11 also ends here, since its stored value is the bare count: 12 cells are stored as 12.
    return count;
}

// Must cover the codes PackedTypeValue packs with a count. A count above 99 would run into another
// type: 114 with 100 digits packs to 115, a different item of the list.
bool TypeHasCellCount(int code) {
    return code == kCellAmountWithSymbol || code == kCellAmountNoSymbol || (code >= 201 && code <= 299) ||
           IsCellCapitals(code);
}

double PackSumLink(double id, bool negate, bool multiply) {
    // ID 25 becomes 25.1 when negated, and -25.1 when multiplied as well. With no target the 0.1
    // is left out, as 0.1 alone would name no box.
    const double v = id + ((negate && id != 0) ? 0.1 : 0);
    return multiply ? -v : v;
}

double PackRelationLink(double id, bool related) { return related ? -id : id; }

namespace {

QString LinkItem(double id, const QString& label) {
    // Padded to six digits; a longer ID stays whole, so that its Val is
    // the box it names.
    const QString digits = platform::NumText(id);
    return digits.rightJustified(6, QLatin1Char('0')) + kBar + label;
}

}  // namespace

QStringList LinkListItems(const std::vector<LinkCandidate>& rows, double ownId) {
    const double own = std::abs(platform::RoundHalfEven(ownId));
    // Each row's kind read once: the list is built from every row of the
    // format, and a large format has a thousand of them.
    std::vector<double> kinds;
    kinds.reserve(rows.size());
    // An empty class gets -1 because Val would read it as 0 and list the row among the text boxes.
    for (const LinkCandidate& row : rows)
        kinds.push_back(row.clas.trimmed().isEmpty() ? -1 : platform::Val(row.clas));
    QStringList items{kNoLinkItem};
    items.reserve(static_cast<qsizetype>(rows.size()) + 1);
    // One pass per kind puts the text boxes before the picture boxes and keeps the row order
    // within each.
    for (const double kind : {0.0, 2.0}) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (kinds[i] != kind)
                continue;
            const double id = platform::Val(rows[i].id);
            // An ID that Val reads as 0, such as a blank cell, is dropped here along with the box
            // itself.
            if (id > 0 && id != own)
                items << LinkItem(id, rows[i].label);
        }
    }
    return items;
}

int LinkListIndexOf(const QStringList& items, double id) {
    // Removes both options packed into a link: -25.1 is cut to -25 and then made 25.
    const double target = std::abs(platform::Fix(id));
    if (target == 0)
        return 0;
    for (int i = 1; i < items.size(); ++i) {
        // Val stops at the bar after the digits, so digits in the label cannot change the ID that
        // is compared.
        if (platform::Val(items[i]) == target)
            return i;
    }
    return 0;
}

QString CellCountProblem(const QString& caption, const QString& text) {
    const std::optional<double> v = ReadWholeNumber(text);
    if (v && store::WithinLimit(store::FormatValue::CellCount, *v))
        return {};
    const store::ValueLimit& limit = store::LimitOf(store::FormatValue::CellCount);
    // The three texts go into one arg call, so a percent sign with a digit inside the caption is
    // not taken for a placeholder.
    return QStringLiteral("“%1”必须是%2到%3之间的数字！")
        .arg(store::CaptionName(caption), platform::NumText(limit.low), platform::NumText(limit.high));
}

}  // namespace designer
