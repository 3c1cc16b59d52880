#pragma once
// What the boxes hold, taken before a rebuild throws them away and given
// back to the new boxes after it: a text box's text, a check box's value,
// a picture box's content (`LinkItem`), matched by box ID and kind. Only a
// rebuild over the same rows keeps them (rows appended; the zoom and a new
// page size show the same boxes again, reuse_box_ctls.h): once rows were
// deleted or the grid loaded again, the boxes no longer know their rows
// (box_row_identity.h) and nothing is kept; those callers refill the boxes
// from the format's remembered contents.
#include <QImage>
#include <QString>

#include <map>
#include <utility>

namespace boxes {

class BoxArrays;

struct KeptBoxContents {
    // (kind, ID) -> the text of a text box, the value of a check box as
    // "1" or "2", the content of a picture box. Empty contents are not
    // kept: a new box is empty already.
    std::map<std::pair<int, QString>, QString> byBox;
    // The pictures the picture boxes read for their picture paths, by ID:
    // the new boxes show them without reading the files again.
    std::map<QString, QImage> pictures;
};

KeptBoxContents KeepBoxContents(const BoxArrays& boxes);

// Puts the kept contents into the live boxes of the same ID and kind. A
// picture box draws its content anew at its size without telling the user
// again of a text its standard cannot draw (pic_box_content.h).
void RestoreBoxContents(BoxArrays& boxes, const KeptBoxContents& kept);

}  // namespace boxes
