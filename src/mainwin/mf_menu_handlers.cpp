// What the menu items do. Most forward to an operation elsewhere in the
// program; those operations are connected here as they come.
#include "mainwin/mf.h"

#include "document/open_format.h"
#include "mainwin/automation/set_num_cut_method.h"
#include "mainwin/help_page.h"
#include "mainwin/modi_psd.h"
#include "mainwin/rightform.h"
#include "mainwin/designer/table_of_lines_dialog.h"
#include "boxes/box_index.h"
#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "mainwin/exchange/fmt_down.h"
#include "boxes/box_param_columns.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "platform/tell/message_box.h"
#include "platform/runtime/vb_runtime.h"
#include "symbols/barcode_standard.h"
#include "mainwin/symbols/str_code_stand.h"
#include "store/registry_store.h"

#include <QAction>

namespace mainwin {

void MF::m_PCom_Click(qint16 index) { COM_Click(index); }

// The same as "选择格式".
void MF::mManageFmt_Click() { m_FCom_Click(30); }
// "导出格式" and "导入格式" ask for the format and the file themselves.
void MF::mOutputFormat_Click() { exchange::ExportFormatFile(QString()); }
void MF::mInputFormat_Click() { exchange::ImportFormatFile(QString()); }
// "下载格式": the web catalogue, modeless.
void MF::DownFmt_Click() { exchange::ShowFmtDown(this); }

// Qt has already turned the tick over; the registry keeps the latest state,
// though nothing reads it back.
void MF::mPrintRulers_Click() {
    store::SetRegValue(QStringLiteral("MXV"), QStringLiteral("Validate"), QStringLiteral("mPrintRulers"),
                       mPrintRulers->isChecked() ? QStringLiteral("1") : QString());
}

void MF::mStrBarCodeStand_Click() {
    // The dialog exists once; connecting again when it is shown again is
    // refused by UniqueConnection.
    connect(symbols::ShowStrCodeStand(this), &symbols::StrCodeStand::StandardApplied, this,
            &MF::BarcodeStandardApplied, Qt::UniqueConnection);
}

void MF::RedrawPictureBoxContents() {
    for (int i = boxes::FirstCtlIndex(boxes::kPictureBox); i <= Boxes.LastCtlIndex(boxes::kPictureBox); ++i) {
        if (boxes::PictureBox* box = II(i))
            boxes::SetPicBoxContent(*box, box->LinkItem());
    }
}

// A redraw tells nothing per box (the user heard of each content when it
// was set, under the old standard); the contents the new standard cannot
// draw whole are named here, all in one message.
void MF::BarcodeStandardApplied() {
    RedrawPictureBoxContents();
    const QStringList undrawable = UndrawablePictureBoxes();
    if (!undrawable.isEmpty())
        platform::MsgBox(QStringLiteral("当前条码标准不能完整绘制以下图片框的内容：\n") +
                         undrawable.join(QStringLiteral("\n")));
    if (SST->currentIndex() == 3)
        TNum_Change(1);
}

// Each picture box whose code content the current standard cannot draw
// whole, by its name label (its running number when it has none); the
// contents themselves may be long QR texts and stay out of the message.
QStringList MF::UndrawablePictureBoxes() const {
    QStringList names;
    for (int i = boxes::FirstCtlIndex(boxes::kPictureBox); i <= Boxes.LastCtlIndex(boxes::kPictureBox); ++i) {
        const boxes::PictureBox* box = II(i);
        if (box == nullptr || box->LinkItem().isEmpty() || symbols::IsPictureContent(box->LinkItem()))
            continue;
        if (!symbols::ValidateSymbolText(document::Open().BarcodeStandard(), box->LinkItem()))
            continue;
        const int row = int(platform::Val(box->Tag()));
        const bool hasRow = !box->Tag().isEmpty() && row >= BoxParamGrid.FixedRows() && row < BoxParamGrid.Rows();
        QString name = hasRow ? BoxParamGrid.TextMatrix(row, boxes::kColLBL) : QString();
        if (name.isEmpty())
            name = hasRow ? BoxParamGrid.TextMatrix(row, boxes::kColSerial) : QString::number(i);
        names << name;
    }
    return names;
}
void MF::mNumCut_Click() { automation::ShowSetNumCutMethod(this); }
void MF::mPSDSet_Click() { ModiPSD::ShowSingle(); }

void MF::mAddTable_Click() { TableOfLinesDialog::ShowSingle(); }

// The calibration wizard and the customising guide were never written:
// their items stay and do nothing.
void MF::mWizard_Click() {}
void MF::mModeFmt_Click() {}

void MF::mMoreHelp_Click() { OpenHelpPage(); }

// Velmora has no support chat: there is no chat program on the desktop to
// hand a link to, nor an account to address. The items stay and do nothing.
void MF::mQQOnline1_Click() {}
void MF::mQQOnline2_Click() {}

void MF::mAbout_Click() { Rightform::ShowSingle(); }

}  // namespace mainwin
