// `SaveFmt`, `SaveFmtAs` and the format menu's "选择格式", "保存格式" and
// "另存格式". The store writes a save in one transaction from the rows of
// `BoxParamGrid` taken as plain values (store/save_fmt.h); here the grid
// becomes those values and takes the new identities back once the
// transaction has committed, so a failed save leaves the grid as it was
// and saving again works. The progress window and every question run
// outside the transaction: no event of the user meets an open one.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "boxes/back_picture.h"
#include "boxes/box_param_columns.h"
#include "boxes/fixed_text.h"
#include "boxes/label_side.h"
#include "mainwin/run_alone.h"
#include "platform/grid/grid_model.h"
#include "platform/program/warn.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/db_error.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/grid_colors.h"
#include "store/is_not_empty.h"
#include "store/progress.h"
#include "store/save_fmt_as.h"
#include "mainwin/store/sel_format.h"

#include <QFile>
#include <QLabel>

namespace mainwin {
namespace {

using namespace boxes;

const QString kSavingCaption = QStringLiteral("正在保存格式……");
const QString kAskOverwrite = QStringLiteral("该格式已经存在，是否覆盖？");

QString NotSavedMessage(const QString& name) {
    return QStringLiteral("格式“%1”未能保存，数据没有任何改动！").arg(name);
}

// ---- The grid as the store writes it ----------------------------------------

constexpr int kLinkColumns[store::kLinkFields] = {kColRCtl, kColRCtl1, kColSumID, kColSumID1};

store::BoxRowValues BoxRowOf(const BoxParamGrid& grid, int row) {
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    store::BoxRowValues values;
    values.id = cell(kColID);
    values.lbl = cell(kColLBL);
    values.dir = DirTextToCode(cell(kColDir));
    values.x = cell(kColX);
    values.y = cell(kColY);
    values.w = cell(kColW);
    values.h = cell(kColH);
    values.s = cell(kColS);
    values.l = cell(kColL);
    values.color = store::GetGridCellColor(grid, row, kColColor, false);
    values.fName = cell(kColFName);
    values.fSize = cell(kColFSize);
    values.fBold = store::IsNotEmpty(cell(kColFBold));
    values.fItalic = store::IsNotEmpty(cell(kColFItalic));
    values.fUnderline = store::IsNotEmpty(cell(kColFUnderline));
    values.fStrikethru = store::IsNotEmpty(cell(kColFStrikethru));
    values.clas = cell(kColClas);
    values.cash = cell(kColCash);
    for (int f = 0; f < store::kLinkFields; ++f)
        values.links[f] = cell(kLinkColumns[f]);
    // The row's `Mem` cell is the box's text as it shows now.
    if (IsFixedTextRow(grid, row))
        values.mem = cell(kColMem);
    return values;
}

std::vector<store::BoxRowValues> BoxRowsOf(const BoxParamGrid& grid) {
    std::vector<store::BoxRowValues> rows;
    rows.reserve(size_t(std::max(0, grid.Rows() - grid.FixedRows())));
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        rows.push_back(BoxRowOf(grid, row));
    return rows;
}

// The identities of a committed save into the rows it was made from: column
// 0 the record's ID, the links pointing at the new IDs. Then the text of
// every cell is black again.
void TakeSavedIdentities(BoxParamGrid& grid, const store::SaveFmtResult& saved) {
    platform::GridBatch batch(grid);
    for (size_t i = 0; i < saved.rows.size(); ++i) {
        const int row = grid.FixedRows() + int(i);
        if (row >= grid.Rows())
            break;
        grid.SetTextMatrix(row, kColID, platform::NumText(saved.rows[i].id));
        for (int f = 0; f < store::kLinkFields; ++f)
            if (grid.TextMatrix(row, kLinkColumns[f]) != saved.rows[i].links[f])
                grid.SetTextMatrix(row, kLinkColumns[f], saved.rows[i].links[f]);
    }
    store::SetGridForeColor(grid, 0);
}

std::optional<store::WholeFormatValues> WholeFormatValuesOfCaptions() {
    const document::OpenFormat& doc = document::Open();
    return WholeFormatValuesOf(doc.PageWidth(), doc.PageHeight(), doc.OffsetX(), doc.OffsetY());
}

// The progress window opens before the store work and moves with it: once
// the old records are gone, then per row written. Inside the transaction a
// step only repaints the window (store/progress.cpp), so no click of the
// user meets the open transaction.
class SaveProgress {
public:
    explicit SaveProgress(const BoxParamGrid& grid) {
        RunAlone("progress", [&] { store::ShowProgress(kSavingCaption, grid.Rows() + 1, 0); });
    }
    ~SaveProgress() {
        RunAlone("progress", [] { store::CloseProgress(); });
    }
    SaveProgress(const SaveProgress&) = delete;
    SaveProgress& operator=(const SaveProgress&) = delete;

    store::SaveStepped Stepped() const {
        return [] { store::StepProgress(1, QStringLiteral("pages")); };
    }
};

// ---- `SaveFmtAs` steps -------------------------------------------------------

// Step 1: the name, asked for when none is given, under the rename rule.
QString TargetName(const QString& newName) {
    QString target = newName;
    if (target.isEmpty())
        target = store::AskSelFormat(QStringLiteral("Format"), true, document::Open().Name());
    target = target.trimmed();
    const QString refusal = target.isEmpty() ? QString() : store::NewFormatNameRefusal(target);
    if (!refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return QString();
    }
    return target;
}

// Step 3: the open format's background goes with the copy, unless the
// target has one; it is written under a temporary name and renamed, so a
// background is never half a picture.
void CopyBackPicture(const QString& openFormat, const QString& target) {
    const QString from = GetBackPicPath(openFormat);
    const QString to = GetBackPicPath(target);
    if (!QFile::exists(from) || QFile::exists(to))
        return;
    QString error;
    if (CopyBackPicFile(from, to, error) == BackPicCopy::Failed)
        platform::Warn(QStringLiteral("background picture not copied to %1: %2").arg(to, error));
}

bool TargetExists(const QString& target) {
    try {
        return store::FormatHasRows(target);
    } catch (const store::DbError& e) {
        platform::Warn(QStringLiteral("format not looked up: ") + e.Text());
        return false;
    }
}

// Steps 6 to 9: rows, keys and the stored tree text in one transaction.
bool StoreCopy(const QString& openFormat, const QString& target) {
    MF& mf = TheMF();
    const std::optional<store::WholeFormatValues> whole = WholeFormatValuesOfCaptions();
    if (!whole)
        return false;
    std::optional<store::SaveFmtResult> saved;
    {
        SaveProgress progress(mf.BoxParamGrid);
        saved = store::SaveFormatCopy(openFormat, target, BoxRowsOf(mf.BoxParamGrid), *whole, progress.Stepped());
        // A copy under another name is opened below and the grid read
        // afresh from it; until then the grid keeps the open format's IDs,
        // under which its contents are remembered once more on the way out.
        if (saved && store::SameFormatName(openFormat, target))
            TakeSavedIdentities(mf.BoxParamGrid, *saved);
    }
    if (!saved) {
        platform::MsgBox(NotSavedMessage(target));
        return false;
    }
    return true;
}

}  // namespace

bool SaveFmt(BoxParamGrid& grid, QString& name) {
    if (name.isEmpty())
        name = document::Open().Name();
    const std::optional<store::WholeFormatValues> whole = WholeFormatValuesOfCaptions();
    if (!whole)
        return false;
    std::optional<store::SaveFmtResult> saved;
    {
        SaveProgress progress(grid);
        saved = store::SaveFormatRows(name, BoxRowsOf(grid), *whole, progress.Stepped());
        if (saved)
            TakeSavedIdentities(grid, *saved);
    }
    if (!saved) {
        platform::MsgBox(NotSavedMessage(name));
        return false;
    }
    return true;
}

bool SaveFmtAs(const QString& newName) {
    const QString openFormat = document::Open().Name();
    QString target = TargetName(newName);
    if (target.isEmpty())
        return false;
    // A name the store already holds in other letter case is that format.
    RunAlone("StoredFormatName", [&] { target = store::StoredFormatName(target); });
    CopyBackPicture(openFormat, target);
    RunAlone("SaveDefaults", [&] { SaveDefaults(openFormat); });
    if (TargetExists(target) && !platform::AskYesNo(kAskOverwrite))
        return false;
    if (!StoreCopy(openFormat, target))
        return false;
    MF* mf = MainForm();
    if (mf == nullptr)
        return true;
    // The stored text got the name with the rows (a text the program
    // cannot read was left alone): the tree on screen only shows it.
    RunAlone("AddFormatNode", [&] { AddFormatNode(*mf->TV, target, false); });
    OpenFmt(target, true);
    RunAlone("SaveLastFmt", [&] { SaveLastFmt(target); });
    return true;
}

void MF::m_FCom_Click(qint16 index) {
    switch (index) {
    case 30:
        OpenFmt(QString(), false);
        break;
    case 31: {
        mTool_Click(0);
        // With no format open there is no name to save under: ask for one.
        QString name = document::Open().Name();
        if (name.isEmpty())
            SaveFmtAs(QString());
        else
            SaveFmt(BoxParamGrid, name);
        break;
    }
    case 32:
        mTool_Click(0);
        SaveFmtAs(QString());
        break;
    default:
        break;
    }
}

}  // namespace mainwin
