// The label tab's events: the sheet's numbers and options, the page
// selector and the preview's scroll bar, and the preview itself. The
// arithmetic of pages and cells lives in printing/label_pages.h and
// printing/label_sheet_layout.h, the drawing in printing/label_preview.h;
// the handlers here read the controls, call them and write the controls.
#include "mainwin/mf.h"

#include "mainwin/printing/label_settings_keys.h"
#include "mainwin/printing/mf_label_data.h"
#include "mainwin/mf_twips.h"
#include "platform/grid/flex_grid.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/label_preview.h"
#include "store/registry_store.h"
#include "store/settings_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

namespace mainwin {
namespace {

constexpr int kAcrossBox = 0;
constexpr int kDownBox = 1;
constexpr int kWidthBox = 3;
constexpr int kHeightBox = 4;
constexpr int kSeparatorBox = 6;

// The tallest preview we draw, in pixels. A sheet far taller than wide
// (a roll of labels typed as 100 × 100000 mm) would otherwise ask for a
// picture of gigabytes; beyond this the preview is squeezed, paper is not.
constexpr double kMaxPreviewPixels = 16384;

// The preview picture's twips are the screen's twips.
QImage BlankPreview(QSize pixels) {
    QImage image(pixels, QImage::Format_RGB32);
    image.setDotsPerMeterX(platform::kPixelsPerMetre);
    image.setDotsPerMeterY(platform::kPixelsPerMetre);
    return image;
}

// The counts changed: the pages counted again and `HS1` back on page 0.
void ResetLabelPageSelector(MF& mf) {
    // The records are counted in the batch grid itself. `R_Num`(0) shows
    // the same number for any batch, but 1 for an empty one (its scroll
    // bar runs 1 .. 1), and an empty batch has no page to go to.
    const platform::GridModel& batch = mf.MSF.at(1)->Model();
    const qint64 records = std::max(0, batch.Rows() - batch.FixedRows());
    const qint64 perPage =
        printing::LabelsPerPage(mf.TNum.at(kAcrossBox)->text(), mf.TNum.at(kDownBox)->text());
    // The page state first: moving `HS1` back to 0 below runs
    // `HS1_Change`, which must find the new last page already.
    mf.LabelPages = printing::FirstLabelPage(records, perPage);
    mf.HS1->setEnabled(false);
    mf.HS1->setMinimum(0);
    mf.HS1->setValue(0);
    mf.HS1->setMaximum(int(printing::LabelPageScrollMax(mf.LabelPages)));
    mf.PPS->setText(printing::LabelPageCaption(mf.LabelPages));
    mf.HS1->setEnabled(printing::LabelPageScrollEnabled(mf.LabelPages));
}

}  // namespace

// ---- The number boxes -------------------------------------------------

void MF::TNum_Change(qint16 index) {
    const auto found = TNum.find(index);
    if (found == TNum.end())
        return;
    QLineEdit* box = found->second;
    // The tab's entry disables a box while it puts the stored text in: no
    // storing back, no drawing field by field.
    if (!box->isEnabled())
        return;
    switch (index) {
    case kAcrossBox:
    case kDownBox:
        ResetLabelPageSelector(*this);
        DrawLabelSheet();
        break;
    case kWidthBox:
    case kHeightBox:
        LayoutLabelPreview();
        break;
    default:
        // The reduction factor is kept for the user; nothing reads it.
        break;
    }
    store::SetRegValue(kLabelApplication, kLabelSection, LabelNumberKey(index),
                       box->text());
}

// ---- Options, page selector, scrolling ----------------------------------

void MF::CK_Click(qint16 /*index*/) {
    store::SetParam(kLabelArrayLineKey, platform::NumText(CheckValue(CK.at(kSeparatorBox))));
    DrawLabelSheet();
}

void MF::TagDir_Click() { LayoutLabelPreview(); }

void MF::HS1_Change() {
    LabelPages = printing::WithLabelPage(LabelPages, HS1->value());
    // Disabled, the bar is being reset by `TNum_Change`, which draws once
    // itself when it is done.
    if (HS1->isEnabled())
        DrawLabelSheet();
    PPS->setText(printing::LabelPageCaption(LabelPages));
}

void MF::VS1_Change() {
    twips::SetTop(PTag, printing::LabelPreviewTop(twips::H(PTag), twips::H(LFrm), VS1->value()));
}

// ---- The preview ---------------------------------------------------------

void MF::LayoutLabelPreview() {
    const LabelSheetSettings sheet = LabelSheetSettingsOfMF(*this);
    const bool landscape = LabelOptionsOfMF(*this).landscape;
    const double width = twips::W(LFrm);
    const double height = std::min(
        printing::LabelPreviewHeight(width, twips::H(PTag), sheet.widthMm, sheet.heightMm, landscape),
        platform::PixelsToTwips(kMaxPreviewPixels));
    twips::Place(PTag, 0, 0, width, height);

    if (const auto max = printing::LabelPreviewScrollMax(height, twips::H(LFrm))) {
        VS1->setMaximum(*max);
        VS1->setEnabled(true);
    } else {
        VS1->setEnabled(false);
    }
    DrawLabelSheet();
}

void MF::DrawLabelSheet() {
    const LabelSheetSettings settings = LabelSheetSettingsOfMF(*this);
    const auto counts = printing::LabelSheetCounts(settings.acrossText, settings.downText);
    // Counts out of range leave the preview showing what it showed.
    if (!counts)
        return;

    printing::LabelPreviewPage sheet;
    sheet.size = QSizeF(twips::W(PTag), twips::H(PTag));
    sheet.counts = *counts;
    sheet.separators = settings.separators;
    sheet.page = int(LabelPages.page);
    // The zoom-1 canvas fills `PFrm`'s width; a cell is one column of the
    // preview, so fonts shrink by the ratio of the two.
    const double cellWidth = twips::W(LFrm) / counts->across;
    sheet.reduction = cellWidth > 0 ? twips::W(PFrm) / cellWidth : 1.0;

    QImage image = BlankPreview(PTag->size());
    if (!image.isNull()) {
        platform::DrawingSurface surface(image);
        printing::LabelTemplate format = LabelTemplateOfMF(*this);
        GatherLabelPageContents(*this, format, *counts, LabelPages.page);
        printing::DrawLabelSheet(surface, sheet, format, LabelOptionsOfMF(*this), MSF.at(1)->Model());
        surface.End();
    }
    LabelSheetImage = image;
    PTag->setPixmap(QPixmap::fromImage(LabelSheetImage));
}

}  // namespace mainwin
