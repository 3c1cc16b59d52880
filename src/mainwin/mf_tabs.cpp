// `SST_Click`: the tab control's four pages — the bill, the batch data,
// the print history and the label sheets. A change of tab shows that
// page alone, fits its grid into it and loads what it shows from its
// stores.
#include "mainwin/mf.h"

#include "history/load_history_list.h"
#include "mainwin/printing/label_settings_keys.h"
#include "mainwin/mf_twips.h"
#include "mainwin/history/mf_history_list.h"
#include "mainwin/run_alone.h"
#include "platform/grid/flex_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "store/registry_store.h"
#include "store/settings_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QTabWidget>


namespace mainwin {
namespace {

constexpr int kBatchTab = 1;
constexpr int kHistoryTab = 2;
constexpr int kLabelTab = 3;

// The grid fills its page below its own top, running a little past the
// page's left edge so the grid's left border does not show.
void FitGridIntoPage(platform::FlexGrid* grid, const QFrame* page) {
    twips::SetLeft(grid, -10);
    twips::SetWidth(grid, twips::W(page));
    twips::SetHeight(grid, twips::H(page) - twips::T(grid));
}

// The label page's settings from their stores, on every entry to the tab.
// Each number box is disabled while its stored text goes in, so that its
// change handler neither stores the value again nor redraws; the preview
// is drawn once at the end, from the settings just loaded.
void LoadLabelSheetSettings(MF& mf) {
    RunAlone("tab change", [&] {
        // A missing key or one that is no number leaves the box as it is.
        if (const auto value = platform::TryCInt(store::GetParam(kLabelArrayLineKey)))
            SetCheckValue(mf.CK.at(6), *value);
    });
    for (int i = 0; i < 5; ++i) {
        RunAlone("tab change", [&] {
            QLineEdit* box = mf.TNum.at(i);
            box->setEnabled(false);
            // A setting never stored keeps the box's text.
            box->setText(store::GetRegValue(kLabelApplication, kLabelSection,
                                            LabelNumberKey(i), box->text()));
            // A label print running its pages (the tab entered again while
            // it lets events run) keeps the boxes until it ends: counts
            // typed meanwhile would reset the page selector under it.
            box->setEnabled(!mf.LabelPrintRunning);
        });
    }
    RunAlone("tab change", [&] { mf.TNum_Change(0); });
}

}  // namespace

void MF::SST_Click(qint16 /*previousTab*/) {
    for (int i = 0; i < SST->count(); ++i)
        RunAlone("tab change", [&] { Pic.at(i)->setVisible(false); });
    const int tab = SST->currentIndex();
    switch (tab) {
    case kBatchTab:
        RunAlone("tab change", [&] { FitGridIntoPage(MSF.at(1), Pic.at(1)); });
        break;
    case kHistoryTab:
        RunAlone("tab change", [&] { FitGridIntoPage(MSF.at(2), Pic.at(2)); });
        RunAlone("tab change", [&] { LoadHistoryGrid(*this, history::kHistoryListLimit); });
        break;
    case kLabelTab:
        LoadLabelSheetSettings(*this);
        break;
    default:
        break;
    }
    RunAlone("tab change", [&] { Pic.at(tab)->setVisible(true); });
}

}  // namespace mainwin
