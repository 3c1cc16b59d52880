#pragma once
// `MemoCache`: results kept by everything they were made from, so that the
// same question asked again is answered without the work. A key must hold
// all that the making depends on (compared with ==; hashed with qHash when
// the whole lot is dropped), so a changed input is never served an old
// result. At most `bound` results are kept; what makes room is the
// cache's `WhenFull`:
// - DropAll: the lot is dropped together, for caches whose working set
//   (a canvas's texts, a batch's wrapped lines) fits well inside the bound
//   and that are filled again in one pass;
// - DropLeastRecent: the result used longest ago goes, for small caches of
//   costly results (symbols) where one more must not lose the rest; a
//   lookup scans them (a few dozen are scanned sooner than hashed).
// A key that equals no key, not even itself (a NaN in it), is made anew
// each time; the bound holds all the same.
// Not thread-safe: each cache is used from one thread.
#include <QHash>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

enum class WhenFull { DropAll, DropLeastRecent };

template <typename Key, typename Value, WhenFull policy>
class MemoCache {
public:
    // bound: at least 1.
    explicit MemoCache(qsizetype bound) : bound_(bound) {}

    // The result kept for key, else make()'s, kept.
    template <typename Make>
    Value Get(Key key, Make&& make) {
        if (const Value* found = Find(key))
            return *found;
        if (Size() >= bound_)
            MakeRoom();
        return Keep(std::move(key), make());
    }

    qsizetype Size() const { return qsizetype(kept_.size()); }

private:
    static constexpr bool kDropAll = policy == WhenFull::DropAll;
    struct Entry {
        Key key;
        Value value;
        unsigned long long lastUse;
    };

    const Value* Find(const Key& key) {
        if constexpr (kDropAll) {
            const auto found = kept_.constFind(key);
            return found == kept_.constEnd() ? nullptr : &*found;
        } else {
            ++uses_;
            const auto found =
                std::find_if(kept_.begin(), kept_.end(), [&key](const Entry& e) { return e.key == key; });
            if (found == kept_.end())
                return nullptr;
            found->lastUse = uses_;
            return &found->value;
        }
    }

    void MakeRoom() {
        if constexpr (kDropAll)
            kept_.clear();
        else
            kept_.erase(std::min_element(kept_.begin(), kept_.end(),
                                         [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; }));
    }

    const Value& Keep(Key key, Value value) {
        if constexpr (kDropAll) {
            return *kept_.insert(std::move(key), std::move(value));
        } else {
            kept_.push_back({std::move(key), std::move(value), uses_});
            return kept_.back().value;
        }
    }

    qsizetype bound_;
    std::conditional_t<kDropAll, QHash<Key, Value>, std::vector<Entry>> kept_;
    unsigned long long uses_ = 0;  // the uses so far, when the least recent goes
};

}  // namespace platform
