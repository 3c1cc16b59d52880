// The canvas of a large format, offscreen:
//   ReloadFormatCtls of a format of 500 boxes (300 text boxes, 100 labels,
//   50 lines, 30 check boxes, 20 picture boxes: 10 QR codes, 10 pictures),
//   the boxes holding typed contents, every box made anew, painted once
//   afterwards;
//   ZoomPage in (+0.1) and out (-0.1), each painted;
//   SaveDefaults and LoadDefaults of the boxes' contents;
//   baseline: as many plain QLineEdits made, placed and shown on a widget of
//   the same size, painted once, in the same run.
// Each figure stops its clock once what it made or changed is painted.
// Target: the rebuild at most 3x the baseline and under 200 ms; one zoom
// step under 100 ms; remembered contents saved and loaded under 20 ms each.
#include "canvas_fixture.h"
#include "automation/remembered_contents.h"
#include "document/open_format.h"
#include "boxes/box_index.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/pic_box_content.h"
#include "mainwin/mf.h"
#include "platform/runtime/vb_runtime.h"
#include "symbols/barcode_standard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace {

using namespace benchfixture;

constexpr int kRounds = 5;
const QString kFormat = QStringLiteral("大票据");

// What the user typed: every text box, every other check box, the QR codes
// and pictures.
void TypeContents(mainwin::MF& mf, const QString& picture) {
    using namespace boxes;
    for (int k = 1; k <= mf.Boxes.BoxCounts(kTextBox); ++k)
        mf.TT.at(k)->SetText(QStringLiteral("内容%1").arg(k));
    for (int k = 1; k <= mf.Boxes.BoxCounts(kCheckBox); k += 2)
        mf.CC.at(1000 + k)->SetValue(1);
    for (int k = 1; k <= mf.Boxes.BoxCounts(kPictureBox); ++k)
        SetPicBoxContent(*mf.II.at(2000 + k), k % 2 ? QStringLiteral("https://velmora.example/%1").arg(k) : picture);
}

// The paint events widgets receive while it is installed on the
// application: a figure that names the paint checks it took place.
class PaintCount : public QObject {
public:
    PaintCount() { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int Paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints_ += event->type() == QEvent::Paint;
        return false;
    }

private:
    int paints_ = 0;
};

struct Figure {
    const char* name;
    double seconds = std::numeric_limits<double>::max();
    void Take(double s) { seconds = std::min(seconds, s); }
    double Ms() const { return seconds * 1000; }
};

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("canvas", argc, argv);
    if (!start.Ready())
        return 2;
    const QString picture = WriteSealPicture(start.Folder());

    document::Open().SetBarcodeStandard(symbols::kQrCode);
    auto mf = ShownMainWindow(kFormat, 210, 297, 12000, 8000);
    FillCanvasRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    TypeContents(*mf, picture);
    Settle();

    QWidget baselineCanvas;
    baselineCanvas.resize(mf->PG->size());
    baselineCanvas.show();
    Settle();

    Figure baseline{"500 QLineEdits made and shown"};
    Figure rebuild{"ReloadFormatCtls, 500 boxes"};
    Figure zoomIn{"ZoomPage +0.1"};
    Figure zoomOut{"ZoomPage -0.1"};
    Figure save{"SaveDefaults"};
    Figure load{"LoadDefaults"};
    bool kept = true;
    bool painted = true;
    // Best of alternating rounds, so a noisy moment hurts neither side.
    for (int round = 0; round < kRounds; ++round) {
        std::vector<QLineEdit*> edits;
        edits.reserve(kBoxCount);
        PaintCount baselinePaints;
        baseline.Take(Seconds([&] {
            for (int i = 0; i < kBoxCount; ++i) {
                auto* edit = new QLineEdit(&baselineCanvas);
                edit->setGeometry(10 + (i % 5) * 150, 10 + (i / 5) * 11, 145, 22);
                edit->show();
                edits.push_back(edit);
            }
            SettlePainted();
        }));
        painted = painted && baselinePaints.Paints() >= kBoxCount;
        qDeleteAll(edits);
        Settle();

        // A second box for the first row: the canvas no longer shows its
        // rows one box each, so the rebuild cannot show the same boxes again
        // and makes every box anew, as over changed rows; what the boxes
        // hold is kept all the same.
        qint32 firstRow = mf->BoxParamGrid.FixedRows();
        mf->Boxes.LoadNewCtl(boxes::kTextBox, firstRow);
        PaintCount rebuildPaints;
        rebuild.Take(Seconds([&] {
            mf->ReloadFormatCtls();
            SettlePainted();
        }));
        painted = painted && rebuildPaints.Paints() > 0;
        zoomIn.Take(Seconds([&] {
            mf->ZoomPage(0.1);
            SettlePainted();
        }));
        zoomOut.Take(Seconds([&] {
            mf->ZoomPage(-0.1);
            SettlePainted();
        }));
        save.Take(Seconds([&] { automation::SaveDefaults(kFormat); }));
        load.Take(Seconds([&] { automation::LoadDefaults(kFormat); }));
        Settle();
        kept = kept && mf->TT.at(300)->Text() == QStringLiteral("内容300") && mf->CC.at(1001)->Value() == 1 &&
               mf->II.at(2001)->LinkItem().startsWith(QStringLiteral("https://"));
    }
    const int built = mf->Boxes.BoxCounts(boxes::kTextBox) + mf->Boxes.BoxCounts(boxes::kCheckBox) +
                      mf->Boxes.BoxCounts(boxes::kPictureBox) + mf->Boxes.BoxCounts(boxes::kLineBox) +
                      mf->Boxes.BoxCounts(boxes::kLabelBox);
    if (built != kBoxCount || !kept || !painted) {
        std::fprintf(stderr, "wrong canvas: %d boxes, contents %s, %s\n", built, kept ? "kept" : "lost",
                     painted ? "painted" : "not painted inside its figure");
        return 2;
    }

    const double ratio = rebuild.seconds / baseline.seconds;
    for (const Figure& f : {baseline, rebuild, zoomIn, zoomOut, save, load})
        std::printf("%-34s %8.1f ms\n", f.name, f.Ms());
    std::printf("rebuild / baseline %.2f (target <= 3, and under 200 ms)\n", ratio);

    mf.reset();
    start.RemoveFolder();
    QStringList missed;
    if (ratio > 3)
        missed << QStringLiteral("rebuild %1x the baseline").arg(ratio, 0, 'f', 2);
    if (rebuild.Ms() >= 200)
        missed << QStringLiteral("rebuild %1 ms").arg(rebuild.Ms(), 0, 'f', 1);
    for (const Figure* zoom : {&zoomIn, &zoomOut})
        if (zoom->Ms() >= 100)
            missed << QStringLiteral("%1 %2 ms").arg(QLatin1String(zoom->name)).arg(zoom->Ms(), 0, 'f', 1);
    for (const Figure* contents : {&save, &load})
        if (contents->Ms() >= 20)
            missed << QStringLiteral("%1 %2 ms").arg(QLatin1String(contents->name)).arg(contents->Ms(), 0, 'f', 1);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
