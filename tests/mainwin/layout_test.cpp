// `LayoutMainForm`: the window takes the screen less its task bar, and the
// panels land where the placement table puts them, in exact twips.
#include "mainwin/mf.h"
#include "mainwin/mf_layout.h"
#include "mainwin/mf_twips.h"

#include "mainwin/designer/popup_menu_form.h"
#include "platform/geometry/screen_metrics.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

using mainwin::MF;
using mainwin::ctl::Rect;
using mainwin::twips::Placement;

// 1920 x 1080 pixels with a task bar 40 pixels high along the foot.
const platform::ScreenMetrics kScreen{{28800, 16200}, {0, 0, 28800, 15600}};

void ExpectRect(const QRectF& actual, const Rect& expected) {
    EXPECT_DOUBLE_EQ(actual.x(), expected.left);
    EXPECT_DOUBLE_EQ(actual.y(), expected.top);
    EXPECT_DOUBLE_EQ(actual.width(), expected.width);
    EXPECT_DOUBLE_EQ(actual.height(), expected.height);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    ExpectRect(QRectF(actual.left, actual.top, actual.width, actual.height), expected);
}

// 1366 x 768 pixels at 200 %: 683 x 384 logical pixels, no task bar.
const platform::ScreenMetrics kLowScreen{{10245, 5760}, {0, 0, 10245, 5760}};

class Layout : public testing::Test {
protected:
    virtual const platform::ScreenMetrics& Screen() const { return kScreen; }

    void SetUp() override {
        platform::OverrideScreen(Screen());
        mf = new MF();
        mf->SST->setCurrentIndex(2);  // the layout selects the first tab again
        mf->LayoutMainForm();
    }
    void TearDown() override {
        delete mf.data();
        designer::UnloadMenuForm();
        platform::OverrideScreen(std::nullopt);
    }

    QPointer<MF> mf;
};

TEST_F(Layout, PlacementTableOnAFullHdScreen) {
    // Worked out by hand from the table: the window 28800 x 15600, the tab
    // control 80 narrower and 1000 lower, each page 28720 x 14270.
    const struct {
        const char* name;
        QWidget* control;
        Rect expected;
    } cases[] = {
        {"SST", mf->SST, {0, 0, 28720, 14600}},
        {"PFrm", mf->PFrm, {0, 1020, 28465, 12995}},
        {"HS", mf->HS, {0, 765, 28690, 255}},
        {"PHS", mf->PHS, {0, 14000, 28465, 255}},
        {"VS", mf->VS, {28440, 1020, 255, 13230}},
        {"LBL", mf->LBL, {20, 14620, 28680, 255}},
        {"Frm(1)", mf->Frm.at(1), {8730, 0, 19960, 750}},
        {"Frm(3)", mf->Frm.at(3), {26185, 0, 2535, 4950}},
        {"SettingsView", mf->SettingsView, {30, 60, 2445, 4830}},
        {"HS1", mf->HS1, {0, 0, 26185, 255}},
        {"VS1", mf->VS1, {25930, 255, 255, 13985}},
        {"LFrm", mf->LFrm, {0, 255, 25930, 13985}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(Placement(c.control), c.expected);
    }

    EXPECT_EQ(mf->size(), QSize(1920, 1040));
    EXPECT_EQ(mf->frameGeometry().topLeft(), QPoint(0, 0)) << "centring leaves it where it is";
    EXPECT_TRUE(mf->isVisible());
    EXPECT_EQ(mf->SST->currentIndex(), 0);
    // The canvas is fitted and scrolled against the frame as placed.
    EXPECT_DOUBLE_EQ(mf->PG->Geometry().FrameWidth(), 28465);
    EXPECT_DOUBLE_EQ(mf->PG->Geometry().FrameHeight(), 12995);
}

TEST_F(Layout, AllFourPagesShareTheFirstPagesRectangle) {
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QFrame* page = mf->Pic.at(i);
        // Placed within the tab control's page area, which starts below the
        // tab strip: (0, 330) of `SST`.
        ExpectRect(Placement(page), {0, 0, 28720, 14270});
        mf->SST->setCurrentIndex(i);
        EXPECT_EQ(page->mapTo(mf->SST, QPoint(0, 0)), QPoint(0, 22));
        EXPECT_EQ(page->size(), QSize(1915, 951));
    }
}

TEST_F(Layout, LabelPageEdgesMeet) {
    using namespace mainwin::twips;
    QFrame* page = mf->Pic.at(3);
    QGroupBox* settings = mf->Frm.at(3);
    EXPECT_DOUBLE_EQ(W(page) - L(settings), 2535) << "the panel's leftmost 2535 twips show";
    EXPECT_DOUBLE_EQ(L(mf->HS1) + W(mf->HS1), L(settings));
    EXPECT_DOUBLE_EQ(L(mf->VS1) + W(mf->VS1), L(settings));
    EXPECT_DOUBLE_EQ(L(mf->LFrm) + W(mf->LFrm), L(mf->VS1));
    EXPECT_DOUBLE_EQ(H(mf->LFrm), H(mf->VS1));
}

// Where the page has room for the label settings, their rows stand where
// they stood in the panel itself, with nothing to scroll.
TEST_F(Layout, LabelSettingsStandInThePanelWithNothingToScroll) {
    mf->SST->setCurrentIndex(3);
    EXPECT_EQ(mf->Picture1->mapTo(mf->Frm.at(3), QPoint(0, 0)),
              mainwin::twips::ToPixels(QRectF(30, 60, 0, 0)).topLeft());
    ExpectRect(Placement(mf->Picture1), {0, 0, 2445, 4830});
    EXPECT_EQ(mf->SettingsView->verticalScrollBar()->maximum(), 0);
}

class LowLayout : public Layout {
protected:
    const platform::ScreenMetrics& Screen() const override { return kLowScreen; }
};

// The page, 4430 twips high, is lower than the settings panel: the panel
// ends at its foot, widened to the left by a scroll bar, and its rows keep
// their size and scroll.
TEST_F(LowLayout, LabelSettingsScrollOnAPageLowerThanThePanel) {
    using namespace mainwin::twips;
    ASSERT_DOUBLE_EQ(H(mf->Pic.at(3)), 4430);
    ExpectRect(Placement(mf->Frm.at(3)), {10165 - 2790, 0, 2790, 4430});
    ExpectRect(Placement(mf->SettingsView), {30, 60, 2700, 4310});
    ExpectRect(Placement(mf->Picture1), {0, 0, 2445, 4830});
    EXPECT_DOUBLE_EQ(L(mf->HS1) + W(mf->HS1), L(mf->Frm.at(3)));
    EXPECT_DOUBLE_EQ(L(mf->VS1) + W(mf->VS1), L(mf->Frm.at(3)));
    mf->SST->setCurrentIndex(3);
    EXPECT_GT(mf->SettingsView->verticalScrollBar()->maximum(), 0);
}

TEST_F(Layout, ResizingMovesNoPanelAndParksTheTree) {
    const QRectF frame = Placement(mf->PFrm);
    const QRectF bar = Placement(mf->VS);
    const QRectF label = Placement(mf->LBL);
    mf->TreeSlideCheck(0, 1500);
    ASSERT_EQ(mainwin::twips::L(mf->TV), 0);

    mf->resize(1200, 800);
    EXPECT_EQ(Placement(mf->PFrm), frame);
    EXPECT_EQ(Placement(mf->VS), bar);
    EXPECT_EQ(Placement(mf->LBL), label);
    EXPECT_EQ(mainwin::twips::L(mf->TV), -mainwin::twips::W(mf->TV));
}

TEST(LayoutPlan, WindowTakesTheScreenLessTheTaskBarAtTheOrigin) {
    const Rect design{300, 200, 18000, 12000};
    const struct {
        const char* what;
        double taskbar;
        double height;
    } cases[] = {
        {"task bar 40 pixels at the foot", 600, 15600},
        {"no task bar, or one at a side", 0, 16200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        mainwin::MainFormRects rects{};
        rects.form = design;
        const mainwin::MainFormRects r = mainwin::PlanMainForm(rects, 28800, 16200, c.taskbar);
        ExpectRect(r.form, {0, 0, 28800, c.height});
        EXPECT_DOUBLE_EQ(r.sst.height, c.height - 1000);
        EXPECT_DOUBLE_EQ(r.page.height, c.height - 1000 - 330);
    }
}

// The label settings scroll only on a page lower than their panel: one
// twip lower, and the panel ends at the page's foot, a scroll bar wider.
TEST(LayoutPlan, LabelSettingsScrollOnlyOnAPageLowerThanTheirPanel) {
    mainwin::MainFormRects design{};
    design.frm3 = {15465, 0, 2535, 4950};
    design.settingsView = {30, 60, 2445, 4830};
    design.vs1 = {15210, 255, 255, 10000};
    const struct {
        const char* what;
        double screenHeight;
        Rect frm3, settingsView;
    } cases[] = {
        {"a page as high as the panel", 6280, {15385, 0, 2535, 4950}, {30, 60, 2445, 4830}},
        {"a page a twip lower", 6279, {15130, 0, 2790, 4949}, {30, 60, 2700, 4829}},
        {"a page 2000 twips lower", 4280, {15130, 0, 2790, 2950}, {30, 60, 2700, 2830}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mainwin::MainFormRects r = mainwin::PlanMainForm(design, 18000, c.screenHeight, 0);
        ExpectRect(r.frm3, c.frm3);
        ExpectRect(r.settingsView, c.settingsView);
        EXPECT_DOUBLE_EQ(r.vs1.left + r.vs1.width, r.frm3.left);
    }
}

// On a screen too small for the table, a size that would come out negative
// is skipped: the control keeps its design size and the rest goes on.
TEST(LayoutPlan, NegativeSizesKeepTheDesignValue) {
    mainwin::MainFormRects design{};
    design.form = {0, 0, 18000, 12000};
    design.sst = {0, 0, 18000, 11000};
    design.frm1 = {8730, 0, 14400, 750};
    design.vs = {17745, 1020, 255, 9725};
    design.phs = {0, 10730, 17700, 255};
    design.vs1 = {15210, 255, 255, 10000};
    design.hs1 = {0, 0, 15465, 255};
    design.lFrm = {0, 255, 15210, 10000};
    const struct {
        const char* what;
        double screenWidth, screenHeight, taskbar;
        double sstHeight, frm1Width, hs1Width, lFrmWidth;
    } cases[] = {
        {"640 x 480, all fits", 9600, 7200, 600, 5600, 760, 6985, 6730},
        {"lower than the margin under the tab control", 4500, 900, 0, 11000, 14400, 1885, 1630},
        {"narrower than the label settings", 1500, 900, 0, 11000, 14400, 15465, 15210},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const mainwin::MainFormRects r = mainwin::PlanMainForm(design, c.screenWidth, c.screenHeight, c.taskbar);
        EXPECT_DOUBLE_EQ(r.sst.height, c.sstHeight);
        EXPECT_DOUBLE_EQ(r.page.height, c.sstHeight - 330);
        EXPECT_DOUBLE_EQ(r.frm1.width, c.frm1Width);
        EXPECT_DOUBLE_EQ(r.hs1.width, c.hs1Width);
        EXPECT_DOUBLE_EQ(r.lFrm.width, c.lFrmWidth);
        EXPECT_DOUBLE_EQ(r.sst.width, c.screenWidth - 80) << "the other placements still run";
    }
}

}  // namespace
