#include "mainwin/batch/sheet_chooser.h"

#include "batch/import_choice.h"
#include "batch/xls_reader.h"
#include "mainwin/batch/input_map_dialog.h"
#include "mainwin/mf.h"
#include "platform/grid/flex_grid.h"
#include "platform/windows/center_form.h"
#include "platform/windows/disabled_while.h"
#include "platform/tell/message_box.h"
#include "platform/windows/open_forms.h"
#include "platform/windows/window_helpers.h"
#include "store/file_dialog.h"
#include "store/progress.h"

#include <QDir>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QHBoxLayout>

namespace mainwin {
namespace {

constexpr int kTickCol = 1;
constexpr int kNameCol = 2;
constexpr int kStateCol = 3;
const QString kTick = QStringLiteral("√");
const QString kHidden = QStringLiteral("隐藏");
const QString kListingCaption = QStringLiteral("正在读取EXCEL文件数据……");

// The list's columns: number, tick, name, and whether the workbook hides
// the sheet.
void SetUpList(platform::GridModel& grid) {
    platform::GridBatch batch(grid);
    grid.SetCols(4);
    grid.SetRows(1);
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    const QString captions[] = {QStringLiteral("No."), QStringLiteral("选择"), QStringLiteral("工作表名称"),
                                QStringLiteral("状态")};
    const double widths[] = {500, 600, 4400, 600};
    for (int c = 0; c < 4; ++c) {
        grid.SetTextMatrix(0, c, captions[c]);
        grid.SetColWidth(c, widths[c]);
    }
    grid.SetColAlignment(0, platform::kAlignLeftTop);
    grid.SetColAlignment(kTickCol, platform::kAlignCenterCenter);
}

// The column whose right edge is the first at or beyond x; -1 past the last.
int ColumnAt(const platform::GridModel& grid, double x) {
    double right = 0;
    for (int c = 0; c < grid.Cols(); ++c) {
        right += grid.ColWidth(c);
        if (right >= x)
            return c;
    }
    return -1;
}

// The header row within its height, else the visible data row under y;
// -1 below the last.
int RowAt(const platform::GridModel& grid, double y) {
    if (y <= grid.RowHeight(0))
        return 0;
    double bottom = grid.RowHeight(0);
    for (int r = std::max(grid.TopRow(), grid.FixedRows()); r < grid.Rows(); ++r) {
        bottom += grid.RowHeight(r);
        if (bottom >= y)
            return r;
    }
    return -1;
}

}  // namespace

Sheets::Sheets(int mode) : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint), mode_(mode) {
    setWindowTitle(kSheetsCaption);
    auto* layout = new QVBoxLayout(this);
    auto* hint = new QLabel(QStringLiteral("请在要导入数据所在的表格行打“√”"), this);
    SHL = new platform::FlexGrid(this);
    SHL->setToolTip(QStringLiteral("要导入的表格文件所含的表格张数据及其名称。"));
    Img0 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("确定"), this);
    Img1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("取消"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Img0);
    buttons->addWidget(Img1);
    layout->addWidget(hint);
    layout->addWidget(SHL);
    layout->addLayout(buttons);
    resize(470, 300);
    connect(Img0, &QPushButton::clicked, this, [this] { Img_Click(0); });
    connect(Img1, &QPushButton::clicked, this, [this] { Img_Click(1); });
    connect(SHL, &platform::FlexGrid::MouseDown, this,
            [this](int, int, double x, double y) { SHL_MouseDown(x, y); });
}

Sheets* Sheets::ShowSingle(int mode) {
    static QPointer<Sheets> open;
    if (open) {
        open->raise();
        return open;
    }
    // Listed before it shows, as a form loads before it appears, with the
    // main window disabled: the progress window keeps events running
    // meanwhile.
    auto* chooser = new Sheets(mode);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    bool listed = false;
    {
        const platform::DisabledWhile held(MainForm());
        listed = chooser->Form_Load();
    }
    if (!listed) {
        delete chooser;
        return nullptr;
    }
    // Once shown it holds the main window by its modality: disabled, the
    // main window would disable its own windows, the chooser too.
    platform::OwnWindow(chooser, MainForm());
    chooser->setWindowModality(Qt::WindowModal);
    platform::CloseOnEscape(chooser, chooser->Img1);
    open = chooser;
    chooser->show();
    chooser->raise();
    chooser->activateWindow();
    return chooser;
}

// False when the workbook could not be listed (the user has been told).
bool Sheets::Form_Load() {
    platform::CenterForm(this);
    SetUpList(SHL->Model());
    store::ShowProgress(kListingCaption, 100, 0);
    batch::ImportChoice& choice = batch::CurrentImport();
    try {
        // Closing the progress window stops a workbook that takes long.
        if (!choice.workbook)
            choice.workbook = std::shared_ptr<platform::XlsWorkbook>(
                platform::XlsWorkbook::Open(choice.filePath, [] { return !store::ProgressShown(); }));
        ListSheets();
    } catch (const platform::SpreadsheetError& error) {
        store::CloseProgress();
        // A workbook too large is no damaged one: the message says the bound.
        const QString why = batch::IsXlsSizeError(error.Number()) ? batch::XlsErrorMessage(error.Number()) : kCannotOpenXls;
        if (error.Number() != platform::xlerr::kStopped)
            platform::MsgBox(why + QStringLiteral("\r\n") + QDir::toNativeSeparators(choice.filePath));
        return false;
    }
    store::CloseProgress();
    return true;
}

// The first sheet the workbook shows comes ticked (a hidden one holds no
// data the clerk has seen); the first of all when it hides every one.
// Each sheet is taken by its place: a search by name would take the first
// of a name twice in a damaged workbook, and time growing with the square
// of the sheets' count.
void Sheets::ListSheets() {
    const platform::XlsWorkbook& book = *batch::CurrentImport().workbook;
    const QStringList names = book.SheetNames();
    platform::GridModel& grid = SHL->Model();
    store::ShowProgress(kListingCaption, int(names.size()), 0);
    platform::GridBatch batch(grid);
    grid.SetRows(1 + int(names.size()));
    int shown = 0;
    for (int i = 1; i <= names.size(); ++i) {
        grid.SetTextMatrix(i, 0, QString::number(i));
        grid.SetTextMatrix(i, kNameCol, names[i - 1]);
        if (book.SheetAt(i - 1).Hidden())
            grid.SetTextMatrix(i, kStateCol, kHidden);
        else if (shown == 0)
            shown = i;
        store::StepProgress(1, QStringLiteral("pages"));
    }
    if (grid.Rows() > 1)
        grid.SetTextMatrix(std::max(shown, 1), kTickCol, kTick);
}

void Sheets::SHL_MouseDown(double x, double y) {
    const platform::GridModel& grid = SHL->Model();
    const int col = ColumnAt(grid, x);
    const int row = RowAt(grid, y);
    if (row >= grid.FixedRows())
        PressRow(row);
    else if (row == 0 && col >= 0)
        PressHeader(col);
}

// A ticked row is unticked; otherwise it is ticked, alone in single mode.
void Sheets::PressRow(int row) {
    platform::GridModel& grid = SHL->Model();
    if (!grid.TextMatrix(row, kTickCol).isEmpty()) {
        grid.SetTextMatrix(row, kTickCol, QString());
        return;
    }
    if (mode_ == 1)
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            grid.SetTextMatrix(r, kTickCol, QString());
    grid.SetTextMatrix(row, kTickCol, kTick);
}

// The tick column's header ticks every named row, or clears them all when
// the first row is ticked; only with several choices.
void Sheets::PressHeader(int col) {
    platform::GridModel& grid = SHL->Model();
    if (col != kTickCol || mode_ < 2 || grid.Rows() <= grid.FixedRows())
        return;
    const QString mark = grid.TextMatrix(grid.FixedRows(), kTickCol).trimmed().isEmpty() ? kTick : QString();
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
        if (!grid.TextMatrix(r, kNameCol).isEmpty())
            grid.SetTextMatrix(r, kTickCol, mark);
}

void Sheets::Img_Click(int index) {
    batch::ImportChoice& choice = batch::CurrentImport();
    choice.sheetNames.clear();
    if (index == 0) {
        const platform::GridModel& grid = SHL->Model();
        QStringList ticked;
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            if (!grid.TextMatrix(r, kTickCol).isEmpty())
                ticked << grid.TextMatrix(r, kNameCol);
        choice.sheetNames = ticked.join(batch::kSheetNameSeparator);
    }
    close();
}

void ChooseImportFile(int mode) {
    batch::ImportChoice& choice = batch::CurrentImport();
    choice.Clear();
    MF* mf = MainForm();
    if (mf == nullptr)
        return;
    choice.filePath = store::AskOpenFileName(mf->CSave, QString());
    if (choice.filePath.isEmpty() || batch::IsCsvPath(choice.filePath))
        return;
    Sheets::ShowSingle(mode);
    platform::WaitWhileFormOpen(kSheetsCaption);
}

void OpenInputMap() {
    const batch::ImportChoice& choice = batch::CurrentImport();
    if (choice.filePath.isEmpty())
        return;
    if (batch::IsCsvPath(choice.filePath) || !choice.sheetNames.isEmpty())
        InputMap::ShowSingle();
}

}  // namespace mainwin
