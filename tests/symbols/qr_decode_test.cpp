// Independent judges: QR symbols drawn by `DrawQRCode` (level L, mask 0)
// or straight from the module matrix (other levels and masks) are read
// back by zbarimg and ZXingReader, which must both give exactly the text.
#include "symbols/qr_draw.h"

#include "platform/printing/drawing_surface.h"
#include "symbols/qr_code.h"
#include "symbols/qr_text.h"
#include "decode_support.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace symbols;

namespace {

// Texts go through the encoder, become a picture at 300 dpi and end in `ExpectBothReadersRead`,
// which saves a PNG and compares each program's answer byte for byte. One suite lets `DrawQRCode`
// paint on a surface and checks the chosen version. The other paints the module matrix pixel by
// pixel, because it asks the encoder for levels and masks of its own. Both size the picture from
// the symbol first, so encoding has to come before drawing. A machine without the reader programs
// skips the comparison.
constexpr int kDpi = 300;
// Light modules left on each side of the symbol, so a picture is the symbol size plus 12 modules
// wide.
constexpr int kQuietModules = 6;

// Byte-mode capacity at level L of versions 1 to 40 (ISO/IEC 18004 table 7).
constexpr int kByteCapacityL[40] = {
    17,   32,   53,   78,   106,  134,  154,  192,  230,  271,  321,  367,  425,  458,
    520,  586,  644,  718,  792,  858,  929,  1003, 1091, 1171, 1273, 1367, 1465, 1528,
    1628, 1732, 1840, 1952, 2068, 2188, 2303, 2431, 2563, 2699, 2809, 2953};

// Pixel counts become millimetres for `DrawQRCode` and twips for `WhitePicture`; 300 pixels are
// 25.4 mm or 1440 twips, so one pixel is 4.8 twips.
double PixelsToMm(double px) { return px * platform::kMmPerInch / kDpi; }
double PixelsToTwips(double px) { return px * platform::kTwipsPerInch / kDpi; }

// A symbol has 17 + 4 * version modules a side, so 57 is version 10. Larger ones get 4 pixels a
// module to keep pictures small: version 40 takes (177 + 12) * 4 = 756 pixels.
int ModulePixels(int size) { return size <= 57 ? 6 : 4; }

QByteArray Utf8(const QString& text) { return QrTextBytes(text); }

// Cycles through pieces until the text has exactly `bytes` bytes of UTF-8;
// the last bytes are filled with '~' so any length can be met.
QString TextOfBytes(int bytes, const QStringList& pieces) {
    // `pieces` must hold at least one non-empty string, or the loop has no end. With 17 bytes and
    // the pieces "bill #", "no, " and "velmora~", the first two give 10 bytes, the third would
    // make 18, and seven '~' complete the text.
    QString text;
    for (int i = 0;; ++i) {
        const QString& piece = pieces[i % pieces.size()];
        // The length is measured in bytes, not characters, and before appending, so a Chinese
        // character is never cut in the middle of its three bytes.
        if (Utf8(text + piece).size() > bytes)
            break;
        text += piece;
    }
    // '~' is a single byte in UTF-8, so each step adds exactly one and the loop cannot overshoot.
    while (Utf8(text).size() < bytes)
        text += QChar('~');
    return text;
}

// zbarimg's bytes as they are in the symbol. Without -Sbinary zbar guesses
// a character set for byte segments that carry no ECI and reads many short
// UTF-8 texts as Shift JIS.
std::optional<QByteArray> ZbarBytes(const QString& png) {
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"),
               {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("-Sbinary"), png});
    // `waitForFinished` is also false when the program cannot be started, so a failed start, a run
    // over 60 seconds and a non-zero exit code all give no value.
    if (!zbar.waitForFinished(60000) || zbar.exitCode() != 0)
        return std::nullopt;
    // The output is returned untrimmed, since the caller compares it for exact equality.
    return zbar.readAllStandardOutput();
}

void ExpectBothReadersRead(const QImage& picture, const QString& name, const QString& text) {
    // Skips and ASSERT failures leave just this function, not the test that called it. Both tests
    // therefore call it as their last step.
    if (!symboltest::ReaderInstalled(QStringLiteral("zbarimg")) ||
        !symboltest::ReaderInstalled(QStringLiteral("ZXingReader")))
        GTEST_SKIP() << "zbarimg or ZXingReader missing: scripts/install-deps.sh installs them";
    const QString png = symboltest::SaveTestPng(picture, name);
    ASSERT_FALSE(png.isEmpty());
    const auto zbar = ZbarBytes(png);
    ASSERT_TRUE(zbar) << "zbarimg found no symbol";
    EXPECT_EQ(*zbar, Utf8(text)) << "zbarimg";
    // This reader's answer comes back as text and is turned into bytes again for the comparison,
    // whereas zbarimg's bytes are compared directly.
    const auto zxing = symboltest::DecodeWithZxing(png, QStringLiteral("QRCode"));
    ASSERT_TRUE(zxing);
    // `front()` below needs an element, so this has to stop the function and cannot be an EXPECT.
    ASSERT_EQ(zxing->size(), 1) << "ZXingReader found nothing";
    EXPECT_EQ(Utf8(zxing->front()), Utf8(text)) << "ZXingReader";
}

struct DrawnCase {
    std::string name;
    QString text;
    // Zero means that the case makes no claim about the version, and the test then skips that
    // check.
    int version;  // expected smallest version at level L
};

// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.name; }

std::vector<DrawnCase> DrawnCases() {
    // Several texts sit exactly on a limit: 41 digits and 25 alphanumeric characters for version
    // 1, 7089 digits and 24 * 179 = 4296 alphanumeric characters for version 40. "FourByteUtf8"
    // has 6 + 4 + 9 = 19 bytes, two more than version 1 holds.
    std::vector<DrawnCase> cases = {
        {"OneDigit", QStringLiteral("7"), 1},
        {"Numeric41", QString(41, QChar('9')), 1},
        {"Numeric1000", QString::fromLatin1(QByteArray("0123456789").repeated(100)), 0},
        {"Numeric7089", QString::fromLatin1(QByteArray("31415926535897932384").repeated(355).left(7089)), 40},
        {"Alphanumeric25", QStringLiteral("HELLO WORLD $%*+-./: 0123"), 1},
        {"Alphanumeric4296", QString::fromLatin1(QByteArray("VELMORA-BILL 2024/$%*+.:").repeated(179)), 40},
        {"OneChineseCharacter", QStringLiteral("票"), 1},
        {"InvoiceMixed", QStringLiteral("INV-2024/0001 发票代码：044031900111 金额：¥1,234.56 备注：加急"), 0},
        {"SegmentsOfEveryMode",
         TextOfBytes(1500, {QStringLiteral("ORDER NO 12345678901234567890 "), QStringLiteral("单位：某某商贸有限公司 "),
                            QStringLiteral("tel 0755-83210000; "), QStringLiteral("AMOUNT: 9876543210.00 ")}),
         0},
        {"FourByteUtf8", QStringLiteral("票据😀二维码"), 2},
        {"Chinese2952Bytes", QString(984, QChar(0x7968)), 40},
    };
    // Each text fills its version to the last byte. The pieces hold no digits or capitals that a
    // denser mode could shorten, so the next smaller version cannot take it. Odd versions get
    // ASCII and even ones mostly Chinese.
    for (int v = 1; v <= 40; ++v) {
        const QStringList pieces = v % 2 ? QStringList{QStringLiteral("bill #"), QStringLiteral("no, "),
                                                       QStringLiteral("velmora~")}
                                         : QStringList{QStringLiteral("二维码测试"), QStringLiteral("票据"),
                                                       QStringLiteral("abc, ")};
        cases.push_back({"FullVersion" + std::to_string(v), TextOfBytes(kByteCapacityL[v - 1], pieces), v});
    }
    return cases;
}

// Modules of `pixels` square pixels with a white quiet zone around them.
QImage PictureOfModules(const QrSymbol& q) {
    // For version 1, `px` is 6 and `side` is (21 + 12) * 6 = 198. Module (0, 0) then covers pixels
    // 36 to 41 both ways, and light modules need no painting on the white picture.
    const int px = ModulePixels(q.size);
    const int side = (q.size + 2 * kQuietModules) * px;
    QImage picture = symboltest::WhitePicture(PixelsToTwips(side), PixelsToTwips(side), kDpi);
    for (int y = 0; y < q.size; ++y)
        for (int x = 0; x < q.size; ++x)
            if (q.Dark(x, y))
                for (int dy = 0; dy < px; ++dy)
                    for (int dx = 0; dx < px; ++dx)
                        picture.setPixel((x + kQuietModules) * px + dx, (y + kQuietModules) * px + dy,
                                         0xFF000000);
    return picture;
}

}  // namespace

class QrDrawnDecode : public testing::TestWithParam<DrawnCase> {};

TEST_P(QrDrawnDecode, BothReadersReadTheText) {
    const DrawnCase& c = GetParam();
    QRCode encoder;
    // `DrawQRCode` is given the text, not this symbol. The symbol is encoded here to learn its
    // size, from which the picture and box are computed.
    const auto symbol = EncodeQRText(encoder, c.text).symbol;
    ASSERT_TRUE(symbol);
    if (c.version) {
        EXPECT_EQ(symbol->version, c.version);
    }
    // The box spans whole pixels per module, as a 300 dpi label would.
    const int px = ModulePixels(symbol->size);
    // In version 1 the quiet zone is 36 pixels or 3.048 mm and the box 126 pixels or 10.668 mm, so
    // each module edge falls on a pixel edge.
    const int side = (symbol->size + 2 * kQuietModules) * px;
    QImage picture = symboltest::WhitePicture(PixelsToTwips(side), PixelsToTwips(side), kDpi);
    {
        // The surface lives in its own block so that painting has ended before the picture is
        // saved.
        platform::DrawingSurface surface(picture);
        const double quiet = PixelsToMm(kQuietModules * px);
        const double box = PixelsToMm(symbol->size * px);
        DrawQRCode(surface, c.text, quiet, quiet, box, box);
    }
    ExpectBothReadersRead(picture, QString::fromStdString(c.name), c.text);
}

// The case names become parts of test names, so they must be unique and consist of ASCII letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Texts, QrDrawnDecode, testing::ValuesIn(DrawnCases()),
                         [](const auto& info) { return info.param.name; });

struct LevelMaskCase {
    int version, level, mask;
    QString text;
};

void PrintTo(const LevelMaskCase& c, std::ostream* os) {
    *os << "version " << c.version << " level " << c.level << " mask " << c.mask;
}

class QrLevelMaskDecode : public testing::TestWithParam<LevelMaskCase> {};

TEST_P(QrLevelMaskDecode, BothReadersReadTheText) {
    const LevelMaskCase& c = GetParam();
    QRCode encoder;
    const auto symbol = EncodeQRText(encoder, c.text, c.version, c.level, c.mask).symbol;
    ASSERT_TRUE(symbol);
    // The mask is checked because a different one would still decode to the same text, and the
    // case would then cover the wrong pattern.
    ASSERT_EQ(symbol->mask, c.mask);
    const QString name = QStringLiteral("v%1-l%2-m%3").arg(c.version).arg(c.level).arg(c.mask);
    ExpectBothReadersRead(PictureOfModules(*symbol), name, c.text);
}

// The cases together use all eight masks and the levels M, Q and H; level L is left to the drawn
// suite. The versions include 7, the first with version information, and 10 and 27, where the
// count fields grow.
INSTANTIATE_TEST_SUITE_P(
    Symbols, QrLevelMaskDecode,
    testing::Values(
        LevelMaskCase{1, kQrLevelH, 1, QStringLiteral("V1-H MASK1")},
        LevelMaskCase{1, kQrLevelM, 2, QStringLiteral("票据 m2")},
        LevelMaskCase{2, kQrLevelQ, 3, QStringLiteral("Velmora 二维码 Q3")},
        LevelMaskCase{5, kQrLevelQ, 4, TextOfBytes(60, {QStringLiteral("short blocks first, "), QStringLiteral("短块")})},
        LevelMaskCase{7, kQrLevelM, 5, TextOfBytes(120, {QStringLiteral("version info "), QStringLiteral("版本")})},
        LevelMaskCase{10, kQrLevelH, 6, QString(150, QChar('8'))},
        LevelMaskCase{15, kQrLevelQ, 7, TextOfBytes(280, {QStringLiteral("ABC-123 "), QStringLiteral("mixed 混合 ")})},
        LevelMaskCase{22, kQrLevelH, 0, TextOfBytes(400, {QStringLiteral("level H "), QStringLiteral("纠错")})},
        LevelMaskCase{27, kQrLevelM, 3, TextOfBytes(1000, {QStringLiteral("group three "), QStringLiteral("组")})},
        LevelMaskCase{36, kQrLevelQ, 1, TextOfBytes(1200, {QStringLiteral("QUARTILE 36 "), QStringLiteral("q36 ")})},
        LevelMaskCase{40, kQrLevelH, 7, TextOfBytes(1273, {QStringLiteral("最大版本 "), QStringLiteral("H40 ")})}),
    [](const auto& info) {
        // Built from numbers and letters because GoogleTest does not accept spaces or hyphens
        // here. The versions differ from case to case, which keeps the names unique.
        return "Version" + std::to_string(info.param.version) + "Level" + std::to_string(info.param.level) +
               "Mask" + std::to_string(info.param.mask);
    });
