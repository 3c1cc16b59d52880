// "复制内容框": n copies of the selected boxes and of the box under the
// menu, each copy 200 twips further up and left than the one before, with
// its label counted on; the copies end up selected, the sources not.
#include "mainwin/designer/box_menu_commands.h"

#include "boxes/add_ctl.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/copy_row_params.h"
#include "boxes/fixed_text.h"
#include "boxes/save_ctl_to_row.h"
#include "designer/copy_label.h"
#include "designer/selected_look.h"
#include "mainwin/mf.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "platform/runtime/vb_runtime.h"

#include <QPointer>

#include <array>
#include <exception>

namespace mainwin {
namespace {

// Step 1: how many copies of each box; Cancel, an empty answer or no
// number gives 0.
double AskCopyCount() {
    const std::optional<QString> answer =
        platform::InputBoxOrCancel(QStringLiteral("请输入要复制输入框个数："), QString(), QStringLiteral("1"));
    if (!answer || answer->trimmed().isEmpty())
        return 0;
    return platform::RoundHalfEven(platform::Val(*answer));
}

struct Source {
    QPointer<QWidget> box;
    int kind = 0;
};

qint32 RowOrZero(const QObject* box) {
    try {
        return boxes::BoxParamGrid::RowOfBox(box);
    } catch (const std::exception&) {
        return 0;
    }
}

// Step 2: the boxes that take part, kind by kind, highest index first.
std::vector<Source> SourcesOf(const MF& mf, const QObject* current) {
    const qint32 currentRow = current ? RowOrZero(current) : 0;
    std::vector<Source> sources;
    for (int kind = 0; kind < boxes::kBoxKindCount; ++kind)
        for (int index = mf.Boxes.LastCtlIndex(kind); index >= boxes::FirstCtlIndex(kind); --index) {
            QWidget* box = mf.Boxes.GetCtlByIndex(index);
            if (box && (designer::IsCtlSelected(box) || (currentRow > 0 && RowOrZero(box) == currentRow)))
                sources.push_back({box, kind});
        }
    return sources;
}

// All copies or none: a kind that would pass its 999 boxes refuses the
// whole command before a single copy is made.
bool RoomForCopies(const MF& mf, const std::vector<Source>& sources, double n) {
    std::array<double, boxes::kBoxKindCount> wanted{};
    for (const Source& source : sources)
        wanted[size_t(source.kind)] += n;
    return RoomForNewBoxes(mf.Boxes, wanted);
}

// Step 3.3: d twips up and to the left of the source.
void PlaceCopy(QWidget* source, QWidget* copy, int kind, double d) {
    if (kind == boxes::kLineBox) {
        for (const char* end : {"X1", "Y1", "X2", "Y2"})
            copy->setProperty(end, source->property(end).toDouble() - d);
        return;
    }
    copy->setProperty("Left", source->property("Left").toDouble() - d);
    copy->setProperty("Top", source->property("Top").toDouble() - d);
}

// Step 3.4: the copy's label counted on from the source's. A fixed text
// has no label and stays a fixed text: it takes the source's text instead.
void LabelCopy(MF& mf, QWidget* source, QWidget* copy, int kind, int k) {
    if (!boxes::HasNameLabel(kind))
        return;
    const int sourceRow = boxes::BoxParamGrid::RowOfBox(source);
    if (boxes::IsFixedTextRow(mf.BoxParamGrid, sourceRow)) {
        if (auto* text = qobject_cast<boxes::TextBox*>(copy))
            text->SetText(qobject_cast<boxes::TextBox*>(source)->Text());
        return;
    }
    const QString label = mf.BoxParamGrid.TextMatrix(sourceRow, boxes::kColLBL);
    if (boxes::NameLabel* name = mf.Boxes.NameLabelOf(copy))
        name->SetCaption(designer::CopyLabelText(label, k));
    mf.Boxes.SetCtlLabelPos(copy);
}

void MakeCopy(MF& mf, const Source& source, int k) {
    qint16 kind = qint16(source.kind);
    QWidget* copy = boxes::AddCtl(mf.Boxes, kind, 0, 0);
    if (!copy)
        return;
    boxes::CopyRowParams(mf.Boxes, source.box, copy, true);
    PlaceCopy(source.box, copy, source.kind, 200.0 * k);
    LabelCopy(mf, source.box, copy, source.kind, k);
    boxes::SaveCtlToRow(mf.Boxes, copy);
    calls::SetCtlLook(copy, false);
}

}  // namespace

void CopyCtls(MF& mf, QObject* current) {
    const double n = AskCopyCount();
    const std::vector<Source> sources = SourcesOf(mf, current);
    if (n > 0 && !RoomForCopies(mf, sources, n))
        return;
    for (const Source& source : sources) {
        for (int k = 1; k <= n && source.box; ++k) {
            try {
                MakeCopy(mf, source, k);
            } catch (const std::exception&) {
                // A copy that could not be finished stays as far as it got.
            }
        }
        if (source.box)
            calls::SetCtlLook(source.box, true);
    }
}

}  // namespace mainwin
