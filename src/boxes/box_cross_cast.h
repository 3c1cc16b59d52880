#pragma once
// A cast from a Qt object to one of the box sides each box class carries
// besides its widget (`BoxControl`, `BoxFace`). dynamic_cast walks the
// class tree at every call, and a rebuild of a large format asks it tens
// of thousands of times; yet for one dynamic type the side lies at one
// fixed distance from the QObject. The distance is found once per type
// and kept. The type is the object's dynamic type of the moment, so a box
// half destroyed (its QWidget destructor running) is no box, as with
// dynamic_cast.
#include <QObject>

#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace boxes {

template <class Side>
Side* CrossCast(QObject* object) {
    if (!object)
        return nullptr;
    constexpr std::ptrdiff_t kNoSide = std::numeric_limits<std::ptrdiff_t>::min();
    // Per thread: the kept distances are no shared state.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> distances;
    const std::type_info* type = &typeid(*object);
    auto found = distances.find(type);
    if (found == distances.end()) {
        Side* side = dynamic_cast<Side*>(object);
        const std::ptrdiff_t distance =
            side ? reinterpret_cast<char*>(side) - reinterpret_cast<char*>(object) : kNoSide;
        found = distances.emplace(type, distance).first;
    }
    if (found->second == kNoSide)
        return nullptr;
    return reinterpret_cast<Side*>(reinterpret_cast<char*>(object) + found->second);
}

template <class Side>
const Side* CrossCast(const QObject* object) {
    return CrossCast<Side>(const_cast<QObject*>(object));
}

}  // namespace boxes
