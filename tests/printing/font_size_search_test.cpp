// The printer font size search behind `MatchPrinterFontSize`, against a
// model printer whose text width grows in proportion to the size.
#include "printing/font_size_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A printer that takes any size above zero (or only sizes on a grid) and
// whose test text is widthPerPoint wide per point. It logs every size it
// measures at.
struct ModelPrinter {
    double widthPerPoint = 100.0;
    double grid = 0.0;  // a printer that rounds sizes to this step; 0 keeps them
    double size = 12.0;
    std::vector<double> measuredAt;

    printing::FontSizeProbe Probe() {
        return {[this] { return size; },
                [this](double points) {
                    if (points <= 0) return;  // refused: the old size stays
                    size = grid > 0 ? std::round(points / grid) * grid : points;
                },
                [this] {
                    measuredAt.push_back(size);
                    return size * widthPerPoint;
                }};
    }
};

TEST(FontSizeSearch, CoarseStepsHalveAtEachCrossingOfTheTarget) {
    ModelPrinter printer;
    const double target = 10.5 * printer.widthPerPoint;
    const double found = printing::SearchFontSize(target, printer.Probe());
    const std::vector<double> coarse = {10.5, 20.5,   15.5, 10.5,  5.5,    8,       10.5,
                                        13,   11.75,  10.5, 9.25,  9.875,  10.5,    11.125,
                                        10.8125, 10.5, 10.1875};
    ASSERT_GE(printer.measuredAt.size(), coarse.size());
    for (size_t i = 0; i < coarse.size(); ++i)
        EXPECT_DOUBLE_EQ(printer.measuredAt[i], coarse[i]) << "measurement " << i;
    // Then 0.1 point up at a time while the text still fits: 10.2875,
    // 10.3875, 10.4875 fit, 10.5875 does not, and the search steps back.
    const std::vector<double> fine(printer.measuredAt.begin() + long(coarse.size()),
                                   printer.measuredAt.end());
    ASSERT_EQ(fine.size(), 4u);
    EXPECT_NEAR(fine.back(), 10.5875, 1e-9);
    EXPECT_NEAR(found, 10.4875, 1e-9);
    EXPECT_LE(found * printer.widthPerPoint, target);
}

TEST(FontSizeSearch, FindsTheLargestSizeNotWiderThanTheTarget) {
    struct Row { double targetPoints; double grid; };
    const Row rows[] = {{35.2, 0}, {3.3, 0}, {10.5, 0}, {72.04, 0}, {2.9, 0}, {14.0, 0.5}, {9.3, 0.25}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.targetPoints);
        ModelPrinter printer;
        printer.grid = r.grid;
        const double target = r.targetPoints * printer.widthPerPoint;
        const double found = printing::SearchFontSize(target, printer.Probe());
        EXPECT_LE(found * printer.widthPerPoint, target + 1e-9);
        EXPECT_GT(found, r.targetPoints - 0.1 - std::max(r.grid, 0.0) - 1e-9);
        EXPECT_LE(printer.measuredAt.size(), 512u);
    }
}

TEST(FontSizeSearch, ATargetAbove20PointsStartsUpwardsUntilPassed) {
    ModelPrinter printer;
    printing::SearchFontSize(47 * printer.widthPerPoint, printer.Probe());
    const std::vector<double> start(printer.measuredAt.begin(), printer.measuredAt.begin() + 6);
    EXPECT_EQ(start, (std::vector<double>{10.5, 20.5, 30.5, 40.5, 50.5, 45.5}));
}

TEST(FontSizeSearch, TooWideAtTheStartStepsDownByFourAndNeverBelowZero) {
    ModelPrinter printer;
    printing::SearchFontSize(1.0, printer.Probe());  // even the smallest size is too wide
    ASSERT_GE(printer.measuredAt.size(), 4u);
    EXPECT_EQ(std::vector<double>(printer.measuredAt.begin(), printer.measuredAt.begin() + 4),
              (std::vector<double>{10.5, 6.5, 2.5, 2.5}));  // 0 is refused
    for (double size : printer.measuredAt) EXPECT_GT(size, 0);
    EXPECT_LE(printer.measuredAt.size(), size_t(1 + printing::kMaxCoarsePasses + printing::kMaxFineSteps));
}

}  // namespace
