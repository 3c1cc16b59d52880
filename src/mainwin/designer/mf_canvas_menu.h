#pragma once
// The commands of the canvas menu (`菜单.mPicGraph` "单据菜单") that act on
// the main window's bill, installed into the popup-menu form.
namespace mainwin {

// "自动生成密码": every text box whose stored `BoxDataType` is exactly 132
// (a stored 132.5 is not) gets its own new `MakeCipherText`, set as it is:
// no conversion and no links run. The opening's `FillCipherBoxes` reads
// the type's whole part instead.
void AutoCreatePSD();

// Installs "添加下一张单据", "打印并添加单据", "自动生成日期" and
// "自动生成密码"; each acts on whichever main window is open when it runs.
void InstallCanvasMenuCommands();

}  // namespace mainwin
