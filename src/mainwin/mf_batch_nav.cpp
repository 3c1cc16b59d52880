// The batch record counter of the bill page: the scroll bar `HS` steps
// through the records of `BatchGrid` (`MSF`(1)).
#include "batch/batch_navigation.h"
#include "mainwin/mf.h"
#include "platform/flex_grid.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace mainwin {

batch::BatchNav MF::BatchNavControls() { return {&Boxes, HS, R_Num.at(0), R_Num.at(1), COM.at(1)}; }

void MF::HS_Change() {
    // With one record or none the scroll bar only rests at 1: nothing to show.
    if (HS->maximum() > 1)
        batch::ShowBatchRow(MSF.at(1)->Model(), HS->value() + 1, BatchNavControls());
}

}  // namespace mainwin
