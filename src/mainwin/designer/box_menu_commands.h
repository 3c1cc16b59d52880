#pragma once
// The box menu's commands on the main window's boxes: the text of a text
// box to and from the clipboard, a picture or a barcode for a picture box,
// copies of boxes, relation rings and chains, and the links that deleting
// boxes leaves behind. The menu form reaches them through the hooks the
// main window installs (designer/popup_menu_form.h).
#include <QtGlobal>

#include <array>
#include <vector>

class QObject;

namespace boxes {
class BoxArrays;
class BoxParamGrid;
}

namespace mainwin {

class MF;

// "复制文本": the selected text of the box, or its whole text when nothing
// is selected, to the clipboard; an empty text leaves the clipboard alone.
void CopyBoxText(QObject* box);
// "粘贴文本": the clipboard's text over the box's selection, or at its
// caret (the end while the box is not being edited). Only the content
// changes; the box's row is not touched.
void PasteBoxText(QObject* box);

// "添加  图片": a JPEG file chosen by the user becomes the box's content.
void AddPicToBox(QObject* box);
// "输入条形码": the trimmed answer becomes the box's content (a barcode);
// an empty answer clears it, Cancel keeps it.
void InputBarCode(QObject* box);

// "复制内容框": n copies of every selected box and of current.
void CopyCtls(MF& mf, QObject* current);

// The ring through column 19 from start over the selected boxes of its
// kind (text or check boxes), and the open chain through column 22 over
// the selected text boxes.
void BuildRing(MF& mf, QObject* start);
void BuildChain(MF& mf, QObject* start);

// Before rows of grid are deleted: the links of the other rows that name
// them close their rings around them or become 0, and the numbers of the
// new boxes among them are not given to another box.
void UnlinkDeletedRows(boxes::BoxParamGrid& grid, const std::vector<int>& rows);

// Whether each kind has room for the boxes wanted of it (by kind 0-4)
// within its 999; when one has not, the user is told, once. A command that
// adds many boxes asks first and adds all of them or none.
bool RoomForNewBoxes(const boxes::BoxArrays& boxes, const std::array<double, 5>& wanted);

}  // namespace mainwin
