/*
 * Turns the six typed texts into a TableSpec and the spec into line segments. ReadTableEntries
 * stops at the first entry that fails and returns its message in place of a table. TableLines
 * divides by the row and column counts without testing them, so it relies on specs whose counts
 * are at least 1, as ReadTableEntries ensures.
 */
#include "designer/table_lines.h"

#include "platform/runtime/vb_runtime.h"
#include "store/format_value_limits.h"

#include <cmath>
#include <optional>

namespace designer {
namespace {

// Beyond this no table fits among the 999 lines of a format anyway.
constexpr double kMostCount = 999;

std::optional<int> WholeCount(const QString& text) {
    const std::optional<double> value = platform::TryCDbl(text);
    // The range is tested before the cast to int, so a huge number never reaches it. 2.5 fails
    // because its floor is 2, and a NaN fails because it never equals itself.
    if (!value || *value < 1 || *value > kMostCount || std::floor(*value) != *value)
        return std::nullopt;
    return int(*value);
}

}  // namespace

TableEntries DefaultTableEntries() {
    return {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("50"),
            QStringLiteral("50"), QStringLiteral("2"),  QStringLiteral("2")};
}

std::variant<TableSpec, QString> ReadTableEntries(const TableEntries& entries) {
    std::array<double, 4> corner{};
    for (size_t i = 0; i < corner.size(); ++i) {
        const std::optional<double> value = platform::TryCDbl(entries[i]);
        if (!value)
            return QStringLiteral("请输入正确的坐标（毫米）！");
        // The corners become the lines' end points.
        if (QString beyond = store::LimitProblem(QStringLiteral("坐标"), store::FormatValue::LineEnd, *value);
            !beyond.isEmpty())
            return beyond;
        corner[i] = *value;
    }
    const std::optional<int> rows = WholeCount(entries[4]);
    const std::optional<int> cols = WholeCount(entries[5]);
    if (!rows || !cols)
        return QStringLiteral("行数和列数必须是大于0的整数！");
    return TableSpec{corner[0], corner[1], corner[2], corner[3], *rows, *cols};
}

// Must agree with TableLines, whose loops both include the end index: 2 rows and 2 columns give 3
// + 3 = 6 lines.
int TableLineCount(const TableSpec& table) { return table.rows + 1 + table.cols + 1; }

std::vector<MmLine> TableLines(const TableSpec& t) {
    std::vector<MmLine> lines;
    // The corners may come in either order, so a step can be negative: y0 50, y1 10 and 2 rows
    // give -20 and lines at 50, 30 and 10.
    const double dy = (t.y1 - t.y0) / t.rows;
    const double dx = (t.x1 - t.x0) / t.cols;
    // The last line lies on the second corner itself, not a rounding away.
    for (int r = 0; r <= t.rows; ++r) {
        const double y = r == t.rows ? t.y1 : t.y0 + r * dy;
        lines.push_back({t.x0, y, t.x1, y});
    }
    for (int c = 0; c <= t.cols; ++c) {
        const double x = c == t.cols ? t.x1 : t.x0 + c * dx;
        lines.push_back({x, t.y0, x, t.y1});
    }
    return lines;
}

}  // namespace designer
