// The format tree on the main window: built from the formats at the first
// start, opened by a double-click, re-filed by a right-button drag, changed
// through its menus, and sliding in at the canvas's left edge.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "boxes/back_picture.h"
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/mf_twips.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/format_name.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/format_tree_text.h"
#include "store/schema.h"
#include "store/settings_table.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using mainwin::FormatTreeView;
using mainwin::MF;

// Filed at the first start: 进账单 [工商银行进账单], 支票 [现金支票, 转账支票],
// 其他 [发票一, 增值税发票, 工资表].
const QStringList kFormats = {"工商银行进账单", "现金支票", "转账支票", "工资表", "发票一", "增值税发票"};

void AddFormat(const QString& name) {
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, ?)", {name, store::kWholeFormatLabel});
    store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL) VALUES(?, '金额')", {name});
    store::ExecuteSQL("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, 1, 1, 'x')", {name});
}

int FmtRows(const QString& name) {
    store::Recordset rs = store::OpenRs("SELECT ID FROM Fmt WHERE Fmt=?", {name});
    return rs.RecordCount();
}

class FormatTree : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
        for (const QString& name : kFormats)
            AddFormat(name);
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions << text;
            return yes;
        });
        platform::SetInputBoxHandler([this](const QString& prompt, const QString&, const QString& shown) {
            prompts << prompt + "|" + shown;
            return typed;
        });
        designer::SetPopupMenuChooser([this](QMenu& menu, QPoint) -> QAction* {
            menus << menu.objectName();
            return menu.findChild<QAction*>(choose);
        });
        mf = new MF();
        mf->Form_Load();
        document::Open().SetName("现金支票");
        mainwin::LoadFormatTree();
        tv = mf->TV;
    }
    void TearDown() override {
        designer::SetPopupMenuChooser({});
        platform::SetInputBoxHandler({});
        platform::SetAskYesNoHandler({});
        platform::SetMsgBoxHandler({});
        delete mf.data();
        designer::UnloadMenuForm();
    }

    QTreeWidgetItem* Node(const QString& key) const { return tv->Node(key); }

    // The texts of a node's children, in the order shown.
    QStringList Children(const QString& key) const {
        QStringList texts;
        const QTreeWidgetItem* node = Node(key);
        for (int i = 0; node && i < node->childCount(); ++i)
            texts << node->child(i)->text(0);
        return texts;
    }

    // The node's place on the screen, made visible first.
    QPoint At(QTreeWidgetItem* node) const {
        for (QTreeWidgetItem* p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        tv->scrollToItem(node);
        return tv->visualItemRect(node).center();
    }

    void RightClick(const QString& key) {
        QTest::mouseClick(tv->viewport(), Qt::RightButton, {}, At(Node(key)));
    }

    // A right click on the node, choosing the item named item from its menu.
    void Command(const QString& key, const char* item, const QString& answer = QString()) {
        choose = QString::fromLatin1(item);
        typed = answer;
        RightClick(key);
    }

    void RightDrag(const QString& fromKey, QPoint to) {
        const QPoint from = At(Node(fromKey));
        QTest::mousePress(tv->viewport(), Qt::RightButton, {}, from);
        QTest::mouseMove(tv->viewport(), to);
        QTest::mouseRelease(tv->viewport(), Qt::RightButton, {}, to);
    }

    std::optional<store::FormatTreeText> Stored() const {
        return store::ParseFormatTree(store::GetParam(store::kFormatTreeKey));
    }

    QPointer<MF> mf;
    FormatTreeView* tv = nullptr;
    QStringList messages, questions, prompts, menus;
    bool yes = true;
    QString typed;
    QString choose;
};

TEST_F(FormatTree, FirstStartFilesEveryFormatAndMarksTheOpenOne) {
    const QTreeWidgetItem* root = tv->RootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(tv->topLevelItemCount(), 1);
    EXPECT_EQ(root->text(0), "[Velmora格式列表]");
    EXPECT_EQ(FormatTreeView::Key(root), "D0");
    EXPECT_TRUE(root->isExpanded());
    EXPECT_EQ(Children("D0"), store::DefaultCategories());
    EXPECT_EQ(Children("C进账单"), QStringList{"工商银行进账单"});
    EXPECT_EQ(Children("C支票"), (QStringList{"现金支票", "转账支票"}));
    EXPECT_EQ(Children("C其他"), (QStringList{"发票一", "增值税发票", "工资表"}));
    EXPECT_TRUE(tv->toolTip().contains("下载格式"));

    const struct {
        const char* key;
        qint32 color;
        bool expanded;
    } nodes[] = {
        {"D0", 0x9B0000, true},     {"C进账单", 0xFF0000, false}, {"C支票", 255, true},
        {"C其他", 0x666666, false}, {"F现金支票", 255, false},     {"F转账支票", -1, false},
    };
    for (const auto& n : nodes) {
        const QTreeWidgetItem* node = Node(QString::fromUtf8(n.key));
        ASSERT_NE(node, nullptr) << n.key;
        EXPECT_EQ(FormatTreeView::NodeColor(node), n.color) << n.key;
        EXPECT_EQ(node->isExpanded(), n.expanded) << n.key;
    }
    const std::optional<store::FormatTreeText> stored = Stored();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->categories, store::DefaultCategories());
    EXPECT_EQ(stored->groups[2], (QStringList{"现金支票", "转账支票"}));
}

TEST_F(FormatTree, AStoredTreeIsBuiltAsStoredAndOddNamesSurvive) {
    store::SetParam(store::kFormatTreeKey, "票据|其他//转账支票\\现金支票\\现金支票||工资表");
    mainwin::LoadFormatTree();
    EXPECT_EQ(Children("D0"), (QStringList{"票据", "其他"}));
    EXPECT_EQ(Children("C票据"), (QStringList{"转账支票", "现金支票"})) << "a name listed twice shows once";
    EXPECT_EQ(FormatTreeView::NodeColor(Node("C票据")), 255);

    // Names holding the separators are filed, saved and read back whole.
    for (const QString name : {"a\\b 票据", "x||y", "p|q"})
        mainwin::AddFormatNode(*tv, name);
    EXPECT_EQ(Children("C票据"), (QStringList{"转账支票", "现金支票", "a\\b 票据"}));
    mainwin::LoadFormatTree();
    EXPECT_EQ(Children("C票据"), (QStringList{"转账支票", "现金支票", "a\\b 票据"}));
    EXPECT_EQ(Children("C其他"), (QStringList{"工资表", "x||y", "p|q"}));

    // Removing "p|q" takes no other node with it.
    mainwin::AddFormatNode(*tv, "p");
    mainwin::RemoveTreeNode(*tv, "Fp|q");
    EXPECT_EQ(Children("C其他"), (QStringList{"工资表", "x||y", "p"}));
}

// A stored text this program cannot read may still be the user's own
// arrangement: the default filing shows, the user hears of it once, and
// the text stays as it is until the user changes the tree.
TEST_F(FormatTree, AnUnreadableStoredTreeShowsTheDefaultFilingAndIsKept) {
    for (const QString text : {"没有分隔符", "//没有分类"}) {
        SCOPED_TRACE(text.toStdString());
        messages.clear();
        store::SetParam(store::kFormatTreeKey, text);
        mainwin::LoadFormatTree();
        EXPECT_EQ(Children("D0"), store::DefaultCategories());
        EXPECT_EQ(Children("C支票"), (QStringList{"现金支票", "转账支票"}));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().contains("无法读取")) << messages.first().toStdString();
        EXPECT_EQ(store::GetParam(store::kFormatTreeKey), text);
    }
    // The user's change stores the tree as shown.
    mainwin::AddFormatNode(*tv, "农业银行进账单");
    ASSERT_TRUE(Stored().has_value());
    EXPECT_EQ(Stored()->groups[0], (QStringList{"工商银行进账单", "农业银行进账单"}));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(FormatTree, NewFormatsAreFiledAndTheRedMarkFollowsTheOpenFormat) {
    mainwin::AddFormatNode(*tv, "农业银行进账单");
    EXPECT_EQ(Children("C进账单"), (QStringList{"工商银行进账单", "农业银行进账单"}));
    EXPECT_TRUE(Node("C进账单")->isExpanded());
    mainwin::AddFormatNode(*tv, "现金支票");  // already there
    EXPECT_EQ(Children("C支票"), (QStringList{"现金支票", "转账支票"}));
    EXPECT_EQ(Stored()->groups[0], (QStringList{"工商银行进账单", "农业银行进账单"}));

    mainwin::HighlightFormatNode("现金支票", "工资表");
    EXPECT_EQ(FormatTreeView::NodeColor(Node("F现金支票")), 0);
    EXPECT_EQ(FormatTreeView::NodeColor(Node("C支票")), 0xFF0000);
    EXPECT_EQ(FormatTreeView::NodeColor(Node("F工资表")), 255);
    EXPECT_EQ(FormatTreeView::NodeColor(Node("C其他")), 255);
    EXPECT_TRUE(Node("C其他")->isExpanded());
    mainwin::HighlightFormatNode("工资表", "工资表");
    EXPECT_EQ(FormatTreeView::NodeColor(Node("F工资表")), 255) << "opened again, still red";
    mainwin::HighlightFormatNode("工资表", "没有这个格式");
    EXPECT_EQ(FormatTreeView::NodeColor(Node("C其他")), 0x666666);
}

TEST_F(FormatTree, DoubleClickOpensOnlyAFormat) {
    QStringList opened;
    tv->openFormat = [&](const QString& name) { opened << name; };
    for (const char* key : {"F转账支票", "C进账单", "D0", "F工资表"}) {
        const QPoint at = At(Node(QString::fromUtf8(key)));
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tv->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tv->viewport(), Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(opened, (QStringList{"转账支票", "工资表"}));
    EXPECT_TRUE(menus.isEmpty()) << "left clicks pop up no menu";
}

TEST_F(FormatTree, RightDragReFilesAFormat) {
    RightDrag("F工资表", At(Node("C报销单")));
    EXPECT_EQ(Children("C报销单"), QStringList{"工资表"});
    EXPECT_EQ(Children("C其他"), (QStringList{"发票一", "增值税发票"}));
    EXPECT_EQ(Stored()->groups[5], QStringList{"工资表"});
    EXPECT_FALSE(tv->TreeDragging);
    EXPECT_EQ(tv->DropHighlight(), nullptr);
    EXPECT_TRUE(menus.isEmpty()) << "a drag is no click";

    // Onto its own category: it stays there.
    RightDrag("F发票一", At(Node("C其他")));
    EXPECT_EQ(Children("C其他"), (QStringList{"增值税发票", "发票一"}));
}

TEST_F(FormatTree, DropsThatMoveNothing) {
    const QString before = store::GetParam(store::kFormatTreeKey);
    // Onto a format, below the last node, and starting from a category.
    RightDrag("F工资表", At(Node("F现金支票")));
    RightDrag("F工资表", QPoint(5, tv->viewport()->height() - 2));
    RightDrag("C进账单", At(Node("C报销单")));
    EXPECT_EQ(Children("C其他"), (QStringList{"发票一", "增值税发票", "工资表"}));
    EXPECT_EQ(Children("C报销单"), QStringList{});
    EXPECT_EQ(Children("D0"), store::DefaultCategories());
    EXPECT_EQ(store::GetParam(store::kFormatTreeKey), before);
    EXPECT_FALSE(tv->TreeDragging);
}

TEST_F(FormatTree, TheRootAndTheNodesHaveTheirMenusAndOtherHasNone) {
    RightClick("D0");
    RightClick("C支票");
    RightClick("F转账支票");
    RightClick("C其他");
    EXPECT_EQ(menus, (QStringList{"mRootNode", "mNode", "mNode"}));
    EXPECT_EQ(tv->CurrentTreeNode, Node("C其他"));
}

TEST_F(FormatTree, AddingACategoryTakesItsFormatsFromOther) {
    Command("D0", "mAddClassNode", " 发票 ");
    EXPECT_EQ(prompts, QStringList{"请输入分类名称：|"});
    EXPECT_EQ(Children("D0").last(), "发票");
    EXPECT_EQ(FormatTreeView::NodeColor(Node("C发票")), 0xFF0000);
    EXPECT_EQ(Children("C发票"), (QStringList{"发票一", "增值税发票"}));
    EXPECT_EQ(Children("C其他"), QStringList{"工资表"});
    EXPECT_EQ(Stored()->categories.last(), "发票");
    EXPECT_TRUE(messages.isEmpty());

    // A later format is filed by creation order: 支票 comes before 票.
    Command("D0", "mAddClassNode", "票");
    mainwin::AddFormatNode(*tv, "支票票");
    EXPECT_EQ(Children("C支票").last(), "支票票");
}

TEST_F(FormatTree, CategoryNamesThatAreRefused) {
    const struct {
        const char* typed;
        const char* message;  // "" for none
    } cases[] = {
        {"a/b", "分类名称不能包含字符： / \\ | , ！"},
        {"a,b", "分类名称不能包含字符： / \\ | , ！"},
        {"支票", "分类名称“支票”已经存在！"},
        {"现金支票", "分类名称“现金支票”已经存在！"},  // formats count too
        {"  ", ""},
    };
    for (const auto& c : cases) {
        messages.clear();
        Command("D0", "mAddClassNode", QString::fromUtf8(c.typed));
        EXPECT_EQ(messages.join(""), QString::fromUtf8(c.message)) << c.typed;
    }
    EXPECT_EQ(Children("D0"), store::DefaultCategories());
}

TEST_F(FormatTree, RenamingAFormatMovesItsRowsAndPicture) {
    const QString oldPicture = boxes::GetBackPicPath("工资表");
    QFile picture(oldPicture);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();

    Command("F工资表", "mReName", "员工工资表");
    EXPECT_EQ(prompts, QStringList{"请输入新的名称：|工资表"});
    EXPECT_EQ(FmtRows("员工工资表"), 2);
    EXPECT_EQ(FmtRows("工资表"), 0);
    EXPECT_TRUE(QFile::exists(boxes::GetBackPicPath("员工工资表")));
    EXPECT_FALSE(QFile::exists(oldPicture));
    EXPECT_EQ(Node("F工资表"), nullptr);
    ASSERT_NE(Node("F员工工资表"), nullptr);
    EXPECT_EQ(Node("F员工工资表")->text(0), "员工工资表");
    EXPECT_EQ(Stored()->groups[13].last(), "员工工资表");
    // The history goes with the format; a later 工资表 starts without it.
    EXPECT_EQ(store::OpenRs("SELECT Fmt FROM 历史 WHERE Fmt='工资表'").RecordCount(), 0);
    EXPECT_EQ(store::OpenRs("SELECT Fmt FROM 历史 WHERE Fmt='员工工资表'").RecordCount(), 1);

    // The open format: its caption follows.
    Command("F现金支票", "mReName", "现金支票(新)");
    EXPECT_EQ(mf->LFMT.at(0)->text(), "现金支票(新)");
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(FormatTree, RenamesThatAreRefused) {
    const struct {
        const char* key;
        const char* typed;
        const char* message;  // "" for none
    } cases[] = {
        {"F工资表", "工资'表", "名称不能包含字符： / \\ | , ' ！"},
        {"F工资表", "工资\"表", "名称不能包含字符： / \\ | , ' ！"},
        {"F工资表", "a\\b", "名称不能包含字符： / \\ | , ' ！"},
        {"F工资表", "转账支票", "格式名称“转账支票”已经存在！"},
        {"F工资表", "工资表", ""},
        {"F工资表", "", ""},
        {"C支票", "进账单", "分类“进账单”已经存在！"},
    };
    for (const auto& c : cases) {
        messages.clear();
        Command(QString::fromUtf8(c.key), "mReName", QString::fromUtf8(c.typed));
        EXPECT_EQ(messages.join(""), QString::fromUtf8(c.message)) << c.typed;
    }
    EXPECT_EQ(FmtRows("工资表"), 2);
    EXPECT_EQ(Children("D0"), store::DefaultCategories());
}

// A rename that cannot be completed - the database refuses, or the
// picture will not move (a name too long for a file) - leaves the rows, the
// picture, the tree and the caption as they were, and says so.
TEST_F(FormatTree, ARenameThatFailsChangesNothing) {
    const struct {
        const char* name;
        const char* trigger;  // "" for none
        QString newName;
        QString message;
    } rows[] = {
        {"the history refuses", "CREATE TRIGGER refuse BEFORE UPDATE ON 历史 BEGIN SELECT RAISE(ABORT, 'no'); END",
         "员工工资表", "格式“现金支票”未能改名，数据没有任何改动！"},
        // Its picture could never be named after it: refused before anything.
        {"too long a name for its picture", "", QString(100, QChar(0x5de5)), store::kFormatNameTooLong},
    };
    const QString oldPicture = boxes::GetBackPicPath("现金支票");
    QFile picture(oldPicture);
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.close();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        store::ExecuteSQL("DROP TRIGGER IF EXISTS refuse");
        if (*row.trigger)
            store::ExecuteSQL(QString::fromUtf8(row.trigger));
        messages.clear();
        Command("F现金支票", "mReName", row.newName);
        EXPECT_EQ(messages, QStringList{row.message});
        EXPECT_EQ(FmtRows("现金支票"), 2);
        EXPECT_EQ(FmtRows(row.newName), 0);
        EXPECT_EQ(store::OpenRs("SELECT Fmt FROM 历史 WHERE Fmt='现金支票'").RecordCount(), 1);
        EXPECT_TRUE(QFile::exists(oldPicture));
        EXPECT_NE(Node("F现金支票"), nullptr);
        EXPECT_EQ(mf->LFMT.at(0)->text(), "现金支票");
    }
}

// A change of letter case only is the same format respelt, not a name
// taken by another.
TEST_F(FormatTree, RenamingToOtherLetterCase) {
    AddFormat("Invoice");
    mainwin::AddFormatNode(*tv, "Invoice", true);
    Command("FInvoice", "mReName", "INVOICE");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    EXPECT_EQ(store::OpenRs("SELECT Fmt FROM Fmt WHERE Fmt='INVOICE' COLLATE BINARY").RecordCount(), 2);
    EXPECT_EQ(store::OpenRs("SELECT Fmt FROM 历史 WHERE Fmt='INVOICE' COLLATE BINARY").RecordCount(), 1);
    EXPECT_NE(Node("FINVOICE"), nullptr);
}

TEST_F(FormatTree, RenamingACategoryKeepsItsFormats) {
    Command("C支票", "mReName", "工资表");  // a format's name is allowed
    EXPECT_EQ(Node("C支票"), nullptr);
    EXPECT_EQ(Children("C工资表"), (QStringList{"现金支票", "转账支票"}));
    EXPECT_EQ(Stored()->categories[2], "工资表");
}

TEST_F(FormatTree, DeletingAFormatAsksAndRemovesItsNode) {
    yes = false;
    Command("F工资表", "mDelNode");
    EXPECT_EQ(FmtRows("工资表"), 2);
    yes = true;
    Command("F工资表", "mDelNode");
    EXPECT_EQ(questions, (QStringList{"您确定要删除格式：“工资表”？", "您确定要删除格式：“工资表”？"}));
    EXPECT_EQ(FmtRows("工资表"), 0);
    EXPECT_EQ(Children("C其他"), (QStringList{"发票一", "增值税发票"}));
    EXPECT_EQ(Stored()->groups[13], (QStringList{"发票一", "增值税发票"}));
}

TEST_F(FormatTree, DeletingACategoryStopsAtTheOpenFormat) {
    // The walk goes from the last format added: 转账支票 goes, 现金支票 is open.
    Command("C支票", "mDelNode");
    EXPECT_EQ(questions.first(), "删除此类将删除此类包含的所有格式模板，您确定要删除？");
    EXPECT_EQ(messages, QStringList{"此格式为当前格式，不允许删除！"});
    EXPECT_EQ(Children("C支票"), QStringList{"现金支票"});
    EXPECT_EQ(FmtRows("转账支票"), 0);
    EXPECT_EQ(FmtRows("现金支票"), 2);

    // An empty category goes after the first question.
    questions.clear();
    Command("C快递", "mDelNode");
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(Node("C快递"), nullptr);
    EXPECT_FALSE(Stored()->categories.contains("快递"));

    // A whole category with its formats.
    Command("C进账单", "mDelNode");
    EXPECT_EQ(Node("C进账单"), nullptr);
    EXPECT_EQ(FmtRows("工商银行进账单"), 0);
}

// A move of the pointer with the given buttons, straight to the widget.
void SendMove(QWidget* widget, QPointF pixels, Qt::MouseButtons buttons = Qt::NoButton) {
    QMouseEvent move(QEvent::MouseMove, pixels, widget->mapToGlobal(pixels), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

TEST_F(FormatTree, SlidesInAtTheCanvasEdgeAndParksAgain) {
    using mainwin::twips::L;
    using mainwin::twips::W;
    const auto shown = [&] { return L(tv) == 0; };
    ASSERT_LT(L(tv), 0);
    EXPECT_EQ(L(tv), -W(tv)) << "parked after the layout";

    const struct {
        double x, y;  // twips on the canvas
        bool shownBefore;
        bool shownAfter;
    } cases[] = {
        {30, 1500, false, true},
        {45, 1500, false, false},
        {2000, 1500, true, true},   // over the tree
        {4000, 1500, true, false},  // past its right edge
        {15, 0, false, false},      // above the tree: shown and parked at once
    };
    for (const auto& c : cases) {
        mf->ParkFormatTree();
        if (c.shownBefore)
            mf->TreeSlideCheck(0, 1500);
        ASSERT_EQ(shown(), c.shownBefore);
        SendMove(mf->PG, {c.x / 15, c.y / 15});
        EXPECT_EQ(shown(), c.shownAfter) << c.x << "," << c.y;
    }

    mf->TreeSlideCheck(0, 1500);
    SendMove(mf->PG, {4000 / 15, 100}, Qt::LeftButton);
    EXPECT_TRUE(shown()) << "moves with a button pressed leave the tree alone";
    SendMove(mf->Zm.at(0), {2, 2});
    EXPECT_FALSE(shown()) << "a zoom button hides it";
    mf->TreeSlideCheck(0, 1500);
    QWidget* surface = mf->centralWidget();
    const QPoint bare(surface->width() - 2, 2);  // right of the tab control
    ASSERT_EQ(surface->childAt(bare), nullptr);
    SendMove(surface, bare);
    EXPECT_FALSE(shown()) << "so does the bare window";
    mf->TreeSlideCheck(0, 1500);
    mf->resize(mf->width() - 30, mf->height());
    QApplication::processEvents();
    EXPECT_FALSE(shown()) << "a new window size parks it";
}

// Slid in, the tree begins below the zoom bar, so the bar covers none of
// its rows, also after the window changes size.
TEST_F(FormatTree, TheZoomBarCoversNoRowOfTheTree) {
    for (int widthChange : {0, -40}) {
        mf->resize(mf->width() + widthChange, mf->height());
        QApplication::processEvents();
        mf->TreeSlideCheck(0, 1500);
        ASSERT_GE(mf->TV->x(), 0);
        const QRect tree(mf->TV->mapToGlobal(QPoint(0, 0)), mf->TV->size());
        const QRect bar(mf->Fram->mapToGlobal(QPoint(0, 0)), mf->Fram->size());
        EXPECT_FALSE(tree.intersects(bar)) << widthChange;
        EXPECT_GT(tree.height(), 0);
    }
}

}  // namespace
