// The text-box property dialog on a large format, offscreen:
//   a format of 999 text boxes and 100 picture boxes on the main window;
//   opening `EditCtl` on a text box (its four link lists of 1,099 items
//   each) timed until it is shown and processEvents() returns; OK with a
//   font (from the font dialog, answered by its chooser) and an X changed,
//   applied to all 999 text boxes selected as the designer selects them,
//   timed until OK returns and the events are processed;
//   baselines in the same run: the same 1,099 texts put into four plain
//   QComboBoxes with addItems on a shown widget; the same two cells (X and
//   the font name) written into the 999 rows of `BoxParamGrid`, each box's
//   place and font set directly.
// Target: each at most 3x its baseline (medians of the rounds), opening
// under 150 ms and OK under 300 ms. The last line says `target met` or
// `target missed: ...`.
#include "bench_stats.h"
#include "canvas_fixture.h"

#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/text_box.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/common_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchstats::Median;
using namespace benchfixture;

constexpr int kRounds = 15;
constexpr int kTextBoxes = 999;
constexpr int kPictureBoxes = 100;
constexpr int kLinkItems = 1 + (kTextBoxes - 1) + kPictureBoxes;
constexpr double kTargetRatio = 3;
constexpr double kTargetOpenMs = 150;
constexpr double kTargetOkMs = 300;
const QString kFormat = QStringLiteral("属性单");
const char* const kFontNames[] = {"黑体", "宋体"};

// The rows of the format: the text boxes first, then the picture boxes, as
// a loaded format has them; IDs of seven digits so that the link lists
// hold long items.
void FillRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    int n = 0;
    const auto add = [&](int kind, int count) {
        for (int i = 0; i < count; ++i, ++n) {
            const int row = grid.AppendNewBoxRow();
            const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
            set(kColID, platform::NumText(1000001 + n));
            set(kColClas, platform::NumText(kind));
            set(kColLBL, QStringLiteral("项目%1").arg(n));
            set(kColX, platform::NumText(5 + (n % 8) * 25));
            set(kColY, platform::NumText(5 + (n / 8) * 2.2));
            set(kColW, platform::NumText(kind == kPictureBox ? 20 : 23));
            set(kColH, platform::NumText(kind == kPictureBox ? 20 : 6));
            set(kColFName, QString::fromUtf8(kFonts[n % 5]));
            set(kColFSize, QStringLiteral("10.5"));
            set(kColL, QStringLiteral("0"));
            set(kColCash, platform::NumText(n % 7 == 0 ? 305 : 0));
        }
    };
    add(kTextBox, kTextBoxes);
    add(kPictureBox, kPictureBoxes);
}

// Opening the dialog on row: from nothing open until it is shown and the
// events are processed. The dialog is left open.
double OpenDialog(int row) {
    return Seconds([&] {
        mainwin::OpenEditCtl(row);
        QApplication::processEvents();
    }) * 1000;
}

// Four plain combo boxes on a shown widget, filled with texts.
double BaselineOpen(const QStringList& texts) {
    std::unique_ptr<QWidget> form;
    const double ms = Seconds([&] {
        form = std::make_unique<QWidget>();
        for (int k = 0; k < 4; ++k) {
            auto* combo = new QComboBox(form.get());
            combo->setEditable(true);
            combo->addItems(texts);
            combo->setGeometry(10, 10 + 40 * k, 200, 30);
        }
        form->show();
        QApplication::processEvents();
    }) * 1000;
    form.reset();
    Settle();
    return ms;
}

// OK on the open dialog after the font dialog's choice and a new X: until
// OK returns and the events are processed (the dialog closed and gone).
double OkWithFontAndX(mainwin::EditCtl& dialog, const QString& fontName, double x) {
    platform::SetCommonDialogChooser([&](platform::CommonDialog& cd, platform::CommonDialogKind kind) {
        if (kind == platform::CommonDialogKind::Font) {
            cd.FontName = fontName;
            cd.FontSize = 12;
        }
        return true;
    });
    dialog.COM_Click(2);
    platform::SetCommonDialogChooser({});
    dialog.TT.at(1)->setText(platform::NumText(x));
    Settle();
    return Seconds([&] {
        dialog.COM_Click(0);
        Settle();
    }) * 1000;
}

// The same two cells written into every text box's row, and the box's
// place and font set directly.
double BaselineOk(mainwin::MF& mf, const QString& fontName, double x, double dxTwips) {
    boxes::BoxParamGrid& grid = mf.BoxParamGrid;
    return Seconds([&] {
        for (int i = 1; i <= kTextBoxes; ++i) {
            boxes::TextBox* box = mf.TT.at(i);
            const int row = boxes::BoxParamGrid::RowOfBox(box);
            grid.SetTextMatrix(row, boxes::kColX, platform::NumText(x));
            grid.SetTextMatrix(row, boxes::kColFName, fontName);
            box->SetLeft(box->Left() + dxTwips);
            box->SetFontName(fontName);
        }
        Settle();
    }) * 1000;
}

void SelectAllTextBoxes(mainwin::MF& mf) {
    for (int i = 1; i <= kTextBoxes; ++i)
        mainwin::calls::SetCtlLook(mf.TT.at(i), false);
}

// Every text box took the X and the font: an OK that wrote nothing
// measures nothing.
bool AllTook(mainwin::MF& mf, const QString& fontName, double x) {
    const boxes::BoxParamGrid& grid = mf.BoxParamGrid;
    for (int i = 1; i <= kTextBoxes; ++i) {
        const int row = boxes::BoxParamGrid::RowOfBox(mf.TT.at(i));
        if (platform::Val(grid.TextMatrix(row, boxes::kColX)) != x ||
            grid.TextMatrix(row, boxes::kColFName) != fontName || mf.TT.at(i)->FontName() != fontName)
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("dialog", argc, argv);
    if (!start.Ready())
        return 2;
    auto mf = ShownMainWindow(kFormat, 210, 297, 12000, 8000);
    FillRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    Settle();
    const int editedRow = boxes::BoxParamGrid::RowOfBox(mf->TT.at(1));

    // The texts of the link lists, as the dialog fills them.
    QStringList texts;
    {
        OpenDialog(editedRow);
        mainwin::EditCtl* d = mainwin::EditCtl::Instance();
        for (int i = 0; i < d->RCtl[0]->count(); ++i)
            texts << d->RCtl[0]->itemText(i);
        d->CancelClicked();
        Settle();
    }
    if (texts.size() != kLinkItems) {
        std::printf("target missed: the link list holds %lld items, not %d\n", static_cast<long long>(texts.size()),
                    kLinkItems);
        return 1;
    }

    std::vector<double> open, openBase, ok, okBase;
    bool took = true;
    SelectAllTextBoxes(*mf);
    for (int round = 0; round < kRounds; ++round) {
        openBase.push_back(BaselineOpen(texts));
        open.push_back(OpenDialog(editedRow));
        mainwin::EditCtl::Instance()->CancelClicked();
        Settle();

        // Forth and back by turns, so that every OK changes every row.
        const QString font = QString::fromUtf8(kFontNames[round % 2]);
        const double x = round % 2 ? 40 : 30;
        OpenDialog(editedRow);
        ok.push_back(OkWithFontAndX(*mainwin::EditCtl::Instance(), font, x));
        took = took && mainwin::EditCtl::Instance() == nullptr && AllTook(*mf, font, x);
        SelectAllTextBoxes(*mf);
        const QString baseFont = QString::fromUtf8(kFontNames[(round + 1) % 2]);
        okBase.push_back(BaselineOk(*mf, baseFont, x + 1, round % 2 ? -567 : 567));
    }
    if (!took) {
        std::printf("target missed: OK did not give every selected text box the font and the X\n");
        return 1;
    }

    const double openMs = Median(open), openBaseMs = Median(openBase);
    const double okMs = Median(ok), okBaseMs = Median(okBase);
    const double openRatio = openMs / std::max(openBaseMs, 1e-6);
    const double okRatio = okMs / std::max(okBaseMs, 1e-6);
    std::printf("EditCtl on %d text boxes and %d picture boxes (medians of %d rounds):\n", kTextBoxes, kPictureBoxes,
                kRounds);
    std::printf("  open, 4 link lists of %d items  %8.2f ms   (slowest %.2f)\n", kLinkItems, openMs,
                *std::max_element(open.begin(), open.end()));
    std::printf("  baseline: 4 QComboBox addItems  %8.2f ms   ratio %.2f\n", openBaseMs, openRatio);
    std::printf("  OK, font + X on %d selected     %8.2f ms   (slowest %.2f)\n", kTextBoxes, okMs,
                *std::max_element(ok.begin(), ok.end()));
    std::printf("  baseline: 2 cells + place, font %8.2f ms   ratio %.2f\n", okBaseMs, okRatio);
    std::printf("  targets: ratios at most %.0f, open under %.0f ms, OK under %.0f ms\n", kTargetRatio, kTargetOpenMs,
                kTargetOkMs);
    mf.reset();
    start.RemoveFolder();

    QStringList missed;
    if (openRatio > kTargetRatio)
        missed << QStringLiteral("open %1x its baseline").arg(openRatio, 0, 'f', 2);
    if (openMs >= kTargetOpenMs)
        missed << QStringLiteral("open %1 ms").arg(openMs, 0, 'f', 2);
    if (okRatio > kTargetRatio)
        missed << QStringLiteral("OK %1x its baseline").arg(okRatio, 0, 'f', 2);
    if (okMs >= kTargetOkMs)
        missed << QStringLiteral("OK %1 ms").arg(okMs, 0, 'f', 2);
    if (missed.isEmpty()) {
        std::printf("target met\n");
        return 0;
    }
    std::printf("target missed: %s\n", qPrintable(missed.join(QStringLiteral(", "))));
    return 1;
}
