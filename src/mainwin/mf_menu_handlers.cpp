// What the menu items do. Most forward to an operation elsewhere in the
// program; those operations are connected here as they come.
#include "mainwin/mf.h"

#include "automation/set_num_cut_method.h"
#include "mainwin/modi_psd.h"
#include "boxes/box_index.h"
#include "boxes/pic_box_content.h"
#include "symbols/str_code_stand.h"
#include "store/registry_store.h"

#include <QAction>

namespace mainwin {

void MF::m_PCom_Click(qint16 index) { COM_Click(index); }

// The same as "选择格式".
void MF::mManageFmt_Click() { m_FCom_Click(30); }
void MF::mOutputFormat_Click() {}
void MF::mInputFormat_Click() {}
void MF::DownFmt_Click() {}

void MF::mAlignLeft_Click() {}
void MF::mAlignRight_Click() {}
void MF::mAlignTop_Click() {}
void MF::mAlighBottom_Click() {}
void MF::mAlighWidth_Click() {}
void MF::mAlighHight_Click() {}
void MF::mAlignSize_Click() {}

// Qt has already turned the tick over; the registry keeps the latest state,
// though nothing reads it back.
void MF::mPrintRulers_Click() {
    store::SetRegValue(QStringLiteral("MXV"), QStringLiteral("Validate"), QStringLiteral("mPrintRulers"),
                       mPrintRulers->isChecked() ? QStringLiteral("1") : QString());
}

void MF::mStrBarCodeStand_Click() {
    // The dialog exists once; connecting again when it is shown again is
    // refused by UniqueConnection.
    connect(symbols::ShowStrCodeStand(), &symbols::StrCodeStand::StandardApplied, this,
            &MF::BarcodeStandardApplied, Qt::UniqueConnection);
}

void MF::RedrawPictureBoxContents() {
    for (int i = boxes::FirstCtlIndex(boxes::kPictureBox); i <= Boxes.LastCtlIndex(boxes::kPictureBox); ++i) {
        if (boxes::PictureBox* box = II(i))
            boxes::SetPicBoxContent(*box, box->LinkItem());
    }
}

void MF::BarcodeStandardApplied() {
    RedrawPictureBoxContents();
    if (SST->currentIndex() == 3)
        TNum_Change(1);
}
void MF::mNumCut_Click() { automation::ShowSetNumCutMethod(); }
void MF::mPSDSet_Click() { ModiPSD::ShowSingle(); }

void MF::mAddTable_Click() {}

// The calibration wizard and the customising guide were never written:
// their items stay and do nothing.
void MF::mWizard_Click() {}
void MF::mModeFmt_Click() {}
void MF::mMoreHelp_Click() {}
void MF::mQQOnline1_Click() {}
void MF::mQQOnline2_Click() {}
void MF::mAbout_Click() {}

}  // namespace mainwin
