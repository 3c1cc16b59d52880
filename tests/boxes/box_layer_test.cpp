// The box layer holds the boxes on the canvas and hands the user's input
// on to the canvas wherever no box is.
#include "boxes/box_layer.h"

#include "boxes/box_index.h"
#include "boxes/text_box.h"
#include "canvas_fixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using boxtest::CanvasBoxes;

// Records what reaches the canvas itself: the event types and positions.
class Watch : public QObject {
public:
    QList<std::pair<QEvent::Type, QPoint>> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
            seen.append({event->type(), static_cast<QMouseEvent*>(event)->position().toPoint()});
            break;
        case QEvent::ContextMenu:
            seen.append({event->type(), static_cast<QContextMenuEvent*>(event)->pos()});
            break;
        default:
            break;
        }
        return false;
    }
};

class Layer : public CanvasBoxes {
protected:
    void SetUp() override {
        CanvasBoxes::SetUp();
        canvas.resize(400, 300);
        canvas.setMouseTracking(true);  // as the main window's page canvas
        canvas.installEventFilter(&watch);
        canvas.show();
    }

    // As the window system delivers it: to the deepest widget at the point,
    // in that widget's coordinates.
    void Deliver(const QPoint& at, const std::function<std::unique_ptr<QEvent>(QPoint)>& make) {
        QWidget* target = canvas.childAt(at);
        ASSERT_NE(target, nullptr);
        const std::unique_ptr<QEvent> event = make(target->mapFrom(&canvas, at));
        QApplication::sendEvent(target, event.get());
    }

    Watch watch;
};

std::unique_ptr<QEvent> Press(QPoint at) {
    return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(at), QPointF(at), Qt::LeftButton,
                                         Qt::LeftButton, Qt::NoModifier);
}

std::unique_ptr<QEvent> Hover(QPoint at) {
    return std::make_unique<QMouseEvent>(QEvent::MouseMove, QPointF(at), QPointF(at), Qt::NoButton, Qt::NoButton,
                                         Qt::NoModifier);
}

std::unique_ptr<QEvent> Menu(QPoint at) {
    return std::make_unique<QContextMenuEvent>(QContextMenuEvent::Mouse, at, at);
}

TEST_F(Layer, TheBarePageHandsEverythingOnToTheCanvas) {
    QWidget* box = AddBox(boxes::kTextBox);  // at (10, 10), 100 x 20 pixels
    ASSERT_NE(box->parentWidget(), &canvas) << "in the layer";
    ASSERT_TRUE(canvas.isAncestorOf(box));
    struct Case {
        const char* what;
        std::unique_ptr<QEvent> (*make)(QPoint);
        QEvent::Type type;
    };
    const Case cases[] = {
        {"a press", Press, QEvent::MouseButtonPress},
        {"the pointer moving", Hover, QEvent::MouseMove},
        {"the context menu", Menu, QEvent::ContextMenu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        watch.seen.clear();
        Deliver({250, 200}, c.make);
        ASSERT_EQ(watch.seen.size(), 1);
        EXPECT_EQ(watch.seen[0].first, c.type);
        EXPECT_EQ(watch.seen[0].second, QPoint(250, 200)) << "in the canvas's own coordinates";
    }
    arrays.LL(1)->Move(3000, 3000, 600, 300);  // its prompt off the box
    watch.seen.clear();
    Deliver({20, 15}, Press);
    EXPECT_TRUE(watch.seen.isEmpty()) << "a box takes its own press";
}

TEST_F(Layer, ItCoversTheCanvasAndGoesAtTheUnload) {
    QWidget* box = AddBox(boxes::kLabelBox);
    QWidget* layer = box->parentWidget();
    EXPECT_EQ(layer->geometry(), canvas.rect());
    canvas.resize(800, 500);
    EXPECT_EQ(layer->geometry(), QRect(0, 0, 800, 500));

    arrays.UnloadAllCtl();
    EXPECT_FALSE(canvas.isAncestorOf(layer));
    EXPECT_EQ(canvas.childAt(250, 200), nullptr) << "the bare canvas again";
    QWidget* next = AddBox(boxes::kLabelBox);
    EXPECT_NE(next->parentWidget(), layer) << "a new layer";
    EXPECT_TRUE(next->isVisible());
}

// The boxes inherit from the canvas what they do not set themselves.
TEST_F(Layer, BoxesFollowTheCanvasPaletteAndFont) {
    QWidget* box = AddBox(boxes::kTextBox);
    QPalette palette = canvas.palette();
    palette.setColor(QPalette::Highlight, Qt::red);
    canvas.setPalette(palette);
    QFont font = canvas.font();
    font.setCapitalization(QFont::SmallCaps);
    canvas.setFont(font);
    EXPECT_EQ(box->palette().color(QPalette::Highlight), QColor(Qt::red));
    EXPECT_EQ(box->font().capitalization(), QFont::SmallCaps);
    EXPECT_EQ(box->palette().color(QPalette::Base), QColor(Qt::white)) << "its own colours stay";
}

// The user typing into a box when the canvas is made anew: the box ends its
// editing, keeps what was typed for the rebuild to take, and goes.
TEST_F(Layer, ABoxBeingEditedGoesWithItsLayer) {
    QApplication::setActiveWindow(&canvas);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
    QPointer<boxes::TextBox> box = static_cast<boxes::TextBox*>(AddBox(boxes::kTextBox));
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_NE(box->Editor(), nullptr);
    QTest::keyClicks(box->Editor(), "ab");

    arrays.UnloadAllCtl();
    EXPECT_EQ(box->Editor(), nullptr);
    EXPECT_EQ(box->Text(), "ab");
    EXPECT_FALSE(box->isAncestorOf(QApplication::focusWidget()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

}  // namespace
