#pragma once
// A new element of a box array is a copy of its array's template: it takes
// every property the template's box class declares (place, size, font,
// colours, look, caption...) and the template's hint. Its index, Tag and
// visibility are its own.
#include <QByteArray>
#include <QSet>

class QObject;

namespace boxes {

void CopyBoxProperties(const QObject* from, QObject* to);

// A box of the canvas shown again for the same row (a rebuild over the
// rows it shows already) made to look as a new copy of its template would:
// every property of the template is written where the box differs, except
// what the box holds (a text box's Text, a check box's Value, a picture
// box's LinkItem, and the hint, which names a picture box's content) and
// the properties named in rowGiven, which its row sets next.
void RenewBoxProperties(const QObject* from, QObject* to, const QSet<QByteArray>& rowGiven);

}  // namespace boxes
