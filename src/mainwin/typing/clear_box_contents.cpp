#include "mainwin/typing/clear_box_contents.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "designer/box_selection.h"
#include "designer/clear_ctl_command.h"
#include "designer/selected_look.h"
#include "mainwin/mf.h"
#include "platform/program/warn.h"

#include <QAction>

#include <exception>
#include <vector>

namespace mainwin {
namespace {

using boxes::BoxArrays;

// Every live box of kind, in `BoxIndex` order; the hidden template is
// never among them.
template <class Visit>
void ForEachBox(const BoxArrays& arrays, int kind, Visit visit) {
    const int count = arrays.BoxCounts(kind);
    for (int i = 1; i <= count; ++i)
        if (QWidget* box = arrays.GetCtlByIndex(kind * 1000 + i))
            visit(box);
}

bool IsFixedTextBox(const BoxArrays& arrays, const boxes::TextBox& box) {
    const boxes::NameLabel* label = arrays.LL(box.Index());
    return label == nullptr || label->Caption().isEmpty();
}

// Step 3 for one box.
void ClearBox(const BoxArrays& arrays, QWidget* box) {
    if (auto* text = qobject_cast<boxes::TextBox*>(box)) {
        if (!IsFixedTextBox(arrays, *text))
            text->SetText(QString());
    } else if (auto* check = qobject_cast<boxes::CheckBox*>(box)) {
        check->SetValue(0);
    } else if (auto* picture = qobject_cast<boxes::PictureBox*>(box)) {
        if (!picture->LinkItem().isEmpty())
            boxes::SetPicBoxContent(*picture, QString());
    }
}

// Step 5: a box that will not clear (its handler failing) keeps its
// content; the bill's other boxes are still cleared.
void ClearBoxAlone(const BoxArrays& arrays, QWidget* box) {
    try {
        ClearBox(arrays, box);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("%1 not cleared: %2").arg(box->objectName(), QString::fromUtf8(e.what())));
    }
}

// `CountSelectedCtls` over the text and picture boxes.
int CountSelectedCtls(const BoxArrays& arrays) {
    std::vector<QObject*> list;
    for (int kind : {boxes::kTextBox, boxes::kPictureBox})
        ForEachBox(arrays, kind, [&](QWidget* box) { list.push_back(box); });
    return designer::CountSelectedCtls(list);
}

}  // namespace

void ClearBoxContents(BoxArrays& arrays, bool forbidPicClear) {
    // Steps 1 and 2: what to clear, and which kinds to visit.
    const bool all = CountSelectedCtls(arrays) == 0;
    const int lastKind = all && forbidPicClear ? boxes::kCheckBox : boxes::kPictureBox;
    // Steps 3 and 4: lines and labels (kinds 3 and 4) are never visited.
    for (int kind = boxes::kTextBox; kind <= lastKind; ++kind)
        ForEachBox(arrays, kind, [&](QWidget* box) {
            if (all || designer::IsCtlSelected(box))
                ClearBoxAlone(arrays, box);
        });
}

void InstallClearCtlCommand() {
    designer::SetClearCtlCommand([] {
        if (MF* mf = MainForm())
            ClearBoxContents(mf->Boxes, mf->mForbidPicClear->isChecked());
    });
}

}  // namespace mainwin
