#pragma once
// The common base of the box property dialogs (line, label, check box,
// picture box): the hidden `CtlRow`, `AnyChanged`, the edited box's
// identity, and OK's apply loop over the edited box and every selected
// box of the dialog's kind. The plain rules are designer/property_protocol.h.
//
// A dialog is modeless, one instance per kind, destroyed when closed (OK,
// Cancel or the close box). Writing a row number into `CtlRow` that differs
// from the one it holds loads that row; the same number loads nothing, so
// reopening on the same box keeps unsaved edits.
#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace boxes {
class BoxArrays;
class BoxParamGrid;
}  // namespace boxes

namespace mainwin {

class PropertyDialogBase : public QWidget {
    Q_OBJECT
public:
    // kind: the `BoxKind` the dialog edits; boxes: the canvas's boxes (their
    // grid is the `BoxParamGrid` edited).
    PropertyDialogBase(boxes::BoxArrays& boxes, int kind, const QString& caption);

    int Kind() const { return kind_; }
    boxes::BoxArrays& Boxes() const { return boxes_; }
    boxes::BoxParamGrid& Grid() const;

    // `CtlRow`: hidden, design text "0".
    QLineEdit* CtlRow = nullptr;
    // Set by every edit handler, cleared by loading.
    bool AnyChanged = false;

    // Shows the dialog (raised, not on top) and writes row into `CtlRow`.
    void OpenOnRow(int row);
    // The row in `CtlRow`, as a whole number.
    int EditedRow() const;

    // OK: applies (below); closes the dialog unless a field was refused.
    void OkClicked();
    // Cancel: closes; nothing is written.
    void CancelClicked();

    // The apply loop. Nothing when `AnyChanged` is False. When the edited
    // box's row moved since it was loaded, says kBoxGoneMessage and writes
    // nothing (true: the dialog may close). A refused number field is said
    // and nothing is written (false: the dialog stays). Otherwise each
    // target row gets WriteMarkedFields (after one PrepareApply), then `ApplyRowToCtl`, then
    // AfterApply with the box.
    bool ApplyEdits();

protected:
    // The dialog's own parts.
    virtual void LoadRow(int row) = 0;
    // The message for the first marked field that OK cannot write, or empty.
    virtual QString CheckMarkedFields() const = 0;
    // Once before the rows are written: what WriteMarkedFields reads from
    // the dialog alone (marks, the sample's font) may be read here once
    // rather than once per row.
    virtual void PrepareApply() {}
    virtual void WriteMarkedFields(int row) = 0;
    virtual void AfterApply(QWidget* box) { Q_UNUSED(box); }

    // For the handlers: marks ctl and sets `AnyChanged`, unless a row is
    // being loaded (loading clears the marks anyway).
    void MarkEdited(QObject* ctl);
    bool Loading() const { return loading_; }

    // The font buttons of every dialog with a sample box (the sample is the
    // dialog's working copy of the font, reached through its FontName and
    // ForeColor properties). Each marks only a confirmed change: a cancelled
    // choice left marked would copy the edited box's font or colour onto
    // every selected box.
    // The font dialog on the sample; marks the sample.
    void ChooseSampleFont(QObject* sample);
    // The font-name chooser; marks nameMark. The dialog may be closed during
    // the wait: the caller must return at once, touching nothing.
    void ChooseSampleFontName(QObject* sample, QObject* nameMark);
    // The colour chooser; marks colorMark.
    void ChooseSampleColor(QObject* sample, QObject* colorMark);

    // Whether the box the loaded row belonged to still owns that row (no
    // deletion, rebuild or other format since loading).
    bool EditedBoxStillThere() const;

private:
    void CtlRow_Change();
    // Notes the box of the loaded row, to know it again at OK.
    void NoteEditedBox(int row);

    boxes::BoxArrays& boxes_;
    int kind_;
    bool loading_ = false;
    QString lastRowText_;
    QPointer<QWidget> editedBox_;
    QString editedBoxID_;
};

}  // namespace mainwin
