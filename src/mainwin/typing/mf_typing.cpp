// Typing into the text boxes: the key filter, the hand-over of keys to the
// designer, the tick of "只打√" boxes, leaving a box, and the completion
// from earlier bills.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "automation/auto_calc.h"
#include "automation/box_data_type.h"
#include "automation/convert_box_text.h"
#include "mainwin/typing/auto_find_query.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "mainwin/typing/numeric_entry.h"
#include "mainwin/typing/typed_keys.h"
#include "store/numeric_key_filter.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include <exception>

namespace mainwin {
namespace {

// What a "只打√" box prints when ticked.
const QString kTick = QStringLiteral("√");

// The editor of a box being edited: every key to `TT_KeyDown`, the
// character keys and the input method's committed text through
// `TT_KeyPress`. Lives as long as the editor.
class TypingFilter : public QObject {
public:
    TypingFilter(MF& mf, boxes::TextBox* box, QPlainTextEdit* editor)
        : QObject(editor), mf_(mf), box_(box), editor_(editor) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != editor_ || !box_)
            return false;
        if (event->type() == QEvent::KeyPress)
            return KeyPress(*static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::InputMethod && !resending_)
            return InputMethod(*static_cast<QInputMethodEvent*>(event));
        return false;
    }

private:
    qint16 Index() const { return qint16(box_->Index()); }

    // True when the key is swallowed.
    bool KeyPress(const QKeyEvent& event) {
        mf_.TT_KeyDown(Index(), VirtualKeyCode(event.key(), event.modifiers() & Qt::KeypadModifier),
                       ShiftMask(event.modifiers()));
        if (!box_)
            return false;
        const std::optional<QString> typed = TypedText(event.key(), event.modifiers(), event.text());
        if (!typed)
            return false;
        const QString kept = Filtered(*typed);
        if (kept == *typed)
            return false;
        // Part of a several-character key text refused: the rest goes in.
        if (!kept.isEmpty())
            editor_->textCursor().insertText(kept);
        return true;
    }

    // A commit goes through the filter as if its characters were typed;
    // a composition alone (the preedit, nothing committed yet) is no key.
    bool InputMethod(const QInputMethodEvent& event) {
        if (event.commitString().isEmpty())
            return false;
        const QString kept = Filtered(event.commitString());
        if (kept == event.commitString())
            return false;
        QInputMethodEvent filtered(event.preeditString(), event.attributes());
        filtered.setCommitString(kept, event.replacementStart(), event.replacementLength());
        resending_ = true;
        QCoreApplication::sendEvent(editor_, &filtered);
        resending_ = false;
        return true;
    }

    // Each character through `TT_KeyPress`; the ones it keeps, in order.
    QString Filtered(const QString& text) {
        QString kept;
        for (const QChar c : text) {
            int keyAscii = c.unicode();
            if (box_)
                mf_.TT_KeyPress(Index(), keyAscii);
            if (keyAscii != 0)
                kept += QChar(keyAscii);
        }
        return kept;
    }

    MF& mf_;
    QPointer<boxes::TextBox> box_;
    QPlainTextEdit* editor_;
    bool resending_ = false;
};

// The caret's block shows an input method's composition not committed yet.
bool Composing(const QPlainTextEdit& editor) {
    const QTextLayout* layout = editor.textCursor().block().layout();
    return layout && !layout->preeditAreaText().isEmpty();
}

// A text as the editor holds it: line breaks one LF each.
QString EditorText(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

void MF::WireTyping() {
    AutoFind->setSingleShot(true);
    connect(AutoFind, &QTimer::timeout, this, &MF::AutoFind_Timer);
}

void MF::AttachTypingFilter(boxes::TextBox* box, QWidget* editor) {
    auto* edit = qobject_cast<QPlainTextEdit*>(editor);
    if (!box || !edit)
        return;
    edit->installEventFilter(new TypingFilter(*this, box, edit));
    // A paste or a drop is no key: it goes through the filter, but arms
    // no completion.
    box->SetInsertFilter([this, box](const QString& text) {
        return NumericEntryText(automation::RoundedTypeCode(BoxParamGrid, box), text);
    });
}

void MF::TT_KeyPress(qint16 index, int& keyAscii) {
    if (boxes::TextBox* box = TT(index); box && IsNumericEntryType(automation::RoundedTypeCode(BoxParamGrid, box)))
        store::NumericKeyFilter(keyAscii);
    // A swallowed key too: the completion may still fill in what the box
    // already holds.
    if (keyAscii != 8) {
        AutoFindBox = index;
        autoFindTarget_ = TT(index);
        AutoFind->start();
    }
}

void MF::TT_KeyDown(qint16, int keyCode, int shift) { calls::BoxKeyDown(*this, keyCode, shift); }

void MF::TT_Click(qint16 index) {
    boxes::TextBox* box = TT(index);
    if (box && automation::DataTypeCodeOf(BoxParamGrid, box) == automation::kTickOnly)
        box->SetText(box->Text().isEmpty() ? kTick : QString());
    COMB->hide();
}

void MF::AutoFind_Timer() {
    boxes::TextBox* box = TT(AutoFindBox);
    QPlainTextEdit* editor = box ? box->Editor() : nullptr;
    // Mid-composition the text is not the user's yet; the commit that ends
    // the composition arms the completion again.
    if (editor && Composing(*editor))
        return;
    AutoFind->stop();
    if (!box)
        return;
    // The canvas may have been rebuilt since the key: the index names
    // another box now.
    if (box != autoFindTarget_)
        return;
    const QString typed = box->Text();
    std::optional<QString> found;
    try {
        const qint32 id = BoxParamGrid.GetCtlID(box);
        if (!boxes::IsSavedBoxID(id))
            return;
        found = AutoFindMatch(document::Open().Name(), id, typed);
    } catch (const std::exception&) {
        return;
    }
    if (!found || *found == typed)
        return;
    if (!editor) {
        box->SetText(*found);
        return;
    }
    // The found content begins with the typed text: only its tail goes in,
    // at the end, so the editor keeps its document and lays out one line
    // again. Positions are the editor's, where a line break is one character.
    QTextCursor selection(editor->document());
    selection.movePosition(QTextCursor::End);
    const int n = selection.position();
    selection.insertText(EditorText(found->mid(typed.size())));
    selection.setPosition(n);
    selection.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    editor->setTextCursor(selection);
}

void MF::TT_LostFocus(qint16 index) {
    // A completion due for the box would put unconverted text back in
    // after the links have run.
    if (index == AutoFindBox)
        AutoFind->stop();
    boxes::TextBox* box = TT(index);
    if (!box)
        return;
    try {
        box->SetText(automation::ConvertBoxText(index, box->Text()));
    } catch (const std::exception&) {
        // The text stays as typed; the links still run.
    }
    try {
        automation::AutoCalc(BoxParamGrid.GetCtlID(box), BoxParamGrid);
    } catch (const std::exception&) {
    }
}

}  // namespace mainwin
