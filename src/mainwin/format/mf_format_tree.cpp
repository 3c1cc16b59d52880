// The format tree `TV`: loading it from its stored text (`FormatTree`) or
// building the first one, saving it after every change, filing new formats,
// the red mark of the open format, the mouse (menus, double-click to open,
// moving a format with the right button), the tree menus of `菜单`, and
// the tree sliding in at the canvas frame's left edge.
//
// Failures of the tree's own bookkeeping are not the user's concern: a
// database that cannot be read or written leaves the tree as it is shown.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "boxes/back_picture.h"
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/mf_twips.h"
#include "mainwin/printing/mf_waiting_jobs.h"
#include "platform/runtime/do_events_delay.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/program/warn.h"
#include "store/db_error.h"
#include "store/db_operate.h"
#include "store/delete_fmt.h"
#include "store/format_name.h"
#include "store/format_params.h"
#include "store/rename_fmt.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>

#include <stdexcept>

namespace mainwin {
namespace {

using store::FormatKey;
using store::IsCategoryKey;
using store::IsFormatKey;

const QString kTreeTip = QStringLiteral("需要更多模板，请点击“格式”菜单中的“下载格式”！");
const QString kAskCategoryName = QStringLiteral("请输入分类名称：");
const QString kAskNewName = QStringLiteral("请输入新的名称：");
// Shown once per start when the stored tree cannot be read.
const QString kTreeTextUnreadable = QStringLiteral(
    "保存的格式分类无法读取，本次按默认分类显示格式；原来保存的分类保持不变，直到您调整格式分类。");
const QString kAskDeleteCategory =
    QStringLiteral("删除此类将删除此类包含的所有格式模板，您确定要删除？");

QString CategoryNameTaken(const QString& name) { return QStringLiteral("分类名称“%1”已经存在！").arg(name); }
QString CategoryTaken(const QString& name) { return QStringLiteral("分类“%1”已经存在！").arg(name); }
QString FormatNameTaken(const QString& name) { return QStringLiteral("格式名称“%1”已经存在！").arg(name); }
QString FormatNotRenamed(const QString& name) {
    return QStringLiteral("格式“%1”未能改名，数据没有任何改动！").arg(name);
}

// The main window's tree, or null when there is no main window.
FormatTreeView* TheTree() {
    MF* mf = MainForm();
    return mf ? mf->TV : nullptr;
}

void StoreFormatTreeText(const QString& text) {
    try {
        store::SetParam(store::kFormatTreeKey, text);
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("format tree not stored: ") + e.Text());
    }
}

// Every format that has its `WholeFormatRow`, by name.
QStringList WholeFormatNames() {
    QStringList names;
    try {
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT Fmt FROM Fmt WHERE LBL=? ORDER BY Fmt"),
                                            {store::kWholeFormatLabel});
        for (; !rs.Eof(); rs.MoveNext())
            names << rs.Field(0).toString();
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("formats not listed for the tree: ") + e.Text());
    }
    return names;
}

// The category nodes (children of the root) in the order they were added.
QList<QTreeWidgetItem*> CategoryNodes(const FormatTreeView& tree) {
    QList<QTreeWidgetItem*> categories;
    const QTreeWidgetItem* root = tree.RootNode();
    for (QTreeWidgetItem* node : tree.NodesInCreationOrder())
        if (root && node->parent() == root)
            categories << node;
    return categories;
}

void MarkOpenFormat(QTreeWidgetItem* node) {
    FormatTreeView::SetNodeColor(node, store::kOpenFormatColor);
    if (QTreeWidgetItem* category = node->parent()) {
        FormatTreeView::SetNodeColor(category, store::kOpenFormatColor);
        category->setExpanded(true);
    }
}

bool IsOtherCategory(const QTreeWidgetItem* node) {
    return FormatTreeView::Key(node) == store::CategoryKey(store::kOtherCategory);
}

// ---- The tree's events -------------------------------------------------------

// `OpenNodeFormat`: a format node (one with a parent and a grandparent)
// is opened; the root and the categories open nothing.
void OpenNodeFormat(FormatTreeView& tree) {
    const QTreeWidgetItem* node = tree.CurrentTreeNode;
    if (node && node->parent() && node->parent()->parent() && tree.openFormat)
        tree.openFormat(node->text(0));
}

void ConnectTreeMenus(designer::PopupMenuForm& form) {
    // Once per form: the form is made anew after every unload.
    static const char* const kConnected = "formatTreeMenusConnected";
    if (form.property(kConnected).toBool())
        return;
    form.setProperty(kConnected, true);
    QObject::connect(form.mAddClassNode, &QAction::triggered, &form, [] { mAddClassNode_Click(); });
    QObject::connect(form.mDelNode, &QAction::triggered, &form, [] { mDelNode_Click(); });
    QObject::connect(form.mReName, &QAction::triggered, &form, [] { mReName_Click(); });
}

// `ShowTreeNodeMenu`: after a right press, the root menu for the root and
// the node menu for any other node, at the point pressed.
void ShowTreeNodeMenu(FormatTreeView& tree, QTreeWidgetItem* node) {
    const QStringList press = tree.Tag.split(u'|');
    if (press.value(0) != QStringLiteral("2"))
        return;
    const double x = platform::TryCLng(platform::Val(press.value(1))).value_or(0);
    const double y = platform::TryCLng(platform::Val(press.value(2))).value_or(0);
    designer::PopupMenuForm& form = designer::MenuForm();
    ConnectTreeMenus(form);
    designer::ShowPopupMenu(node->parent() ? form.mNode : form.mRootNode, tree.viewport(), x, y);
}

void TV_MouseDown(FormatTreeView& tree, int button, int /*shift*/, double x, double y) {
    tree.Tag = platform::NumText(button) + u'|' + platform::NumText(x) + u'|' + platform::NumText(y);
    if (button != kRightButton)
        return;
    if (QTreeWidgetItem* node = tree.HitTest(x, y)) {
        tree.SetSelectedNode(node);
        tree.TreeDragNode = node;
    }
}

// The category "其他" gets no menu, so it is never deleted or renamed.
void TV_NodeClick(FormatTreeView& tree, QTreeWidgetItem* node) {
    tree.CurrentTreeNode = node;
    if (!IsOtherCategory(node))
        ShowTreeNodeMenu(tree, node);
}

void TV_DblClick(FormatTreeView& tree) { OpenNodeFormat(tree); }

// A move with the right button held starts moving the selected format;
// on a selected root or category it starts nothing.
void TV_MouseMove(FormatTreeView& tree, int button, int /*shift*/, double /*x*/, double /*y*/) {
    if (!(button & kRightButton))
        return;
    QTreeWidgetItem* selected = tree.SelectedNode();
    if (selected && !IsFormatKey(FormatTreeView::Key(selected)))
        return;
    tree.TreeDragging = true;
    tree.BeginDrag(selected);
}

void TV_DragOver(FormatTreeView& tree, double x, double y) {
    if (!tree.TreeDragging)
        return;
    QTreeWidgetItem* node = tree.HitTest(x, y);
    tree.SetDropHighlight(node && IsCategoryKey(FormatTreeView::Key(node)) ? node : nullptr);
}

void TV_DragDrop(FormatTreeView& tree, double /*x*/, double /*y*/) {
    QTreeWidgetItem* category = tree.DropHighlight();
    tree.TreeDragging = false;
    if (!category)
        return;
    // Only a format moves, and never below itself; a category left over
    // from an earlier press stays where it is.
    QTreeWidgetItem* moved = tree.TreeDragNode;
    const bool isFormat = moved && IsFormatKey(FormatTreeView::Key(moved));
    tree.SetDropHighlight(nullptr);
    if (!isFormat || !tree.MoveNode(moved, category))
        return;
    tree.SetSelectedNode(nullptr);
    tree.TreeDragNode = nullptr;
    platform::DoEventsDelay(2);
    SaveFormatTree(tree);
}

// ---- Renaming a format -------------------------------------------------------

// The background picture follows the name, unless the new name has one
// already (it then becomes the format's picture). True when the file was
// moved; a file that will not move throws, so that the rename is undone.
bool MoveBackPicture(const QString& oldName, const QString& newName) {
    const QString from = boxes::GetBackPicPath(oldName);
    const QString to = boxes::GetBackPicPath(newName);
    if (from == to || !QFile::exists(from) || QFile::exists(to))
        return false;
    if (!QFile::rename(from, to))
        throw std::runtime_error("background picture not renamed: " + from.toStdString());
    return true;
}

// Everything stored under the old name, then the picture, in one
// transaction; a commit that fails after the picture moved puts it back.
bool RenameFormatData(const QString& oldName, const QString& newName) {
    bool pictureMoved = false;
    const bool renamed =
        store::RenameFormatRows(oldName, newName, [&] { pictureMoved = MoveBackPicture(oldName, newName); });
    if (!renamed && pictureMoved &&
        !QFile::rename(boxes::GetBackPicPath(newName), boxes::GetBackPicPath(oldName)))
        platform::Warn(QStringLiteral("background picture not put back: ") + boxes::GetBackPicPath(newName));
    return renamed;
}

void RenameFormatNode(FormatTreeView& tree, QTreeWidgetItem* node, const QString& oldName,
                      const QString& newName) {
    try {
        if (store::FormatNameTaken(oldName, newName)) {
            platform::MsgBox(FormatNameTaken(newName));
            return;
        }
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("format not renamed: ") + e.Text());
        platform::MsgBox(FormatNotRenamed(oldName));
        return;
    }
    if (!RenameFormatData(oldName, newName)) {
        platform::MsgBox(FormatNotRenamed(oldName));
        return;
    }
    // A job still waiting files its bills under the name the format has
    // when it completes.
    RenameWaitingFormat(oldName, newName);
    if (store::SameFormatName(document::Open().Name(), oldName))
        document::Open().SetName(newName);
    // A node left from a format of that name that is gone makes way.
    if (QTreeWidgetItem* stale = tree.Node(FormatKey(newName)); stale && stale != node)
        tree.RemoveNode(stale);
    tree.SetKey(node, FormatKey(newName));
    node->setText(0, newName);
    SaveFormatTree(tree);
}

void RenameCategoryNode(FormatTreeView& tree, QTreeWidgetItem* node, const QString& newName) {
    if (FindTreeNode(tree, newName, store::kCategoryKeyPrefix) ||
        !tree.SetKey(node, store::CategoryKey(newName))) {
        platform::MsgBox(CategoryTaken(newName));
        return;
    }
    node->setText(0, newName);
    SaveFormatTree(tree);
}

// ---- Sliding -------------------------------------------------------------------

// Watches what moves the tree: the canvas (the pointer near its left edge),
// the bare window and the zoom buttons (hide it), and the window's and the
// frame's size (park it).
class FormatTreeSlide : public QObject {
public:
    FormatTreeSlide(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

    void Watch(QWidget* widget) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
            OnMouseMove(watched, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::Resize:
            mf_.PlaceFormatTree();
            break;
        case QEvent::Show:
            // The zoom buttons are made after the tree; by the time the
            // window shows, they are there.
            if (watched == &mf_ && !zoomWatched_) {
                zoomWatched_ = true;
                for (auto [index, button] : mf_.Zm) {
                    Watch(button);
                    zoomButtons_.insert(button);
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Moves that no child took travel up to the window: only those over
    // the bare surface itself count as the window's own.
    void OnMouseMove(QObject* watched, const QMouseEvent* move) {
        if (watched == mf_.PG) {
            if (move->buttons() == Qt::NoButton)
                mf_.TreeSlideCheck(platform::PixelsToTwips(move->position().x()),
                                   platform::PixelsToTwips(move->position().y()));
        } else if (watched == mf_.centralWidget()) {
            if (!mf_.centralWidget()->childAt(move->position().toPoint()))
                mf_.ParkFormatTree();
        } else if (zoomButtons_.contains(watched)) {
            mf_.ParkFormatTree();
        }
    }

    MF& mf_;
    bool zoomWatched_ = false;
    QSet<QObject*> zoomButtons_;
};

}  // namespace

// ---- The tree in the window --------------------------------------------------

FormatTreeView* MF::MakeFormatTree(QWidget* frame) {
    auto* tree = new FormatTreeView(frame);
    tree->setToolTip(kTreeTip);
    connect(tree, &FormatTreeView::MouseDown, tree,
            [tree](int button, int shift, double x, double y) { TV_MouseDown(*tree, button, shift, x, y); });
    connect(tree, &FormatTreeView::NodeClick, tree,
            [tree](QTreeWidgetItem* node) { TV_NodeClick(*tree, node); });
    connect(tree, &FormatTreeView::DblClick, tree, [tree] { TV_DblClick(*tree); });
    connect(tree, &FormatTreeView::MouseMove, tree,
            [tree](int button, int shift, double x, double y) { TV_MouseMove(*tree, button, shift, x, y); });
    connect(tree, &FormatTreeView::DragOver, tree, [tree](double x, double y) { TV_DragOver(*tree, x, y); });
    connect(tree, &FormatTreeView::DragDrop, tree, [tree](double x, double y) { TV_DragDrop(*tree, x, y); });

    auto* slide = new FormatTreeSlide(*this, tree);
    slide->Watch(PG);
    slide->Watch(centralWidget());
    installEventFilter(slide);
    frame->installEventFilter(slide);
    return tree;
}

void MF::PlaceFormatTree() {
    if (!TV || !PFrm)
        return;
    // The zoom bar lies in the top strip: the tree begins at the frame's top.
    twips::SetTop(TV, 15);
    twips::SetHeight(TV, twips::H(PFrm) - twips::T(TV) - 15);
    twips::SetLeft(TV, -twips::W(TV));
}

void MF::ParkFormatTree() {
    if (TV && twips::L(TV) <= 0)
        twips::SetLeft(TV, -twips::W(TV));
}

void MF::TreeSlideCheck(double xTwips, double yTwips) {
    if (!TV || !PG)
        return;
    if (xTwips <= 30 && twips::L(TV) < 0)
        twips::SetLeft(TV, 0);
    if (twips::L(TV) < 0)
        return;
    const double frameY = PG->Geometry().Canvas().top + yTwips;
    const bool overTree = xTwips <= twips::W(TV) && twips::T(TV) <= frameY &&
                          frameY <= twips::T(TV) + twips::H(TV);
    if (!overTree)
        ParkFormatTree();
}

// ---- Loading, building, saving ------------------------------------------------

void LoadFormatTree() {
    MF& mf = TheMF();
    std::optional<QString> stored;
    try {
        stored = store::GetParam(store::kFormatTreeKey);
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("format tree not read: ") + e.Text());
    }
    std::optional<store::FormatTreeText> tree;
    if (stored && !stored->isEmpty())
        tree = store::ParseFormatTree(*stored);
    // No text yet, or one that cannot be read: every format is filed into
    // the default categories. Only a first tree is stored at once; a
    // stored text that this program cannot read (or could not get) may be
    // the user's own arrangement, and stays until the user changes the
    // tree shown in its place.
    if (!tree) {
        tree = store::DefaultFormatTree(WholeFormatNames());
        if (stored && stored->isEmpty())
            StoreFormatTreeText(store::ComposeFormatTree(*tree));
        else if (stored)
            platform::MsgBox(kTreeTextUnreadable);
    }
    BuildFormatTree(*mf.TV, mf.IML, tree->categories, tree->groups);
    if (designer::MenuFormLoaded())
        ConnectTreeMenus(designer::MenuForm());
}

void BuildFormatTree(FormatTreeView& tree, const std::map<int, QIcon>& images, const QStringList& categories,
                     const QList<QStringList>& groups) {
    tree.SetImageList(images);
    tree.ClearNodes();
    QTreeWidgetItem* root = tree.AddNode(QString(), store::kRootKey, store::kRootText, store::kRootPicture);
    FormatTreeView::SetNodeColor(root, store::kRootColor);
    const QString open = document::Open().Name();
    for (qsizetype i = 0; i < categories.size(); ++i) {
        const QString& category = categories[i];
        const QString key = store::CategoryKey(category);
        if (QTreeWidgetItem* node = tree.AddNode(store::kRootKey, key, category, store::kCategoryPicture))
            FormatTreeView::SetNodeColor(node, store::CategoryColor(category));
        for (const QString& name : groups.value(i)) {
            QTreeWidgetItem* node = tree.AddNode(key, FormatKey(name), name, store::kFormatPicture);
            if (node && name == open)
                MarkOpenFormat(node);
        }
    }
    root->setExpanded(true);
}

void SaveFormatTree(FormatTreeView& tree) {
    // A tree never built must not wipe out the stored one.
    const QTreeWidgetItem* root = tree.RootNode();
    if (!root)
        return;
    store::FormatTreeText text;
    for (int i = 0; i < root->childCount(); ++i) {
        const QTreeWidgetItem* category = root->child(i);
        QStringList names;
        for (int j = 0; j < category->childCount(); ++j)
            names << category->child(j)->text(0);
        text.categories << category->text(0);
        text.groups << names;
    }
    StoreFormatTreeText(store::ComposeFormatTree(text));
}

void AddFormatNode(FormatTreeView& tree, const QString& name, bool save) {
    const QList<QTreeWidgetItem*> categories = CategoryNodes(tree);
    QStringList names;
    for (const QTreeWidgetItem* category : categories)
        names << category->text(0);
    const int target = store::FilingTarget(names, name);
    if (target >= 0 && !tree.Node(FormatKey(name))) {
        QTreeWidgetItem* category = categories[target];
        if (tree.AddNode(FormatTreeView::Key(category), FormatKey(name), name, store::kFormatPicture))
            category->setExpanded(true);
    }
    if (save)
        SaveFormatTree(tree);
}

// Keys are compared whole: a name holding "|" names no other node.
void RemoveTreeNode(FormatTreeView& tree, const QString& key) {
    if (QTreeWidgetItem* node = tree.Node(key)) {
        tree.RemoveNode(node);
        SaveFormatTree(tree);
    }
}

QTreeWidgetItem* FindTreeNode(const FormatTreeView& tree, const QString& text, const QString& keyPrefix) {
    for (QTreeWidgetItem* node : tree.NodesInCreationOrder())
        if (FormatTreeView::Key(node).startsWith(keyPrefix) && node->text(0) == text)
            return node;
    return nullptr;
}

void HighlightFormatNode(const QString& oldName, const QString& newName) {
    FormatTreeView* tree = TheTree();
    if (!tree)
        return;
    if (QTreeWidgetItem* node = FindTreeNode(*tree, oldName, store::kFormatKeyPrefix)) {
        FormatTreeView::SetNodeColor(node, store::kFormatColor);
        if (QTreeWidgetItem* category = node->parent())
            FormatTreeView::SetNodeColor(category, store::CategoryColor(category->text(0)));
    }
    if (QTreeWidgetItem* node = FindTreeNode(*tree, newName, store::kFormatKeyPrefix))
        MarkOpenFormat(node);
}

bool DeleteFmt(const QString& name) {
    return store::DeleteFmt(name, document::Open().Name(), [](const QString& deleted) {
        if (FormatTreeView* tree = TheTree())
            RemoveTreeNode(*tree, FormatKey(deleted));
    });
}

// ---- The tree menus of `菜单` ------------------------------------------------

void mAddClassNode_Click() {
    FormatTreeView* tree = TheTree();
    if (!tree || !tree->RootNode())
        return;
    const QString name = platform::InputBox(kAskCategoryName).trimmed();
    if (name.isEmpty())
        return;
    if (store::HoldsRefusedCategoryChar(name)) {
        platform::MsgBox(store::kCategoryCharsRefused);
        return;
    }
    // Formats count too: a category is never named like a format.
    const QList<QTreeWidgetItem*> nodes = tree->NodesInCreationOrder();
    for (qsizetype i = 1; i < nodes.size(); ++i) {
        if (nodes[i]->text(0) == name) {
            platform::MsgBox(CategoryNameTaken(name));
            return;
        }
    }
    QTreeWidgetItem* category =
        tree->AddNode(store::kRootKey, store::CategoryKey(name), name, store::kCategoryPicture);
    if (!category)
        return;
    FormatTreeView::SetNodeColor(category, store::kCategoryColor);
    for (QTreeWidgetItem* node : nodes) {
        const QTreeWidgetItem* parent = node->parent();
        if (parent && IsOtherCategory(parent) && node->text(0).contains(name) && tree->MoveNode(node, category))
            category->setExpanded(true);
    }
    SaveFormatTree(*tree);
}

void mDelNode_Click() {
    FormatTreeView* tree = TheTree();
    QTreeWidgetItem* node = tree ? tree->CurrentTreeNode : nullptr;
    if (!node || !node->parent())
        return;
    const QString key = FormatTreeView::Key(node);
    if (IsFormatKey(key)) {
        DeleteFmt(node->text(0));
        return;
    }
    if (!IsCategoryKey(key) || !platform::AskYesNo(kAskDeleteCategory))
        return;
    // From the last format added to the first; the first one refused or
    // kept keeps the category.
    QStringList formats;
    const QList<QTreeWidgetItem*> nodes = tree->NodesInCreationOrder();
    for (qsizetype i = nodes.size() - 1; i >= 1; --i)
        if (nodes[i]->parent() == node)
            formats << nodes[i]->text(0);
    for (const QString& name : formats)
        if (!DeleteFmt(name))
            return;
    RemoveTreeNode(*tree, key);
}

void mReName_Click() {
    FormatTreeView* tree = TheTree();
    QTreeWidgetItem* node = tree ? tree->CurrentTreeNode : nullptr;
    if (!node || !node->parent())
        return;
    const QString key = FormatTreeView::Key(node);
    const QString oldName = node->text(0);
    const QString newName = platform::InputBox(kAskNewName, QString(), oldName).trimmed();
    if (newName.isEmpty())
        return;
    // A format's name also names its picture file, and is held to what
    // the store can hold; a category's is not.
    const QString refusal = IsFormatKey(key)                      ? store::NewFormatNameRefusal(newName)
                            : store::HoldsRefusedNameChar(newName) ? store::kNameCharsRefused
                                                                   : QString();
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return;
    }
    // The dialog let other events run: the node must still be there.
    node = tree->Node(key);
    if (newName == oldName || !node)
        return;
    if (IsCategoryKey(key))
        RenameCategoryNode(*tree, node, newName);
    else if (IsFormatKey(key))
        RenameFormatNode(*tree, node, oldName, newName);
}

}  // namespace mainwin
