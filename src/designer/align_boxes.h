#pragma once
// The arithmetic of lining up the selected boxes on a common edge or size
// (`AlignSelectedBoxes`) and of stepping their font size
// (`ShiftSelectedFontSize`), over plain box data: the callers read the
// boxes' own twips into `AlignBox`es and carry the resulting steps out
// with `MoveBox` / `ResizeBox`, which keep each box on the canvas.
#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <variant>
#include <vector>

namespace designer {

// `AlignMode`: what `AlignSelectedBoxes` makes common.
enum AlignMode : qint16 {
    kAlignTop = 0,     // smallest Top
    kAlignLeft = 1,    // smallest Left
    kAlignRight = 2,   // largest Left + Width
    kAlignBottom = 3,  // largest Top + Height
    kAlignWidth = 4,   // largest Width
    kAlignHeight = 5,  // largest Height
};

// The messages and the prompt of the alignment.
inline const QString kAlignNothingSelected = QStringLiteral("请先选定多个输入框，再操作此功能！");
inline const QString kAlignPrompt = QStringLiteral("请输入设定值(毫米)：");
// An answer that is no number would otherwise move every box to 0 mm, and
// a width or height of 0 or less cannot be shown: both are refused.
inline const QString kAlignNotANumber = QStringLiteral("设定值必须是数字！");
inline const QString kAlignSizeNotPositive = QStringLiteral("宽度和高度必须大于0毫米！");

// One box as the alignment sees it: its kind (0-4) and its rectangle in
// twips of the canvas. Lines (kind 3) have no rectangle; their fields are
// never read.
struct AlignBox {
    int kind = 0;
    double left = 0, top = 0, width = 0, height = 0;
    bool selected = false;
};

// The kinds that take part, in the order they are walked: 0-4 for the
// edges, 0, 2, 4 (text, picture boxes and labels) for the sizes. Lines
// are listed for the edges but never take part (see `TakesPart`).
std::vector<int> AlignKinds(qint16 mode);
// Whether a box of kind is lined up under mode: a kind of `AlignKinds`
// other than a line.
bool TakesPart(qint16 mode, int kind);

// Step 2's reference pass: the reference edge or size in twips over the
// selected boxes that take part, in the order given; nullopt when it
// stays below 0 (no such box), which is step 3's message.
std::optional<double> AlignReference(qint16 mode, std::span<const AlignBox> boxes);

// Step 4: twips as millimetres to two decimals (halves to even) at
// screenScale canvas twips per millimetre.
double ReferenceInMm(double referenceTwips, double screenScale);

// Steps 6 and 7, the user's answer read: trimmed, an empty answer (or a
// cancel) is `AlignCancelled`; an answer that is not a number as a whole,
// or a width or height of 0 mm or less, is refused with the message to
// show; else the value in twips (mm x screenScale).
struct AlignCancelled {};
struct AlignRefused {
    QString message;
};
using AlignAnswer = std::variant<AlignCancelled, AlignRefused, double>;
AlignAnswer ReadAlignAnswer(qint16 mode, const QString& answer, double screenScale);

// Step 8 for one box: the move (dx, dy) or the resize (dw, dh) that puts
// it on the reference, each to the nearest whole twip (halves to even).
// All zero for a box that does not take part.
struct AlignStep {
    qint32 dx = 0, dy = 0, dw = 0, dh = 0;
};
AlignStep AlignStepFor(qint16 mode, const AlignBox& box, double referenceTwips);

// `ShiftSelectedFontSize`'s new size for one box: size + delta, but a
// step down never goes below kMinFontSize (a size already below it does
// not shrink further), and a step up never goes above the format's font
// size limit (a size already above it, from an older format, does not
// grow further).
inline constexpr double kMinFontSize = 1.0;
double ShiftedFontSize(double size, double delta);

}  // namespace designer
