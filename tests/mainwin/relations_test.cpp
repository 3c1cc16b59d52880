// The relation highlight and single-choice check boxes on the main window:
// entering a text box paints the boxes along its two chains and the text
// boxes that sum into it, a press without Ctrl takes the paint away again,
// and ticking a check box unticks the rest of its ring.
#include "open_format_fixture.h"

#include "boxes/box_kind.h"
#include "designer/selected_look.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QTest>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("关联'单%_");

constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kRed = 0xAAAAFF;
constexpr qint32 kGreen = 0x11FF00;
constexpr qint32 kLightGreen = 0xAAFFAA;
constexpr qint32 kLightBlue = 0xFFAAAA;
constexpr qint32 kGrey = designer::kSelectedLookColor;

// One link of box `from` (by its place in the format) in a Fmt column;
// sign -1 makes it negative, target -1 names an ID no box has.
struct Link {
    int from;
    const char* column;  // RCtl, RCtl1, SumID, SumID1
    int to;
    int sign = 1;
};

class RelationsOnMF : public OpenFormatTest {
protected:
    // texts text boxes and checks check boxes, with the links, opened.
    void OpenWith(int texts, const std::vector<Link>& links, int checks = 0) {
        std::vector<BoxRecord> records = TextBoxes(texts);
        for (int i = 0; i < checks; ++i)
            records.push_back({boxes::kCheckBox, QStringLiteral("勾%1").arg(i), 1, 5.0 + i * 30, 140, 20, 8});
        ids = WriteFormat(kFormat, records);
        for (const Link& link : links) {
            const qint64 target = link.to < 0 ? 99999 : ids[link.to];
            store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET %1=? WHERE ID=?").arg(link.column),
                              {link.sign * target, ids[link.from]});
        }
        Start();
        mainwin::OpenFmt(QString(kFormat), false);
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    QWidget* Ctl(int i) const { return mf->Boxes.GetCtlByID(qint32(ids[i])); }
    boxes::TextBox* Text(int i) const { return qobject_cast<boxes::TextBox*>(Ctl(i)); }
    boxes::CheckBox* Check(int i) const { return qobject_cast<boxes::CheckBox*>(Ctl(i)); }
    qint16 IndexOf(int i) const { return mf->Boxes.GetCtlIndexByID(qint32(ids[i])); }
    void Enter(int i) { mf->TT_GotFocus(IndexOf(i)); }
    std::vector<qint32> Colors(int count) const {
        std::vector<qint32> colors;
        for (int i = 0; i < count; ++i)
            colors.push_back(Text(i)->BackColor());
        return colors;
    }

    std::vector<qint64> ids;
};

// Boxes 0..5; box 0 is entered.
TEST_F(RelationsOnMF, EnteringPaintsChainsAndSumSources) {
    struct Case {
        const char* what;
        std::vector<Link> links;
        std::vector<qint32> expected;
    };
    const std::vector<Case> cases = {
        {"ring closes on the entered box", {{0, "RCtl", 1}, {1, "RCtl", 2}, {2, "RCtl", 0}},
         {kRed, kRed, kRed, kWhite, kWhite, kWhite}},
        {"open chain ends at its last box", {{0, "RCtl", 1}, {1, "RCtl", 2}},
         {kWhite, kRed, kRed, kWhite, kWhite, kWhite}},
        {"sign change ends the walk", {{0, "RCtl", 1}, {1, "RCtl", 2, -1}, {2, "RCtl", 3}},
         {kWhite, kRed, kWhite, kWhite, kWhite, kWhite}},
        {"negative chain", {{0, "RCtl", 1, -1}, {1, "RCtl", 2, -1}, {2, "RCtl", 3}},
         {kWhite, kGreen, kGreen, kWhite, kWhite, kWhite}},
        {"both chain columns", {{0, "RCtl", 1}, {0, "RCtl1", 2, -1}, {2, "RCtl1", 3, -1}, {1, "RCtl1", 4}},
         {kWhite, kRed, kGreen, kGreen, kWhite, kWhite}},
        {"missing box ends the walk", {{0, "RCtl", -1}}, {kWhite, kWhite, kWhite, kWhite, kWhite, kWhite}},
        {"sum sources", {{3, "SumID", 0}, {4, "SumID1", 0, -1}, {5, "SumID", 1}, {2, "SumID1", 0}},
         {kWhite, kWhite, kLightGreen, kLightGreen, kLightBlue, kWhite}},
        {"a ring not through the entered box", {{0, "RCtl", 1}, {1, "RCtl", 2}, {2, "RCtl", 1}},
         {kWhite, kRed, kRed, kWhite, kWhite, kWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ExecuteSQL(QStringLiteral("DELETE FROM Fmt"));
        if (mf)
            Close();
        OpenWith(6, c.links);
        Enter(0);
        EXPECT_EQ(Colors(6), c.expected);
    }
}

// The walk goes through a selected box without painting it.
TEST_F(RelationsOnMF, SelectedBoxesKeepTheirLook) {
    OpenWith(4, {{0, "RCtl", 1}, {1, "RCtl", 2}, {3, "SumID", 0}});
    Text(1)->SetBackColor(kGrey);
    Text(3)->SetBackColor(kGrey);
    Enter(0);
    EXPECT_EQ(Colors(4), std::vector<qint32>({kWhite, kGrey, kRed, kGrey}));
}

// A chain that never returns is cut after 201 steps: 201 boxes painted.
TEST_F(RelationsOnMF, LongChainPaintsAtMost201Boxes) {
    constexpr int kBoxes = 210;
    std::vector<Link> chain;
    for (int i = 0; i + 1 < kBoxes; ++i)
        chain.push_back({i, "RCtl", i + 1});
    OpenWith(kBoxes, chain);
    Enter(0);
    const std::vector<qint32> colors = Colors(kBoxes);
    EXPECT_EQ(std::count(colors.begin(), colors.end(), kRed), 201);
    EXPECT_EQ(colors[201], kRed);
    EXPECT_EQ(colors[202], kWhite);
}

// Nothing is painted for a locked format, an entered box that is
// selected, or when the box before is disabled (its menu is open).
TEST_F(RelationsOnMF, NothingPaintedWhenLockedSelectedOrAfterADisabledBox) {
    OpenWith(4, {{1, "RCtl", 2}, {3, "SumID", 1}});
    const std::vector<qint32> none = {kWhite, kWhite, kWhite, kWhite};

    mainwin::SetCheckValue(mf->O2.at(2), 1);
    Enter(1);
    EXPECT_EQ(Colors(4), none);
    mainwin::SetCheckValue(mf->O2.at(2), 0);

    Text(0)->setEnabled(false);
    Enter(1);
    EXPECT_EQ(Colors(4), none);
    Text(0)->setEnabled(true);

    Text(1)->SetBackColor(kGrey);
    Enter(1);
    EXPECT_EQ(Colors(4), std::vector<qint32>({kWhite, kGrey, kWhite, kWhite}));
    Text(1)->SetBackColor(kWhite);

    Enter(1);
    EXPECT_EQ(Colors(4), std::vector<qint32>({kWhite, kWhite, kRed, kLightGreen}));
}

// The focus coming into a box paints; the paint of boxes entered before
// stays; a press without Ctrl on a text box or the canvas removes the four
// colours only, a press with Ctrl keeps them; a box entered by a press
// paints its own.
TEST_F(RelationsOnMF, PaintAccumulatesUntilAPressWithoutCtrl) {
    OpenWith(6, {{0, "RCtl", 1}, {2, "RCtl", 3, -1}, {4, "SumID1", 2, -1}});
    // Made active at once: while a hidden window of its own (the progress
    // window offscreen) still has the focus, the window counts as active
    // already and the wait would not wait for an activation on its way.
    QApplication::setActiveWindow(mf);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
    Text(0)->setFocus(Qt::TabFocusReason);
    Text(2)->setFocus(Qt::TabFocusReason);
    const std::vector<qint32> painted = {kWhite, kRed, kWhite, kGreen, kLightBlue, kWhite};
    EXPECT_EQ(Colors(6), painted);

    Text(5)->SetBackColor(0x123456);
    QTest::mousePress(Text(5), Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
    QTest::mouseRelease(Text(5), Qt::LeftButton, Qt::ControlModifier, QPoint(3, 3));
    EXPECT_EQ(Colors(5), std::vector<qint32>(painted.begin(), painted.end() - 1));

    Text(1)->SetBackColor(kGrey);
    QTest::mousePress(Text(5), Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseRelease(Text(5), Qt::LeftButton, {}, QPoint(3, 3));
    // The Ctrl+press selected box 5 (grey); a plain press leaves the selection.
    EXPECT_EQ(Colors(6), std::vector<qint32>({kWhite, kGrey, kWhite, kWhite, kWhite, kGrey}));

    Text(5)->SetBackColor(kWhite);
    Enter(0);
    Text(1)->SetBackColor(kRed);
    const QPoint bare(mf->PG->width() - 5, mf->PG->height() - 5);
    ASSERT_EQ(mf->PG->childAt(bare), mf->Boxes.Layer());
    QTest::mousePress(mf->Boxes.Layer(), Qt::LeftButton, Qt::ControlModifier, bare);
    EXPECT_EQ(Text(1)->BackColor(), kRed);
    QTest::mousePress(mf->Boxes.Layer(), Qt::LeftButton, {}, bare);
    EXPECT_EQ(Text(1)->BackColor(), kWhite);

    // The focus comes with the press, before it: the box the press enters
    // still shows its own relations.
    QTest::mouseClick(Text(0), Qt::LeftButton, {}, QPoint(3, 3));
    ASSERT_TRUE(Text(0)->hasFocus());
    EXPECT_EQ(Colors(6), std::vector<qint32>({kWhite, kRed, kWhite, kWhite, kWhite, kWhite}));
}

// Check boxes 0..2 after one text box (index 3 of the format is the text).
TEST_F(RelationsOnMF, SingleChoiceRings) {
    struct Case {
        const char* what;
        std::vector<Link> links;
        std::vector<int> before;  // values of check boxes 1..3 of the format
        int clicked;              // place in the format
        std::vector<int> after;
    };
    // Format places: 0 the text box, 1..3 the check boxes.
    const std::vector<Case> cases = {
        {"ticking unticks the others", {{1, "RCtl", 2}, {2, "RCtl", 3}, {3, "RCtl", 1}}, {0, 1, 1}, 1, {1, 0, 0}},
        {"ticking the middle one", {{1, "RCtl", 2}, {2, "RCtl", 3}, {3, "RCtl", 1}}, {1, 0, 1}, 2, {0, 1, 0}},
        {"unticking unticks nothing", {{1, "RCtl", 2}, {2, "RCtl", 3}, {3, "RCtl", 1}}, {1, 1, 1}, 1, {0, 1, 1}},
        {"a text box in the ring stops the walk",
         {{1, "RCtl", 2}, {2, "RCtl", 0}, {0, "RCtl", 3}, {3, "RCtl", 1}}, {0, 1, 1}, 1, {1, 0, 1}},
        {"an open ring ends at its last box", {{1, "RCtl", 2}}, {0, 1, 1}, 1, {1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ExecuteSQL(QStringLiteral("DELETE FROM Fmt"));
        if (mf)
            Close();
        OpenWith(1, c.links, 3);
        for (int i = 0; i < 3; ++i) {
            const QSignalBlocker quiet(Check(i + 1));
            Check(i + 1)->SetValue(c.before[i]);
        }
        mf->TT_DblClick(IndexOf(0));
        ASSERT_TRUE(mf->COMB->isVisible());
        QTest::mouseClick(Check(c.clicked), Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_FALSE(mf->COMB->isVisible());
        EXPECT_EQ(std::vector<int>({Check(1)->Value(), Check(2)->Value(), Check(3)->Value()}), c.after);
    }
}

}  // namespace
