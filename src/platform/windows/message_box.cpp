#include "platform/windows/message_box.h"

#include "platform/program/app_identity.h"
#include "platform/program/end_program.h"
#include "platform/program/warn.h"
#include "platform/windows/silenced_messages.h"
#include "platform/windows/window_owner.h"
#include "platform/windows/window_system.h"

#include <QMessageBox>
#include <QPointer>

namespace platform {
namespace {

MsgBoxHandler& Handler() {
    static MsgBoxHandler handler;
    return handler;
}

int& Silencers() {
    static int count = 0;
    return count;
}

AskYesNoHandler& QuestionHandler() {
    static AskYesNoHandler handler;
    return handler;
}

// Shows a box over its owner (see BoxOwner) and returns the button
// pressed. The box lives on the heap: other handlers run while it waits,
// and when they destroy the window it sits on, Qt deletes the box with it.
// Return presses answer and Escape escape on every desktop: unnamed, the
// default is the first button of the desktop theme's order, and GNOME's
// puts No first.
int ExecBox(BoxFor& owner, const QString& text, QMessageBox::StandardButtons buttons,
            QMessageBox::StandardButton answer, QMessageBox::StandardButton escape,
            const QString& title = kAppTitle) {
    // Once the program has ended, a box would close before anyone saw it:
    // the waits that unwind then show none, and a question stays unanswered.
    if (ProgramEnded())
        return QMessageBox::NoButton;
    QPointer<QMessageBox> box =
        new QMessageBox(QMessageBox::NoIcon, title, text, buttons, owner.Owner());
    box->setDefaultButton(answer);
    box->setEscapeButton(escape);
    owner.Shown(box);
    const int pressed = box->exec();
    delete box.data();
    return pressed;
}

}  // namespace

void SetMsgBoxHandler(MsgBoxHandler handler) { Handler() = std::move(handler); }

SilencedMessages::SilencedMessages() { ++Silencers(); }
SilencedMessages::~SilencedMessages() { --Silencers(); }

void MsgBox(const QString& text) {
    // Ending on a signal (a shutdown), nobody is there to read it.
    if (Silencers() > 0 || EndingWithoutQuestions())
        return;
    BoxFor owner;
    if (Handler()) {
        Handler()(text);
        return;
    }
    if (HasWindowSystem()) {
        ExecBox(owner, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    Warn(QStringLiteral("message: ") + text);
}

void SetAskYesNoHandler(AskYesNoHandler handler) { QuestionHandler() = std::move(handler); }

namespace {

QString& LastTitle() {
    static QString title;
    return title;
}

}  // namespace

bool AskYesNo(const QString& text) { return AskYesNo(text, kAppTitle); }

bool AskYesNo(const QString& text, const QString& title) {
    // Ending on a signal, nobody is there to answer: No leaves things as
    // they are (a waiting job stays in its queue).
    if (EndingWithoutQuestions())
        return false;
    LastTitle() = title;
    BoxFor owner;
    if (QuestionHandler())
        return QuestionHandler()(text);
    if (HasWindowSystem())
        return ExecBox(owner, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No, title) ==
               QMessageBox::Yes;
    Warn(QStringLiteral("question answered No: ") + text);
    return false;
}

QString LastQuestionTitle() { return LastTitle(); }

}  // namespace platform
