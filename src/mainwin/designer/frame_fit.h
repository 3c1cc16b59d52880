#pragma once
// A dialog's parts are placed in twips for the font it was drawn for.
// Under a taller interface font (a Chinese desktop's) a frame's title
// covers its first row, a list is lower than its text and a frame too
// short for what it holds: these fit the places to the font, and leave
// every place that suffices as it is.
#include <vector>

class QGroupBox;
class QWidget;

namespace mainwin::ctl {

// Each row of parts starts below the frame's title and below the row
// above it, and each part is as high as its text needs.
void FitRowsInFrame(QGroupBox* frame, const std::vector<std::vector<QWidget*>>& rows);

// Each frame of form grows to hold its parts; what lies below a grown
// frame (and beside it in width) moves down by as much, and the form
// grows to hold what moved.
void GrowFramesToFit(QWidget* form);

}  // namespace mainwin::ctl
