// The batch record counter of the bill page: the scroll bar `HS` steps
// through the records of `BatchGrid` (`MSF`(1)), and the counter
// "单据数：n / m" above it stays one tight line.
#include "mainwin/batch/batch_navigation.h"
#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/grid/flex_grid.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace mainwin {
namespace {

// The gap between the counter's parts.
constexpr double kCounterGap = 30;

// The scroll bar taking the focus, and the record number's caption
// written: a label announces a new caption only by asking its container
// to lay it out again, whoever wrote it (`ResetBatchNav` included). A
// hidden container is not asked (the batch cleared on its own tab): the
// counter closes up when it shows again.
class CounterWatch : public QObject {
public:
    CounterWatch(MF& mf, QObject* parent) : QObject(parent), mf_(mf) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched == mf_.HS)
            mf_.HS_GotFocus();
        else if ((event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) &&
                 watched == mf_.R_Num.at(1)->parentWidget())
            mf_.R_Num_Change(1);
        return false;
    }

private:
    MF& mf_;
};

// The record number's label as wide as its caption, as a label that sizes
// itself to its text would be.
void FitToCaption(QLabel* label) {
    const int pixels = label->fontMetrics().horizontalAdvance(label->text());
    twips::SetWidth(label, platform::PixelsToTwips(pixels + 2 * label->margin()));
}

}  // namespace

batch::BatchNav MF::BatchNavControls() { return {HS, R_Num.at(0), R_Num.at(1), COM.at(kPrintAllRecords)}; }

void MF::WireBatchCounter() {
    auto* watch = new CounterWatch(*this, this);
    HS->installEventFilter(watch);
    R_Num.at(1)->parentWidget()->installEventFilter(watch);
    R_Num_Change(1);
}

void MF::HS_Change() {
    // A step asked for while a record is shown (behind its message box) is
    // taken by the loop below once that record is in.
    if (batch::ShowingBatchRow())
        return;
    // With one record or none the scroll bar only rests at 1: nothing to show.
    if (HS->maximum() > 1) {
        // Until the record shown is the one the scroll bar points at.
        int shown = 0;
        do {
            shown = HS->value();
            batch::ShowBatchRow(MSF.at(1)->Model(), shown + 1, BatchNavControls());
        } while (HS->value() != shown);
    }
    // The caption changed now; the counter need not wait for its layout.
    R_Num_Change(1);
}

// The scroll bar never keeps the keyboard: keys belong to the bill.
void MF::HS_GotFocus() {
    if (PG)
        PG->setFocus(Qt::OtherFocusReason);
}

// Record number, "/", count, 30 twips apart however many digits the record
// number has.
void MF::R_Num_Change(qint16 index) {
    if (index != 1)
        return;
    QLabel* shown = R_Num.at(1);
    QLabel* slash = L_K.at(1);
    FitToCaption(shown);
    twips::SetLeft(slash, twips::L(shown) + twips::W(shown) + kCounterGap);
    twips::SetLeft(R_Num.at(0), twips::L(slash) + twips::W(slash) + kCounterGap);
}

}  // namespace mainwin
