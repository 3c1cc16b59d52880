// "复制文本" and "粘贴文本" of the box menu on a text box.
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/text_box.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocumentFragment>

namespace mainwin {

void CopyBoxText(QObject* ctl) {
    auto* box = qobject_cast<boxes::TextBox*>(ctl);
    if (!box)
        return;
    QString text;
    const QPlainTextEdit* editor = box->Editor();
    if (editor && editor->textCursor().hasSelection())
        text = editor->textCursor().selection().toPlainText();
    else
        text = box->Text();
    if (text.isEmpty())
        return;
    // The box's CR LF line ends are its own; other programs take LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QGuiApplication::clipboard()->setText(text);
}

void PasteBoxText(QObject* ctl) {
    auto* box = qobject_cast<boxes::TextBox*>(ctl);
    if (!box)
        return;
    QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    // The box's paste filter has its say, as for a paste by key.
    if (const boxes::TextBox::InsertFilter& filter = box->GetInsertFilter())
        text = filter(text);
    if (QPlainTextEdit* editor = box->Editor()) {
        QTextCursor cursor = editor->textCursor();
        cursor.insertText(text);
        editor->setTextCursor(cursor);
        return;
    }
    box->SetText(box->Text() + text);
}

}  // namespace mainwin
