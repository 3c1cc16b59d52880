/*
 * Keeps two maps in step: the box indexes under each kind and row, and the row each index was last
 * filed under, which lets Remove find the old entry without its Tag.
 */
#include "boxes/box_tag_index.h"

#include "boxes/whole_number.h"
#include "platform/runtime/vb_runtime.h"

namespace boxes {

void BoxTagIndex::Update(int kind, int index, const QString& tag) {
    // Comes before the Tag is read, so a box whose new Tag names no row also leaves its old one.
    Remove(kind, index);
    // A Tag names a row when its leading number is whole.
    const std::optional<qint64> row = WholeNumber(platform::Val(tag));
    if (!row)
        return;
    indexesByRow_.at(kind)[*row].insert(index);
    rowOfIndex_[index] = *row;
}

void BoxTagIndex::Remove(int kind, int index) {
    const auto old = rowOfIndex_.find(index);
    if (old == rowOfIndex_.end())
        return;
    auto& byRow = indexesByRow_.at(kind);
    const auto entry = byRow.find(old->second);
    if (entry != byRow.end()) {
        entry->second.erase(index);
        // No empty set may stay behind, since FirstIndex reads the first element unchecked.
        if (entry->second.empty())
            byRow.erase(entry);
    }
    rowOfIndex_.erase(old);
}

void BoxTagIndex::Clear() {
    for (auto& byRow : indexesByRow_)
        byRow.clear();
    rowOfIndex_.clear();
}

std::optional<int> BoxTagIndex::FirstIndex(int kind, qint64 row) const {
    const auto& byRow = indexesByRow_.at(kind);
    const auto entry = byRow.find(row);
    if (entry == byRow.end())
        return std::nullopt;
    return *entry->second.begin();
}

}  // namespace boxes
