// The alignment items of the menu "内容框设置(&C)".
#include "mainwin/designer/mf_align_menu.h"

#include "boxes/box_arrays.h"
#include "boxes/box_face.h"
#include "boxes/box_index.h"
#include "boxes/canvas_scale.h"
#include "boxes/move_box.h"
#include "boxes/resize_box.h"
#include "designer/align_boxes.h"
#include "designer/selected_look.h"
#include "mainwin/mf.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"

#include <exception>
#include <vector>

namespace mainwin {
namespace {

// A box of the alignment with the control it was read from.
struct AlignTarget {
    QWidget* control = nullptr;
    designer::AlignBox box;
};

designer::AlignBox ReadBox(int kind, QWidget* control) {
    designer::AlignBox box;
    box.kind = kind;
    box.selected = designer::IsCtlSelected(control);
    if (const auto* face = boxes::AsBoxFace(control)) {
        box.left = face->Left();
        box.top = face->Top();
        box.width = face->Width();
        box.height = face->Height();
    }
    return box;
}

// The selected boxes that take part, in kind and index order (step 2's walk).
std::vector<AlignTarget> SelectedTargets(const boxes::BoxArrays& boxes, qint16 mode) {
    std::vector<AlignTarget> targets;
    for (int kind : designer::AlignKinds(mode)) {
        if (!designer::TakesPart(mode, kind))
            continue;
        for (qint32 index = boxes::FirstCtlIndex(kind); index <= boxes.LastCtlIndex(kind); ++index) {
            QWidget* control = boxes.GetCtlByIndex(index);
            if (!control)
                continue;
            designer::AlignBox box = ReadBox(kind, control);
            if (box.selected)
                targets.push_back({control, box});
        }
    }
    return targets;
}

std::vector<designer::AlignBox> PlainBoxes(const std::vector<AlignTarget>& targets) {
    std::vector<designer::AlignBox> plain;
    plain.reserve(targets.size());
    for (const AlignTarget& target : targets)
        plain.push_back(target.box);
    return plain;
}

// Steps 4-7: the proposal in mm, the answer as twips; nullopt when the
// user cancelled or the answer was refused (outcome says which).
std::optional<double> AskReference(qint16 mode, double reference, double screenScale, AlignOutcome& outcome) {
    const QString proposal = platform::NumText(designer::ReferenceInMm(reference, screenScale));
    const QString answer = platform::InputBox(designer::kAlignPrompt, QString(), proposal);
    const designer::AlignAnswer read = designer::ReadAlignAnswer(mode, answer, screenScale);
    if (const auto* refused = std::get_if<designer::AlignRefused>(&read)) {
        platform::MsgBox(refused->message);
        outcome = AlignOutcome::kRefused;
        return std::nullopt;
    }
    if (std::holds_alternative<designer::AlignCancelled>(read)) {
        outcome = AlignOutcome::kCancelled;
        return std::nullopt;
    }
    return std::get<double>(read);
}

// Step 8 for one box, from where it stands now; a failure leaves it.
void AlignOne(boxes::BoxArrays& boxes, qint16 mode, const AlignTarget& target, double reference) {
    try {
        const designer::AlignBox now = ReadBox(target.box.kind, target.control);
        const designer::AlignStep step = designer::AlignStepFor(mode, now, reference);
        if (step.dw != 0 || step.dh != 0)
            boxes::ResizeBox(boxes, step.dw, step.dh, target.control);
        else if (step.dx != 0 || step.dy != 0)
            boxes::MoveBox(boxes, step.dx, step.dy, target.control, 0);
    } catch (const std::exception&) {
    }
}

}  // namespace

AlignOutcome AlignSelectedBoxes(boxes::BoxArrays& boxes, qint16 mode) {
    const std::vector<AlignTarget> targets = SelectedTargets(boxes, mode);
    const std::vector<designer::AlignBox> plain = PlainBoxes(targets);
    const std::optional<double> reference = designer::AlignReference(mode, plain);
    if (!reference) {
        platform::MsgBox(designer::kAlignNothingSelected);
        return AlignOutcome::kNothingSelected;
    }
    // Without a page width there are no millimetres to ask in.
    const std::optional<double> screenScale = boxes::CanvasScaleOf(boxes).screenScale;
    if (!screenScale || *screenScale <= 0)
        return AlignOutcome::kCancelled;
    AlignOutcome outcome = AlignOutcome::kApplied;
    const std::optional<double> value = AskReference(mode, *reference, *screenScale, outcome);
    if (!value)
        return outcome;
    for (const AlignTarget& target : targets)
        AlignOne(boxes, mode, target, *value);
    return AlignOutcome::kApplied;
}

void MF::mAlignTop_Click() { AlignSelectedBoxes(Boxes, designer::kAlignTop); }
void MF::mAlignLeft_Click() { AlignSelectedBoxes(Boxes, designer::kAlignLeft); }
void MF::mAlignRight_Click() { AlignSelectedBoxes(Boxes, designer::kAlignRight); }
void MF::mAlighBottom_Click() { AlignSelectedBoxes(Boxes, designer::kAlignBottom); }
void MF::mAlighWidth_Click() { AlignSelectedBoxes(Boxes, designer::kAlignWidth); }
void MF::mAlighHight_Click() { AlignSelectedBoxes(Boxes, designer::kAlignHeight); }

// Height first, then width. A height the user cancelled, or that was
// refused or had nothing to act on, ends the command: asking on for the
// width would repeat the message or overrule the cancel.
void MF::mAlignSize_Click() {
    if (AlignSelectedBoxes(Boxes, designer::kAlignHeight) == AlignOutcome::kApplied)
        AlignSelectedBoxes(Boxes, designer::kAlignWidth);
}

}  // namespace mainwin
