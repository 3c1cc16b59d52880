// The controls around the canvas: the zoom buttons step the page by a
// tenth and fit it to the frame within the zoom's bounds, the scroll bars
// move it in its frame, and the format name loads the background and
// opens the format list on a double-click.
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/format/ask_fmt_list.h"

#include "main_window_fixture.h"

#include "boxes/back_picture.h"
#include "mainwin/designer/popup_menu_form.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using mainwin::MF;

using mainwintest::kFrameHeight;
using mainwintest::kFrameWidth;

// Fixture that starts each test with a window showing an A4 page fitted to the frame's width, so
// the zoom ratio is 1.0 and both scroll positions are 0.
class CanvasNav : public mainwintest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeWindow();
        SetPage(210, 297);  // A4 portrait, fitted to a frame 12000 x 8000 twips
    }
    // The list handler outlives a test, and one of them captures a local counter by reference.
    // Clearing it here keeps a later double-click from calling into a test that has ended.
    void TearDown() override {
        MainWindowTest::TearDown();
        exchange::SetFmtListHandler({});
    }

    const boxes::TwipsRect& Canvas() const { return mf->PG->Geometry().Canvas(); }

    void DoubleClick(QWidget* w) {
        // The event goes straight to the label, without the press and release a real double-click
        // has. sendEvent delivers it before returning, so the event can live on the stack and
        // callers can check the result at once.
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(3, 3), w->mapToGlobal(QPointF(3, 3)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &click);
    }

};

// The zoom button pressed that many times, then optionally another one.
std::vector<int> Presses(int button, int times, std::optional<int> then = std::nullopt) {
    // Parentheses matter here: they give times copies of button, while braces would make a list of
    // the two numbers.
    std::vector<int> presses(times, button);
    if (then)
        presses.push_back(*then);
    return presses;
}

TEST_F(CanvasNav, ZoomButtonsStepByATenthAndFitWithinTheBounds) {
    const struct {
        const char* what;
        std::vector<int> buttons;
        double ratio;  // canvas width / frame width afterwards
    } cases[] = {
        {"in twice", {0, 0}, 1.21},
        {"in, then out is not back at the start", {0, 1}, 0.99},
        {"out twice", {1, 1}, 0.81},
        {"fit a page already as wide as the frame", {2}, 1.0},
        {"fit a larger page", {0, 0, 2}, 1.0},
        {"fit a smaller page", {1, 1, 1, 2}, 1.0},
        {"in at the upper bound stays there", Presses(0, 30), MF::kMaxZoomRatio},
        {"out at the lower bound stays there", Presses(1, 30), MF::kMinZoomRatio},
        {"fit from the upper bound", Presses(0, 30, 2), 1.0},
        {"fit from the lower bound", Presses(1, 30, 2), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the page size again fits the page anew, so that a case does not start from the
        // ratio the one before it left.
        mf->SetPageSize(210, 297);
        for (int button : c.buttons)
            mf->Zm.at(button)->click();
        EXPECT_NEAR(Canvas().width / kFrameWidth, c.ratio, 1e-9);
        EXPECT_NEAR(Canvas().height / Canvas().width, 297.0 / 210.0, 1e-9) << "the page keeps its shape";
    }
}

TEST_F(CanvasNav, OtherZoomIndexesDoNothing) {
    // Zooming in first moves the canvas off its fitted size, so an unknown index that fell through
    // to the fit would change the width and be noticed.
    mf->Zm.at(0)->click();
    // A copy, because Canvas() returns a reference that would show the new size after a click.
    const boxes::TwipsRect before = Canvas();
    for (qint16 index : {-1, 3, 100})
        mf->Zm_Click(index);
    EXPECT_EQ(Canvas().width, before.width);
    EXPECT_EQ(Canvas().height, before.height);
}

TEST_F(CanvasNav, HorizontalBarRunsFromTheLeftEdgeToTheRightEdge) {
    mf->Zm.at(0)->click();
    mf->Zm.at(0)->click();  // 14520 twips wide in the 12000 frame
    ASSERT_TRUE(mf->PHS->isEnabled());
    const int last = mf->PHS->maximum();
    // 14520 - 12000 = 2520 twips lie outside the frame. The bar spreads them evenly over its
    // range, so at its maximum left is -2520 and the page's right edge stands at 12000.
    const double hidden = Canvas().width - kFrameWidth;
    for (int value = 0; value <= last; ++value) {
        mf->PHS->setValue(value);
        EXPECT_NEAR(Canvas().left, -hidden / last * value, 1e-9) << value;
    }
    EXPECT_NEAR(Canvas().left + Canvas().width, kFrameWidth, 1e-9) << "the right edges meet at the maximum";
    mf->PHS->setValue(0);
    EXPECT_EQ(Canvas().left, 0);
}

TEST_F(CanvasNav, VerticalBarStepsByAFifthOfTheFrame) {
    ASSERT_TRUE(mf->VS->isEnabled()) << "A4 portrait is taller than the frame";
    for (int value = 0; value <= mf->VS->maximum(); ++value) {
        mf->VS->setValue(value);
        // Unlike the horizontal bar, the step does not depend on the page's size: 8000 / 5 = 1600
        // twips for each value.
        EXPECT_NEAR(Canvas().top, -kFrameHeight / 5 * value, 1e-9) << value;
    }
    // The handlers put a canvas moved by other means back where the bars say.
    mf->VS->setValue(2);
    // Moving the canvas directly leaves the bar at 2, so calling the handler must restore 2 * 1600
    // = 3200 twips above the frame.
    mf->PG->SetCanvasTop(0);
    mf->VS_Change();
    EXPECT_NEAR(Canvas().top, -3200, 1e-9);
    mf->PG->SetCanvasLeft(-500);
    mf->PHS_Change();
    EXPECT_EQ(Canvas().left, 0) << "a page as wide as the frame does not scroll sideways";
}

TEST_F(CanvasNav, FormatNameLoadsItsBackgroundAndTip) {
    QImage scan(60, 80, QImage::Format_RGB32);
    scan.fill(Qt::yellow);
    // The picture is found by the format's name, so it has to be in place before the change
    // handler looks for it.
    ASSERT_TRUE(scan.save(boxes::GetBackPicPath("票据A"), "JPG"));

    mf->LFMT_Change(0);
    EXPECT_FALSE(mf->TP->pixmap().isNull());
    EXPECT_EQ(mf->LFMT.at(0)->toolTip(), "票据A");

    document::Open().SetName("票据B");  // a format without a background
    // A marker text: if the handler for index 1 wrote a tip, this would be overwritten by the
    // format's name.
    mf->LFMT.at(1)->setToolTip("格式名");
    mf->LFMT_Change(1);
    EXPECT_FALSE(mf->TP->pixmap().isNull()) << "the title label changes nothing";
    EXPECT_EQ(mf->LFMT.at(1)->toolTip(), "格式名");
    // Only now, with index 0, does the new name take effect: the old picture is cleared because
    // there is none for this format.
    mf->LFMT_Change(0);
    EXPECT_TRUE(mf->TP->pixmap().isNull());
    EXPECT_EQ(mf->LFMT.at(0)->toolTip(), "票据B");
}

TEST_F(CanvasNav, DoubleClickOnEitherLabelOpensTheFormatList) {
    int asked = 0;
    exchange::SetFmtListHandler([&asked] {
        ++asked;
        // An empty name stands for a cancelled list, and the label must then keep its text.
        return QString();  // cancelled
    });
    DoubleClick(mf->LFMT.at(0));
    DoubleClick(mf->LFMT.at(1));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(mf->LFMT.at(0)->text(), "票据A") << "cancelling keeps the open format";

    exchange::SetFmtListHandler([] { return QStringLiteral("票据B"); });
    // The click is on the title label, yet the chosen name must appear in label 0.
    DoubleClick(mf->LFMT.at(1));
    EXPECT_EQ(mf->LFMT.at(0)->text(), "票据B");
}

}  // namespace
