#pragma once
// The worklist of one `AutoCalc` run: the boxes whose new text still has to
// be carried along their links, in the order they changed. IDs are only
// appended, and never twice, so every box is processed at most once a run.
#include <QSet>
#include <QtGlobal>

#include <vector>

namespace automation {

class LinkWorklist {
public:
    // `WorklistContains`: true when id is anywhere in the list.
    bool Contains(qint32 id) const { return seen_.contains(id); }
    // `AddToWorklist`: appends id unless it is there already.
    void Add(qint32 id) {
        if (seen_.contains(id))
            return;
        seen_.insert(id);
        ids_.push_back(id);
    }
    int Size() const { return int(ids_.size()); }
    qint32 At(int position) const { return ids_.at(position); }
    const std::vector<qint32>& Ids() const { return ids_; }

private:
    std::vector<qint32> ids_;
    QSet<qint32> seen_;
};

}  // namespace automation
