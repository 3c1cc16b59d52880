#pragma once
// The preview area of the format list and the web catalogue windows:
// `LoadPreviewPicture` shows a picture across the area's width, keeping its
// proportions, with a scroll bar when it is taller than the area.
#include <QString>

class QLabel;
class QScrollBar;
class QWidget;

namespace exchange {

inline const QString kNoPreview = QStringLiteral("此格式暂无图片！");

// The preview area of both windows: a frame holding the picture, its
// scroll bar and the note shown while there is no picture.
struct PreviewArea {
    QWidget* frame = nullptr;
    QLabel* img = nullptr;
    QScrollBar* scrollBar = nullptr;
    QLabel* noPreview = nullptr;

    // The controls, children of window; the scroll bar moves the picture.
    void Build(QWidget* window);
    // `LoadPreviewPicture` of path, the note shown when it fails. Whether
    // the picture shows.
    bool Show(const QString& path);
};

// Shows the picture file at path in img (a child of frame). False, with
// img empty, when there is no such file or it is no picture. Only path is
// tried: a caller with a format name passes its `GetBackPicPath`.
bool LoadPreviewPicture(QLabel& img, const QString& path, const QWidget& frame, QScrollBar& scrollBar);

// `VS_Change`: each step moves the picture by a tenth of the area's height.
void ScrollPreview(QLabel& img, const QWidget& frame, int value);

// `Form_Resize` of both windows: below their row of buttons (top), the
// grid keeps its width on the left and the preview area takes the rest of
// the window.
void LayOutGridAndPreview(const QWidget& window, QWidget& grid, int gridWidth, int top, int margin,
                          const PreviewArea& preview);

}  // namespace exchange
