#pragma once
// A new element of a box array is a copy of its array's template: it takes
// every property the template's box class declares (place, size, font,
// colours, look, caption...) and the template's hint. Its index, Tag and
// visibility are its own.
class QObject;

namespace boxes {

void CopyBoxProperties(const QObject* from, QObject* to);

}  // namespace boxes
