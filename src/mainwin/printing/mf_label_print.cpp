// The label tab's print buttons: "打  印  当 前 标 签" prints the page shown,
// "当 前 页 开 始 打 印" every page from it to the last, moving the preview
// along page by page.
#include "automation/label_numbers.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_batch_numbers.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_label_data.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/print_job.h"
#include "platform/tell/message_box.h"
#include "printing/label_pages.h"
#include "printing/label_sheet_print.h"
#include "mainwin/printing/sel_printer.h"
#include "store/print_copies.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <map>
#include <vector>

namespace mainwin {
namespace {

constexpr int kPrintShown = 14;
constexpr int kPrintFromShown = 15;

// One run of a label print. The page loop lets window events run, so a
// click on a print button or a new count typed meanwhile would start a
// second run inside the first or change the sheet under it: the buttons
// and the number boxes stay disabled until the run ends, whatever path it
// takes, and then get back the state they had.
class LabelPrintRun {
public:
    explicit LabelPrintRun(MF& mf) : mf_(mf) {
        mf_.LabelPrintRunning = true;
        for (int i : {kPrintShown, kPrintFromShown}) Disable(mf_.CB, i);
        for (int i = 0; i <= 4; ++i) Disable(mf_.TNum, i);
    }
    ~LabelPrintRun() {
        for (const auto& [widget, enabled] : wasEnabled_) widget->setEnabled(enabled);
        mf_.LabelPrintRunning = false;
    }
    LabelPrintRun(const LabelPrintRun&) = delete;
    LabelPrintRun& operator=(const LabelPrintRun&) = delete;

private:
    template <class Control>
    void Disable(const CtlArray<Control>& controls, int index) {
        const auto it = controls.find(index);
        if (it == controls.end() || !it->second) return;
        wasEnabled_[it->second] = it->second->isEnabled();
        it->second->setEnabled(false);
    }

    MF& mf_;
    std::map<QWidget*, bool> wasEnabled_;
};

// The preview goes to page p before it is printed. `HS1` moving redraws
// the preview and its caption; a disabled `HS1` (a single page or an empty
// batch) may not hold p, so the page is then kept directly. The page
// printed is p itself, never read back from the scroll bar.
void ShowLabelPage(MF& mf, qint64 page) {
    if (mf.HS1 && page <= mf.HS1->maximum()) mf.HS1->setValue(int(page));
    if (mf.LabelPages.page != page) {
        mf.LabelPages = printing::WithLabelPage(mf.LabelPages, page);
        if (mf.PPS) mf.PPS->setText(printing::LabelPageCaption(mf.LabelPages));
    }
    QCoreApplication::processEvents();
}

QString LabelPrintFailed(const QString& reason) { return QStringLiteral("标签未能打印：") + reason; }

// Said when a sheet printed but the store refused its numbers: the run
// stops, since the next sheet would count on from numbers not kept.
const QString kLabelNumbersNotKept =
    QStringLiteral("标签已经打印，但数据库写入出错，标签上的编号没能记下，以后的单据可能再用这些编号。标签打印已停止。");

}  // namespace

void MF::CB_Click(qint16 index) {
    if ((index != kPrintShown && index != kPrintFromShown) || LabelPrintRunning) return;
    LabelPrintRun run(*this);
    if (printing::SelectPrinter(true).isEmpty()) return;

    // The sheet as it stands when the run starts; the pages read it alone.
    printing::LabelTemplate format = LabelTemplateOfMF(*this);
    const printing::LabelOptions options = LabelOptionsOfMF(*this);
    const printing::LabelSheetPaper paper = LabelSheetSettingsOfMF(*this);
    const platform::GridModel& batch = MSF.at(1)->Model();
    const printing::LabelSheetSource source{format, options, batch};
    const quint64 generation = FmtGeneration;
    // When the run ends, the bill tab's number boxes show the number the
    // next bill takes, past those the labels kept.
    const BatchNumbers nextNumbers(*this);
    LabelPrintNumbers numbers;

    const std::vector<qint64> pages = index == kPrintShown
                                          ? std::vector<qint64>{LabelPages.page}
                                          : printing::LabelPagesFromCurrent(LabelPages);
    for (qint64 page : pages) {
        if (index == kPrintFromShown) ShowLabelPage(*this, page);
        if (FmtGeneration == generation)
            if (const auto counts = printing::LabelSheetCounts(paper.acrossText, paper.downText))
                GatherLabelPageContents(*this, format, *counts, page, &numbers);
        // Another format opened while the events ran: its boxes are not
        // the labels the user started to print.
        if (FmtGeneration != generation) {
            platform::MsgBox(QStringLiteral("打印期间打开了其他格式，标签打印已停止。"));
            return;
        }
        QString error;
        std::vector<platform::CupsJobIdentity> jobs;
        int delivered = 0;
        const bool printed = printing::PrintLabelPage(platform::CurrentPrinter(), source, paper, page,
                                                      store::PrintCopies, &error, &jobs, &delivered);
        // Kept once a copy of the sheet is handed over, whatever becomes of
        // its job or of the copies after it: a label that may be on paper
        // keeps its number.
        if (delivered > 0 && !automation::KeepLabelNumbers(numbers.page)) {
            platform::MsgBox(kLabelNumbersNotKept);
            return;
        }
        if (!printed) {
            platform::MsgBox(LabelPrintFailed(error));
            return;
        }
        // A sheet is printed once CUPS completed the job of each of its
        // copies: one CUPS stops is told and cancelled with the copies
        // after it, and no further sheet goes out.
        if (!jobs.empty() &&
            !FollowUnfiledJobs(jobs, QStringLiteral("这张标签纸的打印作业已取消，后面的标签纸没有打印。")))
            return;
    }
}

}  // namespace mainwin
