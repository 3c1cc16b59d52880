// The events of the input boxes and of the canvas, connected to the main
// window's handlers. A handler finds its box's index when the event comes,
// since a rebuild may give a kept box another index.
#include "mainwin/mf.h"

#include "boxes/check_box.h"
#include "boxes/text_box.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

namespace mainwin {
namespace {

qint16 IndexOf(const boxes::BoxControl* box) { return qint16(box->Index()); }

// A press on the bare canvas without Ctrl takes the relation highlight away.
class CanvasPressWatch : public QObject {
public:
    CanvasPressWatch(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress &&
            !(static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier))
            mf_.HideRelationColor();
        return false;
    }

private:
    MF& mf_;
};

}  // namespace

void MF::WireCanvasPresses() { PG->installEventFilter(new CanvasPressWatch(*this, PG)); }

void MF::WireBox(QWidget* box) {
    if (auto* text = qobject_cast<boxes::TextBox*>(box)) {
        connect(text, &boxes::TextBox::EditingStarted, this,
                [this, text](QPlainTextEdit* editor) { AttachTypingFilter(text, editor); });
        connect(text, &boxes::TextBox::GotFocus, this, [this, text] { TT_GotFocus(IndexOf(text)); });
        connect(text, &boxes::TextBox::EditingEnded, this, [this, text] { TT_LostFocus(IndexOf(text)); });
        connect(text, &boxes::TextBox::Clicked, this, [this, text] { TT_Click(IndexOf(text)); });
        connect(text, &boxes::TextBox::DoubleClicked, this, [this, text] { TT_DblClick(IndexOf(text)); });
        // A press without Ctrl takes the relation paint away. The window
        // system gives the box the focus before the press arrives, so the
        // box entered by this press paints its own relations again.
        connect(text, &boxes::TextBox::MousePressed, this,
                [this, text](Qt::MouseButton, Qt::KeyboardModifiers modifiers) {
                    if (modifiers & Qt::ControlModifier)
                        return;
                    HideRelationColor();
                    if (text->hasFocus())
                        TT_GotFocus(IndexOf(text));
                });
    } else if (auto* check = qobject_cast<boxes::CheckBox*>(box)) {
        // VB raises Click when the value is set by code as well.
        connect(check, &QCheckBox::stateChanged, this, [this, check] { CC_Click(IndexOf(check)); });
    }
}

}  // namespace mainwin
