#pragma once
// The picture files label boxes name, loaded once: a sheet draws the same
// logo on every label, and the preview again on every redraw.
#include <QImage>
#include <QString>

namespace printing {

// The picture in the file at path, or null when there is no such file or
// it cannot be read. A file changed on disk since (time or size) is read
// again.
const QImage* LabelPictureFile(const QString& path);

}  // namespace printing
