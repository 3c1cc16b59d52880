#pragma once
// `TV`, the main window's format tree, as a control: nodes found by key and
// kept in the order they were added, pictures from an image list, text
// colours as &HBBGGRR values, a drop highlight, and the mouse reported the
// way the tree's handlers want it — presses, clicks on a node and moves in
// twips of the tree, and a manual drag with the right button whose moves
// and release come as drag-over and drop. What the tree means (categories,
// formats, the stored text) is the main window's (mf_format_tree.cpp).
#include <QHash>
#include <QIcon>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <map>

namespace mainwin {

// Mouse buttons and shift keys as the handlers get them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

class FormatTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit FormatTreeView(QWidget* parent = nullptr);

    // ---- Nodes ----
    // The image list: picture number to icon.
    void SetImageList(const std::map<int, QIcon>& images);
    // Adds a node as the last child of the node keyed parentKey, or at the
    // top for an empty parentKey. Nothing is added (null) when the key is
    // taken or the parent is missing.
    QTreeWidgetItem* AddNode(const QString& parentKey, const QString& key, const QString& text,
                             int picture);
    QTreeWidgetItem* Node(const QString& key) const;
    static QString Key(const QTreeWidgetItem* node);
    // False, and the key unchanged, when another node has the new key.
    bool SetKey(QTreeWidgetItem* node, const QString& key);
    static void SetNodeColor(QTreeWidgetItem* node, qint32 color);
    // The colour set last, or -1 while the node has the tree's own colour.
    static qint32 NodeColor(const QTreeWidgetItem* node);
    // Every node in the order they were added; a moved or renamed node
    // keeps its place.
    QList<QTreeWidgetItem*> NodesInCreationOrder() const;
    // The first top node (the root), or null in an empty tree.
    QTreeWidgetItem* RootNode() const { return topLevelItem(0); }
    // Makes node the last child of newParent. False, with nothing moved,
    // when newParent is the node itself or lies below it.
    bool MoveNode(QTreeWidgetItem* node, QTreeWidgetItem* newParent);
    // Removes the node with everything below it. Any node the handlers
    // remember among them is forgotten.
    void RemoveNode(QTreeWidgetItem* node);
    void ClearNodes();

    // The node at a point of the tree (twips), or null.
    QTreeWidgetItem* HitTest(double xTwips, double yTwips) const;
    // The node selected, or null.
    QTreeWidgetItem* SelectedNode() const;
    void SetSelectedNode(QTreeWidgetItem* node);  // null clears the selection
    QTreeWidgetItem* DropHighlight() const { return dropHighlight_; }
    void SetDropHighlight(QTreeWidgetItem* node);  // null clears it

    // A manual drag: until the button goes up, the pointer's moves come as
    // DragOver and the release as DragOver and DragDrop. The node's
    // picture, when there is one, is the pointer meanwhile.
    void BeginDrag(const QTreeWidgetItem* dragImage);
    bool Dragging() const { return dragging_; }

    // ---- State of the tree's handlers ----
    // `Tag`: the last press on the tree, as button "|" x "|" y.
    QString Tag;
    // `CurrentTreeNode`: the node last clicked; the tree's menus act on it.
    QTreeWidgetItem* CurrentTreeNode = nullptr;
    // `TreeDragNode`: the node last pressed with the right button.
    QTreeWidgetItem* TreeDragNode = nullptr;
    // `TreeDragging`: a right-button drag of a format is under way.
    bool TreeDragging = false;
    // Opens a format by name; the main window sets it to `OpenFmt`. Unset,
    // a double-click opens nothing.
    std::function<void(const QString&)> openFormat;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void NodeClick(QTreeWidgetItem* node);
    void DblClick();
    void MouseMove(int button, int shift, double x, double y);
    void DragOver(double x, double y);
    void DragDrop(double x, double y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Forget(QTreeWidgetItem* node);

    std::map<int, QIcon> images_;
    QHash<QString, QTreeWidgetItem*> byKey_;
    qint64 nextSerial_ = 0;
    QTreeWidgetItem* pressedNode_ = nullptr;  // a release over it is a click
    QPointF pressPoint_;
    bool dragging_ = false;
    QTreeWidgetItem* dropHighlight_ = nullptr;
};

}  // namespace mainwin
