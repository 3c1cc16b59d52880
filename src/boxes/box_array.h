#pragma once
// One control array of the canvas (`TT`, `CC`, `II`, `LN`, `LB`, `LL`):
// the elements by index, holding only the indexes that exist, template
// included. It reads as the map from index to control the main window's
// other arrays are, and `TT(5)` gives the typed element or null. Only the
// box arrays (box_arrays.h) add and remove elements, so that their counts
// and look-ups stay in step.
#include <QWidget>

#include <map>

namespace boxes {

class BoxArrays;

template <class Box>
class BoxArray : public std::map<int, QWidget*> {
    using Base = std::map<int, QWidget*>;

public:
    explicit BoxArray(const char* name) : name_(name) {}

    // The array's name, as the elements' object names carry it: "TT(5)".
    const char* Name() const { return name_; }

    // The element, or null when that index is not loaded.
    Box* operator()(int index) const {
        const auto found = find(index);
        return found == end() ? nullptr : static_cast<Box*>(found->second);
    }
    // The element; throws std::out_of_range when that index is not loaded.
    Box* at(int index) const { return static_cast<Box*>(Base::at(index)); }

private:
    friend class BoxArrays;

    using Base::clear;
    using Base::emplace;
    using Base::emplace_hint;
    using Base::erase;
    using Base::extract;
    using Base::insert;
    using Base::insert_or_assign;
    using Base::merge;
    using Base::operator[];
    using Base::swap;
    using Base::try_emplace;

    void Put(int index, Box* box) { Base::insert_or_assign(index, box); }
    void Remove(int index) { Base::erase(index); }

    const char* name_;
};

}  // namespace boxes
