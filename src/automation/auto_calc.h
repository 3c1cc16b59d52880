#pragma once
// `AutoCalc`: after a text box got a new text, carries it along the box's
// links: copies, recalls from the print history and sums.
#include <QtGlobal>

namespace boxes {
class BoxParamGrid;
}

namespace automation {

// `AutoCalc`(box ID, `BoxParamGrid`).
// Stand-in: the links are not followed yet; nothing changes.
void AutoCalc(qint32 id, boxes::BoxParamGrid& grid);

}  // namespace automation
