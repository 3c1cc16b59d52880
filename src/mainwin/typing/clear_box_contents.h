#pragma once
// Clearing the contents of the bill on the canvas (`菜单.mClearCtl_Click`,
// the canvas menu's "清空内容" and the step after printing when
// "打印后自动清空" is ticked): the selected boxes, or every box when no
// text or picture box is selected. The format itself is not touched:
// lines, labels and fixed texts stay.
namespace boxes {
class BoxArrays;
}

namespace mainwin {

// Clears the selected boxes, or all when `CountSelectedCtls` (the selected
// text and picture boxes; a selection of check boxes alone still clears
// the whole bill) is 0: a text
// box's text becomes empty unless it is a `FixedTextBox` (its `NameLabel`
// has no caption), a check box is unticked, a picture box with a content
// loses its picture and its `LinkItem`. forbidPicClear ("禁止图片清空")
// keeps the picture boxes when all are cleared; selected ones are cleared
// anyway. A box that fails to clear is left as it is and the next goes on.
void ClearBoxContents(boxes::BoxArrays& boxes, bool forbidPicClear);

// Makes `菜单.mClearCtl_Click` clear the boxes of whichever main window is
// open when it runs, with that window's "禁止图片清空".
void InstallClearCtlCommand();

}  // namespace mainwin
