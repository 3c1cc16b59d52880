// The main window's life: the first start of a newcomer, a format found in
// the tree, opened by a double-click, zoomed and scrolled, and open again
// at the next start; what the exit stores and the next start restores;
// what the load reads; and load and unload going on past a failing step.
#include "open_format_fixture.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "platform/files/program_folder.h"
#include "store/format_tree_text.h"
#include "store/num_cut_method.h"
#include "store/print_copies.h"
#include "store/program_globals.h"
#include "store/registry_store.h"
#include "store/settings_table.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItem>
#include <stdexcept>

namespace {

using namespace openfmt;
using mainwin::FormatTreeView;

const QString kCheque = QStringLiteral("转账支票甲");

QString RegValue(const QString& key, const QString& section = QStringLiteral("Validate")) {
    return store::GetRegValue(QStringLiteral("MXV"), section, key, QString());
}

class Lifecycle : public OpenFormatTest {};

TEST_F(Lifecycle, NewcomersFirstStartShowsTheDefaultTree) {
    store::PrintCopies = 4;
    Start();
    EXPECT_TRUE(mf->isVisible());
    EXPECT_EQ(mf->SST->currentIndex(), 0);
    // No format was ever open: the user was asked, and chose none.
    EXPECT_EQ(listsShown, 1);
    EXPECT_EQ(OpenFormat(), QString());
    EXPECT_EQ(BoxRows(), 0);

    const QTreeWidgetItem* root = mf->TV->RootNode();
    ASSERT_NE(root, nullptr);
    QStringList categories;
    for (int i = 0; i < root->childCount(); ++i) {
        categories << root->child(i)->text(0);
        EXPECT_EQ(root->child(i)->childCount(), 0);
    }
    EXPECT_EQ(categories, store::DefaultCategories());

    EXPECT_TRUE(QDir(QDir(platform::ProgramFolder()).filePath("Temp")).exists());
    EXPECT_EQ(store::CrlfChr, "//");
    EXPECT_EQ(store::PrintCopies, 1);
    EXPECT_EQ(store::NumCutMethod, 0);
    EXPECT_TRUE(mf->NewEditionTimer->isActive());
    EXPECT_EQ(mf->NewEditionTimer->interval(), 10000);
}

// A format written into DATA.mdb before the first start is filed under its
// category, opens by a double-click with its boxes, zooms and scrolls, and
// is the one open at the next start.
TEST_F(Lifecycle, FormatFromTheTreeIsOpenAgainAtTheNextStart) {
    WriteFormat(kCheque, TextBoxes(6), {230, 300, kScreenWidth, QString()});
    Start();
    FormatTreeView& tree = *mf->TV;
    QTreeWidgetItem* node = mainwin::FindTreeNode(tree, kCheque, store::kFormatKeyPrefix);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->parent()->text(0), QStringLiteral("支票"));

    tree.scrollToItem(node);
    const QPoint at = tree.visualItemRect(node).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(OpenFormat(), kCheque);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 6);
    EXPECT_EQ(FormatTreeView::NodeColor(node), store::kOpenFormatColor);

    const int pageWidth = mf->PG->width();
    const QPoint box = mf->TT.at(6)->pos();
    mf->Zm_Click(0);
    EXPECT_GT(mf->PG->width(), pageWidth);
    EXPECT_GT(mf->TT.at(6)->pos().x(), box.x());
    ASSERT_GT(mf->PHS->maximum(), 0);
    mf->PHS->setValue(mf->PHS->maximum());
    mf->VS->setValue(1);
    EXPECT_LT(mf->PG->x(), 0);
    EXPECT_LT(mf->PG->y(), 0);

    Close();
    listsShown = 0;
    Start();
    EXPECT_EQ(listsShown, 0);
    EXPECT_EQ(OpenFormat(), kCheque);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 6);
    EXPECT_EQ(mf->Wid->text(), "230");
    node = mainwin::FindTreeNode(*mf->TV, kCheque, store::kFormatKeyPrefix);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(FormatTreeView::NodeColor(node), store::kOpenFormatColor);
}

// The exit remembers what the boxes hold and the program state; a box
// moved but not saved comes back where the format has it.
TEST_F(Lifecycle, ExitStoresContentsAndStateTheNextStartRestoresThem) {
    const std::vector<qint64> ids = WriteFormat(kCheque, TextBoxes(3));
    store::WriteProgramState(kCheque, QString());
    Start();
    mf->TT.at(1)->SetText(QStringLiteral("张三"));
    mf->TT.at(3)->SetText(QStringLiteral("100.50"));
    for (int i : {0, 1})
        mainwin::SetCheckValue(mf->O2.at(i), 1);
    mainwin::SetCheckValue(mf->O2.at(2), 0);
    mainwin::SetCheckValue(mf->O2.at(3), 1);
    mf->BoxParamGrid.SetTextMatrix(2, boxes::kColX, "99");
    const std::array<int, 5> optionValues = {1, 1, 0, 1, mainwin::CheckValue(mf->O2.at(4))};

    Close();
    EXPECT_EQ(Remembered(kCheque, ids[0]), QStringLiteral("张三"));
    EXPECT_EQ(Remembered(kCheque, ids[2]), QStringLiteral("100.50"));
    const store::ProgramState state = store::ReadProgramState();
    EXPECT_EQ(state.lastFormat, kCheque);
    EXPECT_EQ(state.options, store::ProgramStateOptionsText({1, 1, 0}));
    QString softSet;
    for (int value : optionValues)
        softSet += QString::number(value) + QStringLiteral("§☆§");
    EXPECT_EQ(RegValue("DefaultSoftSet"), softSet);
    EXPECT_FALSE(designer::MenuFormLoaded());

    Start();
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("张三"));
    EXPECT_EQ(mf->TT.at(3)->Text(), QStringLiteral("100.50"));
    EXPECT_EQ(mainwin::CheckValue(mf->O2.at(0)), 1);
    EXPECT_EQ(mainwin::CheckValue(mf->O2.at(1)), 1);
    EXPECT_EQ(mainwin::CheckValue(mf->O2.at(2)), 0);
    EXPECT_EQ(mf->BoxParamGrid.TextMatrix(2, boxes::kColX), "5");
}

// "NumCutMethod" is the nearest whole number of the value's leading
// number, 0 when there is none; `CrlfChr` is the stored marker or "//".
TEST_F(Lifecycle, LoadReadsRoundingMethodAndLineBreakMarker) {
    struct Case {
        const char* numCut;
        qint16 method;
        const char* crlf;
        const char* marker;
    };
    const Case cases[] = {
        {"", 0, "", "//"},      {"2", 2, "||", "||"},  {"1.5", 2, "", "//"},
        {"abc", 0, "", "//"},   {"0.5", 0, "", "//"},  {"99999", 0, "", "//"},
        {" 1 ", 1, "#", "#"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numCut);
        store::SetParam(QStringLiteral("NumCutMethod"), QString::fromUtf8(c.numCut));
        store::SetRegValue(QStringLiteral("MXV"), QStringLiteral("Para"), QStringLiteral("CrlfChr"),
                           QString::fromUtf8(c.crlf));
        store::NumCutMethod = 7;
        Start();
        EXPECT_EQ(store::NumCutMethod, c.method);
        EXPECT_EQ(store::CrlfChr, QString::fromUtf8(c.marker));
        delete mf.data();
    }
}

// Fills that fail at start-up neither stop the load nor leave the format
// half open: the window shows with the boxes, the options and the tree.
TEST_F(Lifecycle, FailingFillsDoNotStopTheLoad) {
    WriteFormat(kCheque, TextBoxes(2), {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 1, 0, 0})});
    store::WriteProgramState(kCheque, QString());
    const auto fail = [] { throw std::runtime_error("broken fill"); };
    mainwin::SetOpenFmtAutoFills({fail, fail, fail});
    Start();
    EXPECT_TRUE(mf->isVisible());
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 2);
    EXPECT_FALSE(mf->COM.at(mainwin::kPageSize)->isEnabled());
    const QTreeWidgetItem* node = mainwin::FindTreeNode(*mf->TV, kCheque, store::kFormatKeyPrefix);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(FormatTreeView::NodeColor(node), store::kOpenFormatColor);
    EXPECT_EQ(store::PrintCopies, 1);
}

// The last format was deleted meanwhile: it opens as an empty canvas under
// its name, and the load goes on to build the tree.
TEST_F(Lifecycle, LastFormatDeletedMeanwhile) {
    WriteFormat(kCheque, TextBoxes(2));
    store::WriteProgramState(QStringLiteral("早已删除"), QString());
    Start();
    EXPECT_EQ(listsShown, 0);
    EXPECT_EQ(OpenFormat(), QStringLiteral("早已删除"));
    EXPECT_EQ(BoxRows(), 0);
    EXPECT_NE(mainwin::FindTreeNode(*mf->TV, kCheque, store::kFormatKeyPrefix), nullptr);
}

// Without its database the exit cannot remember anything, and still writes
// the options and lets the popup-menu form go.
TEST_F(Lifecycle, UnloadGoesOnPastAFailingStep) {
    WriteFormat(kCheque, TextBoxes(2));
    store::WriteProgramState(kCheque, QString());
    Start();
    mf->TT.at(1)->SetText(QStringLiteral("不会记住"));
    mainwin::SetCheckValue(mf->O2.at(0), 1);
    store::ReleaseConnection();
    ASSERT_TRUE(QFile::remove(store::DatabasePath()));
    Close();
    EXPECT_TRUE(RegValue("DefaultSoftSet").startsWith(QStringLiteral("1§☆§")));
    EXPECT_FALSE(designer::MenuFormLoaded());
}

}  // namespace
