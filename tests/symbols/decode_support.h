#pragma once
// Independent judges for the symbol tests: a symbol is drawn into a white
// picture at printer resolution, saved as PNG in the test's TMPDIR and read
// back by two barcode readers of their own making, zbarimg (zbar-tools)
// and ZXingReader (zxing-cpp-tools). A reader that is not installed makes
// its decode answer nullopt, so a test can skip rather than fail.
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace symboltest {

// A white picture of the given size in twips at dpi dots per inch; its
// resolution is set, so a DrawingSurface over it maps twips and
// millimetres to the right number of pixels.
QImage WhitePicture(double widthTwips, double heightTwips, int dpi = 300);

// Saves the picture as <TMPDIR>/<baseName>.png and returns the path, or an
// empty text when it could not be written.
QString SaveTestPng(const QImage& picture, const QString& baseName);

// True when the reader program is on PATH ("zbarimg", "ZXingReader").
bool ReaderInstalled(const QString& program);

// The texts zbarimg finds in the file (`zbarimg --raw -q -Sbinary`: the
// symbol's bytes taken as UTF-8), one per line of output; empty when it
// finds none; nullopt when zbarimg is missing.
std::optional<QStringList> DecodeWithZbar(const QString& pngPath);

// What ZXingReader finds in the file: its bytes taken as UTF-8, as the
// one element of the list (symbols found together are joined, so give it
// pictures of one symbol); empty when it finds none. format limits the
// search ("Code39", "EAN-13", "QRCode"); empty searches all, and then an
// EAN-13 beginning with 0 reads as the 12 digits of a UPC-A. nullopt when
// ZXingReader is missing.
std::optional<QStringList> DecodeWithZxing(const QString& pngPath, const QString& format = {});

}  // namespace symboltest
