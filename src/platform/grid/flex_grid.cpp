/*
 * Shows a GridModel as a table and keeps the two in step in both directions. Model signals run the
 * methods that turn twips into section sizes, selection and scroll position; Qt's selection and
 * scroll signals run the ones that write back to the model and then emit the grid's own signals.
 * The flag syncing_ stops one direction from setting off the other. Table indexes leave out the
 * fixed rows and columns, so they are converted wherever view and model meet. Mouse events from
 * cells, headers and corner all pass through the same conversion to twips.
 */
#include "platform/grid/flex_grid.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/grid/grid_table_adapter.h"
#include "platform/runtime/vb_color.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

namespace platform {

// A result of 0 means hidden to the callers, so only sizes of 0 or less may give it: 7 twips would
// round to 0 pixels and is raised to 1, while 100 twips give 7.
int GridPixels(double twips) {
    if (twips <= 0)
        return 0;
    return std::max(1, TwipsToWholePixels(twips));
}

// Cell texts are clipped, not elided, and sit 2 pixels from the cell's
// edges: fitted columns leave 100 twips (under 7 pixels) beside the widest
// text, which the usual item padding would eat.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // The text is taken out of the option so that the style draws only the background, the
        // selection and the focus; the text is then drawn below with the grid's own padding and
        // clipping.
        const QString text = item.text;
        item.text.clear();
        const QWidget* widget = item.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        if (text.isEmpty())
            return;
        const QPalette::ColorGroup group = item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        painter->save();
        painter->setClipRect(item.rect);
        painter->setPen(item.palette.color(
            group, item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.rect.adjusted(kPadding, 0, -kPadding, 0), int(item.displayAlignment), text);
        painter->restore();
    }

    static constexpr int kPadding = 2;
};

// A header that draws the grid's fixed cells: the top one the fixed rows
// above each scrolled column, the side one the fixed columns beside each
// scrolled row. Its thickness is the sum of those rows' heights (columns'
// widths).
class FixedCellsHeader : public QHeaderView {
public:
    FixedCellsHeader(Qt::Orientation orientation, FlexGrid& grid)
        : QHeaderView(orientation, &grid), grid_(grid) {
        setSectionsClickable(false);
        setHighlightSections(false);
        setSectionResizeMode(QHeaderView::Fixed);
        // GridPixels can ask for a single pixel; the style's larger minimum would widen such a
        // column or row.
        setMinimumSectionSize(1);
    }

    int Thickness() const {
        const GridModel& m = grid_.Model();
        // Each row or column is rounded by itself, as the painting does, so that the header is
        // exactly as thick as its cells. Three rows of 20 twips are 1 pixel each and make 3, where
        // their sum of 60 twips would round to 4.
        int sum = 0;
        if (orientation() == Qt::Horizontal)
            for (int r = 0; r < m.FixedRows(); ++r)
                sum += GridPixels(m.RowHeight(r));
        else
            for (int c = 0; c < m.FixedCols(); ++c)
                sum += GridPixels(m.ColWidth(c));
        return sum;
    }

    QSize sizeHint() const override {
        // QTableView takes the room it leaves for its headers from this hint, so a changed fixed
        // height or width shows only after the geometries are updated; RefreshFixedArea does that.
        return orientation() == Qt::Horizontal ? QSize(length(), Thickness()) : QSize(Thickness(), length());
    }

    // One fixed cell: a header bevel, its back colour, its text.
    void PaintCell(QPainter* painter, QWidget* on, const QRect& rect, int row, int col) const {
        // The widget to draw on is passed in because the corner's cells are painted through this
        // method too, on the corner button instead of the header's viewport.
        const GridModel& m = grid_.Model();
        QStyleOptionHeader option;
        option.initFrom(this);
        option.rect = rect;
        option.orientation = orientation();
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, on);
        // A back colour of 0 leaves the section as the style drew it. Any other colour is filled
        // one pixel inside the edges, so that the bevel stays visible around it.
        if (const qint32 back = m.CellBackColor(row, col))
            painter->fillRect(rect.adjusted(1, 1, -1, -1), VbColorToQColor(back));
        const QString text = m.TextMatrix(row, col);
        if (text.isEmpty())
            return;
        const qint32 fore = m.CellForeColor(row, col);
        painter->setPen(fore ? VbColorToQColor(fore) : option.palette.color(QPalette::ButtonText));
        painter->save();
        painter->setClipRect(rect);
        painter->drawText(rect.adjusted(GridCellDelegate::kPadding, 0, -GridCellDelegate::kPadding, 0),
                          int(QtAlignment(m.ColAlignment(col), text)), text);
        painter->restore();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const GridModel& m = grid_.Model();
        painter->save();
        if (orientation() == Qt::Horizontal) {
            // Sections count the scrolled columns only: with 2 fixed columns, section 0 is grid
            // column 2. A section beyond the model's last column paints nothing.
            const int col = logicalIndex + m.FixedCols();
            if (col < m.Cols()) {
                int y = rect.top();
                for (int r = 0; r < m.FixedRows(); ++r) {
                    // The same rounding as in Thickness and PaintCorner keeps the cells of one
                    // fixed row level across the corner and the header.
                    const int h = GridPixels(m.RowHeight(r));
                    if (h > 0)
                        PaintCell(painter, viewport(), QRect(rect.left(), y, rect.width(), h), r, col);
                    y += h;
                }
            }
        } else {
            const int row = logicalIndex + m.FixedRows();
            if (row < m.Rows()) {
                int x = rect.left();
                for (int c = 0; c < m.FixedCols(); ++c) {
                    const int w = GridPixels(m.ColWidth(c));
                    if (w > 0)
                        PaintCell(painter, viewport(), QRect(x, rect.top(), w, rect.height()), row, c);
                    x += w;
                }
            }
        }
        painter->restore();
    }

private:
    FlexGrid& grid_;
};

FlexGrid::FlexGrid(QWidget* parent)
    : QTableView(parent), model_(new GridModel(this)), adapter_(new GridTableAdapter(*model_, this)) {
    // Both headers read the model through the grid, so model_ has to exist before them; the
    // initializer list has already made it.
    top_ = new FixedCellsHeader(Qt::Horizontal, *this);
    side_ = new FixedCellsHeader(Qt::Vertical, *this);
    setHorizontalHeader(top_);
    setVerticalHeader(side_);
    // The default sizes are set before the adapter is attached, so its sections start out with
    // them; ApplyRowHeights relies on this when it passes over plain rows.
    side_->setDefaultSectionSize(GridPixels(GridModel::kDefaultRowHeight));
    top_->setDefaultSectionSize(GridPixels(GridModel::kDefaultColWidth));
    setModel(adapter_);
    setItemDelegate(new GridCellDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Without tracking, Qt sends moves only while a button is held, and MouseMove would not report
    // a pointer that merely passes over the cells.
    viewport()->setMouseTracking(true);
    top_->viewport()->installEventFilter(this);
    side_->viewport()->installEventFilter(this);
    // QTableView has no accessor for its corner button, so it is looked up among the direct
    // children; corner_ stays null if there is none.
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        corner_ = button;
        corner_->installEventFilter(this);
    }

    connect(model_, &GridModel::didReset, this, &FlexGrid::OnReset);
    connect(model_, &GridModel::rowCountChanged, this, &FlexGrid::OnRowCountChanged);
    connect(model_, &GridModel::cellsChanged, this, &FlexGrid::OnCellsChanged);
    connect(model_, &GridModel::colWidthChanged, this, [this] { ApplyColWidths(); });
    // A negative row stands for all rows.
    connect(model_, &GridModel::rowHeightChanged, this, [this](int row) {
        if (row < 0)
            ApplyRowHeights(0, model_->Rows() - 1);
        else
            ApplyRowHeights(row, row);
    });
    connect(model_, &GridModel::selectionChanged, this, &FlexGrid::ModelSelectionToView);
    connect(model_, &GridModel::scrollChanged, this, &FlexGrid::ModelScrollToView);
    connect(model_, &GridModel::visibleChanged, this, &QWidget::setVisible);
    // setModel gives the view a new selection model, so these connections must come after it; made
    // earlier, they would belong to the one that was replaced.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &FlexGrid::ViewSelectionToModel);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &FlexGrid::ViewSelectionToModel);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::ViewScrollToModel);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &FlexGrid::ViewScrollToModel);
    // The model existed before its signals were connected, so its present widths and heights are
    // applied once by hand.
    OnReset();
}

// The view lets go of the adapter before the children (model, adapter,
// headers) are destroyed in whatever order.
FlexGrid::~FlexGrid() {
    model_->disconnect(this);
    setModel(nullptr);
}

// ---- Model to view ----------------------------------------------------------

void FlexGrid::OnReset() {
    ApplyColWidths();
    ApplyRowHeights(0, model_->Rows() - 1);
    RefreshFixedArea();
}

void FlexGrid::OnRowCountChanged(int oldRows, int newRows) {
    // Only the added rows need sizes: growing from 10 to 12 rows applies rows 10 and 11. Rows that
    // went away leave nothing to size.
    if (newRows > oldRows)
        ApplyRowHeights(oldRows, newRows - 1);
}

void FlexGrid::OnCellsChanged(int row1, int col1, int, int) {
    // The fixed cells belong to the headers, not to the table's own cells, so they need a repaint
    // of their own. The first corner decides: with 2 fixed rows and 1 fixed column, a block from
    // row 1 repaints them, one from row 2 and column 1 does not.
    if (row1 < model_->FixedRows() || col1 < model_->FixedCols())
        RepaintFixedArea();
}

void FlexGrid::ApplyColWidths() {
    for (int t = 0; t < adapter_->columnCount(); ++t) {
        const int col = adapter_->GridCol(t);
        // The model may already have fewer columns than the view still shows.
        if (col >= model_->Cols())
            break;
        const int px = GridPixels(model_->ColWidth(col));
        if (px == 0) {
            setColumnHidden(t, true);
            continue;
        }
        // A hidden section reports width 0, and resizing it does not show it, so it is shown first
        // and its width compared afterwards.
        if (isColumnHidden(t))
            setColumnHidden(t, false);
        if (columnWidth(t) != px)
            setColumnWidth(t, px);
    }
    // The loop covers the scrolled columns only. The widths of the fixed ones set the side
    // header's thickness, which is therefore refreshed every time.
    RefreshFixedArea();
}

// Rows of the default height are left to the header's default size, so a
// load of many plain rows touches no section.
void FlexGrid::ApplyRowHeights(int fromRow, int toRow) {
    const int defaultPx = side_->defaultSectionSize();
    bool fixedTouched = false;
    // For a model without rows the callers pass -1 as toRow, and the loop does not run.
    for (int row = std::max(0, fromRow); row <= toRow && row < model_->Rows(); ++row) {
        const int t = adapter_->TableRow(row);
        // A fixed row has no row in the table. Its height is part of the top header's thickness,
        // which is refreshed once after the loop, however many fixed rows were in the range.
        if (t < 0) {
            fixedTouched = true;
            continue;
        }
        if (t >= adapter_->rowCount())
            break;
        const int px = GridPixels(model_->RowHeight(row));
        if (px == 0) {
            if (!isRowHidden(t))
                setRowHidden(t, true);
            continue;
        }
        if (isRowHidden(t))
            setRowHidden(t, false);
        // A row of default height is resized only when it still shows another size, for instance
        // after its height was set back to the default.
        if (px != defaultPx || rowHeight(t) != px)
            setRowHeight(t, px);
    }
    if (fixedTouched)
        RefreshFixedArea();
}

void FlexGrid::RefreshFixedArea() {
    top_->updateGeometry();
    side_->updateGeometry();
    // Makes the table read both headers' size hints again and move its viewport to fit; a repaint
    // alone would draw the fixed cells into the old space.
    updateGeometries();
    RepaintFixedArea();
}

void FlexGrid::RepaintFixedArea() {
    top_->viewport()->update();
    side_->viewport()->update();
    if (corner_)
        corner_->update();
}

void FlexGrid::ModelSelectionToView() {
    if (syncing_)
        return;
    // Moving the view's selection calls ViewSelectionToModel, which returns at once while this
    // flag is set. So a selection made through the model emits neither RowColChange nor SelChange.
    syncing_ = true;
    const int row = adapter_->TableRow(model_->Row());
    const int col = adapter_->TableCol(model_->Col());
    const int rowSel = adapter_->TableRow(model_->RowSel());
    const int colSel = adapter_->TableCol(model_->ColSel());
    // Fixed cells have negative table indexes, and a batch may leave the model and the table with
    // different sizes, so both corners are tested before an index is made of them.
    const auto inside = [&](int r, int c) {
        return r >= 0 && c >= 0 && r < adapter_->rowCount() && c < adapter_->columnCount();
    };
    if (inside(row, col) && inside(rowSel, colSel)) {
        // Qt's current index is the moving end, RowSel and ColSel, which is how
        // ViewSelectionToModel reads it back. NoUpdate leaves the selection alone here, so that
        // the next call can set the whole rectangle from Row and Col.
        selectionModel()->setCurrentIndex(adapter_->index(rowSel, colSel), QItemSelectionModel::NoUpdate);
        selectionModel()->select(QItemSelection(adapter_->index(row, col), adapter_->index(rowSel, colSel)),
                                 QItemSelectionModel::ClearAndSelect);
    } else {
        // A selection that touches a fixed cell cannot be shown in the table, so the view shows
        // none; the model keeps its own.
        selectionModel()->clear();
    }
    syncing_ = false;
}

void FlexGrid::ModelScrollToView() {
    if (syncing_)
        return;
    // The flag stops the scroll bars from writing TopRow and LeftCol back halfway, when only one
    // bar has moved. ViewScrollToModel still emits Scroll for these moves.
    syncing_ = true;
    const int row = adapter_->TableRow(model_->TopRow());
    const int col = adapter_->TableCol(model_->LeftCol());
    if (row >= 0 && row < adapter_->rowCount())
        verticalScrollBar()->setValue(side_->visualIndex(row));
    if (col >= 0 && col < adapter_->columnCount())
        horizontalScrollBar()->setValue(top_->visualIndex(col));
    syncing_ = false;
}

// ---- View to model ----------------------------------------------------------

void FlexGrid::ViewSelectionToModel() {
    if (syncing_)
        return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid())
        return;
    // The contiguous selection is one rectangle; the grid's Row/Col is the
    // corner opposite the moving end (Qt's current index).
    int anchorRow = current.row();
    int anchorCol = current.column();
    // When no range holds the current cell, the anchor stays on it and the model gets a selection
    // of that one cell.
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        if (!range.contains(current))
            continue;
        // With rows 2 to 5 selected and the current row 5, the anchor is row 2; with the current
        // row 2 it is row 5. In a selection of one row, top and bottom are the same and so is the
        // anchor.
        anchorRow = current.row() == range.top() ? range.bottom() : range.top();
        anchorCol = current.column() == range.left() ? range.right() : range.left();
        break;
    }
    const int oldRow = model_->Row();
    const int oldCol = model_->Col();
    // Inside a batch the model may already be smaller than the view.
    const int lastRow = adapter_->GridRow(std::max(anchorRow, current.row()));
    const int lastCol = adapter_->GridCol(std::max(anchorCol, current.column()));
    if (lastRow >= model_->Rows() || lastCol >= model_->Cols())
        return;
    syncing_ = true;
    model_->SetSelection(adapter_->GridRow(anchorRow), adapter_->GridCol(anchorCol),
                         adapter_->GridRow(current.row()), adapter_->GridCol(current.column()));
    // Cleared before the signals, so that a slot which changes the model's selection or scroll
    // position still reaches the view.
    syncing_ = false;
    // Row and Col are the anchor, so dragging a selection larger emits SelChange alone;
    // RowColChange comes first when the anchor itself has moved.
    if (model_->Row() != oldRow || model_->Col() != oldCol)
        emit RowColChange();
    emit SelChange();
}

void FlexGrid::ViewScrollToModel() {
    if (!syncing_) {
        syncing_ = true;
        // The row and column at the viewport's top left become TopRow and LeftCol. The lookups
        // give -1 when there is nothing there, and the model is then left as it is.
        const int row = rowAt(0);
        const int col = columnAt(0);
        if (row >= 0 && adapter_->GridRow(row) < model_->Rows())
            model_->SetTopRow(adapter_->GridRow(row));
        if (col >= 0 && adapter_->GridCol(col) < model_->Cols())
            model_->SetLeftCol(adapter_->GridCol(col));
        syncing_ = false;
    }
    // Emitted even while syncing_ is set, so scrolling through the model is reported like
    // scrolling by the user.
    emit Scroll();
}

void FlexGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The model gets the size of the whole widget, headers and frame included: 400 pixels are 6000
    // twips.
    model_->SetSize(PixelsToTwips(width()), PixelsToTwips(height()));
}

// ---- Mouse ------------------------------------------------------------------

int FlexGrid::ButtonCode(Qt::MouseButtons buttons) {
    // Buttons held together add up: left and right give 3.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int FlexGrid::ShiftCode(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

// The frame around the contents is not part of the grid, so twips are counted from inside it.
QPoint FlexGrid::Origin() const { return contentsRect().topLeft(); }

// x pixels right of the origin in twips: the fixed columns as drawn, then
// the scrolled columns from the first one shown, each pixel inside a
// column counted along that column's own width in twips.
double FlexGrid::AlongCols(int px) const {
    // Here edge adds up pixels as drawn and twips adds up the model's widths; rounding makes them
    // drift apart. With two fixed columns of 100 twips, drawn 7 pixels wide each, pixel 10 lies 3
    // pixels into the second: 100 + 45 = 145 twips, not 150.
    double twips = 0;
    int edge = 0;
    for (int c = 0; c < model_->FixedCols(); ++c) {
        const int w = GridPixels(model_->ColWidth(c));
        if (px < edge + w)
            return twips + std::min(PixelsToTwips(px - edge), model_->ColWidth(c));
        edge += w;
        twips += model_->ColWidth(c);
    }
    const int vx = px - edge;
    // Columns scrolled off to the left are not counted: the result is a place on the visible grid,
    // not in the whole table.
    const int first = columnAt(0);
    if (first < 0)
        return twips + PixelsToTwips(vx);
    const int under = columnAt(vx);
    // Right of the last column there is none under the pointer, so the distance is measured on
    // from the last one.
    const int last = under >= 0 ? under : adapter_->columnCount() - 1;
    for (int t = first; t < last; ++t)
        twips += model_->ColWidth(adapter_->GridCol(t));
    const double inCell = PixelsToTwips(vx - columnViewportPosition(last));
    const double width = model_->ColWidth(adapter_->GridCol(last));
    // Inside a column the result never passes its width, and beyond the last one it never falls
    // short of it. A last column of 1010 twips is drawn 67 pixels wide; the first pixel after it
    // would be 1005 twips, still inside, and is raised to 1010.
    return twips + (under >= 0 ? std::min(inCell, width) : std::max(inCell, width));
}

double FlexGrid::AlongRows(int px) const {
    double twips = 0;
    int edge = 0;
    for (int r = 0; r < model_->FixedRows(); ++r) {
        const int h = GridPixels(model_->RowHeight(r));
        if (px < edge + h)
            return twips + std::min(PixelsToTwips(px - edge), model_->RowHeight(r));
        edge += h;
        twips += model_->RowHeight(r);
    }
    const int vy = px - edge;
    const int first = rowAt(0);
    if (first < 0)
        return twips + PixelsToTwips(vy);
    const int under = rowAt(vy);
    int last = under;
    if (under < 0) {
        // Below the last row, hidden rows at the end are stepped over, so that the distance is
        // measured from a row that is drawn: of 10 rows with the last two hidden, row 7 is used.
        last = adapter_->rowCount() - 1;
        while (last > first && isRowHidden(last))
            --last;
    }
    for (int t = first; t < last; ++t)
        if (!isRowHidden(t))
            twips += model_->RowHeight(adapter_->GridRow(t));
    const double inCell = PixelsToTwips(vy - rowViewportPosition(last));
    const double height = model_->RowHeight(adapter_->GridRow(last));
    return twips + (under >= 0 ? std::min(inCell, height) : std::max(inCell, height));
}

QPointF FlexGrid::PixelsToGridTwips(QPoint widgetPos) const {
    const QPoint p = widgetPos - Origin();
    return QPointF(AlongCols(p.x()), AlongRows(p.y()));
}

void FlexGrid::EmitMouse(void (FlexGrid::*signal)(int, int, double, double), QWidget* from,
                         const QMouseEvent* event) {
    // Positions arrive relative to the viewport, header or corner that got the event; mapping them
    // to the grid gives all of them one origin.
    const QPointF twips = PixelsToGridTwips(from->mapTo(this, event->position().toPoint()));
    // A move event names no button of its own, so the held ones are reported. A press or release
    // reports the one that changed, which on release is no longer among the held ones.
    const Qt::MouseButtons buttons = event->type() == QEvent::MouseMove ? event->buttons() : event->button();
    emit(this->*signal)(ButtonCode(buttons), ShiftCode(event->modifiers()), twips.x(), twips.y());
}

void FlexGrid::mousePressEvent(QMouseEvent* event) {
    // The base class moves the selection first, and ViewSelectionToModel passes it on at once, so
    // a MouseDown slot already finds the new Row and Col in the model.
    QTableView::mousePressEvent(event);
    pressed_ = true;
    EmitMouse(&FlexGrid::MouseDown, viewport(), event);
}

void FlexGrid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    EmitMouse(&FlexGrid::MouseUp, viewport(), event);
    // The flag is read and cleared in one step, before any Click slot runs. A release without a
    // press gives no Click, and neither does the release of another button, though it clears the
    // flag too.
    if (std::exchange(pressed_, false) && event->button() == Qt::LeftButton)
        emit Click();
}

void FlexGrid::mouseMoveEvent(QMouseEvent* event) {
    QTableView::mouseMoveEvent(event);
    EmitMouse(&FlexGrid::MouseMove, viewport(), event);
}

void FlexGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    emit DblClick();
}

// Presses on the headers and the corner are the grid's own: they select
// nothing and are reported like presses on the cells.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool ours = widget && (widget == top_->viewport() || widget == side_->viewport() || widget == corner_);
    if (!ours)
        return QTableView::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        // The headers paint themselves through paintSection. The corner button is painted here in
        // full, and returning true keeps its own painting from covering the cells.
        if (widget != corner_)
            return false;
        PaintCorner(corner_);
        return true;
    case QEvent::MouseButtonPress:
        pressed_ = true;
        EmitMouse(&FlexGrid::MouseDown, widget, static_cast<QMouseEvent*>(event));
        // The event ends here, so the header or button never acts on the press itself.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        EmitMouse(&FlexGrid::MouseUp, widget, mouse);
        if (std::exchange(pressed_, false) && mouse->button() == Qt::LeftButton)
            emit Click();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // The flag pressed_ is left alone, so the release that ends a double click here gives
        // MouseUp but no second Click.
        emit DblClick();
        return true;
    case QEvent::MouseMove:
        EmitMouse(&FlexGrid::MouseMove, widget, static_cast<QMouseEvent*>(event));
        // Moves are reported and then passed on, unlike presses, so the header or button still
        // handles them.
        return false;
    default:
        return false;
    }
}

// The corner holds the cells that are in fixed rows and fixed columns.
void FlexGrid::PaintCorner(QWidget* corner) {
    QPainter painter(corner);
    // The button's colour is laid down first, for any part of the corner that its cells do not
    // cover.
    painter.fillRect(corner->rect(), corner->palette().color(QPalette::Button));
    int y = 0;
    for (int r = 0; r < model_->FixedRows(); ++r) {
        const int h = GridPixels(model_->RowHeight(r));
        int x = 0;
        // A hidden row has height 0 and its cells are skipped, as are columns of width 0.
        for (int c = 0; c < model_->FixedCols() && h > 0; ++c) {
            const int w = GridPixels(model_->ColWidth(c));
            if (w > 0)
                top_->PaintCell(&painter, corner, QRect(x, y, w, h), r, c);
            x += w;
        }
        y += h;
    }
}

}  // namespace platform
