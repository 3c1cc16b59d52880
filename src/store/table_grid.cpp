/*
 * Fills a grid from a database table, with the grid itself as the description of what to load: the
 * Tag gives the table and row 0 the field name behind each column. SetGridHeader has to lay out
 * those header rows before LoadGridFromTable is called. A load clears the old rows, fixes the
 * columns up to the serial one, runs the query, plans each column once, fills the cells and then
 * fits the widths. Look-up cells are written in a second pass, after their keys have been
 * collected. Each stage runs in its own guard, so a failed query still leaves a usable grid.
 */
#include "store/table_grid.h"

#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "store/check_mark.h"
#include "store/db_operate.h"
#include "store/grid_autofit.h"
#include "store/grid_colors.h"
#include "store/grid_lookups.h"
#include "store/grid_text_meter.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <functional>
#include <optional>

namespace store {
namespace {

using platform::GridModel;

// A step whose failure is skipped: the load goes on with the next one.
void Step(const char* what, const std::function<void()>& step) {
    // Only exceptions derived from std::exception stop here; anything else passes on to the
    // caller.
    try {
        step();
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("table grid, %1: %2").arg(QLatin1String(what), QString::fromUtf8(e.what())));
    }
}

// Bool counts as a number, so a yes/no value used as one reads as 1 or 0.
bool IsNumber(const QVariant& v) {
    const int type = v.typeId();
    return type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int ||
           type == QMetaType::Float || type == QMetaType::Bool;
}

// Text is accepted when it converts to a number. Null, dates and byte arrays give nothing, which
// callers show as an empty cell.
std::optional<double> NumberOf(const QVariant& v) {
    if (IsNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return platform::TryCDbl(v.toString());
    return std::nullopt;
}

// An invalid value falls to the default branch and becomes empty text. Byte arrays are read as
// UTF-8.
QString OrdinaryText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
        return platform::NumText(v.toDouble());
    case QMetaType::Float:
        return platform::NumText(v.toFloat());
    case QMetaType::LongLong:
    case QMetaType::Int:
        return QString::number(v.toLongLong());
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

// The hundredfold rounded to a whole number, halves to even, held in 64
// bits so that large amounts still show; beyond 64 bits a double has no
// decimals left to round.
QString TwoDecimalsText(double value) {
    if (!std::isfinite(value))
        return QString();
    // 2.125 becomes 212.5, rounds to the even 212 and shows as 2.12; 2.375 becomes 237.5, rounds
    // to 238 and shows as 2.38.
    const double hundredfold = platform::RoundHalfEven(value * 100);
    // The limit lies just below 2^63 (about 9.22e18), so the cast to qint64 below cannot overflow.
    if (std::fabs(hundredfold) >= 9.2e18)
        return platform::NumText(value);
    return platform::NumText(double(static_cast<qint64>(hundredfold)) / 100);
}

// Dates as the database layer stores them ("yyyy-MM-dd", optionally with
// a time); "/" and "." are accepted between the parts as well.
std::optional<QDate> StoredDate(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString text = v.toString().trimmed();
    int part[3] = {0, 0, 0};
    int k = 0;
    qsizetype i = 0;
    // Reads year, month and day as runs of one to four digits. "2024-3-05 12:00" gives 2024, 3 and
    // 5 and stops at the space; "20240305" fails, because a digit follows the first four where a
    // separator is needed.
    for (; k < 3; ++k) {
        const qsizetype start = i;
        while (i < text.size() && text[i].isDigit() && i - start < 4)
            part[k] = part[k] * 10 + text[i++].digitValue();
        if (i == start)
            return std::nullopt;
        if (k < 2) {
            if (i >= text.size() || (text[i] != u'-' && text[i] != u'/' && text[i] != u'.'))
                return std::nullopt;
            ++i;
        }
    }
    // After the day only the end of the text, a space or "T" may follow. The time itself is not
    // checked.
    if (i < text.size() && text[i] != u' ' && text[i] != u'T')
        return std::nullopt;
    // Rejects parts that form no calendar day, such as 2023-02-29.
    const QDate date(part[0], part[1], part[2]);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// How one column is filled, decided once from its field name.
struct ColumnPlan {
    enum Kind { Nothing, Serial, Lookup, Color, Field } kind = Nothing;
    int field = -1;  // recordset index of the value, or of the look-up key
    FieldKind fieldKind = FieldKind::Other;
    LookupField lookup;
};

// Reads the field names from row 0 and the fixed column count, so both must be final before this
// runs. A column whose name matches no field keeps the kind Nothing and stays empty.
QVector<ColumnPlan> PlanColumns(const GridModel& grid, const Recordset& rs) {
    QVector<ColumnPlan> plans(grid.Cols());
    for (int c = 0; c < grid.Cols(); ++c) {
        ColumnPlan& plan = plans[c];
        const QString name = grid.TextMatrix(0, c);
        if (name.isEmpty()) {
            // Of the unnamed columns only the last fixed one is numbered: with 3 fixed columns
            // that is column 2. This relies on FixSerialColumn having run first.
            plan.kind = c == grid.FixedCols() - 1 ? ColumnPlan::Serial : ColumnPlan::Nothing;
        } else if (name.contains(u':')) {
            const auto lookup = ParseLookupField(name);
            if (lookup && (plan.field = rs.FieldIndex(lookup->keyField)) >= 0) {
                plan.kind = ColumnPlan::Lookup;
                plan.lookup = *lookup;
            }
        } else if ((plan.field = rs.FieldIndex(name)) >= 0) {
            // The comparison is case-sensitive: a column headed "color" would be filled as an
            // ordinary field.
            plan.kind = name == QLatin1String("Color") ? ColumnPlan::Color : ColumnPlan::Field;
            plan.fieldKind = rs.FieldType(plan.field);
        }
    }
    return plans;
}

// A key that is Null or has no 32-bit value gives nothing, so no look-up is asked for and the cell
// stays empty.
std::optional<qint32> LookupKey(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    if (IsNumber(value))
        return platform::TryCLng(value.toDouble());
    if (value.typeId() == QMetaType::QString)
        return platform::TryCLng(value.toString());
    return std::nullopt;
}

// A value that is Null or does not convert to a 32-bit number leaves the cell's colour as it was.
void FillColor(GridModel& grid, int row, int col, const QVariant& value) {
    if (value.isNull())
        return;
    const auto number = NumberOf(value);
    const auto color = number ? platform::TryCLng(*number) : std::nullopt;
    if (!color)
        return;
    qint32 c = *color;
    SetGridCellColor(grid, row, col, c, false);
}

// Step 5: one grid row per record, appended below the header rows.
void FillRows(GridModel& grid, Recordset& rs) {
    const int count = rs.RecordCount();
    if (count < 1)
        return;
    const QVector<ColumnPlan> plans = PlanColumns(grid, rs);
    const int first = grid.Rows();
    grid.SetRows(first + count);
    // Cells waiting for a looked-up value. Their row and column are kept because the text is known
    // only after the whole recordset has been read.
    struct PendingLookup {
        int row;
        int col;
        qint32 id;
    };
    QVector<PendingLookup> pending;
    GridLookups lookups;
    rs.MoveFirst();
    // Both limits are needed: the count keeps writes inside the rows just added, and Eof stops the
    // reading if the records end sooner.
    for (int row = first; row < first + count && !rs.Eof(); ++row, rs.MoveNext()) {
        for (int c = 0; c < plans.size(); ++c) {
            const ColumnPlan& plan = plans[c];
            switch (plan.kind) {
            case ColumnPlan::Nothing:
                break;
            case ColumnPlan::Serial:
                // Numbering starts at 1 below the header: with 2 fixed rows, row 2 gets 1 and row
                // 3 gets 2.
                grid.SetTextMatrix(row, c, QString::number(row + 1 - grid.FixedRows()));
                break;
            case ColumnPlan::Field:
                grid.SetTextMatrix(row, c, TableGridCellText(rs.Field(plan.field), plan.fieldKind));
                break;
            case ColumnPlan::Color:
                FillColor(grid, row, c, rs.Field(plan.field));
                break;
            case ColumnPlan::Lookup:
                if (const auto id = LookupKey(rs.Field(plan.field))) {
                    lookups.Want(plan.lookup.table, *id, plan.lookup.shownField);
                    pending.append({row, c, *id});
                }
                break;
            }
        }
    }
    if (pending.isEmpty())
        return;
    // Has to come after the last Want and before the first Value, so that keys are fetched
    // together instead of cell by cell.
    lookups.Resolve();
    for (const PendingLookup& p : pending) {
        const LookupField& f = plans[p.col].lookup;
        grid.SetTextMatrix(p.row, p.col, OrdinaryText(lookups.Value(f.table, p.id, f.shownField)));
    }
}

// Only the table name is quoted; the two fragments go in as written, and an empty one drops its
// whole clause.
QString QueryText(const QString& table, const QString& where, const QString& orderBy) {
    QString sql = QStringLiteral("SELECT * FROM ") + QuoteIdent(table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    return sql;
}

// Step 3: the fixed columns end at the serial column.
void FixSerialColumn(GridModel& grid) {
    // The captions are in the last fixed row, row 1 when two are fixed. If the caption is found in
    // column 3, four columns become fixed, which makes it the last fixed column that PlanColumns
    // looks for. Without such a caption the fixed columns stay unchanged.
    const int captions = grid.FixedRows() - 1;
    for (int c = 0; c < grid.Cols(); ++c) {
        if (grid.TextMatrix(captions, c) == kSerialCaption) {
            grid.SetFixedCols(c + 1);
            return;
        }
    }
}

}  // namespace

QString TableGridCellText(const QVariant& value, FieldKind kind) {
    if (value.isNull())
        return QString();
    switch (kind) {
    case FieldKind::Double:
    case FieldKind::Number: {  // millimetres and points: shown as doubles
        const auto number = NumberOf(value);
        // Text that is no number gives an empty cell, not the raw text.
        return number ? TwoDecimalsText(*number) : QString();
    }
    case FieldKind::Date: {
        const auto date = StoredDate(value);
        return date ? date->toString(QStringLiteral("yyyy.MM.dd")) : QString();
    }
    case FieldKind::YesNo:
        return BoolToCheckMark(value);
    default:
        return OrdinaryText(value);
    }
}

void SetGridHeader(GridModel& grid, const QStringList& fieldNames, const QStringList& captions) {
    if (fieldNames.size() != captions.size())
        return;
    const int cols = int(fieldNames.size());
    // One batch stands in for hiding the grid meanwhile: the view is
    // updated once, and a grid with the focus keeps it.
    platform::GridBatch batch(grid);
    grid.SetCols(cols);
    grid.SetFixedCols(2);
    // A third row exists while two are made fixed; going back to 2 afterwards leaves no data row.
    grid.SetRows(3);
    grid.SetFixedRows(2);
    grid.SetRows(2);
    // With two fixed rows this hides row 0 only, so the captions stay visible.
    for (int r = 0; r < grid.FixedRows() - 1; ++r)
        grid.SetRowHeight(r, 0);
    for (int c = 0; c < cols; ++c) {
        grid.SetTextMatrix(0, c, fieldNames[c]);
        grid.SetTextMatrix(1, c, captions[c]);
        grid.SetColAlignment(c, platform::kAlignLeftTop);
    }
    // Has to follow the loop, which sets every column to left-top.
    grid.SetColAlignment(1, platform::kAlignLeftBottom);
    grid.SetVisible(true);
}

void LoadGridFromTable(GridModel& grid, const QString& where, const QString& orderBy, const QVariantList& params) {
    LoadGridFromTable(grid, where, orderBy, params, MainFormTextMeter());
}

void LoadGridFromTable(GridModel& grid, const QString& where, const QString& orderBy, const QVariantList& params,
                       const GridTextMeter& meter) {
    // The batch stands in for hiding the grid while it fills.
    {
        // The inner block ends the batch before the grid is made visible.
        platform::GridBatch batch(grid);
        // Runs before the query, so a query that fails leaves only the header and not the previous
        // rows.
        Step("clear", [&] { grid.SetRows(2); });
        Step("serial column", [&] { FixSerialColumn(grid); });
        Step("query", [&] {
            Recordset rs = OpenRs(QueryText(grid.Tag(), where, orderBy), params);
            FillRows(grid, rs);
            CloseRs(rs);
        });
        // Comes last because the widths depend on the text just filled in, looked-up values
        // included.
        Step("fit columns", [&] { AutoFitGridColumns(meter, grid, 2, true); });
    }
    grid.SetVisible(true);
}

}  // namespace store
