#pragma once
// `AutoCalc`: after a text box got a new text, carries it along the box's
// links: copies, recalls from the print history and sums.
#include <QtGlobal>

namespace boxes {
class BoxParamGrid;
}

namespace automation {

// `AutoCalc`(box ID, `BoxParamGrid`): the box with that ID (its
// `TempBoxID` while unsaved) passes its number form (`GetBoxNumber`) along
// its copy links, recalls the related boxes from the newest earlier bill of
// the open format (the document's name) in which its text stood, and
// recomputes the sums and products it feeds; every box changed on the way
// is processed in turn, each at most once, up to `kMaxWorklistEntries`
// boxes. The boxes are the open format's, as the document holds them,
// whose rows grid must be; nothing happens otherwise.
// Nothing is written to the database, and every failing step is skipped.
void AutoCalc(qint32 id, boxes::BoxParamGrid& grid);

}  // namespace automation
