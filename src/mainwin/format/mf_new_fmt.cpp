// "新建格式": a name and a page size asked for, the canvas emptied and
// sized, and the empty format saved under the name by `SaveFmtAs`, which
// opens it. The format that was open keeps its stored rows and its
// remembered contents as they were; when the new one is not made (the user
// declines to overwrite, or the save fails) that format opens again as
// stored.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "mainwin/run_alone.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/format_name.h"
#include "store/format_value_limits.h"

#include <QLabel>

#include <optional>

namespace mainwin {
namespace {

const QString kTitle = QStringLiteral("Velmora-新建格式模板");
const QString kAskName = QStringLiteral("请输入需要新建的格式名称：");
const QString kAskWidth = QStringLiteral("输入格式模板宽度（单位：毫米）：");
const QString kAskHeight = QStringLiteral("输入格式模板高度（单位：毫米）：");
const QString kZeroWidth = QStringLiteral("单据宽度不能为零！");
const QString kZeroHeight = QStringLiteral("单据高度不能为零！");
const QString kBadRatio = QStringLiteral("单据的宽度与高度比例应为1：20到20：1之间,请重新输入！");

struct PageTexts {
    QString width, height;
};

// One side asked until its number is above zero; nothing when the user
// cancels or answers with an empty text. A negative size, or a text without
// a number, is no more a size than zero is.
std::optional<QString> AskSide(const QString& prompt, const QString& defaultText, const QString& refusal) {
    for (;;) {
        const std::optional<QString> answer = platform::InputBoxOrCancel(prompt, kTitle, defaultText);
        if (!answer || answer->isEmpty())
            return std::nullopt;
        if (platform::Val(*answer) > 0)
            return answer;
        platform::MsgBox(refusal);
    }
}

// Step 3: width and height, asked again together until their ratio lies
// from 1:20 to 20:1. The ratio takes each answer wholly as a number, so a
// size with a unit after it ("210mm") is asked again.
std::optional<PageTexts> AskPageSize() {
    for (;;) {
        const std::optional<QString> width = AskSide(kAskWidth, document::Open().PageWidth(), kZeroWidth);
        if (!width)
            return std::nullopt;
        const std::optional<QString> height = AskSide(kAskHeight, document::Open().PageHeight(), kZeroHeight);
        if (!height)
            return std::nullopt;
        const std::optional<double> w = platform::TryCDbl(*width), h = platform::TryCDbl(*height);
        if (const QString beyond = store::PageLimitProblem(w, h); !beyond.isEmpty()) {
            platform::MsgBox(beyond);
            continue;
        }
        // Cross-multiplied, so that both bounds are met exactly.
        if (w && h && *w > 0 && *h > 0 && *w * 20 >= *h && *h * 20 >= *w)
            return PageTexts{*width, *height};
        platform::MsgBox(kBadRatio);
    }
}

// Steps 4 and 5: every box goes, and the page takes the size when it is
// another one.
void EmptyAndSizeCanvas(MF& mf, const PageTexts& page) {
    boxes::BoxParamGrid& grid = mf.BoxParamGrid;
    if (grid.Rows() > grid.FixedRows()) {
        grid.SetRow(grid.FixedRows());
        grid.SetRowSel(grid.Rows() - 1);
    }
    RunAlone("DeleteRowsCtl", [&] { mf.DeleteRowsCtl(grid, false); });
    const double w = platform::Val(page.width), h = platform::Val(page.height);
    document::OpenFormat& doc = document::Open();
    if (w == platform::Val(doc.PageWidth()) && h == platform::Val(doc.PageHeight()))
        return;
    doc.SetPageSize(page.width, page.height);
    RunAlone("SetPageSize", [&] { mf.SetPageSize(w, h); });
    RunAlone("ReloadFormatCtls", [&] { mf.ReloadFormatCtls(true); });
}

}  // namespace

void MF::mNewFmt_Click() {
    // Steps 1 and 2: the name, under the same rule as a renamed format.
    const QString oldName = document::Open().Name();
    const QString name = platform::InputBoxOrCancel(kAskName, kTitle).value_or(QString()).trimmed();
    if (name.isEmpty())
        return;
    if (const QString refusal = store::NewFormatNameRefusal(name); !refusal.isEmpty()) {
        platform::MsgBox(refusal);
        return;
    }
    const std::optional<PageTexts> page = AskPageSize();
    if (!page)
        return;
    // What the user typed into the old format is remembered now, as leaving
    // it would; from here on its emptied canvas is never remembered.
    if (!oldName.isEmpty())
        RunAlone("SaveDefaults", [&] { SaveDefaults(oldName); });
    KeepRememberedContents keep(oldName);
    EmptyAndSizeCanvas(*this, *page);
    // Steps 6 and 7.
    if (!SaveFmtAs(name)) {
        if (!oldName.isEmpty())
            OpenFmt(QString(oldName), true);
        return;
    }
    RunAlone("HighlightFormatNode", [&] { HighlightFormatNode(oldName, document::Open().Name()); });
}

}  // namespace mainwin
