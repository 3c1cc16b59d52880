// The bill page's top strip as a tool bar that wraps. Its design is one
// row 750 twips high, some 20,000 twips wide: wider than the window on a
// 1366-pixel screen, or at a desktop scale of 150 % and more, where the
// margins, calibration, format name and bill count lay beyond the window
// with nothing else leading to them. The print buttons and options stay
// at the left; `Frm`(1) follows them while its first group fits, and
// takes a row of its own below them otherwise; inside it the page size,
// the margins, the name and count, and the zoom bar wrap in rows.
#include "mainwin/mf.h"

#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"
#include "mainwin/strip_rows.h"

#include <QGroupBox>
#include <QLabel>
#include <QVariant>

#include <algorithm>
#include <utility>

namespace mainwin {
namespace {

constexpr double kRowHeight = 750;
constexpr double kEdge = 30;  // kept free at the strip's ends
constexpr char kDesignPlace[] = "velmoraDesignPlace";

// Where the control was made; the first wrap takes it down.
QRectF DesignPlace(QWidget* w) {
    QVariant kept = w->property(kDesignPlace);
    if (!kept.isValid()) {
        kept = twips::Placement(w);
        w->setProperty(kDesignPlace, kept);
    }
    return kept.toRectF();
}

struct Group {
    std::vector<QWidget*> controls;
    double designLeft = 0;
    double width = 0;
};

Group GroupOf(std::vector<QWidget*> controls) {
    double left = DesignPlace(controls.front()).left();
    double right = DesignPlace(controls.front()).right();
    for (QWidget* w : controls) {
        left = std::min(left, DesignPlace(w).left());
        right = std::max(right, DesignPlace(w).right());
    }
    return {std::move(controls), left, right - left};
}

void Move(const Group& group, const StripPlace& place) {
    for (QWidget* w : group.controls) {
        const QRectF design = DesignPlace(w);
        twips::Place(w, design.left() - group.designLeft + place.left, design.top() + place.row * kRowHeight,
                     design.width(), design.height());
    }
}

}  // namespace

double MF::WrapBillTopStrip(ctl::Rect& frm1, double pageWidth) {
    const std::vector<Group> groups = {
        GroupOf({Frame2.at(1)}),
        GroupOf({Frame2.at(0)}),
        GroupOf({LFMT.at(1), LFMT.at(0), Label1.at(0), R_Num.at(1), L_K.at(1), R_Num.at(0)}),
        GroupOf({Fram}),
    };
    std::vector<StripGroup> strip;
    for (const Group& g : groups)
        strip.push_back({g.designLeft, g.width});
    const double firstRight = strip.front().designLeft + strip.front().width;
    // Beside the options while its first group fits there, or on a row of
    // its own below them, whichever ends higher.
    const auto arrange = [&](double left, double top) {
        ctl::Rect frame{left, top, std::max(firstRight + kEdge, pageWidth - left - kEdge), 0};
        const std::vector<StripPlace> places = PlaceInRows(strip, frame.width - kEdge);
        frame.height = RowsOf(places) * kRowHeight;
        return std::make_pair(frame, places);
    };
    auto chosen = arrange(DesignPlace(Frm.at(1)).left(), 0);
    const auto below = arrange(kEdge, kRowHeight);
    const auto bottom = [](const ctl::Rect& r) { return r.top + r.height; };
    if (chosen.first.left + firstRight + kEdge > pageWidth || bottom(below.first) < bottom(chosen.first))
        chosen = below;
    frm1 = chosen.first;
    for (std::size_t i = 0; i < groups.size(); ++i)
        Move(groups[i], chosen.second[i]);
    return std::max(kRowHeight, bottom(frm1)) - kRowHeight;
}

}  // namespace mainwin
