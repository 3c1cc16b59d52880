// Dragging a large selection, offscreen:
//   the 500-box format of the canvas benchmark on the main window, 200
//   boxes of every kind selected, a QR-code picture box among them dragged
//   by its move handle in 50 steps of 4 x 2 pixels, the mouse delivered
//   through the window as the window system delivers it; each step timed
//   from its move event until processEvents() returns with the repaint;
//   baseline: 200 plain QWidgets of the same sizes on a widget of the
//   canvas's size, moved by the same steps, each step timed alike.
// Target: the median step at most 3x the baseline's, and the slowest step
// under 16 ms; best of 5 rounds. The last line says `target met` or
// `target missed: ...`.
#include "bench_stats.h"
#include "document/open_format.h"
#include "canvas_fixture.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "platform/runtime/vb_runtime.h"
#include "symbols/barcode_standard.h"

#include <QElapsedTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

// The window system's mouse entry, as QTest uses it.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

namespace {

using namespace benchfixture;

constexpr int kRounds = 5;
constexpr int kSteps = 50;
constexpr int kSelected = 200;
const QPoint kStep(4, 2);
const QString kFormat = QStringLiteral("拖动单");

// 200 boxes selected: the first two fifths of every kind.
std::vector<QWidget*> SelectBoxes(mainwin::MF& mf) {
    std::vector<QWidget*> selected;
    for (const Kind& k : kBoxes)
        for (int i = 1; i <= k.count * kSelected / kBoxCount; ++i) {
            QWidget* box = mf.Boxes.GetCtlByIndex(k.kind * 1000 + i);
            mainwin::calls::SetCtlLook(box, false);
            selected.push_back(box);
        }
    return selected;
}

class Mouse {
public:
    explicit Mouse(QWidget& window) : window_(window.windowHandle()) {}
    void Send(QPoint at, Qt::MouseButtons held, Qt::MouseButton button, QEvent::Type type) {
        qt_handleMouseEvent(window_, at, window_->mapToGlobal(at), held, button, type, Qt::NoModifier,
                            timestamp_ += 20);
    }

private:
    QWindow* window_;
    int timestamp_ = 1000;
};

// One drag of the QR box by its move handle, kSteps steps of step pixels:
// each step's milliseconds.
std::vector<double> DragRound(mainwin::MF& mf, QWidget* qr, QPoint step) {
    Mouse mouse(mf);
    QPoint at = qr->mapTo(&mf, QPoint(2, 2));
    mouse.Send(at + QPoint(1, 0), Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    mouse.Send(at, Qt::NoButton, Qt::NoButton, QEvent::MouseMove);
    mouse.Send(at, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
    Settle();
    std::vector<double> ms;
    for (int i = 0; i < kSteps; ++i) {
        at += step;
        QElapsedTimer timer;
        timer.start();
        mouse.Send(at, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
        QApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    mouse.Send(at, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    Settle();
    return ms;
}

std::vector<double> BaselineRound(std::vector<QWidget*>& widgets, QPoint step) {
    std::vector<double> ms;
    for (int i = 0; i < kSteps; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (QWidget* widget : widgets)
            widget->move(widget->pos() + step);
        QApplication::processEvents();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

struct Figures {
    double median = 1e9;
    double slowest = 1e9;
    // Best of the rounds: the round with the lowest median.
    void Take(const std::vector<double>& ms) {
        const double m = benchstats::Median(ms);
        if (m < median) {
            median = m;
            slowest = *std::max_element(ms.begin(), ms.end());
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("drag", argc, argv);
    if (!start.Ready())
        return 2;
    document::Open().SetBarcodeStandard(symbols::kQrCode);
    auto mf = ShownMainWindow(kFormat, 210, 297, 12000, 8000);
    FillCanvasRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    for (int k = 1; k <= mf->Boxes.BoxCounts(boxes::kPictureBox); ++k)
        boxes::SetPicBoxContent(*mf->II.at(2000 + k), QStringLiteral("https://velmora.example/%1").arg(k));
    const std::vector<QWidget*> selected = SelectBoxes(*mf);
    // The QR box in sight, in front, at the canvas's upper left.
    auto* qr = mf->II.at(2001);
    qr->SetLeft(3000);
    qr->SetTop(1500);
    qr->raise();
    Settle();

    QWidget baselineCanvas;
    baselineCanvas.resize(mf->PG->size());
    std::vector<QWidget*> plain;
    for (QWidget* box : selected) {
        auto* widget = new QWidget(&baselineCanvas);
        widget->setAutoFillBackground(true);
        widget->setGeometry(box->geometry());
        plain.push_back(widget);
    }
    baselineCanvas.show();
    Settle();

    Figures drag, baseline;
    bool followed = true;
    for (int round = 0; round < kRounds; ++round) {
        // Forth and back by turns, so the boxes stay on the page.
        const QPoint step = round % 2 ? -kStep : kStep;
        baseline.Take(BaselineRound(plain, step));
        const double left = qr->Left(), top = qr->Top();
        drag.Take(DragRound(*mf, qr, step));
        // The box followed the mouse: a drag that moved nothing measures nothing.
        followed = followed && qr->Left() - left == kSteps * step.x() * 15 && qr->Top() - top == kSteps * step.y() * 15;
    }
    if (!followed) {
        std::printf("target missed: the dragged box did not follow the mouse\n");
        return 1;
    }
    std::printf("drag of %zu selected boxes, %d steps of %dx%d px (best of %d rounds):\n", selected.size(), kSteps,
                kStep.x(), kStep.y(), kRounds);
    std::printf("  designer drag   median %.2f ms, slowest %.2f ms\n", drag.median, drag.slowest);
    std::printf("  plain QWidgets  median %.2f ms, slowest %.2f ms\n", baseline.median, baseline.slowest);
    const double ratio = drag.median / std::max(baseline.median, 1e-6);
    std::printf("  ratio %.2f (target at most 3), slowest step target under 16 ms\n", ratio);
    mf.reset();
    start.RemoveFolder();
    if (ratio <= 3 && drag.slowest < 16) {
        std::printf("target met\n");
        return 0;
    }
    std::printf("target missed: median %.2f ms is %.2fx the baseline's %.2f ms, slowest step %.2f ms\n",
                drag.median, ratio, baseline.median, drag.slowest);
    return 1;
}
