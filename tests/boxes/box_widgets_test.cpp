/*
 * Exercises the box widgets on their own, without the arrays or the document's record of them.
 * Places and sizes are given in twips and checked against the pixel geometry that follows from
 * them, at 15 twips to a pixel. What a box looks like is checked by grabbing it into an image and
 * reading pixels, and where a line takes the mouse by asking the canvas which child lies at a
 * point. Several setters are also given a value out of range, which must leave the earlier one
 * standing. The tests share no fixture: each makes its own widgets.
 */
#include "boxes/box_placement.h"
#include "boxes/check_box.h"
#include "boxes/label_box.h"
#include "boxes/line_box.h"
#include "boxes/name_label.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "designer/box_properties.h"
#include "designer/selected_look.h"
#include "platform/printing/drawing_surface.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The designer reaches every box only through the property contract.
TEST(BoxWidgets, KeepThePropertyContractOfTheDesigner) {
    QWidget canvas;
    struct Row {
        QWidget* box;
        int kind;
        // Each kind shows its selection through a different property, and writing that property
        // alone must make the designer see the box as selected.
        const char* selectProperty;
        QVariant selectedValue;
    };
    const Row rows[] = {
        {new boxes::TextBox(&canvas), 0, designer::prop::kBackColor, designer::kSelectedLookColor},
        {new boxes::CheckBox(&canvas), 1, designer::prop::kAppearance, designer::kFlatAppearance},
        {new boxes::PictureBox(&canvas), 2, designer::prop::kBorderStyle, designer::kFramedBorder},
        {new boxes::LineBox(&canvas), 3, designer::kLineSelected, true},
        {new boxes::LabelBox(&canvas), 4, designer::prop::kBorderStyle, designer::kFramedBorder},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        EXPECT_EQ(designer::BoxKindOf(row.box), row.kind);
        EXPECT_FALSE(designer::IsCtlSelected(row.box));
        EXPECT_TRUE(designer::WriteBoxProperty(row.box, row.selectProperty, row.selectedValue));
        EXPECT_TRUE(designer::IsCtlSelected(row.box));
        if (row.kind == 3)
            continue;  // a line has no font
        for (const char* name : {designer::prop::kFontName, designer::prop::kFontSize, designer::prop::kFontBold,
                                 designer::prop::kFontItalic, designer::prop::kFontUnderline,
                                 designer::prop::kFontStrikethru, designer::prop::kForeColor})
            EXPECT_TRUE(designer::CanWriteBoxProperty(row.box, name)) << name;
        // A half point must survive the write and the read, so the size may not be rounded to a
        // whole number.
        EXPECT_TRUE(designer::WriteBoxProperty(row.box, designer::prop::kFontSize, 12.5));
        EXPECT_EQ(designer::ReadBoxProperty(row.box, designer::prop::kFontSize).toDouble(), 12.5);
    }
    boxes::NameLabel nameLabel;
    EXPECT_FALSE(designer::BoxKindOf(&nameLabel)) << "a prompt label is no box";
}

TEST(BoxWidgets, PlaceIsKeptInTwipsAndNeverReadFromPixels) {
    QWidget canvas;
    boxes::TextBox box(&canvas);
    box.Move(1006, 7, 1500.5, 299);
    EXPECT_EQ(box.Left(), 1006);
    EXPECT_EQ(box.Top(), 7);
    EXPECT_EQ(box.Width(), 1500.5);
    EXPECT_EQ(box.Height(), 299);
    // The right edge is 1006 + 1500.5 = 2506.5 twips, or pixel 167, and the left edge is pixel 67,
    // which leaves a width of 100.
    EXPECT_EQ(box.geometry(), QRect(67, 0, 100, 20));

    // Three steps of 4 twips add up to 1018, which rounds to pixel 68. Were Left read back from
    // the widget, each step would start again from 67 * 15 = 1005 and the box would never move.
    box.SetLeft(box.Left() + 4);  // less than a pixel, many times
    box.SetLeft(box.Left() + 4);
    box.SetLeft(box.Left() + 4);
    EXPECT_EQ(box.Left(), 1018);
    EXPECT_EQ(box.x(), 68);

    box.SetWidth(-15);
    EXPECT_EQ(box.Width(), 1500.5) << "a negative size is refused";
    // Setting the geometry directly bypasses the box's own setters, so the twips it keeps do not
    // change.
    box.setGeometry(0, 0, 5, 5);  // whatever happens to the widget
    EXPECT_EQ(box.Left(), 1018);
}

TEST(BoxWidgets, PixelsCoverTheTwipsEdgeToEdge) {
    struct Row {
        double left, top, width, height;
        QRect pixels;
    };
    // Rounding edges lets two boxes that share an edge in twips share it in pixels too, without
    // gap or overlap. In the second row the top edge 8 rounds to 1 and the bottom edge 23 to 2, so
    // the height is 1.
    const Row rows[] = {
        {0, 0, 1500, 300, QRect(0, 0, 100, 20)},
        {7, 8, 15, 15, QRect(0, 1, 1, 1)},       // edges rounded, not the size
        {1006, 7, 1500.5, 299, QRect(67, 0, 100, 20)},
        {-150, -30, 300, 30, QRect(-10, -2, 20, 2)},
        {100, 100, 0, 0, QRect(7, 7, 0, 0)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(boxes::TwipsToPixelRect(row.left, row.top, row.width, row.height), row.pixels) << row.left;
}

TEST(TextBoxWidget, TextHoldsItsLinesSeparatedByCrLf) {
    boxes::TextBox box;
    struct Row {
        QString given, text;
    };
    // A CR directly followed by a LF must be taken as one break before lone characters are looked
    // at. Converting each character by itself would turn a pair into two breaks.
    const Row rows[] = {
        {"a\r\nb", "a\r\nb"}, {"a\nb", "a\r\nb"}, {"a\rb", "a\r\nb"}, {"", ""}, {"一\r\n\r\n二", "一\r\n\r\n二"},
        // A CR before a pair, a CR after a LF, a CR alone: each one break.
        {"a\r\r\nb", "a\r\n\r\nb"}, {"a\n\rb", "a\r\n\r\nb"}, {"\r", "\r\n"}, {"a\r\n\rb", "a\r\n\r\nb"},
    };
    for (const Row& row : rows) {
        box.SetText(row.given);
        EXPECT_EQ(box.Text(), row.text);
    }
}

// Every box class has its box side, a line no face, a widget of no box
// neither; the same for a second box of one class.
TEST(BoxWidgets, BoxSidesAreThoseDynamicCastFinds) {
    boxes::TextBox text;
    boxes::TextBox secondText;
    boxes::CheckBox check;
    boxes::PictureBox picture;
    boxes::LineBox line;
    boxes::LabelBox label;
    boxes::NameLabel nameLabel;
    QWidget plain;
    QObject* objects[] = {&text, &secondText, &check, &picture, &line, &label, &nameLabel, &plain};
    // The second pass asks again once every class here has been seen, so an answer remembered from
    // the first pass must still hold for each object.
    for (int pass = 0; pass < 2; ++pass) {
        for (QObject* object : objects) {
            // Addresses are compared, not just whether a side was found: with several base classes
            // the box side need not start where the QObject does.
            EXPECT_EQ(boxes::AsBoxControl(object), dynamic_cast<boxes::BoxControl*>(object))
                << object->metaObject()->className();
            EXPECT_EQ(boxes::AsBoxFace(object), dynamic_cast<boxes::BoxFace*>(object))
                << object->metaObject()->className();
            const QObject* constant = object;
            EXPECT_EQ(boxes::AsBoxFace(constant), dynamic_cast<const boxes::BoxFace*>(constant));
        }
    }
    // A null object gives a null side instead of being dereferenced.
    EXPECT_EQ(boxes::AsBoxControl(static_cast<QObject*>(nullptr)), nullptr);
    EXPECT_EQ(boxes::AsBoxFace(&line), nullptr) << "a line has no face";
}

// A box class whose box side is a virtual base, asked for that side while
// it is made inside a class derived from it: there the side lies at
// another distance from the widget than in a box of that class alone.
class VirtualSideBox : public QWidget, public virtual boxes::BoxControl {
public:
    // A virtual base is initialized by the most derived class, so this initializer counts only
    // when the object is a VirtualSideBox itself.
    VirtualSideBox() : BoxControl(this) {
        // While this body runs the object's dynamic type is VirtualSideBox, even inside a wider
        // one. The class asked about is thus the same in both cases though the distance to the
        // side differs.
        found = boxes::AsBoxControl(static_cast<QObject*>(this));
        // The implicit conversion finds the virtual base of this very object, which gives the
        // address to compare with.
        side = this;
    }
    boxes::BoxControl* found = nullptr;
    boxes::BoxControl* side = nullptr;
};

class WiderVirtualSideBox : public VirtualSideBox {
public:
    // The most derived class has to initialize the virtual base itself; the initializer in
    // VirtualSideBox is skipped here.
    WiderVirtualSideBox() : BoxControl(this) {}
    // Makes the object larger, so that the virtual base after it lies further from the widget than
    // in the plain class.
    char more[256] = {};
};

// Neither class declares Q_OBJECT, so their meta-object is QWidget's and cannot tell them from a
// plain widget. The smaller box is made first, so a distance taken from it would be wrong for the
// wider one.
TEST(BoxWidgets, AVirtualBoxSideIsFoundWhereItLies) {
    VirtualSideBox alone;
    WiderVirtualSideBox wider;
    EXPECT_EQ(alone.found, alone.side);
    EXPECT_EQ(wider.found, wider.side) << "found while made inside a wider box";
    EXPECT_EQ(boxes::AsBoxControl(static_cast<QObject*>(&wider)), static_cast<boxes::BoxControl*>(&wider));
    EXPECT_EQ(boxes::AsBoxFace(static_cast<QObject*>(&wider)), nullptr);
}

// Where the ink of a short text lies in a wide box.
std::pair<int, int> InkColumns(QWidget& box) {
    // Pixels darker than mid-grey count as ink. Without any ink the result is {image width, -1},
    // which callers have to rule out before comparing columns.
    const QImage image = box.grab().toImage();
    int first = image.width(), last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST(TextBoxWidget, AlignmentMovesTheText) {
    boxes::TextBox box;
    box.Move(0, 0, 6000, 600);
    // Black on white keeps the text and the background on opposite sides of the ink threshold.
    box.SetForeColor(0);
    box.SetBackColor(0xFFFFFF);
    box.SetText("WW");
    const int width = box.width();
    box.SetAlignment(0);
    // With no ink the last column is -1, and the left-alignment check below would pass on an empty
    // box.
    ASSERT_GE(InkColumns(box).second, 0) << "the text must show";
    EXPECT_LT(InkColumns(box).second, width / 3);
    box.SetAlignment(1);
    EXPECT_GT(InkColumns(box).first, width * 2 / 3);
    box.SetAlignment(2);
    const auto [first, last] = InkColumns(box);
    // The box is 400 pixels wide, so the middle of the ink must lie within 40 pixels of column
    // 200.
    EXPECT_LT(std::abs((first + last) / 2 - width / 2), width / 10);
    box.SetAlignment(3);
    EXPECT_EQ(box.Alignment(), 2) << "refused";
}

TEST(CheckBoxWidget, ValueAndTheUsersClick) {
    boxes::CheckBox box;
    struct Row {
        int before, afterClick;
    };
    // A click never greys a box, and ticks a greyed one.
    const Row rows[] = {{0, 1}, {1, 0}, {2, 1}};
    for (const Row& row : rows) {
        box.SetValue(row.before);
        EXPECT_EQ(box.Value(), row.before);
        // The click does not step through the three values in turn: 1 goes back to 0, not on to 2.
        box.click();
        EXPECT_EQ(box.Value(), row.afterClick) << row.before;
    }
    // The last row left the box at 1, and that is what the refused 3 must leave.
    box.SetValue(3);
    EXPECT_EQ(box.Value(), 1) << "refused";
}

TEST(CheckBoxWidget, TheFlatLookIsItsOwn) {
    boxes::CheckBox box;
    box.Move(0, 0, 1500, 300);
    box.SetValue(1);
    const QImage sunken = box.grab().toImage();
    // Only the appearance changes between the two grabs, so any difference in the images comes
    // from it.
    box.SetAppearance(0);
    const QImage flat = box.grab().toImage();
    EXPECT_NE(sunken, flat);
    box.SetAppearance(5);
    EXPECT_EQ(box.Appearance(), 0);
}

TEST(PictureBoxWidget, WhatIsDrawnStaysUntilCleared) {
    boxes::PictureBox box;
    box.SetBackColor(0xFFFFFF);
    box.Move(0, 0, 1500, 750);
    ASSERT_EQ(box.Surface().size(), QSize(100, 50));

    // The surface draws in the canvas's twips: 1500 twips are 100 pixels.
    {
        // The inner block ends the drawing surface before the image is read and, further down,
        // resized.
        platform::DrawingSurface surface(box.Surface());
        // 300 twips down is pixel row 20. The colour has red in its lowest byte, so 0x0000FF is
        // red, not blue.
        ASSERT_TRUE(surface.Line(0, 300, 1500, 300, 0x0000FF));
    }
    EXPECT_EQ(box.Surface().pixelColor(50, 20), QColor(Qt::red));
    EXPECT_EQ(box.Surface().pixelColor(99, 20), QColor(Qt::red));

    box.hide();
    // Growing from 100 by 50 to 200 by 100 pixels must carry the old drawing over and fill only
    // the added area with the back colour.
    box.Move(3000, 3000, 3000, 1500);  // moved, hidden and grown
    box.show();
    EXPECT_EQ(box.Surface().size(), QSize(200, 100));
    EXPECT_EQ(box.Surface().pixelColor(50, 20), QColor(Qt::red));
    EXPECT_EQ(box.Surface().pixelColor(150, 20), QColor(Qt::white));
    // The widget itself has to show the kept drawing, not just the image behind it.
    EXPECT_EQ(box.grab().toImage().pixelColor(50, 20), QColor(Qt::red));

    box.Cls();
    EXPECT_EQ(box.Surface().pixelColor(50, 20), QColor(Qt::white));

    box.SetLinkItem("6901234567892");
    EXPECT_EQ(box.LinkItem(), "6901234567892");
    EXPECT_EQ(box.property("LinkItem").toString(), "6901234567892");
}

// A diagonal line: its widget spans both end points, but only a band along
// the line takes the mouse.
TEST(LineBoxWidget, OnlyTheLineTakesTheMouse) {
    QWidget canvas;
    canvas.resize(400, 400);
    auto* line = new boxes::LineBox(&canvas);
    line->SetEnds(1500, 1500, 4500, 4500);  // pixels (100, 100) to (300, 300)
    // childAt passes over hidden children, so the line must be shown; the canvas itself need not
    // be.
    line->show();
    EXPECT_EQ(line->X1(), 1500);
    EXPECT_EQ(line->Y2(), 4500);
    EXPECT_TRUE(line->geometry().contains(QPoint(290, 110)));
    EXPECT_EQ(canvas.childAt(200, 200), line);
    // About two pixels off the diagonal still counts as on the line, which leaves some tolerance
    // for the pointer.
    EXPECT_EQ(canvas.childAt(202, 199), line);
    // A null result means the point belongs to the canvas, so a box or the canvas beneath the
    // line's rectangle can still be clicked.
    EXPECT_EQ(canvas.childAt(290, 110), nullptr) << "beside the line, inside its widget";

    line->SetBorderWidth(20);
    line->SetBorderWidth(0);
    EXPECT_EQ(line->BorderWidth(), 20) << "refused";
}

TEST(LineBoxWidget, AStraightLineHasRoomForThePointer) {
    QWidget canvas;
    auto* line = new boxes::LineBox(&canvas);
    // Both ends lie at pixel row 10, so the span alone would give the widget no height to be hit
    // in.
    line->SetEnds(150, 150, 1650, 150);
    line->show();
    EXPECT_GT(line->height(), 1);
    EXPECT_EQ(canvas.childAt(50, 11), line);
    EXPECT_EQ(canvas.childAt(50, 30), nullptr);
}

TEST(LabelWidgets, CaptionsAndSizes) {
    boxes::LabelBox label;
    label.SetCaption("");
    EXPECT_EQ(label.Caption(), "");
    label.SetCaption("人民币（大写）");
    EXPECT_EQ(label.text(), "人民币（大写）");

    boxes::NameLabel name;
    name.Move(300, 300, 1000, 1000);
    name.SetAutoSize(true);
    name.SetCaption("W");
    const double narrow = name.Width();
    name.SetCaption("WWWW");
    // Four letters against one: a fit that follows the caption gives clearly more than three times
    // the width.
    EXPECT_GT(name.Width(), narrow * 3);
    EXPECT_EQ(name.Left(), 300) << "sizing keeps the place";
    name.SetAutoSize(false);
    name.SetCaption("W");
    // The width is still the one fitted to "WWWW", although the caption is now a single letter.
    EXPECT_GT(name.Width(), narrow * 3) << "without AutoSize the size stays";
}

// A label fitted once is not measured again for the same caption and font,
// but a size changed meanwhile, or a new font, is fitted again.
TEST(LabelWidgets, ANameLabelFitsAgainWhenItsSizeOrFontChanged) {
    boxes::NameLabel name;
    name.Move(300, 300, 1000, 1000);
    name.SetAutoSize(true);
    name.SetCaption("WW");
    const double fitted = name.Width();
    // Changes the size but not the caption, so comparing captions alone would wrongly skip the new
    // fit.
    name.Move(300, 300, 5000, 5000);
    name.SetCaption("WW");
    EXPECT_EQ(name.Width(), fitted) << "resized by hand, then the same caption";
    QFont bigger = name.font();
    // The label's own font is enlarged, so size is all that differs. At three times the point size
    // the same caption needs well over twice the fitted width.
    bigger.setPointSizeF(bigger.pointSizeF() * 3);
    name.setFont(bigger);
    name.SetCaption("WW");
    EXPECT_GT(name.Width(), fitted * 2) << "a larger font";
}

}  // namespace
