/*
 * Lays out the preview area, fits a picture to its width and scrolls it when it is taller than the
 * frame. The layout sets the label's width, from which the loader derives the picture's height, so
 * it has to run before a picture is loaded and again on each resize, followed by a reload.
 */
#include "mainwin/exchange/preview_picture.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace exchange {

bool LoadPreviewPicture(QLabel& img, const QString& path, const QWidget& frame, QScrollBar& scrollBar) {
    // Everything is reset before the file is tried, so a failed load leaves an empty label at the
    // top and a disabled scroll bar.
    img.clear();
    img.move(img.x(), 0);
    img.resize(img.width(), frame.height());
    scrollBar.setEnabled(false);
    if (!QFileInfo(path).isFile())
        return false;
    QPixmap picture(path);
    if (picture.isNull() || picture.width() <= 0)
        return false;
    // An 800 by 1200 picture in a label 400 wide gets 1200 / 800 * 400 = 600 pixels of height.
    const int height = int(std::lround(double(picture.height()) / picture.width() * img.width()));
    img.resize(img.width(), height);
    if (height > frame.height() && frame.height() > 0) {
        scrollBar.setEnabled(true);
        scrollBar.setMinimum(0);
        scrollBar.setValue(0);
        scrollBar.setMaximum(int(std::lround(double(height) / frame.height() * 10)));
        scrollBar.setSingleStep(1);
        scrollBar.setPageStep(10);
    }
    img.setScaledContents(true);
    img.setPixmap(picture);
    return true;
}

void ScrollPreview(QLabel& img, const QWidget& frame, int value) {
    // In a frame 400 high, value 1 moves the picture up 40 pixels and value 10, one page step, a
    // full 400.
    img.move(img.x(), -int(std::lround(value * frame.height() / 10.0)));
}

void PreviewArea::Build(QWidget* window) {
    frame = new QWidget(window);
    frame->setAutoFillBackground(true);
    img = new QLabel(frame);
    scrollBar = new QScrollBar(Qt::Vertical, frame);
    // The handler keeps the address of this PreviewArea, so after Build it must stay in place for
    // as long as the window lives.
    QObject::connect(scrollBar, &QScrollBar::valueChanged, window,
                     [this](int value) { ScrollPreview(*img, *frame, value); });
    noPreview = new QLabel(kNoPreview, frame);
    noPreview->move(20, 20);
}

bool PreviewArea::Show(const QString& path) {
    const bool shown = LoadPreviewPicture(*img, path, *frame, *scrollBar);
    noPreview->setVisible(!shown);
    return shown;
}

void LayOutGridAndPreview(const QWidget& window, QWidget& grid, int gridWidth, int top, int margin,
                          const PreviewArea& preview) {
    QWidget& frame = *preview.frame;
    constexpr int kScrollWidth = 16;
    // At 820 by 560 with top 64, margin 8 and a grid of 330, the height is 488, the frame starts
    // at 346 and is 466 wide, and the picture gets 450. The floor of 40 keeps sizes positive in a
    // tiny window.
    const int height = std::max(40, window.height() - top - margin);
    grid.setGeometry(margin, top, gridWidth, height);
    const int left = margin * 2 + gridWidth;
    frame.setGeometry(left, top, std::max(40, window.width() - left - margin), height);
    preview.img->setGeometry(0, 0, frame.width() - kScrollWidth, frame.height());
    preview.scrollBar->setGeometry(frame.width() - kScrollWidth, 0, kScrollWidth, frame.height());
}

}  // namespace exchange
