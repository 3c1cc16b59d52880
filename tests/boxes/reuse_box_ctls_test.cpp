// A rebuild over the rows the canvas shows already reuses its boxes, and
// they end as a full rebuild would make them.
#include "boxes/reload_format_ctls.h"

#include "document/open_format.h"
#include "boxes/box_index.h"
#include "boxes/pic_box_content.h"
#include "boxes/reuse_box_ctls.h"
#include "row_canvas_fixture.h"
#include "symbols/barcode_standard.h"

#include <QDebug>
#include <QMetaProperty>
#include <QPointer>
#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace boxes;
using rowtest::Cell;
using rowtest::RowCanvas;

constexpr qint32 kSelectedGrey = 0xD0D0D0;

// A second canvas set up as the fixture's, over the same rows.
struct FreshCanvas {
    // The frame, canvas and page sizes must equal the fixture's, because the test compares the two
    // canvases property by property. The page size also goes into the open document, which both
    // canvases share.
    explicit FreshCanvas(BoxParamGrid& grid) : arrays(grid) {
        frame.resize(700, 600);
        canvas->SetFrameSize(10000, 9000);
        document::Open().SetPageSize(QStringLiteral("200"), QStringLiteral("100"));
        canvas->SetPageSize(200, 100);
        arrays.CreateTemplates(canvas);
    }
    // Must stay declared before the canvas, whose initializer takes the frame's address.
    QWidget frame;
    PageCanvas* canvas = new PageCanvas(&frame);
    BoxArrays arrays;
};

// Goes through QDebug because a QVariant can hold types that have no conversion to a string. Those
// would all come out empty and compare as equal.
QString Shown(const QVariant& value) {
    QString text;
    QDebug(&text).nospace() << value;
    return text;
}

// Everything a control shows: its properties, the Qt widget's included.
QStringList Look(const QWidget* control, const QWidget* canvas) {
    QStringList look;
    const QMetaObject* meta = control->metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        look << QStringLiteral("%1=%2").arg(QLatin1String(property.name()), Shown(property.read(control)));
    }
    // The test windows need not be on screen, so isVisible would not tell a hidden label from a
    // shown one. isVisibleTo asks whether the control would show if the canvas did.
    look << QStringLiteral("visible=%1").arg(control->isVisibleTo(canvas));
    // The drawn picture is compared by a hash of its pixels, so two boxes with equal properties
    // but different drawings still differ.
    if (const auto* picture = qobject_cast<const PictureBox*>(control))
        look << QStringLiteral("surface=%1").arg(qHashBits(picture->Surface().constBits(), picture->Surface().sizeInBytes()));
    return look;
}

// Every live box and name label, by index.
std::vector<std::pair<int, QStringList>> CanvasLook(const BoxArrays& arrays) {
    std::vector<std::pair<int, QStringList>> looks;
    for (int kind = 0; kind < kBoxKindCount; ++kind) {
        for (int index = FirstCtlIndex(kind); index <= arrays.LastCtlIndex(kind); ++index) {
            const QWidget* box = arrays.GetCtlByIndex(index);
            looks.emplace_back(index, Look(box, arrays.Canvas()));
            // A name label is filed under the negative index of its box, -1 for the label of box
            // 1, so a mismatch tells whether the box or its label is wrong. Boxes without a label
            // add no entry.
            if (const NameLabel* label = arrays.NameLabelOf(box))
                looks.emplace_back(-index, Look(label, arrays.Canvas()));
        }
    }
    return looks;
}

// Supplies eight rows that cover the five kinds with varied fonts, borders and alignment, so that
// a property forgotten when a box is reused has a value to be wrong about. They land in grid rows
// 2 to 9; the last has no kind and gets no box.
class Reshow : public RowCanvas {
protected:
    void SetUp() override {
        RowCanvas::SetUp();
        document::Open().SetBarcodeStandard(symbols::kQrCode);
        const std::initializer_list<Cell> rows[] = {
            // A framed amount on the right, in a font of its own.
            {{kColClas, "0"}, {kColID, "11"}, {kColLBL, "金额"}, {kColX, "10"}, {kColY, "10"}, {kColW, "40"},
             {kColH, "8"}, {kColFName, "黑体"}, {kColFSize, "12"}, {kColFBold, "√"}, {kColCash, "1"}},
            // A fixed text, centred.
            {{kColClas, "0"}, {kColID, "12"}, {kColLBL, ""}, {kColMem, "固定文字"}, {kColX, "10"}, {kColY, "20"},
             {kColW, "40"}, {kColH, "8"}, {kColL, "2000"}},
            {{kColClas, "1"}, {kColID, "13"}, {kColLBL, "加急"}, {kColX, "10"}, {kColY, "30"}, {kColL, "1000"}},
            {{kColClas, "2"}, {kColID, "14"}, {kColLBL, "二维码"}, {kColX, "60"}, {kColY, "10"}, {kColW, "20"},
             {kColH, "20"}, {kColDir, "1"}},
            {{kColClas, "2"}, {kColID, "15"}, {kColLBL, "空图"}, {kColX, "90"}, {kColY, "10"}, {kColW, "20"},
             {kColH, "20"}},
            {{kColClas, "3"}, {kColID, "16"}, {kColX, "5"}, {kColY, "50"}, {kColW, "150"}, {kColH, "50"},
             {kColFSize, "2"}, {kColCash, "2"}},
            {{kColClas, "4"}, {kColID, "17"}, {kColLBL, "说明文字"}, {kColX, "100"}, {kColY, "40"}, {kColW, "30"},
             {kColH, "6"}, {kColFItalic, "√"}},
            {{kColClas, "7"}, {kColID, "18"}},  // no kind: no box
        };
        for (const auto& cells : rows) {
            const int row = grid.AppendNewBoxRow();
            for (const auto& [col, text] : cells)
                grid.SetTextMatrix(row, col, text);
        }
    }
    void TearDown() override {
        // The open document is shared between tests, so the barcode standard is set back for those
        // that follow.
        document::Open().SetBarcodeStandard(0);
        RowCanvas::TearDown();
    }

    // What the user typed.
    static void Fill(BoxArrays& boxes) {
        boxes.TT(1)->SetText("一百元\r\n整");
        boxes.TT(2)->SetText("改过的固定文字");
        boxes.CC(1001)->SetValue(1);
        SetPicBoxContent(*boxes.II(2001), "HELLO-QR");
    }
};

TEST_F(Reshow, TheBoxesOfTheRowsAreFoundOnlyWhileTheCanvasShowsThem) {
    EXPECT_FALSE(BoxesOfShownRows(arrays)) << "rows without boxes";
    ReloadFormatCtls(arrays, false);
    const std::optional<RowBoxes> shown = BoxesOfShownRows(arrays);
    ASSERT_TRUE(shown);
    // Eight rows give seven pairs of row and box, in grid order: row 2 with the first text box up
    // to row 8 with the label. Row 9 has no kind and is left out.
    ASSERT_EQ(shown->size(), 7u);
    EXPECT_EQ(shown->front(), std::make_pair(2, static_cast<QWidget*>(arrays.TT(1))));
    EXPECT_EQ(shown->back(), std::make_pair(8, static_cast<QWidget*>(arrays.LB(4001))));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The cases run in this order on one grid and build on each other. Row 9 gets its first box
    // when its kind turns from 7 to 4, and the Tag "3" contradicts the box's place in row 2.
    const Case cases[] = {
        {"a row added", [this] { AddRow(kTextBox); }},
        {"a row's kind changed", [this] { grid.SetTextMatrix(9, kColClas, "4"); }},
        {"a Tag changed", [this] { AsBoxControl(arrays.TT(1))->SetTag("3"); }},
        {"rows loaded again", [this] { grid.LayOut(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FALSE(BoxesOfShownRows(arrays));
        ReloadFormatCtls(arrays, false);
        // This asks only whether a result is present. A present but empty list would count as true
        // as well.
        EXPECT_TRUE(BoxesOfShownRows(arrays)) << "the rebuild shows the rows again";
    }
}

// The zoom reuses the boxes; whatever the designer did to them, they end as
// new boxes made for their rows at that zoom and given their contents.
TEST_F(Reshow, ReusedBoxesEndAsAFullRebuildMakesThem) {
    ReloadFormatCtls(arrays, false);
    Fill(arrays);
    const std::vector<QPointer<QWidget>> before = {arrays.TT(1), arrays.TT(2), arrays.CC(1001), arrays.II(2001),
                                                   arrays.II(2002), arrays.LN(3001), arrays.LB(4001)};
    // Selected looks, a label hidden.
    arrays.TT(1)->SetBackColor(kSelectedGrey);
    arrays.CC(1001)->SetAppearance(0);
    arrays.II(2001)->SetBorderStyle(1);
    arrays.LN(3001)->SetSelected(true);
    arrays.LB(4001)->SetBorderStyle(1);
    arrays.LL(1)->hide();

    Zoom(0.1);
    ReloadFormatCtls(arrays, false);
    const std::vector<QPointer<QWidget>> after = {arrays.TT(1), arrays.TT(2), arrays.CC(1001), arrays.II(2001),
                                                  arrays.II(2002), arrays.LN(3001), arrays.LB(4001)};
    // A deleted box turns its entry in the earlier list null, so the lists are equal only if the
    // seven controls are still the same objects.
    EXPECT_EQ(after, before) << "the same controls";

    FreshCanvas fresh(grid);
    // Takes over the zoomed size, since the boxes of the two canvases can match only at the same
    // zoom.
    fresh.canvas->SetCanvasSize(canvas->Geometry().Canvas().width, canvas->Geometry().Canvas().height);
    ReloadFormatCtls(fresh.arrays, false);
    // The new canvas is filled after its rebuild, the reused one was filled before the zoom. Equal
    // looks therefore also prove that the contents came through the reuse.
    Fill(fresh.arrays);
    const auto reused = CanvasLook(arrays);
    const auto made = CanvasLook(fresh.arrays);
    // Fatal, because the loop below indexes both lists by the same position.
    ASSERT_EQ(reused.size(), made.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE(made[i].first);
        EXPECT_EQ(reused[i].first, made[i].first);
        // value(p) returns an empty string past the end, so a shorter list fails the comparison
        // instead of reading out of range.
        for (int p = 0; p < made[i].second.size(); ++p)
            EXPECT_EQ(reused[i].second.value(p), made[i].second[p]);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

}  // namespace
