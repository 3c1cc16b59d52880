#pragma once
// What the canvas and open benchmarks share: the make-up of their 500-box
// format and the way they time a step and let the deferred work run.
#include "boxes/box_kind.h"

#include <QApplication>
#include <QElapsedTimer>
#include <functional>

namespace benchfixture {

struct Kind {
    int kind;
    int count;
};
// In the order a loaded format has them: by kind.
constexpr Kind kBoxes[] = {{boxes::kTextBox, 300}, {boxes::kCheckBox, 30}, {boxes::kPictureBox, 20},
                           {boxes::kLineBox, 50},  {boxes::kLabelBox, 100}};
constexpr int kBoxCount = 500;

inline const char* const kFonts[] = {"宋体", "黑体", "楷体_GB2312", "仿宋_GB2312", "Arial"};

inline double Seconds(const std::function<void()>& run) {
    QElapsedTimer timer;
    timer.start();
    run();
    return timer.nsecsElapsed() / 1e9;
}

// Everything that is due runs: the deferred deletions and the painting.
inline void Settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

}  // namespace benchfixture
