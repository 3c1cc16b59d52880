#pragma once
// The texts of a grid's cells, kept compact. Each cell holds the number of
// its text (4 bytes, 0 = empty); each distinct text is kept once, its
// characters in one block of UTF-16 beside all the others, and counted by
// the cells that hold it. A history list of a million bills holds twenty
// million cells: as a string a cell (24 bytes, plus a block of its own for
// every text) they took more than a gigabyte; most of a bill's values
// repeat from bill to bill, and those now cost their 4 bytes alone.
#include <QString>
#include <QStringView>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class GridTexts {
public:
    GridTexts() = default;
    GridTexts(GridTexts&&) noexcept = default;
    GridTexts& operator=(GridTexts&&) noexcept = default;

    qsizetype Size() const { return qsizetype(cells_.size()); }
    qsizetype Capacity() const { return qsizetype(cells_.capacity()); }
    // Room for cells cells, taken ahead; never written, it costs no memory.
    void Reserve(qsizetype cells);
    // Cells added at the end are empty; cells dropped let go of their
    // texts. A drop of most cells keeps the rest in fresh tables and
    // gives the old ones back whole.
    void Resize(qsizetype cells);
    // The cells laid out anew as rows x cols (row-major both), keeping the
    // texts of the rows and columns both shapes have.
    void Reshape(int oldRows, int oldCols, int rows, int cols);

    QStringView View(qsizetype cell) const;
    QString Text(qsizetype cell) const;
    // The cell's text in a string of the store's own, valid until the next
    // Ref or change.
    const QString& Ref(qsizetype cell) const;
    // False when the cell held that text already.
    bool Set(qsizetype cell, QStringView text);

    // The cells' text numbers, for moving whole cells about (a sort): a
    // move keeps every text and its count.
    std::span<quint32> Cells() { return cells_; }

private:
    struct Entry {
        qsizetype at = 0;  // in chars_
        quint32 size = 0;
        quint32 cells = 0;  // holding it; 0 = free number
    };
    struct Slot {
        quint32 text = 0;  // 0 = empty slot
        quint32 hash = 0;
    };

    quint32 Acquire(QStringView text);
    void Release(quint32 text);
    qsizetype FindSlot(QStringView text, quint32 hash) const;
    void InsertSlot(quint32 text, quint32 hash);
    void EraseSlot(quint32 text);
    void GrowSlots();
    void CompactChars();
    void KeepFirst(qsizetype cells);

    std::vector<quint32> cells_;
    std::vector<Entry> texts_{Entry{}};  // number 0 is the empty text
    std::vector<quint32> free_;        // numbers of texts no cell holds
    std::vector<Slot> slots_;          // open addressing, a power of 2
    qsizetype used_ = 0;               // occupied slots
    std::vector<char16_t> chars_;
    qsizetype deadChars_ = 0;          // chars of freed texts still in chars_
    mutable QString ref_;
};

}  // namespace platform
