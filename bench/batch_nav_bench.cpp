// Stepping through a batch and searching it, on the main window offscreen:
//   a bill of 40 boxes: 30 text boxes of mixed data types (plain, amounts,
//   capital amounts, dates, postcodes), 5 check boxes and 5 picture boxes,
//   2 of them QR codes and 3 a picture file; 1,000 batch records, each
//   different; `HS` moved to every record in turn, each step timed with
//   the window's painting that follows it;
//   baseline: the same 40 texts of each record set into 40 plain
//   QLineEdits of a shown window, painted likewise;
//   `FindInGrid` over a batch grid of 30,000 records x 40 columns whose
//   only hit is in the last record, started from the first;
//   baseline: a plain loop of QString::contains over the same cells.
// Targets (medians of the rounds): a step under 16 ms (one frame), its
// 99th percentile reported beside it; the search at most 2x the loop and
// under 100 ms.
#include "bench_stats.h"
#include "document/open_format.h"
#include "canvas_fixture.h"
#include "automation/box_data_type.h"
#include "automation/find_in_grid.h"
#include "mainwin/batch/batch_navigation.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "mainwin/mf.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_model.h"
#include "platform/runtime/vb_runtime.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchstats::Median;
using benchstats::Percentile;
using namespace benchfixture;

const QString kFormat = QStringLiteral("批量收款单");
constexpr int kTextBoxes = 30;
constexpr int kCheckBoxes = 5;
constexpr int kPictureBoxes = 5;
constexpr int kQrBoxes = 2;
constexpr int kBillBoxes = kTextBoxes + kCheckBoxes + kPictureBoxes;
constexpr int kRecords = 1000;
constexpr int kSearchRecords = 30000;
constexpr int kRounds = 5;
constexpr double kTargetStepMs = 16;
constexpr double kTargetSearchMs = 100;
constexpr double kTargetSearchRatio = 2;

// The text boxes' data types, in turn.
constexpr int kTextTypes[] = {
    automation::kPlainText,   automation::kAmountNoSymbol, automation::kCapitalYuan, automation::kDateDashed,
    automation::kPlainText,   automation::kPostcode,       automation::kAmountWithSymbol,
    automation::kDateChinese,
};
constexpr int kTypeCount = int(sizeof kTextTypes / sizeof kTextTypes[0]);

struct Place {
    double x, y, w, h;
};

// Box k: text boxes in three columns of ten rows, then a row of check
// boxes, the pictures down the right edge.
Place PlaceOf(int k) {
    if (k < kTextBoxes) return {5.0 + (k % 3) * 42, 6.0 + (k / 3) * 10, 40, 7};
    if (k < kTextBoxes + kCheckBoxes) return {5.0 + (k - kTextBoxes) * 20, 108, 6, 6};
    return {132, 6.0 + (k - kTextBoxes - kCheckBoxes) * 26, 24, 24};
}

int KindOf(int k) {
    if (k < kTextBoxes) return boxes::kTextBox;
    return k < kTextBoxes + kCheckBoxes ? boxes::kCheckBox : boxes::kPictureBox;
}

// The grid's row-0 index of box k: its `BoxIndex`.
int IndexOf(int k) {
    if (k < kTextBoxes) return k + 1;
    if (k < kTextBoxes + kCheckBoxes) return boxes::kCheckBox * 1000 + (k - kTextBoxes) + 1;
    return boxes::kPictureBox * 1000 + (k - kTextBoxes - kCheckBoxes) + 1;
}

void FillRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    for (int k = 0; k < kBillBoxes; ++k) {
        const int row = grid.AppendNewBoxRow();
        const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
        const Place p = PlaceOf(k);
        set(kColID, platform::NumText(1001 + k));
        set(kColClas, platform::NumText(KindOf(k)));
        set(kColLBL, QStringLiteral("项目%1").arg(k + 1));
        set(kColX, platform::NumText(p.x));
        set(kColY, platform::NumText(p.y));
        set(kColW, platform::NumText(p.w));
        set(kColH, platform::NumText(p.h));
        set(kColFName, QString::fromUtf8(kFonts[k % 2]));
        set(kColFSize, QStringLiteral("10.5"));
        set(kColCash, platform::NumText(k < kTextBoxes ? kTextTypes[k % kTypeCount] : 0));
    }
}

// What box k holds in record r, as a batch file brings it in: the raw
// input its data type converts.
QString Content(int r, int k, const QString& picture) {
    if (k >= kTextBoxes + kCheckBoxes) {
        const int pictureBox = k - kTextBoxes - kCheckBoxes;
        if (pictureBox < kQrBoxes) return QStringLiteral("VLM-%1-%2-%3").arg(r, 6, 10, QLatin1Char('0')).arg(pictureBox).arg(r * 37 % 9973);
        return picture;
    }
    if (k >= kTextBoxes) return (r + k) % 2 ? QStringLiteral("1") : QStringLiteral("0");
    switch (kTextTypes[k % kTypeCount]) {
    case automation::kAmountNoSymbol:
    case automation::kCapitalYuan:
    case automation::kAmountWithSymbol: return QStringLiteral("%1.%2").arg((r * 131 + k) % 99991).arg(r % 100, 2, 10, QLatin1Char('0'));
    case automation::kDateDashed:
    case automation::kDateChinese: return QStringLiteral("2026-%1-%2").arg(1 + r % 12).arg(1 + r % 28);
    case automation::kPostcode: return QStringLiteral("%1").arg(100000 + r * 7 % 899999);
    default: return QStringLiteral("单位%1有限公司").arg((r * 7 + k) % 20000, 5, 10, QLatin1Char('0'));
    }
}

// The batch grid as the readers lay it out: row 0 the box indexes, row 1
// the captions, a record a row from row 2.
void FillBatch(platform::GridModel& grid, int records, const std::function<QString(int, int)>& content) {
    grid.SetCols(1 + kBillBoxes);
    grid.SetRows(2 + records);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    for (int k = 0; k < kBillBoxes; ++k) {
        const int col = k + 1;
        grid.SetTextMatrix(0, col, platform::NumText(IndexOf(k)));
        grid.SetTextMatrix(1, col, QStringLiteral("项目%1").arg(k + 1));
        grid.SetColWidth(col, 1200);
        for (int r = 0; r < records; ++r) grid.SetTextMatrix(r + 2, col, content(r, k));
    }
}

// Each record into the boxes through `HS`, painted: milliseconds a step.
std::vector<double> StepThrough(mainwin::MF& mf) {
    std::vector<double> steps;
    for (int value = 2; value <= kRecords; ++value)
        steps.push_back(1000 * Seconds([&] {
                            mf.HS->setValue(value);
                            Settle();
                        }));
    mf.HS->setValue(1);
    Settle();
    return steps;
}

// The same texts into 40 plain line edits of a shown window, painted.
std::vector<double> StepPlainEdits(const platform::GridModel& grid) {
    QWidget window;
    window.resize(1280, 900);
    std::vector<QLineEdit*> edits;
    for (int k = 0; k < kBillBoxes; ++k) {
        auto* edit = new QLineEdit(&window);
        edit->setGeometry(10 + (k % 4) * 300, 10 + (k / 4) * 40, 280, 30);
        edits.push_back(edit);
    }
    window.show();
    Settle();
    std::vector<double> steps;
    for (int r = 1; r < kRecords; ++r)
        steps.push_back(1000 * Seconds([&] {
                            for (int k = 0; k < kBillBoxes; ++k) edits[k]->setText(grid.TextMatrix(r + 2, k + 1));
                            Settle();
                        }));
    return steps;
}

// Milliseconds of one search from the first record; false in found when
// it did not stop on the last record.
double Search(platform::GridModel& grid, const QString& keyword, bool& found) {
    grid.SetSelection(grid.FixedRows(), grid.FixedCols(), grid.FixedRows(), grid.FixedCols());
    QString asked = keyword;
    bool hit = false;
    const double ms = 1000 * Seconds([&] { hit = automation::FindInGrid(grid, asked); });
    found = hit && grid.Row() == grid.Rows() - 1;
    return ms;
}

// The bare loop: the first data row after the first holding the keyword.
double SearchLoop(const platform::GridModel& grid, const QString& keyword, bool& found) {
    int row = -1;
    const double ms = 1000 * Seconds([&] {
        for (int r = grid.FixedRows() + 1; r < grid.Rows() && row < 0; ++r)
            for (int c = grid.FixedCols(); c < grid.Cols(); ++c)
                if (grid.TextMatrix(r, c).contains(keyword)) {
                    row = r;
                    break;
                }
    });
    found = row == grid.Rows() - 1;
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("batch-nav", argc, argv);
    if (!start.Ready()) return 2;
    const QString picture = WriteSealPicture(start.Folder());
    document::Open().SetBarcodeStandard(2);  // the symbol boxes as QR codes

    auto mf = ShownMainWindow(kFormat, 170, 120, 12000, 8500);
    FillRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    Settle();
    if (mf->Boxes.BoxCounts(boxes::kTextBox) != kTextBoxes || mf->Boxes.BoxCounts(boxes::kCheckBox) != kCheckBoxes ||
        mf->Boxes.BoxCounts(boxes::kPictureBox) != kPictureBoxes) {
        std::fprintf(stderr, "the boxes were not made\n");
        return 2;
    }
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    FillBatch(grid, kRecords, [&](int r, int k) { return Content(r, k, picture); });
    batch::ResetBatchNav(grid, mf->BatchNavControls());
    Settle();
    if (mf->HS->maximum() != kRecords) {
        std::fprintf(stderr, "the batch holds %d records\n", mf->HS->maximum());
        return 2;
    }

    // Part (a): stepping, rounds of the program and the baseline.
    std::vector<double> stepMedians, stepP99, stepMax, plainMedians, plainP99;
    for (int round = 0; round < kRounds; ++round) {
        const std::vector<double> steps = StepThrough(*mf);
        const std::vector<double> plain = StepPlainEdits(grid);
        stepMedians.push_back(Median(steps));
        stepP99.push_back(Percentile(steps, 0.99));
        stepMax.push_back(Percentile(steps, 1.0));
        plainMedians.push_back(Median(plain));
        plainP99.push_back(Percentile(plain, 0.99));
        std::printf("round %d: HS step median %.2f ms, p99 %.2f, max %.2f; 40 QLineEdits median %.2f ms, p99 %.2f\n",
                    round + 1, stepMedians.back(), stepP99.back(), stepMax.back(), plainMedians.back(),
                    plainP99.back());
    }
    if (mf->R_Num.at(1)->text() != QStringLiteral("1") || mf->R_Num.at(0)->text() != QString::number(kRecords)) {
        std::fprintf(stderr, "the counter reads %s/%s\n", qPrintable(mf->R_Num.at(1)->text()),
                     qPrintable(mf->R_Num.at(0)->text()));
        return 2;
    }

    // Part (b): the search over 30,000 records, the hit in the last one.
    const QString keyword = QStringLiteral("末行独有的关键词");
    FillBatch(grid, kSearchRecords, [&](int r, int k) {
        if (r == kSearchRecords - 1 && k == kTextBoxes - 1) return QStringLiteral("备注：") + keyword;
        return Content(r, k, picture);
    });
    Settle();
    std::vector<double> searches, loops, ratios;
    for (int round = 0; round < kRounds; ++round) {
        bool found = false;
        bool loopFound = false;
        searches.push_back(Search(grid, keyword, found));
        loops.push_back(SearchLoop(grid, keyword, loopFound));
        if (!found || !loopFound) {
            std::fprintf(stderr, "the search did not stop on the last record\n");
            return 2;
        }
        ratios.push_back(loops.back() > 0 ? searches.back() / loops.back() : 0);
        std::printf("round %d: FindInGrid %.1f ms; contains loop %.1f ms; ratio %.2f\n", round + 1, searches.back(),
                    loops.back(), ratios.back());
    }

    const double step = Median(stepMedians);
    const double search = Median(searches);
    const double ratio = Median(ratios);
    std::printf("%d records of a %d-box bill (%d text, %d check, %d picture of which %d QR), %d rounds\n", kRecords,
                kBillBoxes, kTextBoxes, kCheckBoxes, kPictureBoxes, kQrBoxes, kRounds);
    std::printf("%-40s %7.2f ms, p99 %.2f ms (target < %.0f ms)\n", "HS step, painted (median)", step,
                Median(stepP99), kTargetStepMs);
    std::printf("%-40s %7.2f ms, p99 %.2f ms\n", "baseline: 40 QLineEdits, painted", Median(plainMedians),
                Median(plainP99));
    std::printf("%-40s %7.1f ms (target < %.0f ms)\n", "FindInGrid, 30,000 x 40, last row", search,
                kTargetSearchMs);
    std::printf("%-40s %7.1f ms\n", "baseline: QString::contains loop", Median(loops));
    std::printf("FindInGrid / loop: %.2f (target <= %.0f)\n", ratio, kTargetSearchRatio);

    mf.reset();
    start.RemoveFolder();
    QStringList missed;
    if (step >= kTargetStepMs) missed << QStringLiteral("a step %1 ms").arg(step, 0, 'f', 2);
    if (search >= kTargetSearchMs) missed << QStringLiteral("the search %1 ms").arg(search, 0, 'f', 1);
    if (ratio > kTargetSearchRatio) missed << QStringLiteral("the search %1x the loop").arg(ratio, 0, 'f', 2);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
