// The canvas's own mouse and keys: the rubber band over the bare page, the
// lines (which take no mouse events of their own: the canvas hit-tests
// them), the canvas and line menus, the arrow keys, and the redraw when a
// drag ends. Positions are twips of `PG`; pixels only at the event.
#include "mainwin/mf.h"

#include "boxes/box_kind.h"
#include "boxes/box_layer.h"
#include "boxes/line_box.h"
#include "designer/mouse_pointers.h"
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "mainwin/mf_twips.h"
#include "mainwin/run_alone.h"
#include "mainwin/typing/typed_keys.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QRubberBand>

#include <cmath>

namespace mainwin {
namespace {

constexpr int kCtrl = 2;
// The band is drawn again, and the selection worked out over every box,
// only once the mouse is this far from the band's moving corner.
constexpr double kBandStep = 100;

const QString kBandTip = QStringLiteral("按住鼠标左键并拖动鼠标可以选中需要修改的输入框。");
const QString kArrowKeysTip =
    QStringLiteral("箭头键->移动位置，Shift+箭头键->改变控件大小，Ctrl+箭头键->改变字体大小！");

// The canvas menu's editing items are open only while the lock is 0.
bool CanvasMenuLocked(const MF& mf) { return FormatLockValue(mf) != 0; }

bool OnBareCanvas(const QWidget* canvas, QPoint at) {
    const QWidget* under = canvas->childAt(at);
    return under == nullptr || qobject_cast<const boxes::BoxLayer*>(under);
}

// The moves and releases of the canvas. A press on the bare page makes the
// box layer the grabber, whose events travel on to the canvas: from the
// press to the release every move the canvas sees is its own, wherever
// the pointer is. Without a button, only moves over the bare page are the
// canvas's: a box that leaves a move unhandled sends it up as well.
class CanvasMouseWatch : public QObject {
public:
    CanvasMouseWatch(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The canvas outlives the window's own part while the window is
        // destroyed, and hides then: nothing may reach the window any more.
        if (MainForm() != &mf_)
            return false;
        auto* canvas = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* press = static_cast<QMouseEvent*>(event);
            dragging_ = press->button() == Qt::LeftButton && OnBareCanvas(canvas, press->position().toPoint());
            break;
        }
        case QEvent::MouseMove: {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (!dragging_ && !OnBareCanvas(canvas, move->position().toPoint()))
                break;
            if (dragging_ && !(move->buttons() & Qt::LeftButton)) {
                // The release went elsewhere: the drag is over all the same.
                dragging_ = false;
                mf_.EndCanvasDrag();
            }
            mf_.PG_MouseMove(ButtonMask(move->buttons()), ShiftMask(move->modifiers()),
                             platform::PixelsToTwips(move->position().x()),
                             platform::PixelsToTwips(move->position().y()));
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() != Qt::LeftButton)
                break;
            const bool own = dragging_ || OnBareCanvas(canvas, release->position().toPoint());
            dragging_ = false;
            if (own)
                mf_.PG_Click();
            if (own)
                mf_.PG_MouseUp(kLeftButton, ShiftMask(release->modifiers()),
                               platform::PixelsToTwips(release->position().x()),
                               platform::PixelsToTwips(release->position().y()));
            else
                mf_.EndCanvasDrag();
            break;
        }
        case QEvent::KeyPress: {
            // Keys a focused box left unhandled come up here as well.
            if (!canvas->hasFocus())
                break;
            const auto* key = static_cast<QKeyEvent*>(event);
            mf_.PG_KeyDown(VirtualKeyCode(key->key(), key->modifiers() & Qt::KeypadModifier),
                           ShiftMask(key->modifiers()));
            break;
        }
        case QEvent::Hide:
        case QEvent::FocusOut:
            // The window went away under the drag (a dialog, another
            // window): no release will come.
            if (dragging_ && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
                dragging_ = false;
                mf_.EndCanvasDrag();
            }
            break;
        default: break;
        }
        return false;
    }

private:
    MF& mf_;
    bool dragging_ = false;
};

}  // namespace

void MF::WireCanvasMouse() {
    PG->setMouseTracking(true);
    // The arrow keys act on the selection once the canvas was pressed.
    PG->setFocusPolicy(Qt::ClickFocus);
    PG->installEventFilter(new CanvasMouseWatch(*this, PG));
    Band = new QRubberBand(QRubberBand::Rectangle, PG);
    Band->setObjectName(QStringLiteral("Band"));
    Band->hide();
}

void MF::SetPGMousePointer(qint16 pointer) {
    PGMousePointer = pointer;
    if (PG)
        PG->setCursor(designer::CursorShapeOf(pointer));
}

void MF::PG_Click() {
    if (COMB)
        COMB->setVisible(false);
}

void MF::PG_KeyDown(int keyCode, int shift) { calls::BoxKeyDown(*this, keyCode, shift); }

// ---- Press -------------------------------------------------------------------------

void MF::PG_MouseDown(int button, int shift, double x, double y) {
    if (shift != kCtrl)
        HideRelationColor();
    if (button == kRightButton) {
        if (!CanvasRightPress(x, y))
            return;
    } else {
        CanvasLeftPress(button, shift, x, y);
    }
    if (shift != kCtrl)
        RunAlone("SelectOnlyCtlsInRect", [&] { calls::SelectOnlyCtlsInRect(*this); });
    // A plain press on a line's body takes hold of that line alone: the
    // band of the press point never meets a line, and the line about to be
    // dragged should show as selected.
    if (pressedLine_ && shift != kCtrl)
        RunAlone("SetCtlLook", [&] { calls::SetCtlLook(pressedLine_.data(), false); });
    pressedLine_.clear();
}

// Returns whether the selection is to be worked out again: not after the
// box menu of a line.
bool MF::CanvasRightPress(double x, double y) {
    designer::PopupMenuForm& menu = designer::MenuForm();
    RunAlone("ClickX", [&] {
        menu.Mouse_X = platform::CLng(x);
        menu.Mouse_Y = platform::CLng(y);
    });
    const QPointer<QWidget> canvas = PG;
    const auto reenable = [&canvas] {
        if (canvas)
            canvas->setEnabled(true);
    };
    PG->setEnabled(false);
    if (PGMousePointer == designer::kPointerCross) {
        menu.Ctl = HoverLine.data();
        RunAlone("SetupBoxMenu", [&] { SetupBoxMenu(boxes::kLineBox, FormatLockValue(*this) == 1); });
        RunAlone("popup menu", [&] { designer::ShowPopupMenu(menu.m_CtlSet, PG, x, y); });
        reenable();
        return false;
    }
    RunAlone("SetupCanvasMenu", [&] { menu.SetupCanvasMenu(CanvasMenuLocked(*this)); });
    RunAlone("popup menu", [&] { designer::ShowPopupMenu(menu.mPicGraph, PG, x, y); });
    reenable();
    return PG != nullptr;
}

void MF::CanvasLeftPress(int button, int shift, double x, double y) {
    PG->setToolTip(kBandTip);
    calls::SetRubberBand(platform::CLng(x), platform::CLng(y), platform::CLng(x), platform::CLng(y));
    PG->setFocus(Qt::MouseFocusReason);
    if (PGMousePointer != designer::kPointerCross)
        return;
    RunAlone("HitTestLines", [&] {
        QWidget* line = calls::HitTestLines(*this, button, x, y);
        if (!line)
            return;
        if (shift == kCtrl)
            calls::SetCtlLook(line, calls::IsCtlSelected(line));
        else
            pressedLine_ = line;
    });
}

// ---- Move --------------------------------------------------------------------------

void MF::PG_MouseMove(int button, int shift, double x, double y) {
    // The tree's canvas form of the slide runs from the tree's own watch
    // on the canvas (mf_format_tree.cpp).
    if (button != kLeftButton && Band && Band->isVisible())
        EndCanvasDrag();
    if (button == kLeftButton && PGMousePointer == designer::kPointerDefault) {
        BandMove(shift, x, y);
        return;
    }
    if (button == kLeftButton && PGMousePointer == designer::kPointerCross) {
        RunAlone("HitTestLines", [&] { calls::HitTestLines(*this, button, x, y); });
        RunAlone("BoxMouseMove", [&] { calls::BoxMouseMove(*this, HoverLine.data(), button, x, y, true); });
        return;
    }
    if ((PGMousePointer == designer::kPointerSizeAll || PGMousePointer == designer::kPointerSizeNWSE) && button == kLeftButton) {
        RunAlone("BoxMouseMove", [&] { calls::BoxMouseMove(*this, HoverLine.data(), button, x, y, true); });
        return;
    }
    QWidget* line = nullptr;
    RunAlone("HitTestLines", [&] { line = calls::HitTestLines(*this, button, x, y); });
    if (line && button == kLeftButton)
        RunAlone("BoxMouseMove", [&] { calls::BoxMouseMove(*this, line, button, x, y, true); });
    HoverLine = line;
}

void MF::BandMove(int shift, double x, double y) {
    const calls::Band band = calls::GetRubberBand();
    if (std::abs(x - band.x2) <= kBandStep && std::abs(y - band.y2) <= kBandStep)
        return;
    calls::SetRubberBand(band.x1, band.y1, platform::CLng(x), platform::CLng(y));
    ShowBand();
    RunAlone("SelectCtlsInRect", [&] { calls::SelectCtlsInRect(*this, shift); });
}

void MF::ShowBand() {
    if (!Band)
        return;
    const calls::Band band = calls::GetRubberBand();
    const QRectF twipsRect = QRectF(QPointF(band.x1, band.y1), QPointF(band.x2, band.y2)).normalized();
    // A band a pixel thin still shows as a line.
    Band->setGeometry(twips::ToPixels(twipsRect).adjusted(0, 0, 1, 1));
    Band->raise();
    Band->show();
}

// ---- Release -------------------------------------------------------------------------

void MF::PG_MouseUp(int button, int /*shift*/, double /*x*/, double /*y*/) {
    if (button != kLeftButton)
        return;
    SetPGMousePointer(designer::kPointerDefault);
    PG->setToolTip(kArrowKeysTip);
    EndCanvasDrag();
    DrawPageGrid();
}

void MF::EndCanvasDrag() {
    if (Band)
        Band->hide();
}

}  // namespace mainwin
