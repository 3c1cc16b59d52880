/*
 * Applies one move or resize step to the boxes that a designer predicate picks. Participants
 * gathers them first; each then goes through MoveBox or ResizeBox by itself, so nothing is rolled
 * back when a later one throws.
 */
#include "boxes/move_selected_boxes.h"

#include "boxes/box_arrays.h"
#include "boxes/move_box.h"
#include "boxes/plain_box.h"
#include "boxes/resize_box.h"

#include <exception>
#include <vector>

namespace boxes {
namespace {

// The boxes that take part, gathered before any moves: a step must not
// change which boxes it walks.
template <class TakesPart>
std::vector<QWidget*> Participants(const BoxArrays& boxes, qint32 index, TakesPart takesPart) {
    std::vector<QWidget*> list;
    for (int kind = 0; kind <= 4; ++kind) {
        for (int k = 1; k <= boxes.BoxCounts(kind); ++k) {
            // An index is the kind times 1000 plus a number from 1: the fifth line, kind 3, is
            // 3005. An index that yields no box is skipped.
            QWidget* box = boxes.GetCtlByIndex(kind * 1000 + k);
            if (box && takesPart(PlainBoxOf(box), index))
                list.push_back(box);
        }
    }
    return list;
}

}  // namespace

void MoveSelectedBoxes(BoxArrays& boxes, qint32 dx, qint32 dy, qint32 index, int canvasPointer) {
    for (QWidget* box : Participants(boxes, index, designer::TakesPartInMove))
        MoveBox(boxes, dx, dy, box, canvasPointer);
}

void ResizeSelectedBoxes(BoxArrays& boxes, qint32 dw, qint32 dh, qint32 index) {
    for (QWidget* box : Participants(boxes, index, designer::TakesPartInResize)) {
        // The try stands inside the loop, so a throwing box costs only its own step.
        try {
            ResizeBox(boxes, dw, dh, box);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace boxes
