#include "automation/accumulation.h"

#include "automation/convert_box_text.h"
#include "automation/link_run.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_kind.h"
#include "document/box_contents.h"
#include "platform/runtime/vb_runtime.h"
#include "store/parse_amount.h"

#include <cmath>

namespace automation {
namespace {

// How a row feeds the link whose whole part is whole: by the stored value of
// its matching link (its `SumID1` winning over its `SumID`), or not at all.
std::optional<double> Contribution(const BoxLinkRow& row, double whole, qint32 target) {
    std::optional<double> v;
    if (platform::Fix(row.sumId) == whole)
        v = row.sumId;
    if (platform::Fix(row.sumId1) == whole)
        v = row.sumId1;
    // The target never feeds itself.
    if (row.id == target)
        return std::nullopt;
    return v;
}

Accumulator Accumulate(const LinkRun& run, double whole, const SumLink& link) {
    Accumulator acc(link.multiply);
    for (const BoxLinkRow& row : run.table.Rows()) {
        const std::optional<double> v = Contribution(row, whole, link.target);
        if (v)
            acc.Add(BoxNumber(row), *v != platform::Fix(*v));
    }
    return acc;
}

// A text box of the table gets the result converted by its type and, when
// its text changed, joins the worklist.
void WriteTextTarget(LinkRun& run, int position, const Accumulator& acc) {
    const BoxLinkRow& row = run.table.Row(position);
    if (!HasBox(row))
        return;
    const QString text = acc.Empty() ? QString() : ConvertBoxText(row.box, acc.Text());
    if (text == run.boxes.Content(row.box))
        return;
    run.boxes.SetContent(row.box, text);
    run.worklist.Add(row.id);
}

// A picture box chosen as the target shows the result as its code, so that a
// total can be printed as a bar code or QR code; it takes part in no
// further links.
void WritePictureTarget(LinkRun& run, qint32 target, const Accumulator& acc) {
    const std::optional<int> picture = OpenBoxOfID(run.grid, target, boxes::kPictureBox);
    if (picture && run.boxes.Content(*picture) != acc.Text())
        run.boxes.SetContent(*picture, acc.Text());
}

void AccumulateLink(LinkRun& run, const BoxLinkRow& source, double stored) {
    const std::optional<SumLink> link = ReadSumLink(stored);
    if (!link || link->target == source.id)
        return;
    const Accumulator acc = Accumulate(run, platform::Fix(stored), *link);
    if (const std::optional<int> position = run.table.RowById(link->target))
        WriteTextTarget(run, *position, acc);
    else
        WritePictureTarget(run, link->target, acc);
}

}  // namespace

std::optional<SumLink> ReadSumLink(double stored) {
    const double whole = platform::Fix(stored);
    const std::optional<qint32> target = platform::TryCLng(std::abs(whole));
    if (!target || *target == 0)
        return std::nullopt;
    return SumLink{*target, whole < 0};
}

void Accumulator::Add(const QString& number, bool negate) {
    if (multiply_ && number.isEmpty()) {
        value_.reset();
        return;
    }
    if (!value_)
        return;
    const double x = store::ParseAmount(number);
    const double term = negate ? -x : x;
    *value_ = multiply_ ? *value_ * term : *value_ + term;
}

void AccumulateSumLinks(LinkRun& run, int p) {
    const BoxLinkRow& source = run.table.Row(p);
    AccumulateLink(run, source, source.sumId);
    AccumulateLink(run, source, source.sumId1);
}

QString Accumulator::Text() const { return value_ ? platform::NumText(*value_) : QString(); }

}  // namespace automation
