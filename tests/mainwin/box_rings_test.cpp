// Relation rings, single-choice groups and chains of related items built
// from the box menu, what deleting their boxes leaves, and how a chain over
// new boxes is stored.
#include "box_menu_fixture.h"

#include "boxes/box_kind.h"
#include "../store/db_test_support.h"

namespace {

using namespace boxmenu;
using boxes::kColRCtl;
using boxes::kColRCtl1;

// Opens every test on the same format: text boxes 1-4 and check boxes 1-3. `T` and `C` look the
// box up on each call, so after a delete the same number can give a different box.
class BoxRingsTest : public BoxMenuTest {
protected:
    void SetUp() override {
        BoxMenuTest::SetUp();
        std::vector<BoxRecord> records = TextBoxes(4);
        for (int i = 0; i < 3; ++i)
            records.push_back({boxes::kCheckBox, QStringLiteral("选%1").arg(i + 1), 1, 10.0 + 20 * i, 60, 5, 5});
        Open(records);
    }
    boxes::TextBox* T(int k) const { return mf->TT.at(k); }
    // Check boxes are keyed from 1001 in `CC`, while `TT` starts at 1.
    boxes::CheckBox* C(int k) const { return mf->CC.at(1000 + k); }
    // The column of text boxes 1-4 then check boxes 1-3.
    QStringList Column(int col) const {
        QStringList cells;
        for (int k = 1; k <= 4; ++k)
            cells << Cell(T(k), col);
        for (int k = 1; k <= 3; ++k)
            cells << Cell(C(k), col);
        return cells;
    }
};

TEST_F(BoxRingsTest, RingsAndChainsRunInIndexOrder) {
    struct Case {
        const char* name;
        const char* item;
        int start;                  // text box k, or check box -k
        std::vector<int> selected;  // in the order the user selected them
        int col;
        // Expected cells of text boxes 1-4 then check boxes 1-3: "T<k>" and
        // "C<k>" the ID of that box, "-T<k>" its negation, "0" unchanged.
        std::vector<const char*> expected;
    };
    // In a ring each member holds the ID of the member before it by index, and the lowest holds
    // the highest: start 2 with 3 and 1 gives 1->3, 2->1, 3->2. A chain begins at the start box
    // and goes on through the selected ones by rising index, each holding the negated ID of the
    // next: start 4 with 3 and 1 runs 4->1->3, so 3 is written nothing.
    const Case cases[] = {
        {"ring, not in click order; a selected check box ignored", "mRtlCtl", 2, {3, 1, -1}, kColRCtl,
         {"T3", "T1", "T2", "0", "0", "0", "0"}},
        {"only the start selected: nothing", "mRtlCtl", 2, {2}, kColRCtl, {"0", "0", "0", "0", "0", "0", "0"}},
        {"two-box ring, start not selected", "mRtlCtl", 4, {1}, kColRCtl, {"T4", "0", "0", "T1", "0", "0", "0"}},
        {"single-choice ring of check boxes; text boxes ignored", "mRtlCtl", -2, {-3, 1, -1}, kColRCtl,
         {"0", "0", "0", "0", "C3", "C1", "C2"}},
        {"chain: the last keeps its own", "mReCtlList", 4, {3, 1}, kColRCtl1,
         {"-T3", "0", "0", "-T1", "0", "0", "0"}},
        {"chain ignores check boxes", "mReCtlList", 1, {-2, 2}, kColRCtl1, {"-T2", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so links written by the case before must go, or an expected
        // "0" would meet an old ID.
        for (int row = Grid().FixedRows(); row < Grid().Rows(); ++row)
            for (int col : {kColRCtl, kColRCtl1})
                Grid().SetTextMatrix(row, col, QStringLiteral("0"));
        // The cast gives both branches one type; `TextBox*` and `CheckBox*` alone would not
        // convert to each other.
        auto box = [this](int k) -> QWidget* { return k > 0 ? static_cast<QWidget*>(T(k)) : C(-k); };
        // Drops the selection of the case before. Otherwise "only the start selected" would still
        // find 3 and 1 selected and build a ring.
        for (int k = 1; k <= 4; ++k)
            mainwin::calls::SetCtlLook(T(k), true);
        for (int k = 1; k <= 3; ++k)
            mainwin::calls::SetCtlLook(C(k), true);
        for (int k : c.selected)
            Select(box(k));
        Choose(c.item, box(c.start));
        QStringList expected;
        for (const char* cell : c.expected) {
            QString e = QString::fromUtf8(cell);
            const bool negated = e.startsWith(QLatin1Char('-'));
            if (negated)
                e.remove(0, 1);
            if (e == QStringLiteral("0")) {
                expected << e;
                continue;
            }
            // "-T3" has lost its sign here, so `mid(1)` gives 3 and the letter picks `box(3)`;
            // "C2" gives `box(-2)`, check box 2.
            const int k = e.mid(1).toInt();
            const QString id = Id(e.startsWith(QLatin1Char('T')) ? box(k) : box(-k));
            expected << (negated ? QLatin1Char('-') + id : id);
        }
        EXPECT_EQ(Column(c.col), expected);
    }
}

TEST_F(BoxRingsTest, TickingOneOfTheGroupUnticksTheOthers) {
    Select(C(2));
    Select(C(3));
    Choose("mRtlCtl", C(1));
    for (int tick = 1; tick <= 3; ++tick) {
        SCOPED_TRACE(tick);
        // Leaves another member ticked before the real tick, so that there is something to untick.
        // The group already acts here: for tick 1, ticking 3 unticks 2.
        for (int k = 1; k <= 3; ++k)
            C(k)->SetValue(k == tick ? 0 : 1);
        C(tick)->SetValue(1);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(C(k)->Value(), k == tick ? 1 : 0) << k;
    }
}

TEST_F(BoxRingsTest, DeletingABoxClosesItsRingAroundIt) {
    // Check boxes 1-3 form a group; 2 goes.
    Select(C(2));
    Select(C(3));
    Choose("mRtlCtl", C(1));
    // Read before the delete, because the boxes are renumbered by it.
    const QString id1 = Id(C(1)), id3 = Id(C(3));
    // Box 3 was selected to build the ring; it is deselected so that the delete takes box 2 alone.
    mainwin::calls::SetCtlLook(C(3), true);
    Choose("mDeleteCtl", C(2));
    ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kCheckBox), 2);
    // The ring was 1->3, 2->1, 3->2. Without 2, box 3 takes over its link to 1, and box 1 keeps
    // its own.
    EXPECT_EQ(Cell(C(1), kColRCtl), id3);
    EXPECT_EQ(Cell(C(2), kColRCtl), id1) << "the old third box, now second";
    C(1)->SetValue(1);
    C(2)->SetValue(1);
    EXPECT_EQ(C(1)->Value(), 0);

    // A ring of two loses one: the box left links nowhere.
    Choose("mDeleteCtl", C(2));
    EXPECT_EQ(Cell(C(1), kColRCtl), QStringLiteral("0"));
}

TEST_F(BoxRingsTest, ADeletedNewBoxsNumberIsNotGivenAgain) {
    qint16 kind = boxes::kTextBox;
    QWidget* a = mf->AddCtl(kind, 0, 0);
    QWidget* b = mf->AddCtl(kind, 0, 0);
    ASSERT_TRUE(a && b);
    const QString idB = Id(b);
    Select(b);
    Choose("mRtlCtl", a);
    ASSERT_EQ(Cell(a, kColRCtl), idB);
    const QString idA = Id(a);
    mainwin::calls::SetCtlLook(b, true);
    Choose("mDeleteCtl", b);
    QWidget* newcomer = mf->AddCtl(kind, 0, 0);
    ASSERT_NE(newcomer, nullptr);
    EXPECT_NE(Id(newcomer), idB);
    // Numbers of new boxes run downwards, and go on below the deleted one's.
    EXPECT_LT(Id(newcomer).toInt(), idB.toInt());
    // Found by ID, so the check does not rely on `a` after the delete.
    QWidget* left = mf->Boxes.GetCtlByID(idA.toInt());
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(Cell(left, kColRCtl), QStringLiteral("0"));
}

TEST_F(BoxRingsTest, AChainOverNewBoxesIsStoredAsMeant) {
    // A stored box that links to stored boxes by the numbers the new
    // boxes' chain might be mistaken for.
    Grid().SetTextMatrix(RowOf(T(1)), kColRCtl, Id(T(2)));
    Grid().SetTextMatrix(RowOf(T(1)), kColRCtl1, QLatin1Char('-') + Id(T(3)));
    qint16 kind = boxes::kTextBox;
    std::vector<QWidget*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(mf->AddCtl(kind, 0, 0));
        ASSERT_NE(added.back(), nullptr);
        const QString label = QStringLiteral("新%1").arg(i);
        // Caption and row get the same label, since the query below names boxes by `LBL`.
        mf->Boxes.NameLabelOf(added.back())->SetCaption(label);
        Grid().SetTextMatrix(RowOf(added.back()), boxes::kColLBL, label);
    }
    Select(added[2]);
    Select(added[1]);
    Choose("mReCtlList", added[0]);
    QString name;
    ASSERT_TRUE(mainwin::SaveFmt(Grid(), name));
    // Gives each text box as label:chain target:ring target. `RCtl1` is negated to find its row; a
    // link that matches no row shows as its bare number, so a dangling link fails the comparison
    // while 0 means no link.
    const QString stored = dbtest::Shell(
        "SELECT a.LBL || ':' || COALESCE((SELECT b.LBL FROM Fmt b WHERE b.ID = -a.RCtl1), CAST(a.RCtl1 AS INTEGER)) "
        "|| ':' || COALESCE((SELECT b.LBL FROM Fmt b WHERE b.ID = a.RCtl), CAST(a.RCtl AS INTEGER)) "
        "FROM Fmt a WHERE a.Fmt = '菜单命令单' AND a.Clas = 0 ORDER BY a.ID");
    // Labels stand in for IDs, so the numbers given on saving do not matter. The stored box keeps
    // both its links, and the new boxes run 0->1->2.
    EXPECT_EQ(stored, QStringLiteral("项目1:项目3:项目2\n项目2:0:0\n项目3:0:0\n项目4:0:0\n"
                                     "新0:新1:0\n新1:新2:0\n新2:0:0"));
}

}  // namespace
