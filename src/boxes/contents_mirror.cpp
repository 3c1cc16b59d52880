#include "boxes/contents_mirror.h"

#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "document/box_contents.h"
#include "platform/runtime/vb_runtime.h"

#include <QScopedValueRollback>

namespace boxes {

namespace {

// What the document holds of a box: its text, tick or picture content.
QString ContentOf(const QWidget* box) {
    if (const auto* text = qobject_cast<const TextBox*>(box))
        return text->Text();
    if (const auto* tick = qobject_cast<const CheckBox*>(box))
        return platform::NumText(tick->Value());
    if (const auto* picture = qobject_cast<const PictureBox*>(box))
        return picture->LinkItem();
    return QString();
}

qint32 RowOfTag(const QString& tag) {
    if (tag.isEmpty())
        return 0;
    return platform::TryCLng(platform::Val(tag)).value_or(0);
}

}  // namespace

ContentsMirror::~ContentsMirror() {
    if (Showing()) {
        contents_->Clear();
        contents_->SetShownBy(nullptr);
    }
}

bool ContentsMirror::Showing() const { return contents_ && contents_->IsShownBy(this); }

void ContentsMirror::Show(document::BoxContents* contents) {
    if (Showing() && contents_ != contents) {
        contents_->Clear();
        contents_->SetShownBy(nullptr);
    }
    contents_ = contents;
    Reconnect();
    if (contents_) {
        contents_->SetShownBy(this);
        Register();
    }
}

void ContentsMirror::Reconnect() {
    guard_ = std::make_unique<QObject>();
    if (!contents_)
        return;
    QObject::connect(contents_, &document::BoxContents::ContentChanged, guard_.get(),
                     [this](int index) { ShowContent(index); });
    QObject::connect(contents_, &document::BoxContents::FrameChanged, guard_.get(),
                     [this](int index) { ShowFrame(index); });
}

// The live boxes in index order, each kind from its first box.
void ContentsMirror::Register() {
    contents_->Clear();
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        const int count = arrays_.BoxCounts(kind);
        for (int index = TemplateIndex(kind) + 1; index <= TemplateIndex(kind) + count; ++index) {
            QWidget* box = arrays_.GetCtlByIndex(index);
            if (!box)
                continue;
            BoxMade(box, index);
            TagChanged(index, AsBoxControl(box)->Tag());
            if (NameLabel* label = arrays_.NameLabelOf(box))
                LabelMade(label, index);
        }
    }
}

void ContentsMirror::BoxMade(QWidget* box, int index) {
    if (!Showing())
        return;
    const auto* text = qobject_cast<const TextBox*>(box);
    contents_->Add(index, ContentOf(box), text ? text->BorderStyle() : 0);
    Follow(box, index);
}

void ContentsMirror::Follow(QWidget* box, int index) {
    QObject* guard = guard_.get();
    if (auto* text = qobject_cast<TextBox*>(box)) {
        AsBoxControl(text)->SetContentWatcher([this, index] {
            Record(index);
            RecordFrame(index);
        });
    } else if (auto* tick = qobject_cast<CheckBox*>(box)) {
        AsBoxControl(tick)->SetContentWatcher([this, index] { Record(index); });
        // A click ticks it through Qt's own button, past `SetValue`.
        QObject::connect(tick, &QCheckBox::stateChanged, guard, [this, index] { Record(index); });
    } else if (auto* picture = qobject_cast<PictureBox*>(box)) {
        AsBoxControl(picture)->SetContentWatcher([this, index] { Record(index); });
    }
}

void ContentsMirror::LabelMade(NameLabel* label, int index) {
    if (!Showing())
        return;
    contents_->SetLabel(index, label->Caption());
    QObject::connect(label, &NameLabel::CaptionSet, guard_.get(),
                     [this, label, index] {
                         if (Showing())
                             contents_->SetLabel(index, label->Caption());
                     });
}

void ContentsMirror::TagChanged(int index, const QString& tag) {
    if (Showing())
        contents_->SetRow(index, RowOfTag(tag));
}

void ContentsMirror::Cleared() {
    if (!Showing())
        return;
    // The boxes go later, between events: what they do until then is no
    // longer the document's.
    Reconnect();
    contents_->Clear();
}

void ContentsMirror::Record(int index) const {
    const QWidget* box = Showing() ? arrays_.GetCtlByIndex(index) : nullptr;
    if (!box)
        return;
    // The box shows it already.
    const QScopedValueRollback<bool> recording(recording_, true);
    contents_->SetContent(index, ContentOf(box));
}

// The frame a text box shows (its row's, one put back), told only when the
// document holds another: the box shows it already.
void ContentsMirror::RecordFrame(int index) const {
    const auto* text = Showing() ? qobject_cast<const TextBox*>(arrays_.GetCtlByIndex(index)) : nullptr;
    if (text && contents_->Frame(index) != text->BorderStyle())
        contents_->SetFrame(index, text->BorderStyle());
}

// A content given to the document: the box shows it, and the document then
// holds what the box shows (a text's line breaks as CR LF, a picture path
// naming no file not kept).
void ContentsMirror::ShowContent(int index) const {
    QWidget* box = recording_ || !Showing() ? nullptr : arrays_.GetCtlByIndex(index);
    if (!box)
        return;
    const QString content = contents_->Content(index);
    if (ContentOf(box) != content) {
        if (auto* text = qobject_cast<TextBox*>(box))
            text->SetText(content);
        else if (auto* tick = qobject_cast<CheckBox*>(box))
            tick->SetValue(int(platform::Val(content)));
        else if (auto* picture = qobject_cast<PictureBox*>(box))
            SetPicBoxContent(*picture, content);
    }
    Record(index);
}

void ContentsMirror::ShowFrame(int index) const {
    if (!Showing())
        return;
    if (auto* text = qobject_cast<TextBox*>(arrays_.GetCtlByIndex(index)))
        text->SetBorderStyle(contents_->Frame(index));
}

}  // namespace boxes
