#pragma once
// "设置内容框": the property dialog of a box's kind, shown modeless on the
// box's row (its Tag as a whole number): 0 the text-box dialog `EditCtl`,
// 1 `ProChk`, 2 `ProPic`, 3 `ProLine`, 4 `ProLBL`.
class QObject;

namespace boxes {
class BoxArrays;
}

namespace mainwin {

// Nothing for an object that is no box or whose Tag names no row.
void OpenPropertyDialog(boxes::BoxArrays& boxes, QObject* box);

}  // namespace mainwin
