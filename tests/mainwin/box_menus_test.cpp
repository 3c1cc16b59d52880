// The right presses that open `菜单`'s menus from the canvas and its boxes:
// which menu, set up how, for which box; and the add and delete items
// acting where the menu was opened.
#include "open_format_fixture.h"

#include "boxes/box_index.h"
#include "boxes/box_param_columns.h"
#include "designer/popup_menu.h"
#include "mainwin/store/sel_format.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <map>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("菜单单");

// What the user saw when a menu popped up.
struct Popup {
    QString menu;
    std::map<QString, std::pair<bool, bool>> items;  // name: visible, enabled
    QString rtlCaption;
    // A QPointer, because the item picked afterwards may delete the box; the snapshot then reads
    // null instead of dangling.
    QPointer<QObject> ctl;
    // In canvas twips, 15 to the pixel, as the canvas menu test expects.
    qint32 mouseX = 0, mouseY = 0;
    bool ownerEnabled = true;  // the pressed box, or the canvas
};

// The user picks the kind in the chooser once it waits.
void PickKind(int item) {
    // A zero timer fires when events are next processed. Queued before the chooser opens, it runs
    // inside the chooser's own wait and answers it from there.
    QTimer::singleShot(0, [item] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* chooser = dynamic_cast<store::SelFormat*>(window); chooser && chooser->isVisible()) {
                // The kind is set first, because Answer() ends the choice with whatever the combo
                // shows.
                chooser->Combo()->setCurrentIndex(item);
                chooser->Answer(0);
                return;
            }
        // Reached when no visible chooser was found, so an item that failed to open one is
        // reported here.
        ADD_FAILURE() << "no chooser open";
    });
}

// Drives real right presses and replaces the popping up of a menu with a chooser function. That
// function stores what the user would have seen in popups and returns the item named by choose,
// which then runs. Tests set choose and kindToPick before the press and read popups, or the
// changed boxes, after it.
class BoxMenusTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        // Answers yes to every question, so that an item which asks first can run unattended.
        platform::SetAskYesNoHandler([](const QString&) { return true; });
        std::vector<BoxRecord> boxes = TextBoxes(2);
        // Together with the two text boxes there is now one box of each other kind. Tests address
        // them by kind times 1000 plus a number counted within the kind: this check box is 1001,
        // and one added later is 1002.
        boxes.push_back({1, QStringLiteral("加急"), 1, 10, 60, 5, 5});
        boxes.push_back({2, QStringLiteral("印章"), 0, 120, 70, 28, 28});
        boxes.push_back({3, QStringLiteral("线条"), 0, 10, 110, 200, 110});
        boxes.push_back({4, QStringLiteral("标题"), 0, 60, 40, 40, 8});
        WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        // Called in place of showing the menu. Returning null stands for a menu closed without a
        // pick.
        designer::SetPopupMenuChooser([this](QMenu& menu, QPoint) -> QAction* {
            Popup seen;
            seen.menu = menu.objectName();
            for (QAction* item : menu.actions())
                seen.items[item->objectName()] = {item->isVisible(), item->isEnabled()};
            const designer::PopupMenuForm& form = designer::MenuForm();
            seen.rtlCaption = form.mRtlCtl->text();
            seen.ctl = form.Ctl;
            seen.mouseX = form.Mouse_X;
            seen.mouseY = form.Mouse_Y;
            // Has to be read at this moment: the owner is disabled only while its menu is up and
            // is enabled again by the time the press helper returns.
            seen.ownerEnabled = pressed ? pressed->isEnabled() : true;
            popups.push_back(seen);
            // The kind chooser opens once the item runs.
            if (kindToPick >= 0)
                PickKind(kindToPick);
            return choose.isEmpty() ? nullptr : menu.findChild<QAction*>(choose);
        });
    }
    void TearDown() override {
        // Both handlers are set outside the fixture, and the chooser holds a pointer to it, so
        // they are cleared before the window and the fixture go.
        designer::SetPopupMenuChooser({});
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    void RightPress(QWidget* widget, QPoint at = QPoint(3, 3), Qt::KeyboardModifiers keys = {}) {
        // Set before the press, because the chooser function reads it while the menu is up.
        pressed = widget;
        QTest::mousePress(widget, Qt::RightButton, keys, at);
        QTest::mouseRelease(widget, Qt::RightButton, keys, at);
        // Lets a menu that was put off during the press open before the helper returns.
        QCoreApplication::processEvents();
    }
    // A point of the bare canvas, in pixels of the canvas.
    QPoint Bare() const { return QPoint(mf->PG->width() - 5, mf->PG->height() - 5); }
    void RightPressCanvas(QPoint at, Qt::KeyboardModifiers keys = {}) {
        // Makes sure that no box covers the point, so the press belongs to the canvas. A failed
        // ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_EQ(mf->PG->childAt(at), mf->Boxes.Layer());
        pressed = mf->PG;
        QTest::mousePress(mf->Boxes.Layer(), Qt::RightButton, keys, at);
        // This also makes an empty popups list a precondition: a test that has already opened a
        // menu must clear the list first.
        EXPECT_TRUE(popups.empty()) << "the menu waits until the press has been delivered";
        QCoreApplication::processEvents();
    }
    void Lock(bool locked) {
        mf->O2.at(2)->setChecked(locked);
        // setChecked() does not emit Qt's clicked signal, so the click handler is called by hand
        // to make the change take effect.
        mf->O2_Click(2);
    }
    // Leaves out the grid's fixed heading rows, so the result goes up by one for each box added.
    int DataRows() const { return mf->BoxParamGrid.Rows() - mf->BoxParamGrid.FixedRows(); }

    std::vector<Popup> popups;
    QString choose;  // the item the user picks; none when empty
    int kindToPick = -1;  // the item then picked in the kind chooser
    QPointer<QWidget> pressed;
};

TEST_F(BoxMenusTest, EachBoxKindGetsItsBoxMenu) {
    struct Case {
        int index;
        const char* rtlCaption;
        bool copyShown, addPicShown, linksShown;
    };
    // The caption depends on the kind even where the item is hidden: 2001 and 4001 still carry the
    // text box's wording, and only the check box has its own.
    const Case cases[] = {
        {1, "建立关联链", true, false, true},
        {1001, "设置单选", false, false, true},
        {2001, "建立关联链", false, true, false},
        {4001, "建立关联链", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        popups.clear();
        QWidget* box = mf->Boxes.GetCtlByIndex(c.index);
        RightPress(box);
        ASSERT_EQ(popups.size(), 1u) << "the canvas beneath opens nothing";
        const Popup& seen = popups[0];
        EXPECT_EQ(seen.menu, "m_CtlSet");
        EXPECT_EQ(seen.ctl, box);
        EXPECT_FALSE(seen.ownerEnabled) << "the box rests while its menu is up";
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(seen.rtlCaption, QString::fromUtf8(c.rtlCaption));
        EXPECT_EQ(seen.items.at("mCopy").first, c.copyShown);
        EXPECT_EQ(seen.items.at("mAddPic").first, c.addPicShown);
        EXPECT_EQ(seen.items.at("mRtlCtl").first, c.linksShown);
        // These four items are offered for each of the kinds tried, whatever else the menu hides.
        for (const char* item : {"mCtlSet", "mAddCtl", "mCopyCtl", "mDeleteCtl"})
            EXPECT_EQ(seen.items.at(item), std::pair(true, true)) << item;
    }
}

TEST_F(BoxMenusTest, ALockedFormatGreysTheBoxCommands) {
    Lock(true);
    RightPress(mf->TT.at(1));
    ASSERT_EQ(popups.size(), 1u);
    for (const char* item : {"mCtlSet", "mAddCtl", "mCopyCtl", "mDeleteCtl", "mRtlCtl", "mReCtlList"})
        EXPECT_FALSE(popups[0].items.at(item).second) << item;
    // The lock covers the commands that change the layout; copying and pasting a box's text stay
    // available.
    EXPECT_TRUE(popups[0].items.at("mCopy").second);
    EXPECT_TRUE(popups[0].items.at("mPaste").second);
}

TEST_F(BoxMenusTest, CtrlKeepsTheRelationHighlightOnARightPress) {
    constexpr qint32 kLinked = 0x11FF00;
    for (const auto& [keys, kept] : {std::pair(Qt::KeyboardModifiers(Qt::ControlModifier), true),
                                     std::pair(Qt::KeyboardModifiers(), false)}) {
        // The colour goes on box 2 while the press lands on box 1, so the plain press has to reach
        // beyond the box it hits. It is set anew in each pass, so neither pass relies on what the
        // other left.
        mf->TT.at(2)->SetBackColor(kLinked);
        RightPress(mf->TT.at(1), QPoint(3, 3), keys);
        EXPECT_EQ(mf->TT.at(2)->BackColor(), kept ? kLinked : 0xFFFFFF);
    }
    // The list is not cleared between the passes, so two entries mean one menu for each press,
    // with Ctrl and without.
    EXPECT_EQ(popups.size(), 2u);
}

TEST_F(BoxMenusTest, TheCanvasMenuRemembersThePointAndFollowsTheLock) {
    // The unlocked pass runs first and the locked one second, on the same window. The menu opens
    // in both, and the lock only changes which of its items are enabled.
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        Lock(locked);
        popups.clear();
        const QPoint at = Bare();
        RightPressCanvas(at);
        ASSERT_EQ(popups.size(), 1u);
        const Popup& seen = popups[0];
        EXPECT_EQ(seen.menu, "mPicGraph");
        EXPECT_EQ(seen.mouseX, at.x() * 15);
        EXPECT_EQ(seen.mouseY, at.y() * 15);
        EXPECT_FALSE(seen.ownerEnabled);
        EXPECT_TRUE(mf->PG->isEnabled());
        for (const char* item : {"mCtlAdd", "mModiBackgroundPic", "mClearBackPic"})
            EXPECT_EQ(seen.items.at(item).second, !locked) << item;
    }
}

TEST_F(BoxMenusTest, ALineLeavesItsPressToTheCanvas) {
    QWidget* line = mf->LN.at(3001);
    // The line takes no mouse: the canvas beneath gets its press.
    const QPoint middle = line->rect().center();
    ASSERT_EQ(mf->PG->childAt(line->mapTo(mf->PG, middle)), mf->Boxes.Layer());
    // Set by hand instead of through RightPress(), because the press is aimed at the line while
    // the widget expected to rest is the canvas.
    pressed = mf->PG;
    QTest::mousePress(line, Qt::RightButton, {}, middle);
    QCoreApplication::processEvents();
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, "mPicGraph") << "with no line hovered the canvas menu opens";

    // Over a line's body the hover leaves the pointer at 2: its box menu.
    popups.clear();
    mf->PGMousePointer = 2;
    // The hover state is set directly and the press lands on a bare point away from the line. The
    // box in the menu must therefore come from HoverLine and not from where the mouse is.
    mf->HoverLine = line;
    RightPressCanvas(Bare());
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].menu, "m_CtlSet");
    EXPECT_EQ(popups[0].ctl, line);
    EXPECT_FALSE(popups[0].items.at("mCopy").first);
    EXPECT_FALSE(popups[0].items.at("mRtlCtl").first);
    EXPECT_EQ(popups[0].items.at("mDeleteCtl"), std::pair(true, true));
}

TEST_F(BoxMenusTest, AddingFromTheCanvasMenuPutsTheBoxWhereTheMenuOpened) {
    const int rows = DataRows();
    choose = QStringLiteral("mCtlAdd");
    // Entry 0 of the chooser gives a text box, as the count and the kind column below confirm.
    kindToPick = 0;
    const QPoint at(200, 150);
    RightPressCanvas(at);
    ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 3);
    const boxes::TextBox* added = mf->TT.at(3);
    // The pixel point (200, 150) becomes 3000 and 2250 twips.
    EXPECT_EQ(added->Left(), at.x() * 15);
    EXPECT_EQ(added->Top(), at.y() * 15);
    EXPECT_EQ(DataRows(), rows + 1);
    // The new box's row is expected at the end of the grid.
    EXPECT_EQ(mf->BoxParamGrid.TextMatrix(mf->BoxParamGrid.Rows() - 1, boxes::kColClas), "0");
}

TEST_F(BoxMenusTest, AddingFromTheBoxMenuKeepsTheDefaultPlace) {
    choose = QStringLiteral("mAddCtl");
    kindToPick = 1;
    RightPress(mf->TT.at(1));
    ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kCheckBox), 2);
    const boxes::CheckBox* added = mf->CC.at(1002);
    const auto* tmpl = mf->CC.at(boxes::TemplateIndex(boxes::kCheckBox));
    // The expected place is read from the kind's template box, so the point of the right press
    // must have no influence here.
    EXPECT_EQ(added->Left(), tmpl->Left());
    EXPECT_EQ(added->Top(), tmpl->Top());
}

TEST_F(BoxMenusTest, DeletingFromTheBoxMenuTakesTheBoxUnderIt) {
    // The ID is noted before the delete, because the row can't be read afterwards.
    const QString gone = mf->BoxParamGrid.TextMatrix(3, boxes::kColID);
    choose = QStringLiteral("mDeleteCtl");
    RightPress(mf->TT.at(2));
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 1);
    // Searches all data rows by ID instead of looking at row 3 again, since the rows below a
    // removed one move up.
    for (int row = mf->BoxParamGrid.FixedRows(); row < mf->BoxParamGrid.Rows(); ++row)
        EXPECT_NE(mf->BoxParamGrid.TextMatrix(row, boxes::kColID), gone);
    EXPECT_TRUE(mf->PG->isVisible());
}

}  // namespace
