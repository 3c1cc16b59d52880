#pragma once
// The links the box menu writes in one step, worked out over plain rows:
// a relation ring ("建立关联链", and "设置单选" for check boxes) through
// column 19, an open chain of related items ("建立相关项") through column
// 22, and what deleting boxes does to the links that named them. The main
// window gathers the rows from `BoxParamGrid` and writes the results back.
#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

namespace designer {

// A box of the ring's kind: its `BoxParamRow` and its ID (column 0).
struct RingMember {
    int row = 0;
    qint32 id = 0;
};

// One cell to write: row, column, text.
struct LinkWrite {
    int row = 0;
    int col = 0;
    QString text;
    friend bool operator==(const LinkWrite&, const LinkWrite&) = default;
};

// The ring from start through the selected boxes of its kind, given in
// index order, and back to start: column 19 of each box names the next.
// Members whose ID is start's are skipped (the start counts once, selected
// or not). No other member: nothing is written.
std::vector<LinkWrite> RingLinks(const RingMember& start, const std::vector<RingMember>& selectedInIndexOrder);

// The open chain: column 22 of start names -(ID of the first member), that
// member's names -(ID of the next), and so on; the last keeps its own.
std::vector<LinkWrite> ChainLinks(const RingMember& start, const std::vector<RingMember>& selectedInIndexOrder);

// A row as deletion sees it: its ID cell and its four link cells
// (columns 19 `RCtl`, 20 `SumID`, 21 `SumID1`, 22 `RCtl1`).
struct LinkRow {
    int row = 0;
    QString id;
    std::array<QString, 4> links;  // columns 19, 20, 21, 22
    bool deleted = false;
};

// The cells of the rows that stay which named a deleted box. A ring
// through column 19 closes around its deleted members: the link goes on to
// the next member that stays, or 0 when that is the box itself (one box
// left). Every other link to a deleted box becomes 0, so that no link
// waits for a box that is gone, nor for a new box given its number.
std::vector<LinkWrite> LinksAfterDeletion(const std::vector<LinkRow>& rows);

}  // namespace designer
