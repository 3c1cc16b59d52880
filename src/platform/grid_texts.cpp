#include "platform/grid_texts.h"

#include "platform/heap_tuning.h"
#include "platform/huge_pages.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// Freed characters are moved out once they outweigh the living ones and
// pass this many: a grid that keeps rewriting its cells stays near the
// size of what it shows.
constexpr qsizetype kDeadCharsKept = 1 << 16;
// Cells dropped at once beyond which the rest moves to fresh tables, and
// the old ones go back to the system whole: a history list back from a
// million bills to its newest 300.
constexpr qsizetype kCellsDroppedWhole = 1 << 16;
constexpr qsizetype kFirstSlots = 16;

quint32 HashOf(QStringView text) { return quint32(qHash(text, 0)); }

}  // namespace

void GridTexts::Reserve(qsizetype cells) {
    if (cells <= Capacity())
        return;
    cells_.reserve(std::size_t(cells));
    AdviseHugePages(cells_.data(), cells_.capacity() * sizeof(quint32));
}

void GridTexts::Resize(qsizetype cells) {
    const qsizetype dropped = Size() - cells;
    if (dropped > cells && dropped > kCellsDroppedWhole) {
        KeepFirst(cells);
        return;
    }
    for (qsizetype i = cells; i < Size(); ++i)
        Release(cells_[std::size_t(i)]);
    // Room taken by half as much again at least, so a grid grown row by
    // row still moves its cells only now and then.
    if (cells > Capacity())
        Reserve(std::max(cells, Capacity() + Capacity() / 2));
    cells_.resize(std::size_t(cells), 0);
}

void GridTexts::Reshape(int oldRows, int oldCols, int rows, int cols) {
    std::vector<quint32> shaped(std::size_t(rows) * std::size_t(cols), 0);
    for (int r = 0; r < std::min(rows, oldRows); ++r)
        for (int c = 0; c < std::min(cols, oldCols); ++c)
            shaped[std::size_t(r) * cols + c] = std::exchange(cells_[std::size_t(r) * oldCols + c], 0);
    std::swap(cells_, shaped);
    const qsizetype dropped = qsizetype(shaped.size()) - Size();
    if (dropped > Size() && dropped > kCellsDroppedWhole) {
        KeepFirst(Size());
        return;
    }
    for (const quint32 text : shaped)
        Release(text);
}

// The first cells in fresh tables holding their texts alone; the old
// tables are let go at once, and the heap's free pages given back.
void GridTexts::KeepFirst(qsizetype cells) {
    GridTexts kept;
    kept.cells_.reserve(std::size_t(cells));
    for (qsizetype i = 0; i < cells; ++i)
        kept.cells_.push_back(kept.Acquire(View(i)));
    *this = std::move(kept);
    GiveBackFreedMemory();
}

QStringView GridTexts::View(qsizetype cell) const {
    const Entry& text = texts_[cells_[std::size_t(cell)]];
    return QStringView(chars_.data() + text.at, qsizetype(text.size));
}

QString GridTexts::Text(qsizetype cell) const {
    const QStringView text = View(cell);
    return text.isEmpty() ? QString() : text.toString();
}

const QString& GridTexts::Ref(qsizetype cell) const {
    static const QString empty;
    const QStringView text = View(cell);
    if (text.isEmpty())
        return empty;
    // The string's block is used again from cell to cell: reading every
    // cell of a large grid allocates nothing.
    ref_.resize(text.size());
    std::memcpy(ref_.data(), text.data(), std::size_t(text.size()) * sizeof(char16_t));
    return ref_;
}

bool GridTexts::Set(qsizetype cell, QStringView text) {
    quint32& held = cells_[std::size_t(cell)];
    if (View(cell) == text)
        return false;
    const quint32 next = Acquire(text);
    Release(std::exchange(held, next));
    return true;
}

// ---- Distinct texts ------------------------------------------------------

quint32 GridTexts::Acquire(QStringView text) {
    if (text.isEmpty())
        return 0;
    if (text.size() > std::numeric_limits<quint32>::max())
        throw std::length_error("grid cell text too long");
    const quint32 hash = HashOf(text);
    if (const qsizetype slot = FindSlot(text, hash); slot >= 0) {
        ++texts_[slots_[std::size_t(slot)].text].cells;
        return slots_[std::size_t(slot)].text;
    }
    quint32 number;
    if (!free_.empty()) {
        number = free_.back();
        free_.pop_back();
    } else {
        number = quint32(texts_.size());
        texts_.emplace_back();
    }
    texts_[number] = {qsizetype(chars_.size()), quint32(text.size()), 1};
    chars_.insert(chars_.end(), text.utf16(), text.utf16() + text.size());
    InsertSlot(number, hash);
    return number;
}

void GridTexts::Release(quint32 number) {
    if (number == 0)
        return;
    Entry& text = texts_[number];
    if (--text.cells > 0)
        return;
    EraseSlot(number);
    deadChars_ += text.size;
    text = {};
    free_.push_back(number);
    if (deadChars_ > kDeadCharsKept && deadChars_ > qsizetype(chars_.size()) - deadChars_)
        CompactChars();
}

// The living texts moved down over the freed ones, in place and in the
// order they lie: the block never needs room for two copies.
void GridTexts::CompactChars() {
    std::vector<quint32> living;
    living.reserve(texts_.size() - free_.size());
    for (quint32 number = 1; number < texts_.size(); ++number)
        if (texts_[number].cells > 0)
            living.push_back(number);
    std::sort(living.begin(), living.end(), [&](quint32 a, quint32 b) { return texts_[a].at < texts_[b].at; });
    qsizetype end = 0;
    for (const quint32 number : living) {
        Entry& text = texts_[number];
        std::copy_n(chars_.begin() + text.at, text.size, chars_.begin() + end);
        text.at = end;
        end += text.size;
    }
    chars_.resize(std::size_t(end));
    if (chars_.capacity() > 2 * chars_.size() + kDeadCharsKept)
        chars_.shrink_to_fit();
    deadChars_ = 0;
}

// ---- The index of distinct texts: linear probing, at most half full -----

qsizetype GridTexts::FindSlot(QStringView text, quint32 hash) const {
    if (slots_.empty())
        return -1;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.text == 0)
            return -1;
        if (slot.hash == hash) {
            const Entry& t = texts_[slot.text];
            if (QStringView(chars_.data() + t.at, qsizetype(t.size)) == text)
                return qsizetype(i);
        }
    }
}

void GridTexts::InsertSlot(quint32 text, quint32 hash) {
    if (std::size_t(used_ + 1) * 2 > slots_.size())
        GrowSlots();
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].text != 0)
        i = (i + 1) & mask;
    slots_[i] = {text, hash};
    ++used_;
}

void GridTexts::GrowSlots() {
    std::vector<Slot> before(std::max<std::size_t>(kFirstSlots, slots_.size() * 2));
    std::swap(slots_, before);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : before) {
        if (slot.text == 0)
            continue;
        std::size_t i = slot.hash & mask;
        while (slots_[i].text != 0)
            i = (i + 1) & mask;
        slots_[i] = slot;
    }
}

// Removes the text's slot and moves later slots of its run back, so that
// every search still meets its text before an empty slot.
void GridTexts::EraseSlot(quint32 text) {
    const std::size_t mask = slots_.size() - 1;
    const Entry& t = texts_[text];
    std::size_t hole = HashOf(QStringView(chars_.data() + t.at, qsizetype(t.size))) & mask;
    while (slots_[hole].text != text)
        hole = (hole + 1) & mask;
    for (std::size_t next = (hole + 1) & mask; slots_[next].text != 0; next = (next + 1) & mask) {
        const std::size_t home = slots_[next].hash & mask;
        const bool staysBehindHole = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
        if (staysBehindHole)
            continue;
        slots_[hole] = slots_[next];
        hole = next;
    }
    slots_[hole] = {};
    --used_;
}

}  // namespace platform
