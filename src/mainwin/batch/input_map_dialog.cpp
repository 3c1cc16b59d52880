/*
 * Builds, loads and runs the dialog that maps a data file's columns to the open format's boxes and
 * then starts the import. Loading puts what it reads into `CurrentImport`(), and OK hands that
 * same object to the import. The last column of `M1` is the working state: the floating editor
 * writes each change into it, and both import and saving read it from there. `FillMapGrid` and
 * `CollectMappings` must walk the boxes in the same order, since they agree by row position alone.
 * While an import runs, `reading_` blocks the buttons and closing.
 */
#include "mainwin/batch/input_map_dialog.h"

#include "mainwin/batch/batch_navigation.h"
#include "batch/column_letters.h"
#include "batch/csv_reader.h"
#include "batch/import_start.h"
#include "batch/mapping_store.h"
#include "batch/xls_reader.h"
#include "boxes/box_kind.h"
#include "boxes/name_label.h"
#include "document/open_format.h"
#include "mainwin/batch/edit_cell.h"
#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"
#include "platform/grid/flex_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/center_form.h"
#include "platform/windows/disabled_while.h"
#include "platform/tell/message_box.h"
#include "platform/windows/window_helpers.h"
#include "store/grid_autofit.h"
#include "store/grid_cell_pos.h"
#include "store/grid_text_meter.h"
#include "store/program_globals.h"
#include "store/progress.h"

#include <QCloseEvent>
#include <QPointer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace mainwin {
namespace {

// Column numbers of `M1`. Column 2, the serial number, has no constant and is written by its
// literal number.
constexpr int kIndexCol = 0;
constexpr int kIdCol = 1;
constexpr int kCaptionCol = 3;
constexpr int kMapCol = 4;
// Both sizes include the heading row or column, which leaves 19 data rows and 59 data columns.
constexpr int kPreviewRows = 20;
constexpr int kPreviewCols = 60;

// The help text; its "//" examples show the user's own line-break marker.
QString HelpText() {
    QString help = QStringLiteral("列号填写方法：") + QString(8, u' ') +
                   QStringLiteral("来自单列数据，直接填入列号（如：A）；来自多列数据，用逗号隔开（如：D,F）；需要插入固定字符,"
                                  "在将插入内容用引号引起来（如A,") +
                   u'"' + QStringLiteral("地址：") + u'"' +
                   QStringLiteral(",E)；需插入换行符，可用“//”代表换行（如：D,“//”,F）；空着表示不导入。");
    return help.replace(QStringLiteral("//"), store::CrlfChr);
}

// Empty without a main window or when the box has no name label. The import gets this function
// too, as its `caption` callback.
QString CaptionOf(int boxIndex) {
    MF* mf = MainForm();
    const boxes::NameLabel* label = mf ? mf->Boxes.LL(boxIndex) : nullptr;
    return label ? label->Caption() : QString();
}

QLineEdit* SettingBox(QWidget* parent, const QString& tip) {
    auto* box = new QLineEdit(parent);
    box->setMaximumWidth(70);
    box->setToolTip(tip);
    return box;
}

// `CollectMappings`: column 4 of the rows, trimmed, in the grid's order of
// text, check and picture boxes.
batch::BoxColumnMaps CollectMappings(const platform::GridModel& grid, const boxes::BoxArrays& arrays) {
    // The three counts must follow the kind order of `FillMapGrid`; the index in column 0 is not
    // consulted here.
    const int counts[] = {arrays.BoxCounts(boxes::kTextBox), arrays.BoxCounts(boxes::kCheckBox),
                          arrays.BoxCounts(boxes::kPictureBox)};
    batch::BoxColumnMaps maps;
    QStringList* lists[] = {&maps.text, &maps.check, &maps.picture};
    // One row counter runs on through all three kinds. With one heading row, 3 text boxes and 2
    // check boxes, the text boxes take rows 1 to 3 and check box 1 takes row 4.
    int row = grid.FixedRows();
    for (int kind = 0; kind < 3; ++kind) {
        *lists[kind] = QStringList(counts[kind] + 1);
        // The row advances even past the grid's end, where the entry is left empty instead of
        // reading a row that does not exist.
        for (int k = 1; k <= counts[kind]; ++k, ++row)
            if (row < grid.Rows())
                (*lists[kind])[k] = grid.TextMatrix(row, kMapCol).trimmed();
    }
    return maps;
}

// The columns of a CSV file: those of its widest record.
int WidestRecord(const batch::CsvRecords& records) {
    // Records count from 1. A file without records gives 0, which `KeepFileColumns` turns into one
    // empty column.
    int widest = 0;
    for (int line = 1; line <= records.Count(); ++line)
        widest = std::max(widest, records.FieldCount(line));
    return widest;
}

// The preview shows the file's columns and no more: the columns beyond
// them would each keep the least width, a strip of hatched slivers. One
// empty column stays for a file without any.
void KeepFileColumns(platform::GridModel& grid, int fileColumns) {
    // The added 1 is the row-number column: 5 file columns give 6 grid columns, 0 give the minimum
    // of 2, and 80 are cut to 60.
    grid.SetCols(std::clamp(fileColumns + 1, 2, kPreviewCols));
}

}  // namespace

// Created without a parent; `ShowSingle` ties it to the main window only after loading.
InputMap::InputMap() : QWidget(nullptr, Qt::Dialog) {
    setWindowTitle(kInputMapCaption);
    BuildControls();
}

void InputMap::BuildControls() {
    M0 = new platform::FlexGrid(this);
    M0->setToolTip(QStringLiteral("要导入表格的部分内容示例。"));
    M1 = new platform::FlexGrid(this);
    M1->setToolTip(QStringLiteral("请填入各输入框对应表格所在的列号。"));
    // The order in `T` is the order of the stored settings and of the import's entries, not that
    // on screen, where `T`(3) stands left of `T`(2).
    T[0] = SettingBox(this, QStringLiteral("数据导入的开始行号。"));
    T[1] = SettingBox(this, QStringLiteral("数据导入的截止行号。"));
    T[2] = SettingBox(this, QString());
    T[3] = SettingBox(this, QString());
    // Kept out of every layout: `M1_Click` places it by hand over a cell. It is a child of the
    // dialog, not of `M1`, so its position is in the dialog's coordinates.
    TT = new QLineEdit(this);
    TT->hide();
    LBL2 = new QLabel(this);
    LBL2->setWordWrap(true);
    COM0 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("确定"), this);
    COM1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);

    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(QStringLiteral("您将要导入的EXCEL表格样式："), this), 0, 0);
    grids->addWidget(new QLabel(QStringLiteral("请按内容填入相应的对应列号："), this), 0, 1);
    grids->addWidget(M0, 1, 0);
    grids->addWidget(M1, 1, 1);
    grids->setColumnStretch(0, 3);
    grids->setColumnStretch(1, 2);
    auto* top = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(new QLabel(QStringLiteral("标志列："), this)), static_cast<QWidget*>(T[3]),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("行间隔："), this)), static_cast<QWidget*>(T[2]),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("行"), this))})
        top->addWidget(w);
    top->addStretch();
    auto* bottom = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(new QLabel(QStringLiteral("导入行数设置："), this)),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("第"), this)), static_cast<QWidget*>(T[0]),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("行至第"), this)), static_cast<QWidget*>(T[1]),
                       static_cast<QWidget*>(new QLabel(QStringLiteral("行"), this))})
        bottom->addWidget(w);
    bottom->addStretch();
    bottom->addWidget(COM0);
    bottom->addWidget(COM1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(top);
    layout->addLayout(bottom);
    layout->addWidget(LBL2);
    resize(900, 560);

    connect(COM0, &QPushButton::clicked, this, [this] { COM_Click(0); });
    connect(COM1, &QPushButton::clicked, this, [this] { COM_Click(1); });
    connect(M1, &platform::FlexGrid::Click, this, &InputMap::M1_Click);
    // Scrolling moves the cells away from under the editor, so it is hidden as if it had lost the
    // focus.
    connect(M1, &platform::FlexGrid::Scroll, this, &InputMap::TT_LostFocus);
    connect(TT, &QLineEdit::textChanged, this, &InputMap::TT_Change);
    connect(TT, &QLineEdit::editingFinished, this, &InputMap::TT_LostFocus);
}

InputMap* InputMap::ShowSingle() {
    // Closing deletes the dialog, which empties this pointer, so the next call builds and loads a
    // new one. While it is open, a call only raises it and does not read the file again.
    static QPointer<InputMap> open;
    if (!open) {
        open = new InputMap();
        open->setAttribute(Qt::WA_DeleteOnClose);
        // Loaded before it shows, with the main window disabled: the
        // preview's progress window keeps events running meanwhile.
        {
            const platform::DisabledWhile held(MainForm());
            open->Form_Load();
        }
        // Once shown it holds the main window by its modality: disabled,
        // the main window would disable its own windows, this one too.
        platform::OwnWindow(open, MainForm());
        // Set before show(), because Qt does not apply a modality change to a window already
        // visible.
        open->setWindowModality(Qt::WindowModal);
        platform::CloseOnEscape(open, open->COM1);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

// The order matters: the mapping rows are appended below the heading that `SetupMapGrid` leaves,
// and `LoadMapping` can place a stored mapping only in a row that already carries its ID.
void InputMap::Form_Load() {
    platform::CenterForm(this);
    PreviewDataFile();
    SetupMapGrid();
    FillMapGrid();
    LoadMapping();
    LBL2->setText(HelpText());
}

// `PreviewDataFile`: the first 19 lines and at most 59 columns of the file,
// named as the mappings name them. The file read here serves the reading too.
void InputMap::PreviewDataFile() {
    platform::GridModel& grid = M0->Model();
    {
        platform::GridBatch batch(grid);
        // The fixed counts drop to 0 before the grid is emptied and return only once it has its
        // rows and columns, so there are never more fixed rows than rows.
        grid.SetFixedRows(0);
        grid.SetFixedCols(0);
        grid.SetRows(0);
        grid.SetCols(0);
        grid.SetRows(kPreviewRows);
        grid.SetCols(kPreviewCols);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        grid.SetColWidth(0, 300);
        for (int r = 1; r < kPreviewRows; ++r)
            grid.SetTextMatrix(r, 0, QString::number(r));
        for (int c = 1; c < kPreviewCols; ++c)
            grid.SetTextMatrix(0, c, batch::ColumnLetter(c));
    }
    batch::ImportChoice& choice = batch::CurrentImport();
    QString warning;  // told once the preview is shown
    if (batch::IsCsvPath(choice.filePath)) {
        // A failed read shows no message here: the error stays in the choice, which `StartImport`
        // receives, and the preview keeps its empty cells.
        choice.csvRecords = batch::ReadCsvRecords(choice.filePath, &choice.csvError);
        if (choice.csvRecords) {
            batch::PreviewCsv(grid, *choice.csvRecords);
            KeepFileColumns(grid, WidestRecord(*choice.csvRecords));
        }
    } else if (!batch::IsXlsPath(choice.filePath)) {
        platform::MsgBox(kUnsupportedImportFile);
        // With the path cleared, OK has no file to read. The dialog still opens, with its mappings
        // and settings loaded.
        choice.filePath.clear();
        return;
    } else {
        // Must be shown before the workbook is opened: the stop callback below takes a missing
        // progress window as the user's wish to stop, and would end the reading at once.
        store::ShowProgress(QStringLiteral("正在读取EXCEL数据……"), kPreviewRows, 0);
        try {
            // Closing the progress window stops a workbook that takes long.
            if (!choice.workbook)
                choice.workbook = std::shared_ptr<platform::XlsWorkbook>(
                    platform::XlsWorkbook::Open(choice.filePath, [] { return !store::ProgressShown(); }));
            // On an error the message is shown and the grid keeps its full 60 columns; only a
            // successful preview is narrowed to the sheet's own.
            if (const int error = batch::PreviewXls(grid, *choice.workbook, choice.sheetNames); error != 0) {
                platform::MsgBox(batch::XlsErrorMessage(error));
            } else {
                const platform::XlsSheet sheet = choice.workbook->Sheet(choice.sheetNames);
                KeepFileColumns(grid, sheet.LastCol());
                warning = batch::XlsSheetWarning(sheet);
            }
        } catch (const platform::SpreadsheetError& error) {
            // Closed before the message so that it does not stand beside it. A stop the user asked
            // for by closing the window is not reported as an error.
            store::CloseProgress();
            if (error.Number() != platform::xlerr::kStopped)
                platform::MsgBox(batch::XlsErrorMessage(error.Number()));
        }
    }
    store::AutoFitGridColumns(store::MainFormTextMeter(), grid, 2, true);
    store::CloseProgress();
    if (!warning.isEmpty())
        platform::MsgBox(warning);
}

// Leaves just the heading row, so the first box lands in row 1 and its serial number equals its
// row number.
void InputMap::SetupMapGrid() {
    platform::GridModel& grid = M1->Model();
    platform::GridBatch batch(grid);
    grid.SetFixedRows(0);
    grid.SetFixedCols(0);
    grid.SetRows(1);
    grid.SetCols(5);
    grid.SetFixedRows(1);
    grid.SetFixedCols(3);
    const QString captions[] = {QStringLiteral("Index"), QStringLiteral("ID"), QStringLiteral("序号"),
                                QStringLiteral("输入框内容"), QStringLiteral("对应列号")};
    for (int c = 0; c < 5; ++c) {
        grid.SetTextMatrix(0, c, captions[c]);
        grid.SetColAlignment(c, platform::kAlignLeftCenter);
    }
    grid.SetColAlignment(kCaptionCol, platform::kAlignRightCenter);
    grid.SetColAlignment(kMapCol, platform::kAlignLeftCenter);
}

// One row per text, check and picture box, in `BoxIndex` order.
void InputMap::FillMapGrid() {
    MF* mf = MainForm();
    if (mf == nullptr)
        return;
    platform::GridModel& grid = M1->Model();
    {
        platform::GridBatch batch(grid);
        for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
            // An index is the kind times 1000 plus the box's number within the kind, counted from
            // 1. Three boxes of a kind k get k * 1000 + 1 to k * 1000 + 3.
            for (int index = kind * 1000 + 1; index <= kind * 1000 + mf->Boxes.BoxCounts(kind); ++index) {
                // The old row count is the number of the row being added. It serves as the serial
                // number too, which therefore runs on across the kinds.
                const int row = grid.Rows();
                grid.SetRows(row + 1);
                grid.SetTextMatrix(row, kIndexCol, QString::number(index));
                // Mappings are stored and found again by this ID, not by the index in column 0.
                grid.SetTextMatrix(row, kIdCol,
                                   platform::NumText(mf->BoxParamGrid.GetCtlID(mf->Boxes.GetCtlByIndex(index))));
                grid.SetTextMatrix(row, 2, QString::number(row));
                grid.SetTextMatrix(row, kCaptionCol, CaptionOf(index));
            }
        }
    }
    // Fitted from row 0, which also hides the two key columns left of the
    // serial one.
    store::AutoFitGridColumns(store::MainFormTextMeter(), grid, 0, true);
}

void InputMap::LoadMapping() {
    MF* mf = MainForm();
    platform::GridModel& grid = M1->Model();
    if (mf != nullptr) {
        for (const batch::StoredMapping& stored : batch::LoadMappings(document::Open().Name())) {
            for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
                // The first row with the stored ID takes the mapping and ends the search. A
                // mapping whose ID no row carries is passed over.
                if (platform::Val(grid.TextMatrix(r, kIdCol)) == double(stored.id)) {
                    grid.SetTextMatrix(r, kMapCol, stored.map);
                    break;
                }
            }
        }
    }
    // The four settings are loaded without regard to the open format, even when there is no main
    // window.
    const batch::ImportSettings settings = batch::LoadImportSettings();
    for (std::size_t k = 0; k < T.size(); ++k)
        T[k]->setText(settings[k]);
}

void InputMap::SaveMapping() {
    MF* mf = MainForm();
    const platform::GridModel& grid = M1->Model();
    if (mf != nullptr) {
        std::vector<batch::StoredMapping> mappings;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
            // Stored as typed, without the trimming of `CollectMappings`: a cell of blanks only is
            // saved, yet counts as empty for the import. Empty cells are not stored.
            const QString map = grid.TextMatrix(r, kMapCol);
            if (!map.isEmpty())
                mappings.push_back({qint64(platform::Val(grid.TextMatrix(r, kIdCol))), map});
        }
        // Called with an empty list as well, when no cell holds a mapping.
        batch::SaveMappings(document::Open().Name(), mappings);
    }
    batch::ImportSettings settings;
    for (std::size_t k = 0; k < T.size(); ++k)
        settings[k] = T[k]->text();
    batch::SaveImportSettings(settings);
}

void InputMap::COM_Click(int index) {
    if (reading_)
        return;
    MF* mf = MainForm();
    // Cancel discards nothing typed: close() leads to `closeEvent`, which saves the mappings and
    // settings.
    if (index != 0 || mf == nullptr) {
        close();
        return;
    }
    // Passed on as plain text; no entry is checked here. A refused one comes back as `kStayOpen`.
    batch::ImportSettings entries;
    for (std::size_t k = 0; k < T.size(); ++k)
        entries[k] = T[k]->text();
    batch::FillContext context;
    context.caption = CaptionOf;
    context.meter = &store::MainFormTextMeter();
    context.crlfChr = store::CrlfChr;
    platform::GridModel& batchGrid = mf->MSF.at(1)->Model();
    // The progress window keeps events running while the file is read: a
    // second OK, or closing the dialog, must wait for this read.
    reading_ = true;
    COM0->setEnabled(false);
    const batch::ImportOutcome outcome = batch::StartImport(batchGrid, batch::CurrentImport(), entries,
                                                            CollectMappings(M1->Model(), mf->Boxes), context);
    // Reset before any close() below, since `closeEvent` refuses to close while it is set.
    reading_ = false;
    COM0->setEnabled(true);
    if (outcome == batch::ImportOutcome::kStayOpen)
        return;
    // Only a completed read touches the navigation. It puts the first record into the boxes and
    // sets the counter while this dialog is still open; any other outcome just closes.
    if (outcome == batch::ImportOutcome::kRead) {
        batch::ResetBatchNav(batchGrid, mf->BatchNavControls());
        mf->MSF.at(1)->setVisible(true);
    }
    close();
}

void InputMap::M1_Click() {
    const platform::GridModel& grid = M1->Model();
    // A click on any other column or on the heading puts the editor away instead of moving it.
    if (grid.Col() != kMapCol || grid.Row() < grid.FixedRows() || grid.Row() >= grid.Rows()) {
        TT->hide();
        return;
    }
    // Set before the text, because setText() runs `TT_Change`. If the editor is still visible from
    // row 2 when row 5 is clicked, row 5 gets its own text back; with the old values, row 5's text
    // would overwrite row 2.
    EditRow = grid.Row();
    EditCol = grid.Col();
    double x = 0;
    double y = 0;
    store::GetGridCellPos(grid, EditRow, EditCol, x, y);
    // The cell position is relative to the grid, so the grid's own place in the dialog is added,
    // converted from pixels to twips.
    twips::Place(TT, platform::PixelsToTwips(M1->x()) + x, platform::PixelsToTwips(M1->y()) + y,
                 grid.ColWidth(EditCol) + 10, grid.RowHeight(EditRow));
    TT->setText(grid.TextMatrix(EditRow, EditCol));
    TT->show();
    TT->raise();
    TT->setFocus(Qt::MouseFocusReason);
}

void InputMap::TT_Change() {
    platform::GridModel& grid = M1->Model();
    // Filling the hidden editor writes nothing. The column test matters because the batch grid's
    // editor uses the same two variables and may have left another cell in them.
    if (TT->isVisible() && EditRow >= grid.FixedRows() && EditRow < grid.Rows() && EditCol == kMapCol)
        grid.SetTextMatrix(EditRow, EditCol, TT->text());
}

// Nothing is left to commit here: each change is already in the cell.
void InputMap::TT_LostFocus() { TT->hide(); }

void InputMap::closeEvent(QCloseEvent* event) {
    // The import is still running further up the call stack and uses this dialog afterwards, so a
    // close, which would delete it, is refused.
    if (reading_) {
        event->ignore();
        return;
    }
    // Saved while the grid and the boxes still exist; the dialog is deleted after the close is
    // accepted.
    Form_Unload();
    QWidget::closeEvent(event);
}

void InputMap::Form_Unload() { SaveMapping(); }

}  // namespace mainwin
