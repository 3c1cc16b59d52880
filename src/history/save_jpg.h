#pragma once
// `SaveJPG`: a picture written as a JPEG file. The file is written under a
// temporary name and renamed over the old one, so a failed write leaves
// the old file whole; a file that is replaced keeps its access and
// modification times and its mode bits, as if only its contents had
// changed.
#include <QImage>
#include <QString>

namespace history {

// The JPEG quality the chart is saved with.
constexpr int kChartJpegQuality = 80;

// Writes image as a JPEG file at path with the quality (1 to 100). False
// when the file could not be written (the reason is left on standard
// error); the old file is then unchanged.
bool SaveJpg(const QImage& image, const QString& path, int quality);

}  // namespace history
