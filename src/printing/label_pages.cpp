/*
 * Turns count texts into page numbers from 0, then answers what the selector shows and which pages
 * print. LabelsPerPage and LabelRecordCount feed FirstLabelPage, whose state the other functions
 * take by value; nothing is kept between calls.
 */
#include "printing/label_pages.h"

#include "platform/runtime/vb_runtime.h"

#include <algorithm>
#include <optional>

namespace printing {

namespace {

// Val then CLng; empty beyond 32 bits.
std::optional<qint64> WholeNumber(const QString& text) {
    const std::optional<qint32> value = platform::TryCLng(platform::Val(text));
    if (!value)
        return std::nullopt;
    return qint64(*value);
}

qint64 CountAtLeastOne(const QString& text) {
    // A number beyond 32 bits falls back to 1, and zero or a negative is raised to 1, so the
    // product in LabelsPerPage stays a positive qint64.
    return std::max<qint64>(1, WholeNumber(text).value_or(1));
}

}  // namespace

qint64 LabelsPerPage(const QString& acrossText, const QString& downText) {
    return CountAtLeastOne(acrossText) * CountAtLeastOne(downText);
}

qint64 LabelRecordCount(const QString& caption) {
    return std::max<qint64>(0, WholeNumber(caption).value_or(0));
}

qint64 LastLabelPage(qint64 records, qint64 perPage) {
    const double n = double(records);
    const double k = double(std::max<qint64>(1, perPage));
    // Int has to round down, not towards zero: with k = 8, n = 0 gives -0.125 and so -1; n = 8
    // gives 0.875, page 0; n = 9 gives page 1.
    return qint64(platform::Int((n + k - 1) / k - 1));
}

LabelPageState FirstLabelPage(qint64 records, qint64 perPage) {
    return {0, LastLabelPage(records, perPage)};
}

LabelPageState WithLabelPage(LabelPageState state, qint64 value) {
    // std::clamp needs low <= high; LabelPageScrollMax ensures it when lastPage is -1.
    state.page = std::clamp<qint64>(value, 0, LabelPageScrollMax(state));
    return state;
}

// An empty batch still shows and prints its one page, the open bill as
// the boxes hold it: "1/1", never "1/0".
QString LabelPageCaption(LabelPageState state) {
    return platform::NumText(state.page + 1) + "/" + platform::NumText(std::max(state.page, state.lastPage) + 1);
}

qint64 LabelPageScrollMax(LabelPageState state) { return std::max<qint64>(0, state.lastPage); }

bool LabelPageScrollEnabled(LabelPageState state) { return state.lastPage >= 1; }

std::vector<qint64> LabelPagesFromCurrent(LabelPageState state) {
    std::vector<qint64> pages;
    for (qint64 p = state.page; p <= std::max(state.page, state.lastPage); ++p)
        pages.push_back(p);
    return pages;
}

}  // namespace printing
