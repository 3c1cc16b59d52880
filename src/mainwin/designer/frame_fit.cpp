/*
 * Adapts a dialog laid out in twips to text that needs more height. One pass moves rows down and
 * stretches parts inside a frame; the other enlarges frames and the form around them, moving
 * nothing up and shrinking nothing. The second measures parts as they stand, so rows must be
 * fitted first.
 */
#include "mainwin/designer/frame_fit.h"

#include "mainwin/mf_twips.h"

#include <QGroupBox>

#include <algorithm>

namespace mainwin::ctl {

using platform::PixelsToTwips;

void FitRowsInFrame(QGroupBox* frame, const std::vector<std::vector<QWidget*>>& rows) {
    double below = PixelsToTwips(frame->contentsRect().top());
    for (const std::vector<QWidget*>& row : rows) {
        double top = below;
        // The lowest part sets the top of the whole row: tops of 300 and 320 both become 320.
        for (const QWidget* part : row) top = std::max(top, twips::T(part));
        for (QWidget* part : row) {
            const double height = std::max(twips::H(part), PixelsToTwips(part->minimumSizeHint().height()));
            twips::Place(part, twips::L(part), top, twips::W(part), height);
            below = std::max(below, top + height);
        }
    }
}

namespace {

// How much taller frame must be to hold its parts above its bottom edge.
double Shortfall(const QGroupBox* frame) {
    // QRect's bottom is the last pixel inside, hence the 1: height 100 and bottom 97 leave a
    // 2-pixel border.
    const double edge = PixelsToTwips(frame->height() - 1 - frame->contentsRect().bottom());
    double needed = 0;
    for (const QWidget* part : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!part->isWindow())
            needed = std::max(needed, twips::T(part) + twips::H(part) + edge);
    return std::max(0.0, needed - twips::H(frame));
}

// Strict comparisons: spans 0-100 and 100-200 only touch, so neither pushes the other.
bool Beside(const QWidget* a, const QWidget* b) {
    return twips::L(a) < twips::L(b) + twips::W(b) && twips::L(b) < twips::L(a) + twips::W(a);
}

}  // namespace

void GrowFramesToFit(QWidget* form) {
    const QList<QWidget*> parts = form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Measured before anything moves, so the form keeps its space under the lowest part.
    const double margin = std::max(0.0, twips::H(form) - [&] {
        double bottom = 0;
        for (const QWidget* part : parts) bottom = std::max(bottom, twips::T(part) + twips::H(part));
        return bottom;
    }());
    QList<QGroupBox*> frames = form->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
    // Top to bottom, so pushes from higher frames are in place before a frame's own bottom is
    // read.
    std::sort(frames.begin(), frames.end(), [](const QWidget* a, const QWidget* b) { return twips::T(a) < twips::T(b); });
    double bottom = 0;
    for (QGroupBox* frame : frames) {
        const double grow = Shortfall(frame);
        const double oldBottom = twips::T(frame) + twips::H(frame);
        if (grow > 0) {
            for (QWidget* part : parts)
                if (part != frame && twips::T(part) >= oldBottom && Beside(part, frame))
                    twips::SetTop(part, twips::T(part) + grow);
            twips::SetHeight(frame, twips::H(frame) + grow);
        }
    }
    for (const QWidget* part : parts) bottom = std::max(bottom, twips::T(part) + twips::H(part));
    if (bottom + margin > twips::H(form))
        form->setFixedHeight(twips::ToPixels(bottom + margin));
}

}  // namespace mainwin::ctl
