#include "platform/grid/grid_texts.h"

#include "platform/grid/free_in_steps.h"
#include "platform/memory/huge_pages.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

// Cells dropped at once beyond which the rest moves to fresh tables: a
// history list back from a million bills to its newest 300.
constexpr qsizetype kCellsDroppedWhole = 1 << 16;
constexpr std::size_t kFirstSlots = 16;
// A column's texts looked up in the index between two judgements of
// whether it pays: unless one in eight is found there, the column's texts
// that follow are kept without it (an import of distinct values paid for
// every search and found nothing), and after so many of them the index is
// tried again.
constexpr qsizetype kLookupsJudged = 1 << 10;
constexpr qsizetype kAddedUnlooked = 1 << 17;
// Scattered new texts after which the texts are put in cell order again:
// enough for the walk to matter, and a fair part of all so that a list
// that grows step by step is ordered a few times, not at every step. A
// text is scattered when its number is farther than kNear from that of the
// cell before, whose text then lies on another memory page.
constexpr qsizetype kScatteredBeforeOrder = 1 << 14;
constexpr quint32 kNear = 64;

quint32 HashOf(QStringView text) { return quint32(qHash(text, 0)); }

}  // namespace

GridTexts::GridTexts() : texts_(1), counts_(1, 0) {}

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
    judged_.clear();  // the columns are others now
    const qsizetype dropped = qsizetype(shaped.size()) - Size();
    if (dropped > Size() && dropped > kCellsDroppedWhole) {
        KeepFirst(Size());
        return;
    }
    for (const quint32 text : shaped)
        Release(text);
}

// The first cells in fresh tables holding their texts alone (shared, not
// copied); the old texts are freed between events, then given back.
void GridTexts::KeepFirst(qsizetype cells) {
    GridTexts kept;
    kept.cells_.reserve(std::size_t(cells));
    Judgement judgement;
    for (qsizetype i = 0; i < cells; ++i)
        kept.cells_.push_back(kept.Acquire(Text(i), judgement));
    FreeInSteps(std::move(texts_));
    *this = std::move(kept);
}

bool GridTexts::Set(qsizetype cell, int column, const QString& text) {
    quint32& held = cells_[std::size_t(cell)];
    if (std::as_const(texts_)[held] == text)
        return false;
    if (std::size_t(column) >= judged_.size())
        judged_.resize(std::size_t(column) + 1);
    const quint32 next = Acquire(text, judged_[std::size_t(column)]);
    Release(std::exchange(held, next));
    const quint32 before = cell > 0 ? cells_[std::size_t(cell) - 1] : 0;
    if (next != 0 && counts_[next] == 1 && before != 0 && std::max(next, before) - std::min(next, before) > kNear)
        ++scattered_;
    return true;
}

bool GridTexts::WantsOrder() const {
    return scattered_ >= kScatteredBeforeOrder && scattered_ * 4 >= texts_.size();
}

void GridTexts::Order() {
    // to[n]: the new number of text n; the held ones first, as the cells
    // meet them, then the free ones, cut off at the end.
    std::vector<quint32> to(std::size_t(texts_.size()), 0);
    quint32 next = 1;
    for (const quint32 text : cells_)
        if (text != 0 && to[text] == 0)
            to[text] = next++;
    const quint32 held = next;
    for (std::size_t n = 1; n < to.size(); ++n)
        if (to[n] == 0)
            to[n] = next++;
    for (quint32& text : cells_)
        text = to[text];
    for (Slot& slot : slots_)
        slot.text = to[slot.text];
    // The permutation applied in place, a cycle at a time: no second table
    // of texts, which for a long list would be a high peak of its own.
    QString* texts = texts_.data();
    for (std::size_t n = 1; n < to.size(); ++n) {
        while (to[n] != n) {
            const std::size_t m = to[n];
            std::swap(texts[n], texts[m]);
            std::swap(counts_[n], counts_[m]);
            std::swap(to[n], to[m]);
        }
    }
    texts_.resize(held);
    counts_.resize(held);
    free_.clear();
    scattered_ = 0;
}

// ---- Distinct texts ------------------------------------------------------

quint32 GridTexts::Acquire(const QString& text, Judgement& judgement) {
    if (text.isEmpty())
        return 0;
    if (!judgement.looking) {
        if (++judgement.addedUnlooked == kAddedUnlooked)
            judgement = {};
        return Add(text);
    }
    const quint32 hash = HashOf(text);
    const qsizetype slot = FindSlot(text, hash);
    Judge(judgement, slot >= 0);
    if (slot >= 0) {
        const quint32 number = slots_[std::size_t(slot)].text;
        ++counts_[number];
        return number;
    }
    const quint32 number = Add(text);
    InsertSlot(number, hash);
    return number;
}

void GridTexts::Judge(Judgement& judgement, bool found) {
    judgement.found += found;
    if (++judgement.lookups < kLookupsJudged)
        return;
    judgement.looking = judgement.found * 8 >= judgement.lookups;
    judgement.lookups = judgement.found = 0;
}

// A new number for text, held by one cell.
quint32 GridTexts::Add(const QString& text) {
    quint32 number;
    if (!free_.empty()) {
        number = free_.back();
        free_.pop_back();
        texts_[number] = text;
    } else {
        if (texts_.size() == std::numeric_limits<quint32>::max())
            throw std::length_error("too many distinct grid texts");
        number = quint32(texts_.size());
        texts_.append(text);
        counts_.push_back(0);
    }
    counts_[number] = 1;
    return number;
}

void GridTexts::Release(quint32 number) {
    if (number == 0 || --counts_[number] > 0)
        return;
    EraseSlot(number);
    texts_[number] = QString();
    free_.push_back(number);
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
        if (slot.hash == hash && QStringView(texts_[slot.text]) == text)
            return qsizetype(i);
    }
}

void GridTexts::InsertSlot(quint32 text, quint32 hash) {
    if (std::size_t(used_ + 1) * 2 > slots_.size())
        GrowSlots();
    PlaceSlot({text, hash});
    ++used_;
}

void GridTexts::PlaceSlot(Slot slot) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = slot.hash & mask;
    while (slots_[i].text != 0)
        i = (i + 1) & mask;
    slots_[i] = slot;
}

void GridTexts::GrowSlots() {
    std::vector<Slot> before(std::max(kFirstSlots, slots_.size() * 2));
    std::swap(slots_, before);
    for (const Slot& slot : before)
        if (slot.text != 0)
            PlaceSlot(slot);
}

// Removes the text's slot, if it has one, and moves later slots of its run
// back, so that every search still meets its text before an empty slot.
void GridTexts::EraseSlot(quint32 text) {
    if (slots_.empty())
        return;
    const std::size_t mask = slots_.size() - 1;
    std::size_t hole = HashOf(texts_[text]) & mask;
    for (; slots_[hole].text != text; hole = (hole + 1) & mask)
        if (slots_[hole].text == 0)
            return;  // kept while the index was not looked in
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
