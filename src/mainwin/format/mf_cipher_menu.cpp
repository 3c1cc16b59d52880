// "设置票据密码": the cipher-zone settings of the open format. They are
// stored with the format by `SaveFmtPara` when the format is saved.
#include "mainwin/automation/psd_para_set.h"
#include "mainwin/mf.h"

namespace mainwin {

void MF::mInvoicePSDSet_Click() { automation::ShowPsdParaSet(this); }

}  // namespace mainwin
