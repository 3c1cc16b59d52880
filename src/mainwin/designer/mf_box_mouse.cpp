// The mouse on the input boxes: Ctrl+press toggles a box's selection, every
// move goes to `BoxMouseMove` (the handles, the drag), the format tree
// slides at the canvas's left edge, and a picture box never keeps the
// focus. Right presses open the box menu (mf_box_menus.cpp).
#include "mainwin/mf.h"

#include "document/open_format.h"
#include "boxes/box_kind.h"
#include "boxes/box_mouse_move.h"
#include "boxes/check_box.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/label_box.h"
#include "boxes/line_box.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "mainwin/mf_twips.h"
#include "mainwin/run_alone.h"
#include "mainwin/typing/typed_keys.h"
#include "platform/geometry/screen_metrics.h"

#include <QComboBox>
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>

namespace mainwin {
namespace {

constexpr int kCtrl = 2;

// What a picture box's drawing depends on: while none of it changed, the
// drawing on its surface is still right and a drag need not draw the
// symbol again (a QR code at every step of a drag is the slow part).
QString DrawingKey(const boxes::PictureBox& box) {
    return QStringLiteral("%1\x1f%2\x1f%3x%4\x1f%5\x1f%6")
        .arg(box.LinkItem())
        .arg(document::Open().BarcodeStandard())
        .arg(box.width())
        .arg(box.height())
        .arg(box.BackColor())
        .arg(box.ForeColor());
}

constexpr char kDrawnKey[] = "velmoraDrawnKey";

// The mouse of one box, as the box's own mouse events: x, y twips of the
// box. A text box's presses come by its MousePressed signal (its editor
// takes them while it is edited); its editor's moves are watched from
// the start of the editing.
class BoxMouseWatch : public QObject {
public:
    BoxMouseWatch(MF& mf, QWidget* box) : QObject(box), mf_(mf), box_(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            if (qobject_cast<boxes::TextBox*>(box_))
                break;
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->button() == Qt::RightButton)
                break;  // the box menu's own watch
            const QPointF at = At(watched, press->position());
            mf_.BoxMouseDown(box_, ButtonMask(press->button()), ShiftMask(press->modifiers()), at.x(), at.y());
            // A picture box or label leaves its press unhandled, so it
            // would reach the canvas and clear the selection just made.
            if (!qobject_cast<QCheckBox*>(box_) || IsDesignGesture(*press)) {
                event->accept();
                return true;
            }
            break;
        }
        // The click of a design gesture on a check box is the designer's:
        // the box never sees it, so the bill's tick stays as it was.
        case QEvent::MouseButtonDblClick:
            if (qobject_cast<QCheckBox*>(box_) && IsDesignGesture(*static_cast<QMouseEvent*>(event))) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (gesture_) {
                gesture_ = false;
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseMove: {
            // The box hands its own moves on to its editor: those were
            // seen already, on the box.
            if (watched != box_ && !event->spontaneous())
                break;
            const auto* move = static_cast<QMouseEvent*>(event);
            const QPointF at = At(watched, move->position());
            mf_.BoxMouseMoved(box_, ButtonMask(move->buttons()), ShiftMask(move->modifiers()), at.x(), at.y());
            // Handled here: the canvas beneath must not take it for its own.
            if (!qobject_cast<boxes::TextBox*>(box_) && watched == box_) {
                event->accept();
                return true;
            }
            break;
        }
        default: break;
        }
        return false;
    }

private:
    // A press with Ctrl (the selection), or on the move handle of a box of
    // an unlocked format (a move, whether or not the mouse then travels).
    // Remembered until its release.
    bool IsDesignGesture(const QMouseEvent& press) {
        gesture_ = (press.modifiers() & Qt::ControlModifier) ||
                   boxes::BoxMousePointer(box_) == designer::kPointerSizeAll;
        return gesture_;
    }

    // The event's point in twips from the box's own top-left corner: the
    // pointer's place on the canvas less the box's twips, not the pixels
    // within the widget, whose corner is the box's place rounded to a
    // pixel. A drag measures the pointer's travel on the canvas by adding
    // the box's place back.
    QPointF At(QObject* watched, QPointF position) const {
        auto* widget = static_cast<QWidget*>(watched);
        const QPointF onCanvas = widget->mapTo(box_->parentWidget(), position);
        return QPointF(platform::PixelsToTwips(onCanvas.x()) - box_->property("Left").toDouble(),
                       platform::PixelsToTwips(onCanvas.y()) - box_->property("Top").toDouble());
    }

    MF& mf_;
    QWidget* box_;
    bool gesture_ = false;
};

}  // namespace

void MF::WireBoxMouse(QWidget* box) {
    if (auto* line = qobject_cast<boxes::LineBox*>(box)) {
        // Lines take no mouse: the canvas finds them by its own hit test.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        return;
    }
    box->setMouseTracking(true);
    auto* watch = new BoxMouseWatch(*this, box);
    box->installEventFilter(watch);
    if (auto* text = qobject_cast<boxes::TextBox*>(box)) {
        connect(text, &boxes::TextBox::MousePressed, this,
                [this, text](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    if (button != Qt::RightButton)
                        BoxMouseDown(text, ButtonMask(button), ShiftMask(modifiers), 0, 0);
                });
        connect(text, &boxes::TextBox::EditingStarted, watch, [watch](QPlainTextEdit* editor) {
            editor->viewport()->setMouseTracking(true);
            editor->viewport()->installEventFilter(watch);
        });
    } else if (auto* picture = qobject_cast<boxes::PictureBox*>(box)) {
        // A picture box never keeps the focus: the arrows go to the canvas.
        picture->setFocusPolicy(Qt::ClickFocus);
        picture->installEventFilter(this);
    } else if (qobject_cast<boxes::CheckBox*>(box)) {
        // A check box keeps the focus (Space ticks it), but its arrows are
        // the canvas's (see eventFilter).
        box->installEventFilter(this);
    }
}

namespace {

bool IsArrowKey(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

bool MF::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && qobject_cast<boxes::PictureBox*>(watched))
        II_GotFocus(static_cast<QWidget*>(watched));
    // The arrows of a focused check box act on the selection as on the
    // canvas; left to the button, they would walk the focus chain out of
    // the page, as far as the tab bar.
    if (event->type() == QEvent::KeyPress && qobject_cast<boxes::CheckBox*>(watched)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        PG_KeyDown(VirtualKeyCode(key->key(), key->modifiers() & Qt::KeypadModifier), ShiftMask(key->modifiers()));
        if (IsArrowKey(key->key()))
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MF::II_GotFocus(QWidget* /*box*/) {
    if (PG)
        PG->setFocus(Qt::OtherFocusReason);
}

// ---- Presses -----------------------------------------------------------------------

void MF::BoxMouseDown(QWidget* box, int button, int shift, double /*x*/, double /*y*/) {
    // `II_Click`: a picture box pressed closes the drop-down of earlier values.
    if (COMB && qobject_cast<boxes::PictureBox*>(box))
        COMB->setVisible(false);
    if (!box || button == kRightButton || shift != kCtrl)
        return;
    RunAlone("Ctrl+press", [&] {
        if (auto* check = qobject_cast<boxes::CheckBox*>(box)) {
            check->SetAppearance(check->Appearance() != 0 ? 0 : 1);
        } else if (auto* label = qobject_cast<boxes::LabelBox*>(box)) {
            label->SetBorderStyle(1 - label->BorderStyle());
        } else {
            calls::SetCtlLook(box, calls::IsCtlSelected(box));
            if (auto* picture = qobject_cast<boxes::PictureBox*>(box)) {
                boxes::SetPicBoxContent(*picture, picture->LinkItem());
                picture->setProperty(kDrawnKey, DrawingKey(*picture));
            }
        }
    });
}

// ---- Moves -------------------------------------------------------------------------

void MF::BoxMouseMoved(QWidget* box, int button, int /*shift*/, double x, double y) {
    if (!box)
        return;
    const qint16 kind = boxes::GetCtlClas(box);
    RunAlone("BoxMouseMove", [&] { calls::BoxMouseMove(*this, box, button, x, y, kind != boxes::kCheckBox); });
    if (kind == boxes::kPictureBox && FormatLockValue() == 0 && button == kLeftButton)
        RunAlone("SetPicBoxContent", [&] { RedrawDraggedPicture(static_cast<boxes::PictureBox*>(box)); });
    if (button != 0)
        return;
    if (kind == boxes::kTextBox)
        RunAlone("TreeSlideCheck", [&] { TreeSlideCheck(x + box->property("Left").toDouble(), y + box->property("Top").toDouble()); });
    else if (kind == boxes::kPictureBox)
        ParkFormatTree();
}

void MF::RedrawDraggedPicture(boxes::PictureBox* box) {
    const QString key = DrawingKey(*box);
    if (box->property(kDrawnKey).toString() == key) {
        box->Refresh();
        return;
    }
    boxes::SetPicBoxContent(*box, box->LinkItem());
    box->setProperty(kDrawnKey, DrawingKey(*box));
}

}  // namespace mainwin
