/*
 * Builds the format list window and carries out its buttons, handing the answer to the waiting
 * caller through the global store::SelResult. WaitForFmtList empties that string, shows the window
 * and reads the string once the window is gone, so a command must write its answer before it calls
 * close. Buttons, a double click in the grid and Enter in the search box all go through COM_Click,
 * while row changes go through MSF_RowColChange to the preview. The gridActive_ flag holds the row
 * handler back while the grid is being filled or rows are being deleted.
 */
#include "mainwin/exchange/fmt_list.h"

#include "boxes/back_picture.h"
#include "document/open_format.h"
#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "exchange/format_list_grid.h"
#include "exchange/keyword_history.h"
#include "exchange/main_window_hooks.h"
#include "mainwin/exchange/preview_picture.h"
#include "platform/windows/window_helpers.h"
#include "platform/windows/center_form.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"
#include "platform/windows/open_forms.h"
#include "platform/program/run_alone.h"
#include "platform/program/warn.h"
#include "store/delete_fmt.h"
#include "store/grid_rows.h"
#include "store/order_pair.h"
#include "store/program_globals.h"
#include "mainwin/store/window_param.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace exchange {
namespace {

// The window deletes itself on closing; QPointer then turns null by itself, so no dangling window
// can be reached here.
QPointer<FmtList>& Current() {
    static QPointer<FmtList> window;
    return window;
}

// The layout, in pixels: buttons along the top, grid left, preview right.
constexpr int kMargin = 8;
constexpr int kButtonHeight = 28;
// 8 + 28 + 28 = 64 pixels; the lower 28 leave room for the two captions, placed 22 above the grid
// and preview.
constexpr int kTop = kMargin + kButtonHeight + 28;
constexpr int kGridWidth = 330;

}  // namespace

FmtList::FmtList() {
    setAttribute(Qt::WA_DeleteOnClose);
    // WaitForFmtList waits by this same caption, so a title that differs from kFmtListCaption
    // would break the wait.
    setWindowTitle(kFmtListCaption);
    resize(820, 560);
    BuildControls();
    platform::RunAlone("LoadWindowParam", [&] { store::LoadWindowParam(this, kFmtListWindowName); });
    platform::CenterForm(this);
    platform::RunAlone("LoadFmtListGrid", [&] { LoadFmtListGrid(msf_->Model(), document::Open().Name(), true); });
    platform::RunAlone("LoadKeyHistory", [&] { LoadKeyHistory(*sKey_, kFmtListKeywordKey); });
    // Row changes signalled while the list was loading were ignored; from here they count, and one
    // explicit call marks the starting row and shows its picture.
    gridActive_ = true;
    MSF_RowColChange();
}

void FmtList::BuildControls() {
    static const char* const kCaptions[kCommands] = {"选 择", "退 出", "下载更多…", "导 入", "删 除", "导 出", "搜索"};
    for (int i = 0; i < kCommands; ++i) {
        com_[i] = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
        com_[i]->setObjectName(QStringLiteral("COM%1").arg(i));
        connect(com_[i], &QPushButton::clicked, this, [this, i] { COM_Click(i); });
    }
    sKey_ = MakeKeywordCombo(this, kFmtListKeywordKey, [this] { COM_Click(kSearch); });
    msf_ = new platform::FlexGrid(this);
    connect(msf_, &platform::FlexGrid::RowColChange, this, [this] { MSF_RowColChange(); });
    connect(msf_, &platform::FlexGrid::DblClick, this, [this] { COM_Click(kChoose); });
    auto* gridCaption = new QLabel(QStringLiteral("格式模板列表："), this);
    auto* previewCaption = new QLabel(QStringLiteral("格式模板预览："), this);
    gridCaption->move(kMargin, kTop - 22);
    previewCaption->move(kMargin * 2 + kGridWidth, kTop - 22);
    preview_.Build(this);
    // Six buttons of 88 pixels at a pitch of 92 take x from 8 to 560, so the search box starts at
    // 568 and its button at 722, ending at 782 inside the 820 wide window.
    int x = kMargin;
    for (int i : {kChoose, kImport, kExport, kDelete, kDownloadMore, kExit}) {
        com_[i]->setGeometry(x, kMargin, 88, kButtonHeight);
        x += 92;
    }
    sKey_->setGeometry(x + 8, kMargin, 150, kButtonHeight);
    com_[kSearch]->setGeometry(x + 162, kMargin, 60, kButtonHeight);
}

// `Form_Resize`: the grid keeps its width; the preview takes the rest.
void FmtList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutGridAndPreview(*this, *msf_, kGridWidth, kTop, kMargin, preview_);
    // The layout gives the label the height of the frame, so a picture in view has to be loaded
    // again to get its own height for the new width.
    if (gridActive_ && !preview_.img->pixmap().isNull())
        MSF_RowColChange();
}

void FmtList::MSF_RowColChange() {
    if (!gridActive_)
        return;
    platform::GridModel& grid = msf_->Model();
    MarkChosenRow(grid);
    // The path stays empty when the current row is outside the data rows or has no name; Show then
    // clears the old picture and puts up the note.
    QString path;
    const int row = grid.Row();
    if (row >= grid.FixedRows() && row < grid.Rows()) {
        const QString name = grid.TextMatrix(row, kFmtColName);
        if (!name.isEmpty())
            path = boxes::GetBackPicPath(name);
    }
    preview_.Show(path);
}

void FmtList::COM_Click(int index) {
    // Each command starts from an empty answer, so a choice with no data row current gives the
    // same result as closing without choosing.
    store::SelResult.clear();
    platform::GridModel& grid = msf_->Model();
    const bool onRow = grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows();
    const QString current = onRow ? grid.TextMatrix(grid.Row(), kFmtColName) : QString();
    switch (index) {
    case kChoose:
        store::SelResult = current;
        close();
        break;
    case kExit:
        store::SelResult = document::Open().Name();
        close();
        break;
    // The catalogue fetches its list and the import waits on files and
    // questions: events run meanwhile, and this window may be closed (and
    // deleted) before they return.
    case kDownloadMore: {
        // The pointer turns null if the window is deleted during the call, and no member may be
        // touched before it is tested. Without a catalogue hook the window still closes, its
        // answer left empty above.
        const QPointer<FmtList> self(this);
        if (Hooks().showCatalogue)
            Hooks().showCatalogue();
        if (self)
            close();
        break;
    }
    case kImport: {
        const QPointer<FmtList> self(this);
        // The import has to stand left of the test: self is then read after the import has
        // returned, not before. The list is reloaded only after a successful import.
        if (ImportFormatFile(QString()).imported && self) {
            LoadFmtListGrid(msf_->Model(), document::Open().Name(), true);
            MSF_RowColChange();
        }
        break;
    }
    case kDelete:
        DeleteSelected();
        break;
    case kExport:
        if (!current.isEmpty())
            ExportFormatFile(current);
        store::SelResult.clear();
        break;
    case kSearch:
        FindKeywordInGrid(grid, sKey_->currentText(), grid.FixedCols() + 1, grid.FixedCols() + 1);
        break;
    default:
        break;
    }
}

// "删 除": every selected row from the bottom up; the red mark comes off
// first because deleting rows moves their texts but not their colours.
void FmtList::DeleteSelected() {
    platform::GridModel& grid = msf_->Model();
    int r0 = grid.Row();
    // Marking, deleting and SetRow can all move the current row; with the flag off, none of that
    // loads a preview for a row about to vanish.
    gridActive_ = false;
    int last = grid.RowSel();
    int first = grid.Row();
    store::OrderPair(last, first);
    const QString open = document::Open().Name();
    SelectCurrentFormatRow(grid, open, kFormatRowColor);
    // Going upwards keeps the remaining row numbers valid: removing row 5 shifts what lies below
    // it, while rows 4 and 3 stay where they were.
    for (int row = last; row >= first && row >= grid.FixedRows(); --row) {
        if (row >= grid.Rows())
            continue;
        // Starts false so that a format whose deletion does not succeed keeps its row in the grid.
        bool deleted = false;
        platform::RunAlone("DeleteFmt", [&] {
            deleted = store::DeleteFmt(grid.TextMatrix(row, kFmtColName), open, Hooks().removeFormatNode);
        });
        if (deleted) {
            // Copies go to the call, so the loop counter stays its own.
            int from = row, to = row;
            store::DeleteGridRows(grid, from, to, false);
        }
    }
    // The old position is kept where it still exists. With 6 rows in the grid and row 5 current,
    // deleting rows 4 and 5 leaves 4 rows, so row 3 becomes current; when only fixed rows remain,
    // no row is set.
    if (r0 >= grid.Rows())
        r0 = grid.Rows() - 1;
    if (r0 >= grid.FixedRows())
        grid.SetRow(r0);
    SelectCurrentFormatRow(grid, open, kOpenFormatRowColor);
    // Must come before the call below, which returns at once while the flag is false.
    gridActive_ = true;
    MSF_RowColChange();
    store::SelResult.clear();
    platform::MsgBox(kDeleteDone);
}

// `Form_Unload`.
void FmtList::closeEvent(QCloseEvent* event) {
    // A window can receive more than one close event; its placement and keywords are saved on the
    // first.
    if (!unloaded_) {
        unloaded_ = true;
        platform::RunAlone("SaveWindowParam", [&] { store::SaveWindowParam(this, kFmtListWindowName); });
        platform::RunAlone("SaveKeyHistory", [&] { SaveKeyHistory(*sKey_, kFmtListKeywordKey); });
    }
    QWidget::closeEvent(event);
}

FmtList* ShowFmtList(QWidget* owner) {
    // Closing the old window first runs its closeEvent, which saves placement and keywords before
    // the new window's constructor reads them. Its deletion comes later, so Current is simply
    // pointed at the new window below.
    if (Current())
        Current()->close();
    auto* window = new FmtList;
    platform::OwnWindow(window, owner);
    platform::CloseOnEscape(window);
    Current() = window;
    window->show();
    return window;
}

QString WaitForFmtList(QWidget* owner) {
    store::SelResult.clear();
    ShowFmtList(owner);
    platform::WaitWhileFormOpen(kFmtListCaption);
    return store::SelResult;
}

}  // namespace exchange
