/*
 * Keeps a tree of keyed nodes and turns Qt mouse events into signals with button numbers, shift
 * bits and twips. byKey_ finds a node by key, while the item itself carries its key, serial and
 * colour, so adding, renaming and removing must go through these methods to keep the two in step.
 * A press remembers the node under it, and a release over the same node is a click. After
 * BeginDrag, moves and the release are reported as a drag instead. Pointers to a node are cleared
 * before it is deleted.
 */
#include "mainwin/format/format_tree_view.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_color.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

#include <algorithm>

namespace mainwin {
namespace {

constexpr int kKeyRole = Qt::UserRole;
constexpr int kSerialRole = Qt::UserRole + 1;  // place in the order of adding
constexpr int kColorRole = Qt::UserRole + 2;   // &HBBGGRR, absent for the tree's own

// Several buttons add up: left and right together give 1 + 2 = 3. Presses pass the one button that
// went down, moves pass all that are held.
int VbButton(Qt::MouseButtons buttons) {
    int vb = 0;
    if (buttons & Qt::LeftButton) vb |= kLeftButton;
    if (buttons & Qt::RightButton) vb |= kRightButton;
    if (buttons & Qt::MiddleButton) vb |= kMiddleButton;
    return vb;
}

// Shift counts 1, Ctrl 2 and Alt 4, so Ctrl with Alt gives 6.
int VbShift(Qt::KeyboardModifiers modifiers) {
    int vb = 0;
    if (modifiers & Qt::ShiftModifier) vb |= 1;
    if (modifiers & Qt::ControlModifier) vb |= 2;
    if (modifiers & Qt::AltModifier) vb |= 4;
    return vb;
}

// Measured from the viewport's corner, as HitTest expects, so a point taken from a signal can be
// handed straight back to it.
double X(const QMouseEvent* event) { return platform::PixelsToTwips(event->position().x()); }
double Y(const QMouseEvent* event) { return platform::PixelsToTwips(event->position().y()); }

// Climbs the parents from node. A node counts as within itself, and null is within nothing, so
// callers may pass a pointer that is not set.
bool IsWithin(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor) {
    for (; node; node = node->parent())
        if (node == ancestor)
            return true;
    return false;
}

}  // namespace

FormatTreeView::FormatTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every right press and release reaches the handlers: the tree's menus
    // are popped up by them, not by a context-menu event.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

// ---- Nodes -----------------------------------------------------------------

void FormatTreeView::SetImageList(const std::map<int, QIcon>& images) { images_ = images; }

QTreeWidgetItem* FormatTreeView::AddNode(const QString& parentKey, const QString& key,
                                         const QString& text, int picture) {
    // Both refusals come before the item is made, so a failed add uses up no serial and leaves
    // nothing to undo.
    if (byKey_.contains(key))
        return nullptr;
    QTreeWidgetItem* parentNode = nullptr;
    if (!parentKey.isEmpty()) {
        parentNode = Node(parentKey);
        if (!parentNode)
            return nullptr;
    }
    auto* node = new QTreeWidgetItem({text});
    node->setData(0, kKeyRole, key);
    // The counter only goes up, also across ClearNodes, so a later node always sorts after an
    // earlier one.
    node->setData(0, kSerialRole, nextSerial_++);
    // A picture number missing from the list is no error; the node just has no icon.
    if (const auto image = images_.find(picture); image != images_.end())
        node->setIcon(0, image->second);
    if (parentNode)
        parentNode->addChild(node);
    else
        addTopLevelItem(node);
    byKey_.insert(key, node);
    return node;
}

QTreeWidgetItem* FormatTreeView::Node(const QString& key) const { return byKey_.value(key); }

QString FormatTreeView::Key(const QTreeWidgetItem* node) {
    return node ? node->data(0, kKeyRole).toString() : QString();
}

bool FormatTreeView::SetKey(QTreeWidgetItem* node, const QString& key) {
    const QString old = Key(node);
    // Tested before the lookup below, which would find the node's own key and refuse it as taken.
    if (key == old)
        return true;
    if (byKey_.contains(key))
        return false;
    byKey_.remove(old);
    byKey_.insert(key, node);
    node->setData(0, kKeyRole, key);
    return true;
}

void FormatTreeView::SetNodeColor(QTreeWidgetItem* node, qint32 color) {
    // The value is kept beside the brush so that NodeColor can return the very number that was
    // set.
    node->setData(0, kColorRole, color);
    node->setForeground(0, platform::VbColorToQColor(color));
}

qint32 FormatTreeView::NodeColor(const QTreeWidgetItem* node) {
    const QVariant color = node->data(0, kColorRole);
    return color.isValid() ? color.toInt() : -1;
}

QList<QTreeWidgetItem*> FormatTreeView::NodesInCreationOrder() const {
    QList<QTreeWidgetItem*> nodes;
    // The iterator walks in display order, which moves change; the serials then restore the order
    // of adding. The cast is needed because the iterator takes a non-const tree, though nothing is
    // altered here.
    for (QTreeWidgetItemIterator it(const_cast<FormatTreeView*>(this)); *it; ++it)
        nodes << *it;
    std::sort(nodes.begin(), nodes.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return a->data(0, kSerialRole).toLongLong() < b->data(0, kSerialRole).toLongLong();
    });
    return nodes;
}

bool FormatTreeView::MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent) {
    // Hanging a node below itself would cut the branch off from the tree and close it into a loop.
    if (!node || !newParent || IsWithin(newParent, node))
        return false;
    // Qt does not add an item that still has a parent or a tree, so the node is detached first.
    // Its children, key and serial go with it, and byKey_ needs no change.
    if (QTreeWidgetItem* parentNode = node->parent())
        parentNode->removeChild(node);
    else
        takeTopLevelItem(indexOfTopLevelItem(node));
    newParent->addChild(node);
    return true;
}

// Must run while the branch is still whole, because IsWithin finds its members by climbing their
// parents.
void FormatTreeView::Forget(QTreeWidgetItem* node) {
    for (QTreeWidgetItem** remembered : {&CurrentTreeNode, &TreeDragNode, &pressedNode_})
        if (IsWithin(*remembered, node))
            *remembered = nullptr;
    if (IsWithin(dropHighlight_, node))
        dropHighlight_ = nullptr;
    // The iterator does not stop at the end of the branch but goes on through the tree. A branch
    // is visited in one run, so the first node outside it ends the loop.
    for (QTreeWidgetItemIterator it(node); *it; ++it) {
        if (!IsWithin(*it, node))
            break;
        byKey_.remove(Key(*it));
    }
}

void FormatTreeView::RemoveNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    Forget(node);
    // Deleting an item also deletes its children and takes it out of the tree; ClearNodes relies
    // on this to reach an empty tree.
    delete node;
}

void FormatTreeView::ClearNodes() {
    while (QTreeWidgetItem* node = topLevelItem(0))
        RemoveNode(node);
}

// ---- Pointing ----------------------------------------------------------------

QTreeWidgetItem* FormatTreeView::HitTest(double xTwips, double yTwips) const {
    const QPoint at(qRound(platform::TwipsToPixels(xTwips)), qRound(platform::TwipsToPixels(yTwips)));
    // While a button is held, the mouse is also reported outside the tree; such points count as no
    // node.
    if (!viewport()->rect().contains(at))
        return nullptr;
    return itemAt(at);
}

QTreeWidgetItem* FormatTreeView::SelectedNode() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

void FormatTreeView::SetSelectedNode(QTreeWidgetItem* node) {
    if (node) {
        setCurrentItem(node);
        node->setSelected(true);
    } else {
        // Qt keeps the current item apart from the selection, so both are cleared.
        clearSelection();
        setCurrentItem(nullptr);
    }
}

void FormatTreeView::SetDropHighlight(QTreeWidgetItem* node) {
    if (node == dropHighlight_)
        return;
    // An empty brush gives the old node its default background back, so at most one node is
    // marked.
    if (dropHighlight_)
        dropHighlight_->setBackground(0, QBrush());
    dropHighlight_ = node;
    if (node)
        node->setBackground(0, palette().brush(QPalette::Highlight));
}

// Call it while a button is held: no Qt drag is started, only a flag set that the mouse handlers
// below obey until the next release or press.
void FormatTreeView::BeginDrag(const QTreeWidgetItem* dragImage) {
    dragging_ = true;
    const QIcon icon = dragImage ? dragImage->icon(0) : QIcon();
    if (icon.isNull())
        viewport()->setCursor(Qt::DragMoveCursor);
    else
        viewport()->setCursor(QCursor(icon.pixmap(iconSize().isValid() ? iconSize() : QSize(16, 16))));
}

// ---- Mouse -----------------------------------------------------------------

void FormatTreeView::mousePressEvent(QMouseEvent* event) {
    // A drag whose release never came (the grab was lost) ends unseen.
    if (dragging_) {
        // No DragDrop goes out here, so the highlight and TreeDragging, which the normal release
        // leaves to the drop's handler, are reset on the spot.
        dragging_ = false;
        viewport()->unsetCursor();
        SetDropHighlight(nullptr);
        TreeDragging = false;
    }
    pressPoint_ = event->position();
    pressedNode_ = itemAt(event->position().toPoint());
    // The handler selects the node under a right press itself.
    if (event->button() != Qt::RightButton)
        QTreeWidget::mousePressEvent(event);
    // Sent last, so after a left press the handler already sees the new selection.
    emit MouseDown(VbButton(event->button()), VbShift(event->modifiers()), X(event), Y(event));
}

void FormatTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        emit DragOver(X(event), Y(event));
        return;
    }
    // The distance is across plus down: with a limit of 10, a move of 6 and 3 is swallowed, one of
    // 6 and 4 is reported.
    if (event->buttons() & Qt::RightButton) {
        // A right click that trembles a little is still a click.
        if ((event->position() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
            return;
    } else {
        QTreeWidget::mouseMoveEvent(event);
    }
    emit MouseMove(VbButton(event->buttons()), VbShift(event->modifiers()), X(event), Y(event));
}

void FormatTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (dragging_) {
        // Cleared before the signals, so Dragging() is already false in their handlers. With
        // pressedNode_ cleared as well, a drag never ends as a click.
        dragging_ = false;
        viewport()->unsetCursor();
        pressedNode_ = nullptr;
        // The drop lands on what lies under the pointer now.
        emit DragOver(X(event), Y(event));
        emit DragDrop(X(event), Y(event));
        return;
    }
    if (event->button() != Qt::RightButton)
        QTreeWidget::mouseReleaseEvent(event);
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    // Pressing on one node and releasing on another, or on empty space, is no click. Any button
    // can click, the right one included.
    const bool click = node && node == pressedNode_;
    pressedNode_ = nullptr;
    if (click)
        emit NodeClick(node);
}

void FormatTreeView::mouseDoubleClickEvent(QMouseEvent* event) {
    // Only the left button double-clicks; any other makes a second press.
    if (event->button() != Qt::LeftButton) {
        // Qt sends a double-click event in place of the second press, which would otherwise be
        // lost for these buttons.
        mousePressEvent(event);
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
    // The release that follows is no click of its own.
    pressedNode_ = nullptr;
    // A left double-click thus reports DblClick but no MouseDown for its second press.
    emit DblClick();
}

}  // namespace mainwin
