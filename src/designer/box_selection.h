#pragma once
// The selection of boxes on the page canvas, module `控件选择`. There is no
// list of selected boxes: a box is selected exactly when it shows its
// `SelectedLook` (selected_look.h), and whoever acts on the selection walks
// the boxes and asks each one.
//
// A line's selection is a flag of its own (`Selected`, prop::kLineSelected),
// never its colour: a line whose own colour happens to be the selection
// grey is not selected, and a selected line keeps its colour to be saved.
//
// The rules are plain functions over `BoxRect`s (testable without
// widgets); the functions over QObjects read and write the boxes through
// the box property contract (box_properties.h): Left, Top, Width, Height
// for kinds 0, 1, 2, 4 and X1, Y1, X2, Y2 for lines, all twips of `PG`.
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace designer {

// `RubberBand`: x1, y1 the corner where the left button went down, x2, y2
// the corner that follows the mouse; twips of `PG`. Either pair may be in
// any order: the selection orders them itself.
struct RubberBand {
    qint32 x1 = 0;
    qint32 y1 = 0;
    qint32 x2 = 0;
    qint32 y2 = 0;
};

// Where a box lies, in twips of `PG`: a line by its end points, every other
// kind by its rectangle.
struct BoxRect {
    int kind = 0;
    double left = 0, top = 0, width = 0, height = 0;  // kinds 0, 1, 2, 4
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;            // kind 3
};

// What the look of a box depends on besides the box: the lock ("锁定格式",
// `MF.O2`(2)) and how a picture box's content is drawn again after it was
// whitened (`SetPicBoxContent` with its own `LinkItem`; the boxes library
// supplies it, see boxes/box_selection_adapter.h).
struct SelectionContext {
    bool locked = false;
    std::function<void(QObject* pictureBox)> redrawPicture;
};

// ---- Plain rules -----------------------------------------------------------

// `CtlIntersectsRect`: whether the box meets the band, corners ordered
// first, edges included: a line only by one of its end points lying in
// the band, any other box when its rectangle touches or overlaps it.
bool CtlIntersectsRect(const BoxRect& box, qint32 x1, qint32 y1, qint32 x2, qint32 y2);

// The look a box takes from a band: mode is the Shift argument of the mouse
// event (1 Shift, 2 Ctrl, 4 Alt, added). Ctrl alone (2) adds: a hit box
// becomes selected (true), another keeps its look (nullopt). Any other mode
// replaces: selected exactly when hit.
std::optional<bool> SelectedAfterBand(bool hit, int mode);

// `SelectCtlsInRect` over plain boxes: for each box, in the order given,
// the look it takes (true selected, false normal, nullopt unchanged).
std::vector<std::optional<bool>> BandSelection(const std::vector<BoxRect>& boxes, const RubberBand& band,
                                               int mode);

// ---- Over the box controls ------------------------------------------------

// The box's place read from its properties; nullopt for anything that is
// not a box control or whose place cannot be read.
std::optional<BoxRect> ReadBoxRect(const QObject* box);

// `CtlIntersectsRect` on a control. A control whose place cannot be read
// never meets the band.
bool CtlIntersectsRect(const QObject* box, qint32 x1, qint32 y1, qint32 x2, qint32 y2);

// `SetCtlLook`: the normal look (normal true) or the `SelectedLook`. While
// locked, lines and labels always get the normal look. A picture box whose
// `BackColor` is not white is made white and then redrawn through the
// context. Failures are ignored. Toggle a box with
// SetCtlLook(box, IsCtlSelected(box), context).
void SetCtlLook(QObject* box, bool normal, const SelectionContext& context);

// `SelectCtlsInRect`(mode): boxes are the live boxes of kinds 0 to 4 in
// kind order and index order within a kind (`GetCtlByIndex` from kind x
// 1000 + 1); each takes the look `BandSelection` gives it.
void SelectCtlsInRect(const std::vector<QObject*>& boxes, const RubberBand& band, int mode,
                      const SelectionContext& context);

// `SelectOnlyCtlsInRect`: `SelectCtlsInRect` with mode 0, so the band
// replaces the selection (a one-point band from a press on an empty spot
// clears it).
void SelectOnlyCtlsInRect(const std::vector<QObject*>& boxes, const RubberBand& band,
                          const SelectionContext& context);

// `CountSelectedCtls`: the selected text boxes (kind 0) and picture boxes
// (kind 2) among boxes; check boxes, lines and labels never count.
int CountSelectedCtls(const std::vector<QObject*>& boxes);

}  // namespace designer
