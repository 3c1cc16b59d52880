/*
 * Finds which line lies under the mouse and whether the point is on its start, its end or its
 * body, and keeps the hover state in step with the answer. The QObject overload of HitTestLines
 * reads the places and hands them to the plain overload, which asks LineHitPart about each line in
 * turn and stops at the first hit. NoteHit or NoteMiss then updates the caller's LineHoverState,
 * which carries the pointer from one call to the next. Coordinates are in twips, while border
 * widths come in pixels and are converted.
 */
#include "designer/line_hit_test.h"

#include "designer/box_properties.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"

#include <QObject>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <optional>

namespace designer {

namespace {

// Thin lines are hard to hit exactly: they get at least this reach.
constexpr double kMinTolerance = 30;
constexpr int kLeftButton = 1;

double WidthTwips(int borderWidthPixels) { return platform::PixelsToTwips(borderWidthPixels); }

// The ends keep their own order, since the start and the end are reported as different parts; the
// min and max helpers serve the range checks, where order must not matter.
struct WholeEnds {
    double x1, y1, x2, y2;
    double minX() const { return std::min(x1, x2); }
    double maxX() const { return std::max(x1, x2); }
    double minY() const { return std::min(y1, y2); }
    double maxY() const { return std::max(y1, y2); }
};

WholeEnds Rounded(const LineEnds& line) {
    return {platform::RoundHalfEven(line.x1), platform::RoundHalfEven(line.y1), platform::RoundHalfEven(line.x2),
            platform::RoundHalfEven(line.y2)};
}

bool WithinSquare(double x, double y, double cx, double cy, double tol) {
    return std::abs(x - cx) <= tol && std::abs(y - cy) <= tol;
}

// Step 7: the point's vertical distance from the line's straight
// extension, measured where the extension passes the point's x.
bool OnSlantedBody(const WholeEnds& e, double x, double y, double tol) {
    // Carries the point parallel to the line as far as x2 and compares heights there. For a line
    // from (0,0) to (1000,500) and the point (400,220) this gives 220 + 600 * 0.5 = 520, which is
    // 20 off and a hit at tolerance 30.
    const double yAtEnd = platform::RoundHalfEven(y + (e.x2 - x) * (e.y2 - e.y1) / (e.x2 - e.x1));
    return yAtEnd >= e.y2 - tol && yAtEnd <= e.y2 + tol;
}

int BodyPart(const WholeEnds& e, const LineEnds& line, double x, double y, double tol) {
    // Lines this steep must not reach OnSlantedBody, which divides by x2 - x1. Only y is tested
    // for them, because LineHitPart has already limited x to the tolerance.
    const bool vertical = std::abs(e.x2 - e.x1) <= WidthTwips(line.borderWidth);
    if (vertical) return y >= e.minY() && y <= e.maxY() ? kLineBody : kNoLinePart;
    return OnSlantedBody(e, x, y, tol) ? kLineBody : kNoLinePart;
}

void NoteHit(int part, double x, double y, LineHoverState& state) {
    if (part == kLineStart)
        state.mousePointer = kPointerSizeAll;
    else if (part == kLineEnd)
        state.mousePointer = kPointerSizeNWSE;
    else if (state.mousePointer == kPointerDefault)
        // A drag begun at an end goes on stretching across the body.
        state.mousePointer = kPointerCross;
    state.dragStart = QPoint(platform::CLng(x), platform::CLng(y));
    state.toolTip = LineDragTip();
}

// Only the pointer is reset; the drag start and the tip keep the values of the last hit.
void NoteMiss(int button, LineHoverState& state) {
    // With the left button held a drag is going on: its pointer stays.
    if (button != kLeftButton) state.mousePointer = kPointerDefault;
}

std::optional<LineEnds> ReadLine(const QObject* line) {
    LineEnds ends;
    // The two arrays run in parallel, so their order must match.
    double* fields[] = {&ends.x1, &ends.y1, &ends.x2, &ends.y2};
    const char* names[] = {"X1", "Y1", "X2", "Y2"};
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        const QVariant value = ReadBoxProperty(line, names[i]);
        *fields[i] = value.toDouble(&ok);
        if (!value.isValid() || !ok) return std::nullopt;
    }
    bool ok = false;
    const QVariant width = ReadBoxProperty(line, "BorderWidth");
    ends.borderWidth = width.toInt(&ok);
    if (!width.isValid() || !ok) return std::nullopt;
    return ends;
}

}  // namespace

QString LineDragTip() { return QStringLiteral("提示：按住鼠标左键(别松开),拖动鼠标,即可拖动本线条。"); }

double LineTolerance(int borderWidthPixels) {
    const double w = platform::RoundHalfEven(WidthTwips(borderWidthPixels));
    // The reach jumps rather than grows evenly: at 15 twips per pixel, a width of 3 pixels (45)
    // gives 30, and a width of 4 (60) gives the full 60.
    return w / 2 < kMinTolerance ? kMinTolerance : w;
}

int LineHitPart(const LineEnds& line, double x, double y) {
    const double tol = LineTolerance(line.borderWidth);
    const WholeEnds e = Rounded(line);
    // This check also bounds the body test, which by itself would accept points on the line's
    // extension beyond its ends.
    if (x < e.minX() - tol || x > e.maxX() + tol || y < e.minY() - tol || y > e.maxY() + tol)
        return kNoLinePart;
    // The ends go before the body, which runs through both squares. On a line so short that the
    // squares overlap, the start wins.
    if (WithinSquare(x, y, e.x1, e.y1, tol)) return kLineStart;
    if (WithinSquare(x, y, e.x2, e.y2, tol)) return kLineEnd;
    return BodyPart(e, line, x, y, tol);
}

int HitTestLines(const std::vector<LineEnds>& lines, int button, double x, double y, int& part, bool locked,
                 LineHoverState& state) {
    part = kNoLinePart;
    // While locked, part is still reset but the hover state is left untouched.
    if (locked) return -1;
    for (int i = 0; i < int(lines.size()); ++i) {
        const int hit = LineHitPart(lines[i], x, y);
        if (hit < 0) continue;
        part = hit;
        NoteHit(hit, x, y, state);
        return i;
    }
    NoteMiss(button, state);
    return -1;
}

QObject* HitTestLines(const std::vector<QObject*>& lines, int button, double x, double y, int& part,
                      bool locked, LineHoverState& state) {
    // A line whose place cannot be read is left out: it lies nowhere.
    std::vector<LineEnds> ends;
    // Filled together with ends, so the index found fits this list and not lines: if the second of
    // three lines is unreadable, index 1 means the third.
    std::vector<QObject*> readable;
    for (QObject* line : lines) {
        if (const std::optional<LineEnds> read = ReadLine(line)) {
            ends.push_back(*read);
            readable.push_back(line);
        }
    }
    const int found = HitTestLines(ends, button, x, y, part, locked, state);
    return found < 0 ? nullptr : readable[found];
}

}  // namespace designer
