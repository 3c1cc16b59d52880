#include "mainwin/printing/mf_label_data.h"

#include "automation/record_numbers.h"
#include "batch/record_columns.h"
#include "mainwin/batch/batch_navigation.h"
#include "boxes/shown_contents.h"
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_print_data.h"
#include "printing/offset_caption.h"
#include "mainwin/run_alone.h"
#include "platform/grid/flex_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/silenced_messages.h"
#include "printing/label_box_text.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>

#include <limits>
#include <optional>

namespace mainwin {
namespace {

// `Value` 1 of an option that may not have been made (a window without
// the label tab in a test): unticked.
template <class Array>
bool Ticked(const Array& array, int index) {
    const auto found = array.find(index);
    return found != array.end() && found->second != nullptr && CheckValue(found->second) == 1;
}

QString TextOf(const CtlArray<QLineEdit>& array, int index) {
    const auto found = array.find(index);
    return found != array.end() && found->second != nullptr ? found->second->text() : QString();
}

// The `BoxIndex` and `ForeColor` of every box `BillPageOfMF` gathers, in
// its order.
struct BoxIdentity {
    qint32 index;
    qint32 foreColor;
};
std::vector<BoxIdentity> BoxIdentities(const MF& mf) {
    std::vector<BoxIdentity> identities;
    ForEachPrintedBox(mf, [&](int, qint32 index, const QWidget* box) {
        identities.push_back({index, box->property("ForeColor").toInt()});
    });
    return identities;
}

// The records of the page's cells; none for a page beyond what a cell
// count can reach.
std::vector<int> PageRows(const platform::GridModel& batch, printing::LabelCounts counts, qint64 page) {
    std::vector<int> rows;
    if (page < 0 || page > std::numeric_limits<int>::max()) return rows;
    for (const printing::LabelCell& cell :
         printing::LabelPageCells(int(page), counts, batch.Rows(), batch.FixedRows(), QPointF(), QSizeF(1, 1)))
        if (cell.gridRow >= batch.FixedRows() && cell.gridRow < batch.Rows()) rows.push_back(cell.gridRow);
    return rows;
}

// What the bill tab shows while the records of a label page pass through
// its boxes, put back when they have passed: the boxes' contents and the
// number of the record shown.
class ShownBill {
public:
    explicit ShownBill(const MF& mf) : boxes_(mf.Boxes), recordShown_(RecordShown(mf)) {}
    ~ShownBill() {
        boxes_.Restore();
        if (recordShown_) recordShown_->setText(recordShownText_);
    }
    ShownBill(const ShownBill&) = delete;
    ShownBill& operator=(const ShownBill&) = delete;

private:
    static QLabel* RecordShown(const MF& mf) {
        const auto found = mf.R_Num.find(1);
        return found != mf.R_Num.end() ? found->second : nullptr;
    }

    boxes::ShownContents boxes_;
    QPointer<QLabel> recordShown_;
    QString recordShownText_ = recordShown_ ? recordShown_->text() : QString();
};

// The automatic numbers of the labels: each record's label carries the
// number its bill takes when the batch is printed ("全部打印"), counted on
// from the number the bill tab shows, so that no two labels carry the same
// number whichever page is drawn. Labels file nothing; a print run keeps
// the numbers its labels took (automation/label_numbers.h), the preview
// keeps none. A history that cannot be read leaves the numbers as the
// boxes show them, with a warning.
class LabelNumbers {
public:
    LabelNumbers(const platform::GridModel& batch, qint64 recordsBefore) {
        RunAlone("label numbers", [&] {
            numbering_.emplace([&batch](int index) { return batch::RecordsFeedBox(batch, index); });
            numbering_->SkipRecords(recordsBefore);
        });
    }
    void NumberShownRecord() {
        if (numbering_) RunAlone("label numbers", [this] { numbering_->NumberShownRecord(); });
    }
    std::vector<automation::GivenNumber> Taken() const {
        return numbering_ ? numbering_->ShownNumbers() : std::vector<automation::GivenNumber>{};
    }

private:
    std::optional<automation::RecordNumbering> numbering_;
};

}  // namespace

printing::LabelTemplate LabelTemplateOfMF(const MF& mf) {
    printing::BillPage page = BillPageOfMF(mf);
    FillBillContents(mf, page);
    const std::vector<BoxIdentity> identities = BoxIdentities(mf);
    printing::LabelTemplate format;
    for (std::size_t at = 0; at < page.boxes.size() && at < identities.size(); ++at) {
        printing::LabelBox box;
        box.bill = std::move(page.boxes[at]);
        box.boxIndex = identities[at].index;
        box.foreColor = identities[at].foreColor;
        format.boxes.push_back(std::move(box));
    }
    format.widthMm = page.widthMm;
    format.heightMm = page.heightMm;
    // Converting a large scan costs more than drawing a sheet: only when
    // "连同背景图打印" asks for it.
    if (mf.TP != nullptr && Ticked(mf.CK, 1)) format.background = mf.TP->pixmap().toImage();
    format.barcodeStandard = page.options.barcodeStandard;
    format.screen = page.screen;
    return format;
}

void GatherLabelPageContents(MF& mf, printing::LabelTemplate& format, printing::LabelCounts counts,
                             qint64 page, LabelPrintNumbers* printed) {
    if (printed) printed->page.clear();
    format.recordContents.clear();
    const platform::GridModel& batch = mf.MSF.at(1)->Model();
    if (batch::ShowingBatchRow() || mf.HS == nullptr || !printing::RecordsShowOwnTexts(format, batch)) return;
    // The bill as the clerk left it, corrections typed over the record
    // included: the grid's cells are not what the boxes showed.
    const ShownBill shown(mf);
    // A record's message (a code its picture box cannot draw) is told when
    // the clerk shows or prints that record, not once a record per drawing.
    const platform::SilencedMessages silenced;
    // The template's rows as FillBillContents takes them: the contents are
    // all that changes from record to record.
    printing::BillPage bill;
    for (const printing::LabelBox& box : format.boxes) bill.boxes.push_back(box.bill);
    const std::vector<int> rows = PageRows(batch, counts, page);
    const bool countingOn = printed && printed->countingOn;
    LabelNumbers numbers(batch, rows.empty() || countingOn ? 0 : rows.front() - batch.FixedRows());
    for (int row : rows) {
        batch::ShowBatchRow(batch, row, mf.BatchNavControls());
        numbers.NumberShownRecord();
        FillBillContents(mf, bill);
        std::vector<QString>& contents = format.recordContents[row];
        for (const printing::BillBox& box : bill.boxes) contents.push_back(box.content);
    }
    if (printed) {
        printed->page = numbers.Taken();
        printed->countingOn = true;
    }
}

printing::LabelOptions LabelOptionsOfMF(const MF& mf) {
    printing::LabelOptions options;
    options.background = Ticked(mf.CK, 1);
    options.centredFeed = document::Open().OptionBox(3) == 1;
    options.landscape = mf.TagDir != nullptr && CheckValue(mf.TagDir) == 1;
    return options;
}

LabelSheetSettings LabelSheetSettingsOfMF(const MF& mf) {
    LabelSheetSettings settings;
    settings.acrossText = TextOf(mf.TNum, 0);
    settings.downText = TextOf(mf.TNum, 1);
    settings.widthMm = platform::Val(TextOf(mf.TNum, 3));
    settings.heightMm = platform::Val(TextOf(mf.TNum, 4));
    settings.separators = Ticked(mf.CK, 6);
    settings.offsetXMm = printing::OffsetOfCaption(document::Open().OffsetX());
    settings.offsetYMm = printing::OffsetOfCaption(document::Open().OffsetY());
    return settings;
}

}  // namespace mainwin
