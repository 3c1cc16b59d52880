#include "store/format_value_limits.h"

#include "platform/runtime/vb_runtime.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace store {
namespace {

// The longest length of a format in mm: page sides, positions, sizes,
// letter spacings and print offsets. A roll of 5 m is still a bill, and
// the older dialogs took pages of 12 m and boxes of 20 m that clerks have
// exported: 100 m keeps them all, and at it a position still converts to
// canvas twips at the largest zoom (5.7e7), printer dots at 2400 dpi
// (9.4e6) and widget pixels far inside their integers.
constexpr double kMaxLengthMm = 100000;
// A line spacing and its alignment share column L as |spacing| + 1000 x
// alignment: the spacing stays below 1000 by a step the file's text keeps,
// so that no rounding ever carries it into the next alignment.
constexpr double kMaxLineSpacingMm = 999.999;
constexpr double kMaxSpacingAlign = 3000;
// A letter of 1.16 m; a line's width shares the column. At the largest
// zoom (10) the size the canvas draws stays a 16-bit integer (32,760), as
// a pen width must; the older key and line dialog made 1700 and 2000.
constexpr double kMaxFontPoints = 3276;
// A screen 66,000 pixels wide.
constexpr double kMaxScreenTwips = 1.0e6;
// `BoxDataType` codes with their packed counts (114.05, 306, 208) and a
// line's border styles are all below this.
constexpr double kMaxDataType = 1000;

constexpr std::array<ValueLimit, kFormatValueCount> kLimits = {{
    {FormatValue::PageWidth, "单据宽度", 0, kMaxLengthMm, false},
    {FormatValue::PageHeight, "单据高度", 0, kMaxLengthMm, false},
    {FormatValue::OffsetX, "横向打印页边距", -kMaxLengthMm, kMaxLengthMm, false},
    {FormatValue::OffsetY, "纵向打印页边距", -kMaxLengthMm, kMaxLengthMm, false},
    {FormatValue::ScreenWidth, "屏幕宽度", 0, kMaxScreenTwips, false},
    {FormatValue::BoxKind, "输入框种类", 0, 4, true},
    {FormatValue::LabelSide, "标签位置", 0, 3, true},
    {FormatValue::BoxX, "横向坐标", 0, kMaxLengthMm, false},
    {FormatValue::BoxY, "纵向坐标", 0, kMaxLengthMm, false},
    {FormatValue::BoxWidth, "宽", 0, kMaxLengthMm, false},
    {FormatValue::BoxHeight, "高", 0, kMaxLengthMm, false},
    {FormatValue::LineEnd, "线条端点", -kMaxLengthMm, kMaxLengthMm, false},
    {FormatValue::LetterSpacing, "字间距", -kMaxLengthMm, kMaxLengthMm, false},
    {FormatValue::LineSpacing, "行间距", -kMaxLineSpacingMm, kMaxLineSpacingMm, false},
    {FormatValue::SpacingAlign, "行间距/对齐", -kMaxSpacingAlign, kMaxSpacingAlign, false},
    {FormatValue::FontSize, "字号", 0, kMaxFontPoints, false},
    {FormatValue::Color, "颜色", 0, 0xFFFFFF, true},
    {FormatValue::DataType, "内容类别", 0, kMaxDataType, false},
    {FormatValue::CellCount, "格数", 1, 99, true},
    {FormatValue::RelationLink, "相关联输入框", -kMaxLinkId, kMaxLinkId, true},
    {FormatValue::SumLink, "累加/乘至输入框", -(kMaxLinkId + 0.9), kMaxLinkId + 0.9, false},
}};

// `LimitOf` finds a value's limit at the value's place.
constexpr bool InValueOrder() {
    for (std::size_t i = 0; i < kLimits.size(); ++i)
        if (std::size_t(kLimits[i].value) != i)
            return false;
    return true;
}
static_assert(InValueOrder(), "kLimits must list one limit per FormatValue, in the enum's order");

bool Whole(double v) { return std::isfinite(v) && v == std::floor(v); }

// Written so that NaN is outside.
bool Within(double v, double low, double high) { return v >= low && v <= high; }

bool IsRelationLink(double v) { return v == 0 || (Whole(v) && Within(std::fabs(v), 1, kMaxLinkId)); }

// Any fraction marks "取负" where the sums are added (the dialog writes
// 0.1, and an older one let a typed 7.5 through), so the identity is the
// whole part.
bool IsMarkedSumLink(double v) {
    const double magnitude = std::fabs(v);
    return std::isfinite(magnitude) && Within(std::floor(magnitude), 1, kMaxLinkId);
}

}  // namespace

QString CaptionName(const QString& caption) {
    QString name = caption.trimmed();
    while (name.endsWith(QChar(0xFF1A)) || name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

const std::array<ValueLimit, kFormatValueCount>& FormatValueLimits() { return kLimits; }

const ValueLimit& LimitOf(FormatValue value) { return kLimits[size_t(value)]; }

bool WithinLimit(FormatValue value, double v) {
    if (value == FormatValue::RelationLink)
        return IsRelationLink(v);
    if (value == FormatValue::SumLink)
        return IsRelationLink(v) || IsMarkedSumLink(v);
    const ValueLimit& limit = LimitOf(value);
    return Within(v, limit.low, limit.high) && (!limit.whole || Whole(v));
}

double ClampToLimit(FormatValue value, double v) {
    const ValueLimit& limit = LimitOf(value);
    if (std::isnan(v))
        return limit.low;
    return std::clamp(v, limit.low, limit.high);
}

QString LimitRangeText(FormatValue value) {
    const ValueLimit& limit = LimitOf(value);
    return platform::NumText(limit.low) + QStringLiteral("～") + platform::NumText(limit.high);
}

QString LimitProblem(const QString& caption, FormatValue value, double v) {
    if (WithinLimit(value, v))
        return {};
    const ValueLimit& limit = LimitOf(value);
    const QString name = CaptionName(caption);
    if (value == FormatValue::RelationLink || value == FormatValue::SumLink)
        return QStringLiteral("“%1”必须是0或1到%2之间的输入框编号！").arg(name, platform::NumText(kMaxLinkId));
    const QString text = limit.whole ? QStringLiteral("“%1”必须是%2到%3之间的整数！") : QStringLiteral("“%1”必须在%2到%3之间！");
    return text.arg(name, platform::NumText(limit.low), platform::NumText(limit.high));
}

QString PageLimitProblem(std::optional<double> widthMm, std::optional<double> heightMm) {
    for (const auto& [value, mm] : {std::pair{FormatValue::PageWidth, widthMm}, std::pair{FormatValue::PageHeight, heightMm}})
        if (mm)
            if (QString problem = LimitProblem(QString::fromUtf8(LimitOf(value).name), value, *mm); !problem.isEmpty())
                return problem;
    return {};
}

std::vector<ColumnLimit> RowColumnLimits(bool wholeFormatRow, bool line) {
    using V = FormatValue;
    if (wholeFormatRow)
        return {{"X", V::OffsetX}, {"Y", V::OffsetY}, {"W", V::PageWidth}, {"H", V::PageHeight},
                {"Color", V::ScreenWidth}};
    // A line's four numbers are its two end points.
    std::vector<ColumnLimit> limits = {
        {"Dir", V::LabelSide},
        {"X", line ? V::LineEnd : V::BoxX},
        {"Y", line ? V::LineEnd : V::BoxY},
        {"W", line ? V::LineEnd : V::BoxWidth},
        {"H", line ? V::LineEnd : V::BoxHeight},
        {"S", V::LetterSpacing},
        {"L", V::SpacingAlign},
        {"fSize", V::FontSize},
        {"Cash", V::DataType},
        {"Color", V::Color},
        {"RCtl", V::RelationLink},
        {"RCtl1", V::RelationLink},
        {"SumID", V::SumLink},
        {"SumID1", V::SumLink},
    };
    return limits;
}

}  // namespace store
