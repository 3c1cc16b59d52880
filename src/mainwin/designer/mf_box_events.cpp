// The events of the input boxes and of the canvas, connected to the main
// window's handlers. A handler finds its box's index when the event comes,
// since a rebuild may give a kept box another index.
#include "mainwin/mf.h"
#include "mainwin/designer/box_menu_commands.h"
#include "mainwin/designer/open_property_dialog.h"
#include "mainwin/typing/typed_keys.h"

#include "boxes/box_layer.h"
#include "boxes/check_box.h"
#include "boxes/line_box.h"
#include "boxes/text_box.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/run_alone.h"
#include "platform/geometry/screen_metrics.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QPlainTextEdit>

namespace mainwin {
namespace {

qint16 IndexOf(const boxes::BoxControl* box) { return qint16(box->Index()); }

// Whether a press that reached the canvas is the canvas's own: on the bare
// page (the box layer) or on a line, which leaves its mouse to the canvas.
// A press a box or a prompt label left unhandled comes up here as well.
bool IsCanvasOwnPress(const QWidget* canvas, const QMouseEvent& event) {
    const QWidget* under = canvas->childAt(event.position().toPoint());
    return under == nullptr || qobject_cast<const boxes::BoxLayer*>(under) ||
           qobject_cast<const boxes::LineBox*>(under);
}

// A right press opens its menu once the press has been delivered. The
// menu's command may unload the box pressed, or the box layer, and the
// menu's own event loop deletes what was unloaded: no frame of the press's
// delivery may still be running on them then.
template <class Open>
void OpenMenuAfterPress(MF& mf, Open open) {
    QMetaObject::invokeMethod(&mf, std::move(open), Qt::QueuedConnection);
}

// The canvas's presses go to `PG_MouseDown`, a right press once it has
// been delivered; one that comes up from a box without Ctrl only takes the
// relation highlight away.
class CanvasPressWatch : public QObject {
public:
    CanvasPressWatch(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        if (IsCanvasOwnPress(static_cast<QWidget*>(watched), *press)) {
            const int button = ButtonMask(press->button()), shift = ShiftMask(press->modifiers());
            const double x = platform::PixelsToTwips(press->position().x());
            const double y = platform::PixelsToTwips(press->position().y());
            if (button == kRightButton)
                OpenMenuAfterPress(mf_, [mf = &mf_, button, shift, x, y] {
                    mf->PG_MouseDown(button, shift, x, y);
                });
            else
                mf_.PG_MouseDown(button, shift, x, y);
        } else if (!(press->modifiers() & Qt::ControlModifier)) {
            mf_.HideRelationColor();
        }
        return false;
    }

private:
    MF& mf_;
};

void OpenBoxMenuAfterPress(MF& mf, QWidget* box) {
    OpenMenuAfterPress(mf, [mf = &mf, box = QPointer<QWidget>(box)] {
        if (box)
            mf->BoxRightPress(box);
    });
}

// A right press on a check box, picture box or label opens its box menu
// and ends there: the canvas beneath is not pressed as well.
class BoxRightPressWatch : public QObject {
public:
    BoxRightPressWatch(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress ||
            static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
            return false;
        OpenBoxMenuAfterPress(mf_, static_cast<QWidget*>(watched));
        return true;
    }

private:
    MF& mf_;
};

}  // namespace

void MF::WireCanvasPresses() {
    PG->installEventFilter(new CanvasPressWatch(*this, PG));
    WireCanvasMouse();
    // The menus' "添加内容框" and "删除内容框" act on whichever main window
    // is open when they are chosen.
    designer::SetBoxMenuCommands({
        .addCtl =
            [](qint32 x, qint32 y) {
                if (MF* mf = MainForm()) {
                    qint16 kind = -1;
                    RunAlone("AddCtl", [&] { mf->AddCtl(kind, x, y); });
                }
            },
        .deleteSelectedCtl =
            [](QObject* current) {
                if (MF* mf = MainForm())
                    RunAlone("DeleteSelectedCtl", [&] { mf->DeleteSelectedCtl(current); });
            },
        .setCtl =
            [](QObject* box) {
                if (MF* mf = MainForm())
                    OpenPropertyDialog(mf->Boxes, box);
            },
        .copyText = CopyBoxText,
        .pasteText = PasteBoxText,
        .addPic = AddPicToBox,
        .inputBarCode = InputBarCode,
        .copyCtl =
            [](QObject* box) {
                if (MF* mf = MainForm())
                    CopyCtls(*mf, box);
            },
        .ring =
            [](QObject* box) {
                if (MF* mf = MainForm())
                    BuildRing(*mf, box);
            },
        .chain =
            [](QObject* box) {
                if (MF* mf = MainForm())
                    BuildChain(*mf, box);
            },
    });
}

void MF::WireBox(QWidget* box) {
    if (auto* text = qobject_cast<boxes::TextBox*>(box)) {
        // The editor takes the typing filter, and shows no menu of its own.
        connect(text, &boxes::TextBox::EditingStarted, this, [this, text](QPlainTextEdit* editor) {
            AttachTypingFilter(text, editor);
            editor->setContextMenuPolicy(Qt::PreventContextMenu);
        });
        connect(text, &boxes::TextBox::GotFocus, this, [this, text] { TT_GotFocus(IndexOf(text)); });
        connect(text, &boxes::TextBox::EditingEnded, this, [this, text] { TT_LostFocus(IndexOf(text)); });
        connect(text, &boxes::TextBox::Clicked, this, [this, text] { TT_Click(IndexOf(text)); });
        connect(text, &boxes::TextBox::DoubleClicked, this, [this, text] { TT_DblClick(IndexOf(text)); });
        connect(text, &boxes::TextBox::MousePressed, this,
                [this, text](Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
                    const QPointer<boxes::TextBox> alive(text);
                    // A press without Ctrl takes the relation paint away. The
                    // window system gives the box the focus before the press
                    // arrives, so the box entered by this press paints its
                    // own relations again.
                    if (!(modifiers & Qt::ControlModifier)) {
                        HideRelationColor();
                        if (text->hasFocus())
                            TT_GotFocus(IndexOf(text));
                    }
                    // After the highlight went: a right press opens the box
                    // menu, in place of the editor's own.
                    if (alive && button == Qt::RightButton)
                        OpenBoxMenuAfterPress(*this, text);
                });
    } else if (auto* check = qobject_cast<boxes::CheckBox*>(box)) {
        // VB raises Click when the value is set by code as well.
        connect(check, &QCheckBox::stateChanged, this, [this, check] { CC_Click(IndexOf(check)); });
    }
    WireBoxMouse(box);
    // Lines leave their presses to the canvas.
    if (!qobject_cast<boxes::TextBox*>(box) && !qobject_cast<boxes::LineBox*>(box))
        box->installEventFilter(new BoxRightPressWatch(*this, box));
}

}  // namespace mainwin
