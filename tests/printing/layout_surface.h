#pragma once
// A recording page with a surface over it in twips, in a CJK font whose
// full-width characters are exactly one em wide: at 12 points on 1440 dpi
// that is 240 twips, so expected positions can be worked out by hand.
#include "recording_page.h"

#include "platform/printing/drawing_surface.h"

#include <QFont>
#include <QFontMetricsF>

#include <memory>

namespace printing_test {

inline const QString kCjkFamily = QStringLiteral("Noto Sans CJK SC");
constexpr double kEm12 = 240.0;  // twips of one full-width character at 12 pt

struct LayoutSurface {
    explicit LayoutSurface(double points = 12.0) {
        surface = std::make_unique<platform::DrawingSurface>(page);
        surface->SetScaleMode(platform::kScaleTwips);
        surface->SetFontName(kCjkFamily);
        surface->SetFontSize(points);
    }
    // The judge of widths and heights: the font's own metrics on the page.
    QFontMetricsF Metrics() const { return QFontMetricsF(surface->Font(), &page); }
    const std::vector<DrawnText>& Texts() const { return page.engine.texts; }

    RecordingPage page;
    std::unique_ptr<platform::DrawingSurface> surface;
};

}  // namespace printing_test
