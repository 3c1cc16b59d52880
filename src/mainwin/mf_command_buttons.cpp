// The command buttons `COM` of the tabs.
#include "mainwin/mf.h"

namespace mainwin {

void MF::COM_Click(qint16) {}

}  // namespace mainwin
