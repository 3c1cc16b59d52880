#include "platform/printing/cups_printable_area.h"

#include "platform/geometry/length_units.h"

#include <QFile>

#include <cups/cups.h>
// The PPD reader is the one CUPS itself lays a PPD queue's pages out with;
// CUPS marks it deprecated in favour of the IPP attributes, which give
// margins only for the queue's listed sizes and in whole hundredths of a
// millimetre.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

#include <cmath>

namespace platform {
namespace {

// Two sizes are the same paper when they differ by less than this, in
// points: a PPD gives A4 as 595.28 x 841.89, 210 x 297 mm is 595.276 x
// 841.890.
constexpr double kSameSizePoints = 0.5;

QMarginsF MmFromPoints(double left, double top, double right, double bottom) {
    return QMarginsF(left * kMmPerPoint, top * kMmPerPoint, right * kMmPerPoint,
                     bottom * kMmPerPoint);
}

}  // namespace

struct CupsPrintableArea::Ppd {
    ppd_file_t* file = nullptr;
    ~Ppd() {
        if (file) ppdClose(file);
    }
};

CupsPrintableArea::CupsPrintableArea(const QString& queue) : ppd_(std::make_unique<Ppd>()) {
    // CUPS hands the PPD over as a temporary copy, read whole by ppdOpenFile.
    const char* copy = cupsGetPPD(queue.toUtf8().constData());
    if (!copy) return;
    const QString path = QString::fromLocal8Bit(copy);
    ppd_->file = ppdOpenFile(copy);
    QFile::remove(path);
}

CupsPrintableArea::~CupsPrintableArea() = default;

QMarginsF CupsPrintableArea::UprightMarginsMm(const QPageSize& paper) const {
    const ppd_file_t* ppd = ppd_->file;
    if (!ppd) return {};
    const QSizeF points = paper.size(QPageSize::Millimeter) / kMmPerPoint;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        if (std::abs(size.width - points.width()) < kSameSizePoints &&
            std::abs(size.length - points.height()) < kSameSizePoints)
            return MmFromPoints(size.left, size.length - size.top, size.width - size.right,
                                size.bottom);
    }
    // *HWMargins: left, bottom, right, top.
    const float* custom = ppd->custom_margins;
    return MmFromPoints(custom[0], custom[3], custom[2], custom[1]);
}

QMarginsF LandscapeMargins(const QMarginsF& upright) {
    return QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
}

}  // namespace platform

#pragma GCC diagnostic pop
