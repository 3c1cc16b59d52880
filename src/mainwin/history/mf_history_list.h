#pragma once
// The history tab's grid `MF.MSF`(2) loaded for the open format, and its
// button "显示全部" `COM`(25) enabled exactly when the load left rows out.
namespace mainwin {

class MF;

// `LoadHistoryList`(`MSF`(2), caption of `LFMT`(0), limit) on the main
// window. A grid that already shows this format and limit (its Tag) is
// left alone, and so is the button.
void LoadHistoryGrid(MF& mf, int limit);

}  // namespace mainwin
