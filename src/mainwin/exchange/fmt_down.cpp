#include "mainwin/exchange/fmt_down.h"

#include "exchange/catalogue_actions.h"
#include "mainwin/exchange/fmt_list.h"  // the captions both windows share
#include "exchange/format_list_grid.h"
#include "mainwin/exchange/keyword_combo.h"
#include "exchange/keyword_history.h"
#include "mainwin/exchange/preview_picture.h"
#include "exchange/web_format_grid.h"
#include "platform/windows/center_form.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"
#include "platform/program/run_alone.h"
#include "platform/program/warn.h"
#include "platform/windows/window_owner.h"
#include "store/progress.h"
#include "mainwin/store/window_param.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace exchange {
namespace {

// The layout, in pixels: buttons along the top, grid left, preview right.
constexpr int kMargin = 8;
constexpr int kButtonHeight = 28;
constexpr int kTop = kMargin + kButtonHeight + 28;
constexpr int kGridWidth = 420;

}  // namespace

// The network waits run the event loop, where the user may close this
// window; deleting it then would pull the window, its grid and labels
// from under the code that waits. A close during a wait only hides the
// window; the close itself follows when the last wait is over. While it
// waits, the window's work is its own: the progress window and the
// messages sit on it.
class FmtDown::WaitScope {
public:
    explicit WaitScope(FmtDown& window) : window_(window), work_(&window) { ++window_.waits_; }
    ~WaitScope() {
        if (--window_.waits_ == 0 && window_.closeAfterWait_) {
            window_.closeAfterWait_ = false;
            window_.close();
        }
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    FmtDown& window_;
    platform::WorkFor work_;
};

FmtDown::FmtDown() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kFmtDownCaption);
    resize(900, 560);
    BuildControls();
    platform::RunAlone("LoadWindowParam", [&] { store::LoadWindowParam(this, kFmtDownWindowName); });
    platform::CenterForm(this);
    loaded_ = true;
    LoadList();
    platform::RunAlone("LoadKeyHistory", [&] { LoadKeyHistory(*sKey_, kFmtDownKeywordKey); });
}

// Shown first, so that the user sees the window while an empty catalogue
// is fetched.
FmtDown* ShowFmtDown(QWidget* owner) {
    bool made = false;
    FmtDown* window = platform::ShowSingleDialog<FmtDown>(
        [&made] {
            made = true;
            return new FmtDown;
        },
        owner);
    const platform::GridModel& grid = window->Grid()->Model();
    if (made && grid.Rows() <= grid.FixedRows())
        window->DownWebFmt();
    return window;
}

void FmtDown::BuildControls() {
    static const char* const kCaptions[kCommands] = {"更新列表", "导入格式", "搜索"};
    for (int i = 0; i < kCommands; ++i) {
        com_[i] = new QPushButton(QString::fromUtf8(kCaptions[i]), this);
        com_[i]->setObjectName(QStringLiteral("COM%1").arg(i));
        connect(com_[i], &QPushButton::clicked, this, [this, i] { COM_Click(i); });
    }
    sKey_ = MakeKeywordCombo(this, kFmtDownKeywordKey, [this] { COM_Click(kSearch); });
    msf_ = new platform::FlexGrid(this);
    connect(msf_, &platform::FlexGrid::RowColChange, this, [this] { MSF_RowColChange(); });
    auto* gridCaption = new QLabel(QStringLiteral("可供下载的格式模板列表："), this);
    auto* previewCaption = new QLabel(QStringLiteral("格式模板预览："), this);
    gridCaption->move(kMargin, kTop - 22);
    previewCaption->move(kMargin * 2 + kGridWidth, kTop - 22);
    preview_.Build(this);
    com_[kRefresh]->setGeometry(kMargin, kMargin, 96, kButtonHeight);
    com_[kImport]->setGeometry(kMargin + 100, kMargin, 96, kButtonHeight);
    sKey_->setGeometry(kMargin + 208, kMargin, 160, kButtonHeight);
    com_[kSearch]->setGeometry(kMargin + 372, kMargin, 60, kButtonHeight);
}

void FmtDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutGridAndPreview(*this, *msf_, kGridWidth, kTop, kMargin, preview_);
    if (loaded_ && !preview_.img->pixmap().isNull())
        MSF_RowColChange();
}

// The first entry is chosen when the current row is none, so that the
// window opens on an entry with its preview.
void FmtDown::LoadList() {
    platform::GridModel& grid = msf_->Model();
    platform::RunAlone("LoadWebFmtList", [&] { LoadWebFmtList(grid); });
    if (!OnWebDataRow(grid) && grid.Rows() > grid.FixedRows())
        grid.SetRow(grid.FixedRows());
    MSF_RowColChange();
}

void FmtDown::DownWebFmt() {
    const WaitScope wait(*this);
    if (RefreshCatalogue() == RefreshResult::Replaced && !closeAfterWait_)
        LoadList();
}

// A failed download keeps the picture in view; a file that is no picture
// shows the note instead.
void FmtDown::MSF_RowColChange() {
    if (!loaded_)
        return;
    platform::GridModel& grid = msf_->Model();
    MarkChosenWebRow(grid);
    if (!OnWebDataRow(grid))
        return;
    const WaitScope wait(*this);
    const QString local = FetchPreview(grid.TextMatrix(grid.Row(), kWebColPPath));
    if (local.isEmpty())
        return;
    preview_.Show(local);
}

void FmtDown::DownInputFmt() {
    const platform::GridModel& grid = msf_->Model();
    if (!OnWebDataRow(grid))
        return;
    const int row = grid.Row();
    const WaitScope wait(*this);
    DownloadAndImport(grid.TextMatrix(row, kWebColName), grid.TextMatrix(row, kWebColFPath),
                      grid.TextMatrix(row, kWebColPPath), [this] { return closeAfterWait_; });
}

void FmtDown::COM_Click(int index) {
    switch (index) {
    case kRefresh:
        DownWebFmt();
        break;
    case kImport:
        DownInputFmt();
        break;
    case kSearch:
        FindKeywordInGrid(msf_->Model(), sKey_->currentText(), kWebColClas, kWebColName);
        break;
    default:
        break;
    }
}

// Brought back by the menu during a wait: it stays.
void FmtDown::showEvent(QShowEvent* event) {
    closeAfterWait_ = false;
    QWidget::showEvent(event);
}

// `Form_Unload`. Closed during a wait, the window cancels what it waits
// for, as closing its progress window does: nothing it started arrives
// after it has gone.
void FmtDown::closeEvent(QCloseEvent* event) {
    if (waits_ > 0) {
        closeAfterWait_ = true;
        hide();
        event->ignore();
        store::CancelProgressOf(this);
        return;
    }
    if (!unloaded_) {
        unloaded_ = true;
        platform::RunAlone("SaveWindowParam", [&] { store::SaveWindowParam(this, kFmtDownWindowName); });
        platform::RunAlone("SaveKeyHistory", [&] { SaveKeyHistory(*sKey_, kFmtDownKeywordKey); });
    }
    QWidget::closeEvent(event);
}

}  // namespace exchange
