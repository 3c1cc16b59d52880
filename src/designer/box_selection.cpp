/*
 * Decides which boxes a rubber band picks and shows the choice on the boxes themselves. A box's
 * kind and position are read through its properties into a BoxRect, tested against the band, and
 * the hit and the mode together give the new state, which SetCtlLook writes as a look suited to
 * the kind. The selection is held in that look, not in a list: CountSelectedCtls asks each box
 * again. BandSelection makes the same decisions over plain rectangles and writes nothing.
 */
#include "designer/box_selection.h"

#include "designer/box_properties.h"
#include "designer/selected_look.h"

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace designer {

namespace {

constexpr int kLineKind = 3;
constexpr int kLabelKind = 4;
constexpr int kCtrlAlone = 2;
constexpr qint32 kWhite = 0xFFFFFF;
constexpr int kThreeDAppearance = 1;
constexpr int kNoBorder = 0;

// Edges count as inside. The corners must already be ordered, x1 <= x2 and y1 <= y2.
bool Inside(double x, double y, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

std::optional<double> ReadNumber(const QObject* box, const char* name) {
    const QVariant value = ReadBoxProperty(box, name);
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return number;
}

// Reads the named properties into the fields in order; false when one is
// missing or no number.
bool ReadNumbers(const QObject* box, std::initializer_list<std::pair<const char*, double*>> fields) {
    // Fields before a failing one have already been written, so the caller must drop the result on
    // false.
    for (const auto& [name, field] : fields) {
        const std::optional<double> number = ReadNumber(box, name);
        if (!number) return false;
        *field = *number;
    }
    return true;
}

// A picture box's selected look frames it; its back goes white, and
// whatever it shows is drawn again on the white.
void SetPictureLook(QObject* box, bool normal, const SelectionContext& context) {
    WriteBoxProperty(box, prop::kBorderStyle, normal ? kNoBorder : kFramedBorder);
    const std::optional<double> back = ReadNumber(box, prop::kBackColor);
    // A box without a readable BackColor, or one already white, needs no redraw; this spares
    // redrawing the picture at every change of look.
    if (!back || qint32(*back) == kWhite) return;
    WriteBoxProperty(box, prop::kBackColor, kWhite);
    if (context.redrawPicture) context.redrawPicture(box);
}

}  // namespace

// The band may be dragged up or to the left, so its corners are ordered first: x from 300 to 100
// becomes 100 to 300.
bool CtlIntersectsRect(const BoxRect& box, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // A line has no rectangle and is hit when either of its ends lies in the band.
    if (box.kind == kLineKind)
        return Inside(box.x1, box.y1, x1, y1, x2, y2) || Inside(box.x2, box.y2, x1, y1, x2, y2);
    // The comparisons are strict, so touching is a hit: a box at left 100 with width 50 meets a
    // band starting at 150.
    const bool apart =
        box.left + box.width < x1 || box.left > x2 || box.top + box.height < y1 || box.top > y2;
    return !apart;
}

// Three outcomes: true selects, false deselects, nullopt leaves the box as it is. In mode 2 a band
// only adds, so a missed box keeps its state; in other modes it is deselected.
std::optional<bool> SelectedAfterBand(bool hit, int mode) {
    if (mode == kCtrlAlone) return hit ? std::optional<bool>(true) : std::nullopt;
    return hit;
}

// The result has one entry per box in the order given, so the caller can match them by index.
std::vector<std::optional<bool>> BandSelection(const std::vector<BoxRect>& boxes, const RubberBand& band,
                                               int mode) {
    std::vector<std::optional<bool>> looks;
    looks.reserve(boxes.size());
    for (const BoxRect& box : boxes)
        looks.push_back(SelectedAfterBand(CtlIntersectsRect(box, band.x1, band.y1, band.x2, band.y2), mode));
    return looks;
}

// Gives nullopt for an object that is no box, a kind outside 0 to 4, or a coordinate that is
// missing or no number.
std::optional<BoxRect> ReadBoxRect(const QObject* box) {
    const std::optional<int> kind = BoxKindOf(box);
    if (!kind || *kind < 0 || *kind > kLabelKind) return std::nullopt;
    BoxRect rect;
    rect.kind = *kind;
    const bool read = rect.kind == kLineKind
                          ? ReadNumbers(box, {{"X1", &rect.x1}, {"Y1", &rect.y1}, {"X2", &rect.x2}, {"Y2", &rect.y2}})
                          : ReadNumbers(box, {{"Left", &rect.left},
                                              {"Top", &rect.top},
                                              {"Width", &rect.width},
                                              {"Height", &rect.height}});
    if (!read) return std::nullopt;
    return rect;
}

// A box whose rectangle cannot be read counts as missed, so a band in a mode other than 2 gives it
// the normal look.
bool CtlIntersectsRect(const QObject* box, qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    const std::optional<BoxRect> rect = ReadBoxRect(box);
    return rect && CtlIntersectsRect(*rect, x1, y1, x2, y2);
}

void SetCtlLook(QObject* box, bool normal, const SelectionContext& context) {
    const std::optional<int> kind = BoxKindOf(box);
    if (!kind) return;
    // While the format is locked its lines and labels cannot be picked up.
    if (context.locked && (*kind == kLineKind || *kind == kLabelKind)) normal = true;
    // Each kind shows selection through a different property, so this switch has to agree with
    // what IsCtlSelected reads back.
    switch (*kind) {
    case 0: WriteBoxProperty(box, prop::kBackColor, normal ? kWhite : kSelectedLookColor); break;
    case 1: WriteBoxProperty(box, prop::kAppearance, normal ? kThreeDAppearance : kFlatAppearance); break;
    case 2: SetPictureLook(box, normal, context); break;
    // The line's property says selected, the opposite sense of normal.
    case 3: WriteBoxProperty(box, kLineSelected, !normal); break;
    case 4: WriteBoxProperty(box, prop::kBorderStyle, normal ? kNoBorder : kFramedBorder); break;
    default: break;
    }
}

void SelectCtlsInRect(const std::vector<QObject*>& boxes, const RubberBand& band, int mode,
                      const SelectionContext& context) {
    for (QObject* box : boxes) {
        const bool hit = CtlIntersectsRect(box, band.x1, band.y1, band.x2, band.y2);
        if (const std::optional<bool> selected = SelectedAfterBand(hit, mode)) SetCtlLook(box, !*selected, context);
    }
}

void SelectOnlyCtlsInRect(const std::vector<QObject*>& boxes, const RubberBand& band,
                          const SelectionContext& context) {
    // Mode 0 makes a miss deselect, so the boxes outside the band lose their selection.
    SelectCtlsInRect(boxes, band, 0, context);
}

int CountSelectedCtls(const std::vector<QObject*>& boxes) {
    return int(std::count_if(boxes.begin(), boxes.end(), [](const QObject* box) {
        const std::optional<int> kind = BoxKindOf(box);
        // Just text boxes and picture boxes are counted; selected check boxes, lines and labels
        // are left out of the number.
        return kind && (*kind == 0 || *kind == 2) && IsCtlSelected(box);
    }));
}

}  // namespace designer
