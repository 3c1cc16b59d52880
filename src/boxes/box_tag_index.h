#pragma once
// Which live box of a kind carries a given row in its Tag, found in
// constant time. The box arrays tell it every Tag a box takes; a row is
// matched as `GetCtlByRow` matches it, by the Tag's leading number, and
// of several boxes of one kind carrying the same row the lowest index
// answers.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <set>
#include <unordered_map>

namespace boxes {

class BoxTagIndex {
public:
    // The box (kind, index) now carries tag.
    void Update(int kind, int index, const QString& tag);
    void Remove(int kind, int index);
    void Clear();

    std::optional<int> FirstIndex(int kind, qint64 row) const;

private:
    std::array<std::unordered_map<qint64, std::set<int>>, 5> indexesByRow_;
    // Box indexes are unique across the kinds.
    std::unordered_map<int, qint64> rowOfIndex_;
};

}  // namespace boxes
