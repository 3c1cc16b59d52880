#pragma once
// `RestoreHistoryRows`: the bills selected in the history grid `MF.MSF`(2)
// back into the input boxes of the open format. One selected row is only
// restored (the user prints it, and so files it anew, if he wishes);
// several are reprinted after one printer choice, each bill a print job
// of its own, none filed again. The bill page comes to the front first.
namespace mainwin {

class MF;

void RestoreHistoryRows(MF& mf);

}  // namespace mainwin
