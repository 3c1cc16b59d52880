#pragma once
// `SetPicBoxContent`: the one way a picture box gets a new content on
// screen, and the way its current content is drawn again after its size,
// look or the barcode standard changed (callers pass the box's own
// `LinkItem` then).
#include <QString>

class QImage;

namespace boxes {

class PictureBox;

// The tooltip of a picture box that shows nothing.
QString EmptyPicBoxTip();

// When the user hears that the standard cannot draw a text whole (the
// Code 39 invalid-character message, a QR text over the symbol's
// capacity): once, when the text becomes the box's content. A redraw of the
// box's own content tells nothing; a rebuild that puts contents back on
// new boxes (the zoom) says Never, the user having heard it already.
enum class PicContentNotice { IfNew, Never };

// Shows content in box and records it as the box's `LinkItem`: a JPEG file
// (".JPG" in any letter case; kept only when the file exists) is stretched
// over the box, any other text is drawn as a symbol of `CurBarcodeStandard`
// over the box. A picture path that is the box's content already only
// repaints the picture loaded then; the file is not read again.
void SetPicBoxContent(PictureBox& box, const QString& content,
                      PicContentNotice notice = PicContentNotice::IfNew);

// A box made anew given the content another box showed (a rebuild): as
// `SetPicBoxContent` with `PicContentNotice::Never`, but a picture path
// comes with the picture that box read (its `Picture`), which is shown
// without reading the file again.
void CarryPicBoxContent(PictureBox& box, const QString& content, const QImage& picture);

}  // namespace boxes
