#pragma once
// `EditCtl` ("添加/修改控件"): the property dialog of the text boxes. It
// shows a box's row field by field, marks what the user changes, and at OK
// writes only the marked fields into the edited box's row and the rows of
// every selected text box, then refreshes those boxes and converts their
// texts by their (new) data type. The rules it follows are plain functions
// in designer/edit_ctl_fields.h and designer/property_protocol.h.
#include "boxes/apply_row_to_ctl.h"
#include "mainwin/designer/property_dialog_base.h"

#include <QSet>

#include <QPointer>
#include <QString>

#include <array>
#include <map>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace boxes {
class TextBox;
}

namespace mainwin {

// Opens the text-box dialog (modeless, one instance) on the box of row
// of `BoxParamGrid`: shown, then row written into its `CtlRow`.
void OpenEditCtl(int row);

class EditCtl : public PropertyDialogBase {
    Q_OBJECT
public:
    // The open dialog, or null.
    static EditCtl* Instance();
    // The one dialog, made on the canvas's boxes when none is open.
    static EditCtl* ShowSingle();

    // `LoadUserFormat`: the open format's custom contents into the custom
    // items of `CMB`.
    void LoadUserFormat();
    // `SetAlignOp`: the alignment options follow the chosen type.
    void SetAlignOp();
    // `COM_Click`: 0 OK, 1 Cancel, 2 font dialog, 3 custom format, 4 font
    // name, 5 colour.
    void COM_Click(int index);

    // The fields, named as the form names them (objectName "TT(1)", ...).
    std::map<int, QLineEdit*> TT;          // 0 label text, 1-4 X Y W H, 5 S, 6 L
    boxes::TextBox* Sample = nullptr;      // `TT`(7): the working copy of the font
    std::array<QRadioButton*, 4> POS{};    // label side
    std::array<QRadioButton*, 3> OpA{};    // 居左 居右 居中
    std::array<QRadioButton*, 4> Op2{};    // 相同/相关 of the two relation links
    std::array<QRadioButton*, 4> Op1{};    // 累加/累乘 of the two sums
    std::array<QCheckBox*, 2> Chk{};       // 取负
    QComboBox* CMB = nullptr;
    QLineEdit* CashNum = nullptr;
    QLabel* LCode = nullptr;
    std::array<QComboBox*, 2> RCtl{};
    QComboBox* CSUM = nullptr;
    QComboBox* CSUM1 = nullptr;
    std::array<QPushButton*, 6> COM{};
    QLabel* TXT = nullptr;  // the label preview
    QLabel* LBL = nullptr;

protected:
    void LoadRow(int row) override;
    QString CheckMarkedFields() const override;
    // The `SumLink` the k-th sum list, its options and "取负" make.
    double SumLinkOf(int k) const;
    double RelationLinkOf(int k) const;
    void PrepareApply() override;
    void WriteMarkedFields(int row) override;
    void AfterApply(QWidget* box) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditCtl();
    void BuildForm();
    void BuildLabelFrame();
    void BuildPlaceFrame();
    void BuildLayoutFrame();
    void BuildTypeFrame();
    void BuildFontFrame();
    void BuildLinkFrames();
    void Connect();

    void ShowDataTypeFields(double stored);
    void FillBoxIdList(double id, QComboBox* combo);
    const QStringList& LinkItemsOfEditedRow();
    void EnableLinkOptions();
    void CMB_Click();
    void CashNum_LostFocus();
    void ShowLabelPreview();
    void CustomFormat();
    int SelectedSide() const;
    QString FormatName() const;

    // Column 18 of each target row before OK rewrote it, to read capitals
    // back as the amount they stand for.
    std::map<int, double> oldTypeValue_;
    // The fields marked at OK and the sample's font, read once for all
    // the rows OK writes (PrepareApply).
    QSet<const QObject*> applyMarks_;
    boxes::SampleFont applyFont_;
    // The link lists' items of the row being loaded: the four lists hold
    // the same items, built once per load.
    std::optional<QStringList> linkItems_;
};

}  // namespace mainwin
