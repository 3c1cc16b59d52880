#pragma once
// "检查凭据外内容框": boxes that stand partly or wholly outside the page are
// moved onto it. The tools menu runs it, and so do "保存格式" and "另存格式"
// before they save, so no box is stored off the paper.
namespace boxes {

class BoxArrays;

// The progress caption of the check.
inline constexpr char kMoveOntoPageCaption[] = "正在检查所有内容框...";

// Over the five kinds in order, each box in `BoxIndex` order, with W x H
// the canvas's size in twips:
//   a line: each end's x is kept within 0..W, each y within 0..H;
//   any other box, in this order: Left and Top both negative give Left 0,
//   Top 300; then a negative Left becomes 0; a Left beyond W - Width
//   becomes W - Width; a negative Top becomes 0; a Top beyond H - Height
//   becomes H - Height. So a box wider than the page ends at a negative
//   Left, its right edge on the page's.
// A box that moved gets its `NameLabel` placed again (kinds 0-2) and its
// row written (`SaveCtlToRow`); the others are not touched. The progress
// window runs over the five kinds. Nothing is stored: the format's rows
// change when it is saved. The lock is not looked at.
void MoveBoxesOntoPage(BoxArrays& boxes);

}  // namespace boxes
