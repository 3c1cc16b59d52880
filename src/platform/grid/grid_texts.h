#pragma once
// The texts of a grid's cells, kept compact. Each cell holds the number of
// its text (4 bytes, 0 = empty); each distinct text is kept once, counted
// by the cells that hold it. A history list of a million bills holds twenty
// million cells: as a string a cell (24 bytes, plus a block of its own for
// most) they took more than a gigabyte; most of a bill's values repeat
// from bill to bill, and those now cost their 4 bytes alone. The distinct
// texts stay strings, so that reading a cell copies no characters. A
// column whose texts seldom repeat (bill numbers, amounts, an import of
// distinct values) keeps them without looking each up, which would only
// cost time.
#include <QString>
#include <QStringView>
#include <QVector>

#include <cstdint>
#include <span>
#include <vector>

namespace platform {

class GridTexts {
public:
    GridTexts();
    GridTexts(GridTexts&&) noexcept = default;
    GridTexts& operator=(GridTexts&&) noexcept = default;

    qsizetype Size() const { return qsizetype(cells_.size()); }
    qsizetype Capacity() const { return qsizetype(cells_.capacity()); }
    // Room for cells cells, taken ahead; never written, it costs no memory.
    void Reserve(qsizetype cells);
    // Cells added at the end are empty; cells dropped let go of their
    // texts. A drop of most cells keeps the rest in fresh tables and frees
    // the old texts a step at a time between the window's events.
    void Resize(qsizetype cells);
    // The cells laid out anew as rows x cols (row-major both), keeping the
    // texts of the rows and columns both shapes have.
    void Reshape(int oldRows, int oldCols, int rows, int cols);

    // Valid until the cells change.
    const QString& Text(qsizetype cell) const { return texts_[cells_[std::size_t(cell)]]; }
    // How many texts the index of distinct texts holds: each once.
    qsizetype IndexedTexts() const { return used_; }
    // False when the cell held that text already. column: the cell's, for
    // judging whether its texts repeat.
    bool Set(qsizetype cell, int column, const QString& text);

    // Whether enough new texts came since the last Order far in number
    // from the text of the cell before (a grid written a column at a
    // time), so that a reading of the rows would jump through the texts.
    bool WantsOrder() const;
    // The texts numbered anew in the order of the cells, so that reading
    // row by row walks the texts forward; free numbers are given up.
    void Order();

    // The cells' text numbers, for moving whole cells about (a sort): a
    // move keeps every text and its count.
    std::span<quint32> Cells() { return cells_; }

private:
    // Whether a column's new texts are looked up among those held.
    struct Judgement {
        bool looking = true;
        qsizetype lookups = 0;
        qsizetype found = 0;
        qsizetype addedUnlooked = 0;
    };
    struct Slot {
        quint32 text = 0;  // 0 = empty slot
        quint32 hash = 0;
    };

    quint32 Acquire(const QString& text, Judgement& judgement);
    quint32 Add(const QString& text);
    static void Judge(Judgement& judgement, bool found);
    void Release(quint32 text);
    qsizetype FindSlot(QStringView text, quint32 hash) const;
    void InsertSlot(quint32 text, quint32 hash);
    void PlaceSlot(Slot slot);
    void EraseSlot(quint32 text);
    void GrowSlots();
    void KeepFirst(qsizetype cells);

    std::vector<quint32> cells_;
    QVector<QString> texts_;       // number 0 is the empty text
    std::vector<quint32> counts_;  // cells holding each text; 0 = free number
    std::vector<quint32> free_;
    std::vector<Slot> slots_;      // open addressing, a power of 2
    qsizetype used_ = 0;           // occupied slots
    qsizetype scattered_ = 0;      // such texts since the last Order
    std::vector<Judgement> judged_;  // a column each, as far as written
};

}  // namespace platform
