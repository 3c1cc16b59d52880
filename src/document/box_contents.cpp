/*
 * Keeps one vector of boxes per kind and a map from kind and row to box indexes. An index such as
 * 2003 splits into kind 2 and number 3, held in slot 2 of that kind's vector. Boxes are appended
 * or cleared all together, never removed singly, so an index keeps its meaning until Clear. SetRow
 * changes a box's row and the map together, which is what IndexOfRow relies on.
 */
#include "document/box_contents.h"

#include <algorithm>

namespace document {

namespace {

constexpr int kIndexesPerKind = 1000;

bool IsKind(int kind) { return kind >= 0 && kind < kBoxKindCount; }

}  // namespace

void BoxContents::Clear() {
    for (std::vector<BoxContent>& kind : boxes_)
        kind.clear();
    byRow_.clear();
}

void BoxContents::Add(int boxIndex, const QString& content, int frame) {
    const int kind = boxIndex / kIndexesPerKind;
    // Count is still the old size here, so with two check boxes held only 1003 is accepted. A kind
    // ends at 999 boxes, since 2000 already divides to kind 2.
    if (boxIndex <= 0 || !IsKind(kind) || boxIndex != kind * kIndexesPerKind + Count(kind) + 1)
        return;
    BoxContent& box = boxes_[size_t(kind)].emplace_back();
    box.content = content;
    box.frame = frame;
}

BoxContent* BoxContents::At(int boxIndex) {
    // The pointer leads into a vector, so a later Add of the same kind may move the box and leave
    // it dangling.
    return const_cast<BoxContent*>(static_cast<const BoxContents*>(this)->Find(boxIndex));
}

const BoxContent* BoxContents::Find(int boxIndex) const {
    if (boxIndex <= 0)
        return nullptr;
    const int kind = boxIndex / kIndexesPerKind;
    const int number = boxIndex % kIndexesPerKind;
    if (!IsKind(kind) || number < 1 || number > Count(kind))
        return nullptr;
    return &boxes_[size_t(kind)][size_t(number - 1)];
}

void BoxContents::Unindex(int kind, qint32 row, int boxIndex) {
    const auto found = byRow_.find({kind, row});
    if (found == byRow_.end())
        return;
    std::vector<int>& indexes = found->second;
    indexes.erase(std::remove(indexes.begin(), indexes.end(), boxIndex), indexes.end());
    if (indexes.empty())
        byRow_.erase(found);
}

void BoxContents::SetRow(int boxIndex, qint32 row) {
    BoxContent* box = At(boxIndex);
    if (!box || box->row == row)
        return;
    const int kind = boxIndex / kIndexesPerKind;
    // The old entry is found by the old row, so it must go before box->row is overwritten. Row 0
    // is never put in the map.
    if (box->row != 0)
        Unindex(kind, box->row, boxIndex);
    box->row = row;
    if (row == 0)
        return;
    std::vector<int>& indexes = byRow_[{kind, row}];
    // Inserting in sorted order keeps the lowest index in front whatever the order of calls: 1004
    // and then 1002 on one row give 1002, 1004.
    indexes.insert(std::lower_bound(indexes.begin(), indexes.end(), boxIndex), boxIndex);
}

int BoxContents::Count(int kind) const { return IsKind(kind) ? int(boxes_[size_t(kind)].size()) : 0; }

std::optional<int> BoxContents::IndexOfRow(int kind, qint32 row) const {
    const auto found = byRow_.find({kind, row});
    if (found == byRow_.end() || found->second.empty())
        return std::nullopt;
    return found->second.front();
}

QString BoxContents::Content(int boxIndex) const {
    const BoxContent* box = Find(boxIndex);
    return box ? box->content : QString();
}

int BoxContents::Frame(int boxIndex) const {
    const BoxContent* box = Find(boxIndex);
    return box ? box->frame : 0;
}

QString BoxContents::Label(int boxIndex) const {
    const BoxContent* box = Find(boxIndex);
    return box ? box->label : QString();
}

void BoxContents::SetContent(int boxIndex, const QString& content) {
    BoxContent* box = At(boxIndex);
    if (!box || box->content == content)
        return;
    box->content = content;
    // Emitted after the store, so a slot that reads the box finds the new content.
    emit ContentChanged(boxIndex);
}

void BoxContents::SetFrame(int boxIndex, int frame) {
    BoxContent* box = At(boxIndex);
    if (!box)
        return;
    box->frame = frame;
    emit FrameChanged(boxIndex);
}

void BoxContents::SetLabel(int boxIndex, const QString& label) {
    if (BoxContent* box = At(boxIndex))
        box->label = label;
}

}  // namespace document
