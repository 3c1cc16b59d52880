// Symbol encoding and drawing speed:
//   10,000 QR symbols, 2,500 each of texts of 20, 60, 300 and 2,000 bytes
//   of UTF-8 (Chinese, digits, letters), encoded at level L in the smallest
//   version, then drawn by the barcode dispatch into 300 dpi pictures;
//   baseline in the same run: libqrencode encoding the same texts at level
//   L (it also scores the eight masks, which we do not);
//   20,000 Code 39 and 20,000 EAN-13 symbols drawn by the dispatch, with
//   their human-readable line, into a 300 dpi picture.
// Target: our QR encoding at most 0.5x libqrencode's time per symbol (for
// every text length), Code 39 and EAN-13 at least 20,000 symbols a second.
#include "platform/printing/drawing_surface.h"
#include "symbols/barcode_standard.h"
#include "symbols/qr_code.h"
#include "symbols/qr_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStringList>

#include <qrencode.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kQrPerLength = 2500;
constexpr int kBarSymbols = 20000;
constexpr int kDpi = 300;
constexpr double kQrTargetRatio = 0.5;
constexpr double kBarTargetPerSecond = 20000;

struct QrLength {
    int bytes;
    double boxMm;  // side of the drawn symbol
};
constexpr QrLength kLengths[] = {{20, 20}, {60, 25}, {300, 40}, {2000, 70}};

// A bill-like text of exactly `bytes` bytes of UTF-8, different for every n.
QString BillText(int bytes, int n) {
    const QStringList pieces = {QStringLiteral("票据No.%1 ").arg(n, 6, 10, QChar('0')),
                                QStringLiteral("发票代码044031900111 "), QStringLiteral("金额¥%1.%2 ").arg(n * 37 % 100000).arg(n % 100),
                                QStringLiteral("ORDER-%1 ").arg(n), QStringLiteral("收款单位：某某商贸有限公司; ")};
    QString text;
    for (int i = 0;; ++i) {
        const QString next = text + pieces[i % pieces.size()];
        if (next.toUtf8().size() > bytes)
            break;
        text = next;
    }
    while (text.toUtf8().size() < bytes)
        text += QChar('~');
    return text;
}

QImage Picture300(double widthMm, double heightMm) {
    const auto pixels = [](double mm) { return int(mm * kDpi / platform::kMmPerInch + 0.5); };
    QImage picture(pixels(widthMm), pixels(heightMm), QImage::Format_RGB32);
    const int dotsPerMeter = int(kDpi / 0.0254 + 0.5);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}

double Seconds(QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e9; }

struct QrFigures {
    double ours = 0, baseline = 0, draw = 0;
    double ourVersion = 0, baselineVersion = 0;
};

QrFigures RunQr(const QrLength& length) {
    std::vector<QString> texts;
    std::vector<QByteArray> bytes;
    for (int n = 0; n < kQrPerLength; ++n) {
        texts.push_back(BillText(length.bytes, n));
        bytes.push_back(symbols::QrTextBytes(texts.back()));
    }
    QrFigures f;
    QElapsedTimer timer;

    symbols::QRCode encoder;
    long versions = 0;
    timer.start();
    for (const QByteArray& b : bytes) {
        const auto result = encoder.Encode(
            {reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())},
            symbols::QRCode::kAutomaticVersion, symbols::kQrLevelL, symbols::QRCode::kDefaultMask);
        versions += result.symbol ? result.symbol->version : 1000;
    }
    f.ours = Seconds(timer);
    f.ourVersion = double(versions) / kQrPerLength;

    versions = 0;
    timer.restart();
    for (const QByteArray& b : bytes) {
        QRcode* code = QRcode_encodeString(b.constData(), 0, QR_ECLEVEL_L, QR_MODE_8, 1);
        versions += code ? code->version : 1000;
        QRcode_free(code);
    }
    f.baseline = Seconds(timer);
    f.baselineVersion = double(versions) / kQrPerLength;

    QImage picture = Picture300(length.boxMm + 4, length.boxMm + 4);
    platform::DrawingSurface surface(picture);
    const symbols::SymbolBox box{2, 2, length.boxMm, length.boxMm, 0, {}};
    int failures = 0;
    timer.restart();
    for (const QString& text : texts)
        failures += symbols::DrawSymbol(surface, symbols::kQrCode, text, box).has_value();
    f.draw = Seconds(timer);
    if (failures)
        std::fprintf(stderr, "%d QR symbols of %d bytes not drawn\n", failures, length.bytes);
    return f;
}

// Symbols per second of one standard drawn by the dispatch; fontSize 0
// draws the bars alone.
double RunBars(int standard, const QString& name, double fontSize) {
    std::vector<QString> texts;
    for (int n = 0; n < kBarSymbols; ++n)
        texts.push_back(standard == symbols::kCode39 ? QStringLiteral("VM-%1").arg(n, 6, 10, QChar('0'))
                                                     : QStringLiteral("690%1").arg(n * 7919 % 1000000000, 9, 10, QChar('0')));
    QImage picture = Picture300(64, 24);
    platform::DrawingSurface surface(picture);
    const symbols::SymbolBox box{2, 2, 60, 20, fontSize, QStringLiteral("宋体")};
    int failures = 0;
    QElapsedTimer timer;
    timer.start();
    for (const QString& text : texts)
        failures += symbols::DrawSymbol(surface, standard, text, box).has_value();
    const double seconds = Seconds(timer);
    if (failures)
        std::fprintf(stderr, "%d %s symbols not drawn\n", failures, qPrintable(name));
    return kBarSymbols / seconds;
}

}  // namespace

int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    QStringList missed;
    double ours = 0, baseline = 0;
    std::printf("QR, %d symbols per text length, level L:\n", kQrPerLength);
    std::printf("%8s %12s %14s %7s %9s %14s %10s\n", "bytes", "ours us/sym", "qrencode us/sym", "ratio",
                "versions", "draw us/sym", "draw sym/s");
    for (const QrLength& length : kLengths) {
        const QrFigures f = RunQr(length);
        ours += f.ours;
        baseline += f.baseline;
        const double ratio = f.ours / f.baseline;
        std::printf("%8d %12.1f %14.1f %7.3f %4.1f/%4.1f %14.1f %10.0f\n", length.bytes,
                    f.ours / kQrPerLength * 1e6, f.baseline / kQrPerLength * 1e6, ratio, f.ourVersion,
                    f.baselineVersion, f.draw / kQrPerLength * 1e6, kQrPerLength / f.draw);
        if (ratio > kQrTargetRatio)
            missed << QStringLiteral("QR encoding of %1 bytes %2x libqrencode").arg(length.bytes).arg(ratio, 0, 'f', 3);
    }
    std::printf("QR encoding, all 10,000: ours %.1f ms, libqrencode %.1f ms, ratio %.3f (target <= %.1f)\n",
                ours * 1e3, baseline * 1e3, ours / baseline, kQrTargetRatio);

    // The target counts symbols with their 9-point human-readable line, as
    // the dispatch draws them; the bars alone are shown for comparison.
    const double code39 = RunBars(symbols::kCode39, QStringLiteral("Code 39"), 9);
    const double ean13 = RunBars(symbols::kEan13, QStringLiteral("EAN-13"), 9);
    const double code39Bars = RunBars(symbols::kCode39, QStringLiteral("Code 39"), 0);
    const double ean13Bars = RunBars(symbols::kEan13, QStringLiteral("EAN-13"), 0);
    std::printf("%d symbols 60 x 20 mm at 300 dpi, with text line (bars only):\n", kBarSymbols);
    std::printf("Code 39 drawing: %.0f symbols/s (%.0f), EAN-13 drawing: %.0f symbols/s (%.0f) (target >= %.0f)\n",
                code39, code39Bars, ean13, ean13Bars, kBarTargetPerSecond);
    if (code39 < kBarTargetPerSecond)
        missed << QStringLiteral("Code 39 %1 symbols/s").arg(code39, 0, 'f', 0);
    if (ean13 < kBarTargetPerSecond)
        missed << QStringLiteral("EAN-13 %1 symbols/s").arg(ean13, 0, 'f', 0);

    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", qPrintable(missed.join(QStringLiteral("; "))));
    return 0;
}
