#include "boxes/shown_contents.h"

#include "boxes/box_arrays.h"

#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace boxes {
namespace {

template <class Box, class Visit>
void ForEachLiveBox(const BoxArrays& boxes, int kind, Visit visit) {
    const qint32 first = kind * 1000 + 1;
    for (qint32 index = first; index < first + boxes.BoxCounts(kind); ++index)
        if (auto* box = qobject_cast<Box*>(boxes.GetCtlByIndex(index)))
            visit(*box);
}

void RestoreCaret(QPlainTextEdit& editor, int anchor, int position) {
    QTextCursor caret(editor.document());
    caret.setPosition(anchor);
    caret.setPosition(position, QTextCursor::KeepAnchor);
    editor.setTextCursor(caret);
}

}  // namespace

ShownContents::ShownContents(const BoxArrays& boxes) {
    ForEachLiveBox<TextBox>(boxes, kTextBox, [&](TextBox& box) {
        const QPlainTextEdit* editor = box.Editor();
        const QTextCursor caret = editor ? editor->textCursor() : QTextCursor();
        texts_.push_back({&box, box.Text(), box.BorderStyle(), caret.anchor(), caret.position()});
    });
    ForEachLiveBox<CheckBox>(boxes, kCheckBox, [&](CheckBox& box) { ticks_.push_back({&box, box.Value()}); });
    ForEachLiveBox<PictureBox>(boxes, kPictureBox, [&](PictureBox& box) {
        pictures_.push_back({&box, box.LinkItem(), box.Picture(), box.Surface(), box.toolTip()});
    });
}

void ShownContents::Restore() const {
    for (const Text& shown : texts_) {
        if (!shown.box)
            continue;
        if (shown.box->Text() != shown.text) {
            // The change signal goes out as for any new text: a fixed
            // text's remembered content follows its box back.
            shown.box->SetText(shown.text);
            if (QPlainTextEdit* editor = shown.box->Editor())
                RestoreCaret(*editor, shown.anchor, shown.position);
        }
        shown.box->SetBorderStyle(shown.borderStyle);
    }
    for (const Tick& shown : ticks_) {
        if (!shown.box || shown.box->Value() == shown.value)
            continue;
        // A tick put back is no click: it unticks no partner of its ring.
        const QSignalBlocker quiet(shown.box.data());
        shown.box->SetValue(shown.value);
        shown.box->update();
    }
    for (const Picture& shown : pictures_) {
        PictureBox* box = shown.box;
        // Drawing on a box's surface parts it from the copy kept here: a
        // surface still shared is one nothing drew on.
        if (!box || (box->LinkItem() == shown.linkItem && box->Surface().cacheKey() == shown.surface.cacheKey()))
            continue;
        box->SetLinkItem(shown.linkItem);
        box->SetPicture(shown.picture);
        box->Surface() = shown.surface;
        box->setToolTip(shown.toolTip);
        box->Refresh();
    }
}

}  // namespace boxes
