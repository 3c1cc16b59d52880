#include "automation/jump_to_next_page.h"

#include "automation/page_formats.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace automation {
namespace {

// Beyond any page number a group is expected to reach.
constexpr double kNoPageYet = 9999999;

struct PageRange {
    double highest = 0;
    double lowest = kNoPageYet;
    qsizetype firstPage = 0;  // the first entry holding the lowest number
};

// Step 3.
PageRange RangeOf(const std::vector<double>& numbers) {
    PageRange range;
    range.highest = numbers.front();
    for (qsizetype i = 0; i < qsizetype(numbers.size()); ++i) {
        range.highest = std::max(range.highest, numbers[i]);
        if (numbers[i] < range.lowest) {
            range.lowest = numbers[i];
            range.firstPage = i;
        }
    }
    return range;
}

// Step 4.1: the smallest page number above the current one.
std::optional<qsizetype> FollowingPage(const std::vector<double>& numbers) {
    std::optional<qsizetype> best;
    for (qsizetype i = 1; i < qsizetype(numbers.size()); ++i) {
        if (numbers[i] > numbers[0] && (!best || numbers[i] < numbers[*best]))
            best = i;
    }
    return best;
}

}  // namespace

NextPage ChooseNextPage(const QStringList& pages) {
    if (pages.size() < 2)
        return {};
    std::vector<double> numbers;
    for (const QString& page : pages)
        numbers.push_back(PageNumber(page));
    const PageRange range = RangeOf(numbers);
    if (numbers[0] < range.highest) {
        if (const std::optional<qsizetype> next = FollowingPage(numbers))
            return {pages[*next], false};
    }
    // The printed page may itself be the first (pages without numbers):
    // then nothing opens.
    return {range.firstPage == 0 ? QString() : pages[range.firstPage], true};
}

bool JumpToNextPage(const QString& format, bool autoJump, const OpenFormatFn& open) {
    if (!autoJump)
        return true;
    const NextPage next = ChooseNextPage(GetPageFormats(format));
    if (!next.open.isEmpty() && open)
        open(next.open);
    return next.noLaterPage;
}

}  // namespace automation
