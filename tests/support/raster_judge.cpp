/*
 * Measures where ink crosses one column of a PDF's first page, by rendering it with pdftoppm and
 * averaging the rows of the dark pixels.
 */
#include "support/raster_judge.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStringList>

namespace testsupport {

double DarkRowsCentreMm(const QString& pdf, const QString& stem, double xMm) {
    constexpr int kDpi = 600;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                                   QStringLiteral("-singlefile"), pdf, stem});
    // A page at 600 dpi is larger than Qt's default limit for one picture.
    QImageReader::setAllocationLimit(0);
    const QImage page(stem + QStringLiteral(".pgm"));
    if (page.isNull()) return -1;
    const int x = qRound(xMm / 25.4 * kDpi);
    if (x < 0 || x >= page.width()) return -1;
    double sum = 0;
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        if (qGray(page.pixel(x, y)) < 128) {
            // The half takes the row's middle: dark rows 599 and 600 average to 600, which is 25.4
            // mm at 600 dpi.
            sum += y + 0.5;
            ++count;
        }
    return count ? sum / count / kDpi * 25.4 : -1;
}

}  // namespace testsupport
