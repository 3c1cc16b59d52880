#include "decode_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace symboltest {

namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kInchesPerMeter = 1.0 / 0.0254;
constexpr int kReaderTimeoutMs = 60000;

// Runs a reader and gives its standard output; nullopt when it is not
// installed or did not finish.
std::optional<QByteArray> RunReader(const QString& program, const QStringList& arguments) {
    if (!ReaderInstalled(program)) return std::nullopt;
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(kReaderTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

QStringList NonEmptyLines(const QByteArray& output) {
    QStringList lines;
    for (const QByteArray& line : output.split('\n'))
        if (!line.isEmpty()) lines.append(QString::fromUtf8(line));
    return lines;
}

}  // namespace

QImage WhitePicture(double widthTwips, double heightTwips, int dpi) {
    const int width = qRound(widthTwips * dpi / kTwipsPerInch);
    const int height = qRound(heightTwips * dpi / kTwipsPerInch);
    QImage picture(width, height, QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi * kInchesPerMeter);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    picture.fill(Qt::white);
    return picture;
}

QString SaveTestPng(const QImage& picture, const QString& baseName) {
    const QString path = QDir(QDir::tempPath()).filePath(baseName + QStringLiteral(".png"));
    return picture.save(path, "PNG") ? path : QString();
}

bool ReaderInstalled(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

std::optional<QStringList> DecodeWithZbar(const QString& pngPath) {
    // -Sbinary: the symbol's own bytes; without it zbar guesses a text
    // encoding for QR byte mode and reads UTF-8 Chinese as Shift JIS.
    const auto output = RunReader(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--raw"), QStringLiteral("-q"),
                                   QStringLiteral("-Sbinary"), pngPath});
    if (!output) return std::nullopt;
    return NonEmptyLines(*output);
}

std::optional<QStringList> DecodeWithZxing(const QString& pngPath, const QString& format) {
    // -noscale: Debian's ZXingReader 1.4 aborts on an assertion when its
    // downscaled pass finds an EAN-13 again (zxing-cpp issue 740); our
    // pictures are sharp and large, so the full-size pass is enough.
    QStringList arguments{QStringLiteral("-noscale"), QStringLiteral("-bytes")};
    if (!format.isEmpty()) arguments << QStringLiteral("-format") << format;
    arguments << pngPath;
    const auto output = RunReader(QStringLiteral("ZXingReader"), arguments);
    if (!output) return std::nullopt;
    if (output->isEmpty()) return QStringList{};
    return QStringList{QString::fromUtf8(*output)};
}

}  // namespace symboltest
