/*
 * Makes the canvas's boxes from templates, numbers them, finds them again and unloads them.
 * `LoadNewCtl` derives the next index from the kind's count, copies the template, hooks up the
 * watchers and sets the Tag last; through the Tag watcher the row look-up and the contents mirror
 * learn the box's row. The counts, the arrays and the look-up describe the same boxes and must
 * change together. Templates have to be in the arrays before the first box is loaded.
 */
#include "boxes/box_arrays.h"

#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_param_columns.h"
#include "boxes/copy_box_properties.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/label_side.h"
#include "platform/tell/message_box.h"
#include "platform/runtime/vb_runtime.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace boxes {

namespace {

const QString kTooManyBoxes = QStringLiteral("每种输入框最多999个！");

[[noreturn]] void NoSuchKind(int kind) { throw std::out_of_range("no box kind " + std::to_string(kind)); }

// `BoxCounts` is indexed by kind; any other value is a subscript failure.
void CheckKind(int kind) {
    if (!IsBoxKind(kind))
        NoSuchKind(kind);
}

// Calls f with the array of a kind.
template <class F>
void WithArray(BoxArrays& boxes, int kind, F&& f) {
    // Hands f the typed array, where `ArrayOf` gives just the base map, so f has to accept every
    // `BoxArray` type.
    switch (kind) {
    case kTextBox: f(boxes.TT); break;
    case kCheckBox: f(boxes.CC); break;
    case kPictureBox: f(boxes.II); break;
    case kLineBox: f(boxes.LN); break;
    case kLabelBox: f(boxes.LB); break;
    default: NoSuchKind(kind);
    }
}

// "TT(1003)": one string made at once, for every element of a rebuild.
QString ElementName(const char* array, int index) {
    char name[48];
    // snprintf returns the length it wanted, which may exceed the buffer, or a negative value on
    // failure; the bounds turn these into at most 47 characters or an empty name.
    const int length = std::snprintf(name, sizeof name, "%s(%d)", array, index);
    return QString::fromLatin1(name, qBound(0, length, int(sizeof name) - 1));
}

}  // namespace

BoxArrays::BoxArrays(BoxParamGrid& grid) : grid_(grid) {}

BoxArrays::~BoxArrays() {
    // Controls that outlive the arrays (they belong to the canvas) must
    // not call back into them.
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        for (const auto& [index, control] : ArrayOf(kind))
            Forget(control);
    }
}

const std::map<int, QWidget*>& BoxArrays::ArrayOf(int kind) const {
    switch (kind) {
    case kTextBox: return TT;
    case kCheckBox: return CC;
    case kPictureBox: return II;
    case kLineBox: return LN;
    case kLabelBox: return LB;
    default: NoSuchKind(kind);
    }
}

// ---- Counts ------------------------------------------------------------------

int& BoxArrays::CountOf(int kind) {
    CheckKind(kind);
    return counts_[kind];
}

int BoxArrays::BoxCounts(int kind) const {
    CheckKind(kind);
    return counts_[kind];
}

void BoxArrays::ResetCtlCount() {
    // The arrays keep their elements, but `LastCtlIndex` falls back to kind x 1000, so the next
    // box loaded takes the kind's first live index again.
    counts_.fill(0);
    mirror_.Cleared();
}

// ---- Elements ------------------------------------------------------------

template <class Box>
void BoxArrays::AddTemplate(BoxArray<Box>& array, Box* box, int index) {
    // Serves templates and loaded boxes alike; both start hidden, and `LoadNewCtl` shows its box
    // later. `guard_` is declared after the arrays, so it is destroyed before them and ends the
    // connection while the captured array reference is still valid. The handler compares the
    // element's address only, since by then the control is partly destroyed.
    box->hide();
    box->setObjectName(ElementName(array.Name(), index));
    box->SetIndex(index);
    array.Put(index, box);
    // An element unloaded before it goes may have left its index to a
    // newer one.
    QObject::connect(box, &QObject::destroyed, &guard_, [&array, index, element = static_cast<QWidget*>(box)] {
        const auto found = array.find(index);
        if (found != array.end() && found->second == element)
            array.Remove(index);
    });
}

template <class Box>
Box* BoxArrays::LoadElement(BoxArray<Box>& array, int templateIndex, int index) {
    // Looking up the template first makes a missing one throw before any control is created.
    const Box* model = array.at(templateIndex);
    auto* box = new Box(Layer());
    AddTemplate(array, box, index);
    CopyBoxProperties(model, box);
    return box;
}

template <class Box>
void BoxArrays::UnloadElement(BoxArray<Box>& array, int index) {
    // Only the callbacks and the array entry go here; the widget still belongs to its layer.
    Forget(array.at(index));
    array.Remove(index);
}

// The element goes with its layer; until then it tells the arrays nothing
// of its Tag.
void BoxArrays::Forget(QWidget* control) {
    BoxControl* box = AsBoxControl(control);
    box->SetTagWatcher({});
    box->SetContentWatcher({});
}

QWidget* BoxArrays::Layer() {
    // `layer_` is a QPointer and turns null if the layer is deleted elsewhere, in which case a new
    // one is made here.
    if (!layer_ && canvas_) {
        layer_ = new BoxLayer(canvas_);
        layer_->show();
    }
    return layer_;
}

// The row look-up follows the box's Tag, and forgets a box that goes.
void BoxArrays::Track(QWidget* control, int kind, int index) {
    BoxControl* box = AsBoxControl(control);
    // Must be installed before `LoadNewCtl` sets the Tag, or the box would never be filed under
    // its row. The watcher reads the Tag anew at each call, so a later change of row is followed
    // too.
    box->SetTagWatcher([this, box, kind, index] {
        tagIndex_.Update(kind, index, box->Tag());
        mirror_.TagChanged(index, box->Tag());
    });
    // Its element went just before (`AddTemplate`); an index a newer box
    // holds keeps that box's row.
    QObject::connect(control, &QObject::destroyed, &guard_, [this, kind, index] {
        if (ArrayOf(kind).count(index) == 0)
            tagIndex_.Remove(kind, index);
    });
}

void BoxArrays::UnloadAllCtl() {
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        // Read before the count is zeroed, because it is computed from that count. The loop starts
        // after the template's index, so templates stay loaded.
        const int last = LastCtlIndex(kind);
        for (int index = FirstCtlIndex(kind); index <= last; ++index) {
            WithArray(*this, kind, [&](auto& array) { UnloadElement(array, index); });
            if (HasNameLabel(kind))
                UnloadElement(LL, index);
        }
        counts_[kind] = 0;
    }
    if (layer_) {
        layer_->Discard();
        // Cleared at once, so that the next `Layer` call makes a fresh layer even while the old
        // one still awaits deletion.
        layer_ = nullptr;
    }
    tagIndex_.Clear();
    mirror_.Cleared();
    limitReported_.fill(false);
}

void BoxArrays::Refuse(int kind, qint32 row) {
    // The user hears of every box refused; a rebuild, which meets the
    // limit once for every row beyond it, says so once.
    const bool rebuilding = row > 0;
    if (!rebuilding || !limitReported_[kind])
        platform::MsgBox(kTooManyBoxes);
    if (rebuilding)
        limitReported_[kind] = true;
}

qint32 BoxArrays::NewRowFor(QWidget* box, int kind) {
    if (saveCtlToRow_)
        return saveCtlToRow_(box);
    const int row = grid_.AppendNewBoxRow();
    // `GetCtlByRow` chooses the array by this cell, so the new row needs its kind before the box
    // can be found by it.
    grid_.SetTextMatrix(row, kColClas, platform::NumText(kind));
    return row;
}

QWidget* BoxArrays::LoadNewCtl(int kind, qint32& row) {
    int& count = CountOf(kind);
    if (count >= kMaxBoxesPerKind) {
        Refuse(kind, row);
        return nullptr;
    }
    // With 4 boxes of kind 1 the next index is 1000 + 4 + 1 = 1005. With 999 it would be 2000, the
    // template of kind 2, which is why the limit is tested first.
    const int index = TemplateIndex(kind) + count + 1;
    QWidget* box = nullptr;
    WithArray(*this, kind, [&](auto& array) { box = LoadElement(array, TemplateIndex(kind), index); });
    if (kind == kLineBox)
        LN.at(index)->SetBorderColor(0);
    mirror_.BoxMade(box, index);
    Track(box, kind, index);
    if (boxLoaded_)
        boxLoaded_(box, kind);
    box->show();
    // Counted before the row is requested, so a `SaveCtlToRow` callback already finds the box
    // through `BoxCounts` and `GetCtlByIndex`.
    ++count;
    if (HasNameLabel(kind)) {
        NameLabel* label = LoadElement(LL, 0, index);
        mirror_.LabelMade(label, index);
        label->show();
    }
    // row is the caller's variable: a new box's row number goes back through it, while a rebuild's
    // positive row is kept.
    if (row <= 0)
        row = NewRowFor(box, kind);
    // Fires the watcher set in `Track`, which enters the box in the row look-up; from here on
    // `GetCtlByRow` can find it.
    AsBoxControl(box)->SetTag(platform::NumText(row));
    return box;
}

// ---- The prompt label ------------------------------------------------------

void BoxArrays::SetCtlLabelPos(QWidget* box, NameLabel*& label, qint16& side) {
    if (!HasNameLabel(GetCtlClas(box)))
        return;
    if (!box)
        throw std::invalid_argument("no box control");
    if (!label)
        label = LL.at(GetCtlIndexByRow(BoxParamGrid::RowOfBox(box)));
    if (side == -1)
        side = grid_.GetCtlDir(box);
    const auto* face = AsBoxFace(box);
    if (!face)
        throw std::invalid_argument("not a box control");
    const std::optional<LabelPlace> place = NameLabelPlace(side, face->Left(), face->Top(), face->Width(),
                                                           face->Height(), label->Width(), label->Height());
    // No place means a side outside 0-3, and the label then stays put. A move keeps the label's
    // own size.
    if (place)
        label->Move(place->left, place->top, label->Width(), label->Height());
}

void BoxArrays::SetCtlLabelPos(QWidget* box) {
    // Null and -1 ask the other overload to look both up; what it writes back is dropped.
    NameLabel* label = nullptr;
    qint16 side = -1;
    SetCtlLabelPos(box, label, side);
}

NameLabel* BoxArrays::NameLabelOf(const QWidget* box) const {
    const BoxControl* control = AsBoxControl(box);
    if (!control || !HasNameLabel(GetCtlClas(box)) || !KindOfBoxIndex(control->Index()))
        return nullptr;
    // The call operator gives null for an index without a label, where at() would throw.
    return LL(control->Index());
}

// ---- Look-ups ----------------------------------------------------------------

QWidget* BoxArrays::GetCtlByIndex(qint32 index) const {
    // Index 2003 belongs to kind 2 and is sought in that kind's array alone.
    const std::optional<int> kind = KindOfBoxIndex(index);
    if (!kind)
        return nullptr;
    const auto& array = ArrayOf(*kind);
    const auto found = array.find(index);
    return found == array.end() ? nullptr : found->second;
}

// The qualifier picks the free function over this member of the same name. The highest index, 4 x
// 1000 + 999 = 4999, fits a qint16.
qint16 BoxArrays::LastCtlIndex(int kind) const { return boxes::LastCtlIndex(kind, BoxCounts(kind)); }

qint32 BoxArrays::TopCtlIndex(int kind) const { return LastCtlIndex(kind); }

QWidget* BoxArrays::GetCtlByRow(qint32 row) const {
    const int kind = grid_.KindOfRow(row);
    CheckKind(kind);
    // The row's kind limits the search to one array, and the Tag look-up then gives the index
    // without walking the boxes.
    const std::optional<int> index = tagIndex_.FirstIndex(kind, row);
    return index ? ArrayOf(kind).at(*index) : nullptr;
}

qint16 BoxArrays::GetCtlIndexByRow(qint32 row) const {
    const QWidget* box = GetCtlByRow(row);
    if (!box)
        throw std::runtime_error("no box control for row " + std::to_string(row));
    return qint16(AsBoxControl(box)->Index());
}

QWidget* BoxArrays::GetCtlByID(qint32 id) const {
    const std::optional<int> row = grid_.RowOfID(id);
    return row ? GetCtlByRow(*row) : nullptr;
}

qint16 BoxArrays::GetCtlIndexByID(qint32 id) const {
    if (id <= 0)
        return 0;
    // The look-up throws for a cell it cannot read; that becomes 0 here, which no live box can
    // have, since index 0 is a template's.
    try {
        const QWidget* box = GetCtlByID(id);
        return box ? qint16(AsBoxControl(box)->Index()) : qint16(0);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace boxes
