/*
 * Carries the shared rules of the property dialogs: edit marks kept as a dynamic property, the
 * rows to write, checks of typed numbers, and the font and colour choosers. Checks return a
 * message, empty when the field is sound, and choosers return nullopt when there is nothing to
 * change, so showing and writing stay with the caller.
 */
#include "designer/property_protocol.h"

#include "designer/font_dialog.h"
#include "platform/runtime/vb_runtime.h"
#include "store/ask_sel_format.h"
#include "store/program_globals.h"

#include <QObject>
#include <QWidget>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace designer {

// ---- Marks ------------------------------------------------------------------

void SetChangedMark(QObject* ctl) {
    if (ctl)
        ctl->setProperty(kChangedMark, QStringLiteral("1"));
}

void ClearChangedMark(QObject* ctl) {
    if (ctl)
        ctl->setProperty(kChangedMark, QString());
}

bool IsChangeMarked(const QObject* ctl) {
    // A control that was never marked has no such property; its invalid value reads as an empty
    // string, the same as a cleared mark.
    return ctl && ctl->property(kChangedMark).toString() == QLatin1String("1");
}

void ClearChangedMarks(std::initializer_list<QObject*> ctls) {
    for (QObject* ctl : ctls)
        ClearChangedMark(ctl);
}

// ---- Targets ----------------------------------------------------------------

bool IsDataRow(int row, int fixedRows, int rowCount) { return row >= fixedRows && row < rowCount; }

std::vector<int> ApplyTargetRows(const std::vector<ApplyCandidate>& boxes, int editedRow, int fixedRows,
                                 int rowCount) {
    // With fixedRows 1, rowCount 5 and editedRow 3, selected boxes on rows 2, 7 and 2 and an
    // unselected one on 3 give {2, 3}: 7 is out of range and the second 2 is a repeat.
    std::vector<int> rows;
    for (const ApplyCandidate& box : boxes) {
        if (!box.row)
            continue;
        const int row = *box.row;
        if (row != editedRow && !box.selected)
            continue;
        if (!IsDataRow(row, fixedRows, rowCount))
            continue;
        if (std::find(rows.begin(), rows.end(), row) == rows.end())
            rows.push_back(row);
    }
    return rows;
}

// ---- Numbers ------------------------------------------------------------------

std::optional<double> ReadWholeNumber(const QString& text) {
    // CDbl also takes "&H" literals; a size typed as hex is no size.
    if (text.contains(QLatin1Char('&')))
        return std::nullopt;
    const std::optional<double> value = platform::TryCDbl(text);
    // Infinity would pass the Positive rule and NaN the NotNegative one, so neither may count as a
    // number.
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString NumberFieldProblem(const NumberFieldCheck& field) {
    const QString name = store::CaptionName(field.caption);
    const std::optional<double> value = ReadWholeNumber(field.text);
    if (!value)
        return QStringLiteral("“%1”必须是数字！").arg(name);
    // The rule goes before the limit, so a 0 in a Positive field gets the greater-than-0 message
    // even if the limit excludes it too.
    if (field.rule == NumberRule::Positive && !(*value > 0))
        return QStringLiteral("“%1”必须大于0！").arg(name);
    if (field.rule == NumberRule::NotNegative && *value < 0)
        return QStringLiteral("“%1”不能小于0！").arg(name);
    if (field.limit)
        return store::LimitProblem(name, *field.limit, *value);
    return {};
}

QString FirstNumberProblem(const std::vector<NumberFieldCheck>& fields) {
    // Fields after the first failing one are not checked, so the caller's order decides which
    // message appears.
    for (const NumberFieldCheck& field : fields) {
        const QString problem = NumberFieldProblem(field);
        if (!problem.isEmpty())
            return problem;
    }
    return {};
}

QString NumberCell(double value) { return platform::NumText(value); }

// ---- Choosers -------------------------------------------------------------------

std::optional<QString> ChooseFontName(const QString& current, const QPointer<QObject>& owner) {
    store::AskSelFormat(QStringLiteral("Font"), true, current, owner.data());
    // The dialog may have been closed while the chooser was up.
    if (owner.isNull())
        return std::nullopt;
    // The chooser answers through this global, so it is copied right after the wait.
    const QString chosen = store::SelResult;
    if (chosen.isEmpty() || chosen == current)
        return std::nullopt;
    return chosen;
}

std::optional<qint32> ChooseTextColor(qint32 current, QWidget* owner) {
    const qint32 chosen = PickColor(current, owner);
    // Plain integer comparison: two different codes count as a change even if they look alike on
    // screen.
    if (chosen == current)
        return std::nullopt;
    return chosen;
}

}  // namespace designer
