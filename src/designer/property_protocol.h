#pragma once
// What the property dialogs of the boxes share, as plain rules the five
// forms call (the forms themselves live in src/mainwin, where the box
// classes are; their common Qt base is mainwin/designer/property_dialog_base.h).
//
// A dialog remembers which fields the user edited by a mark on a control:
// the field itself, element 0 of an option group, the style list, or the
// font-name / colour button. Only marked fields are written at OK, so the
// selected boxes keep their own values everywhere else.
//
// Loading a row fills each field through its change handler (so previews
// follow) and clears the mark right after; every mark, the font-name and
// colour buttons' included, is cleared when a row is loaded: a mark that
// outlived the row it came from would copy the newly loaded box's font or
// colour onto every selected box.
#include "store/format_value_limits.h"

#include <QPointer>
#include <QString>
#include <QtGlobal>

#include <initializer_list>
#include <optional>
#include <vector>

class QObject;
class QWidget;

namespace designer {

// ---- Marks -----------------------------------------------------------------

// The dynamic property that carries a control's mark ("1" marked, empty
// not), as the controls' Tag did.
inline constexpr char kChangedMark[] = "ChangedMark";

void SetChangedMark(QObject* ctl);
void ClearChangedMark(QObject* ctl);
// False for a null control.
bool IsChangeMarked(const QObject* ctl);
void ClearChangedMarks(std::initializer_list<QObject*> ctls);

// Fills a field the way loading does: fill runs the field's own change
// handling (which marks it), then the mark is cleared.
template <class Fill>
void FillUnmarked(QObject* markCtl, Fill&& fill) {
    fill();
    ClearChangedMark(markCtl);
}

// ---- The boxes OK writes to --------------------------------------------------

// One box of the dialog's kind, in `BoxIndex` order: the row its Tag names
// (nullopt when the Tag is no number) and whether it shows the selected look.
struct ApplyCandidate {
    std::optional<int> row;
    bool selected = false;
};

// The rows OK writes, in the boxes' order: each box that is the edited one
// (its Tag names editedRow) or selected, whose row lies inside the data
// rows (fixedRows <= row < rowCount). A row is taken once.
std::vector<int> ApplyTargetRows(const std::vector<ApplyCandidate>& boxes, int editedRow, int fixedRows,
                                 int rowCount);

// Whether row is a data row of a grid with that many fixed rows and rows.
bool IsDataRow(int row, int fixedRows, int rowCount);

// ---- Number fields ------------------------------------------------------------

// What a marked number field must hold besides being a number.
enum class NumberRule {
    Any,          // any number (a line spacing, a character spacing)
    NotNegative,  // positions: >= 0
    Positive,     // sizes, font size, line width: > 0
};

// The whole text as a number (blanks around it allowed, no trailing
// letters): "12abc", "" and "abc" give nullopt.
std::optional<double> ReadWholeNumber(const QString& text);

// One marked number field as OK checks it: caption as the dialog shows it
// ("横向坐标：", the colon dropped in the message).
// The field also keeps to the limit of the number it sets in the format
// (store/format_value_limits.h).
struct NumberFieldCheck {
    QString caption;
    QString text;
    NumberRule rule = NumberRule::Any;
    std::optional<store::FormatValue> limit;
};

// The message for a field that fails its rule or its limit, naming it;
// empty when the field is sound:
//   not a number   "“横向坐标”必须是数字！"
//   Positive       "“宽”必须大于0！"
//   NotNegative    "“横向坐标”不能小于0！"
//   the limit      "“宽”必须在0到100000之间！" (store::LimitProblem)
QString NumberFieldProblem(const NumberFieldCheck& field);
// The first problem of the fields in order, or empty when all are sound.
QString FirstNumberProblem(const std::vector<NumberFieldCheck>& fields);

// The shortest decimal text of a number as the grid stores it (NumText).
QString NumberCell(double value);

// ---- The font-name and colour choosers --------------------------------------

// The font-name chooser: `SelFormat` "Font" with typing allowed, shown
// modeless on the current name as owner's window (when owner is one) and
// waited on ("请选择字体名称") by pumping events. Gives the new name only
// when the user confirmed a name that is not empty and differs from
// current; nullopt for a cancel, the same name, or when owner (the
// dialog) went away during the wait - the caller must then touch nothing
// of the dialog.
std::optional<QString> ChooseFontName(const QString& current, const QPointer<QObject>& owner);

// The colour chooser: `PickColor` preset to current, owned by owner (the
// dialog that asks); the chosen colour only when it differs from current
// (a cancel gives current back: no change).
std::optional<qint32> ChooseTextColor(qint32 current, QWidget* owner = nullptr);

// Messages of the dialogs.
// OK on a box whose row moved while the dialog was open (boxes deleted or
// rebuilt, another format opened): nothing is written.
inline const QString kBoxGoneMessage = QStringLiteral("正在修改的内容框已被删除或重建，修改未保存！");

}  // namespace designer
