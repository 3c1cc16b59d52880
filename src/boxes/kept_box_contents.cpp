/*
 * Carries what users put into the boxes across a rebuild in two passes over the same walk:
 * `KeepBoxContents` reads the old boxes into maps keyed by row ID, and `RestoreBoxContents` looks
 * each new box up there. Matching by ID rather than index lets a box find its content even if its
 * index changed.
 */
#include "boxes/kept_box_contents.h"

#include "boxes/box_arrays.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_row_identity.h"
#include "boxes/pic_box_content.h"
#include "platform/runtime/vb_runtime.h"

#include <exception>

namespace boxes {

namespace {

// The casts are unchecked: kind must be that of the array the box came from.
QString ContentOf(int kind, QWidget* box) {
    switch (kind) {
    case kTextBox: return static_cast<TextBox*>(box)->Text();
    case kCheckBox: {
        const int value = static_cast<CheckBox*>(box)->Value();
        // An unticked box gives empty text, so it is not kept; a value of 2 is kept as "2" and
        // `PutContent` turns it back into 2.
        return value == 0 ? QString() : platform::NumText(value);
    }
    case kPictureBox: return static_cast<PictureBox*>(box)->LinkItem();
    default: return {};
    }
}

void PutContent(int kind, QWidget* box, const QString& content, const QImage& picture) {
    switch (kind) {
    case kTextBox: static_cast<TextBox*>(box)->SetText(content); break;
    case kCheckBox: static_cast<CheckBox*>(box)->SetValue(content.toInt()); break;
    case kPictureBox: CarryPicBoxContent(*static_cast<PictureBox*>(box), content, picture); break;
    default: break;
    }
}

// Calls f(kind, box) for every live text, check and picture box.
template <class F>
void ForEachContentBox(const BoxArrays& boxes, F&& f) {
    for (int kind : {kTextBox, kCheckBox, kPictureBox}) {
        const int last = boxes.LastCtlIndex(kind);
        for (int index = FirstCtlIndex(kind); index <= last; ++index) {
            if (QWidget* box = boxes.GetCtlByIndex(index))
                f(kind, box);
        }
    }
}

}  // namespace

KeptBoxContents KeepBoxContents(const BoxArrays& boxes) {
    KeptBoxContents kept;
    ForEachContentBox(boxes, [&](int kind, QWidget* box) {
        const QString content = ContentOf(kind, box);
        if (content.isEmpty())
            return;
        const QString id = BoxRowID(boxes.Grid(), box);
        if (id.isEmpty())
            return;
        // If two boxes of a kind share an ID, the first in index order wins, here and in the
        // pictures, so content and picture come from the same box.
        kept.byBox.try_emplace({kind, id}, content);
        if (kind == kPictureBox)
            kept.pictures.try_emplace(id, static_cast<PictureBox*>(box)->Picture());
    });
    return kept;
}

void RestoreBoxContents(BoxArrays& boxes, const KeptBoxContents& kept) {
    if (kept.byBox.empty())
        return;
    ForEachContentBox(boxes, [&](int kind, QWidget* box) {
        const QString id = BoxRowID(boxes.Grid(), box);
        // Empty IDs are never stored, so a box without one finds nothing and stays as built.
        const auto found = kept.byBox.find({kind, id});
        if (found == kept.byBox.end())
            return;
        // The pictures are keyed by ID alone, so only a picture box may look there; other kinds
        // get the end iterator and a null image.
        const auto picture = kind == kPictureBox ? kept.pictures.find(id) : kept.pictures.end();
        try {
            PutContent(kind, box, found->second, picture == kept.pictures.end() ? QImage() : picture->second);
        } catch (const std::exception&) {
            // One box that cannot take its content leaves the others theirs.
        }
    });
}

}  // namespace boxes
