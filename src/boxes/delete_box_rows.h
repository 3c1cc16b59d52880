#pragma once
// Which `BoxParamRow`s the designer's "删除内容框" removes, and removing
// them from the grid; the canvas is rebuilt by the caller afterwards.
#include <QtGlobal>

#include <vector>

class QObject;

namespace boxes {

class BoxArrays;
class BoxParamGrid;

// The rows of every box of kinds 0-4 that shows the designer's selected
// look, and of the box whose `BoxIndex` is current's (null: none), each
// row once, highest first. A box whose Tag names no data row is left out.
std::vector<int> RowsOfSelectedAndCurrent(const BoxArrays& boxes, const QObject* current);

// Deletes the rows one at a time, in the order given (highest first, so
// that each deletion leaves the rows still to go where they were), with
// no question.
void DeleteBoxRows(BoxParamGrid& grid, const std::vector<int>& rowsHighestFirst);

}  // namespace boxes
