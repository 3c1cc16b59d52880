#pragma once
// `LoadPreviewPicture`: a picture shown across the width of a preview
// area, keeping its proportions, with a scroll bar when it is taller than
// the area. Shared by the format list and the web catalogue windows.
#include <QString>

class QLabel;
class QScrollBar;
class QWidget;

namespace exchange {

// Shows the picture file at path in img (a child of frame). False, with
// img empty, when there is no such file or it is no picture. Only path is
// tried: a caller with a format name passes its `GetBackPicPath`.
bool LoadPreviewPicture(QLabel& img, const QString& path, const QWidget& frame, QScrollBar& scrollBar);

// `VS_Change`: each step moves the picture by a tenth of the area's height.
void ScrollPreview(QLabel& img, const QWidget& frame, int value);

// `Form_Resize` of both windows: below their row of buttons (top), the
// grid keeps its width on the left and the preview area (frame, holding
// img and its scroll bar) takes the rest of the window.
void LayOutGridAndPreview(const QWidget& window, QWidget& grid, int gridWidth, int top, int margin, QWidget& frame,
                          QLabel& img, QScrollBar& scrollBar);

}  // namespace exchange
