#include "platform/tell/message_box.h"

#include "platform/program/app_identity.h"
#include "platform/program/end_program.h"
#include "platform/program/warn.h"
#include "platform/tell/box_window.h"
#include "platform/tell/silenced_messages.h"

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

}  // namespace

void SetMsgBoxHandler(MsgBoxHandler handler) { Handler() = std::move(handler); }

SilencedMessages::SilencedMessages() { ++Silencers(); }
SilencedMessages::~SilencedMessages() { --Silencers(); }

void MsgBox(const QString& text) {
    // Ending on a signal (a shutdown), nobody is there to read it.
    if (Silencers() > 0 || EndingWithoutQuestions())
        return;
    const std::unique_ptr<BoxWindow> window = OpenBoxWindow();
    if (Handler()) {
        Handler()(text);
        return;
    }
    if (CanShow(window.get())) {
        window->Message(text);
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
    const std::unique_ptr<BoxWindow> window = OpenBoxWindow();
    if (QuestionHandler())
        return QuestionHandler()(text);
    if (CanShow(window.get()))
        return window->Question(text, title);
    Warn(QStringLiteral("question answered No: ") + text);
    return false;
}

QString LastQuestionTitle() { return LastTitle(); }

}  // namespace platform
