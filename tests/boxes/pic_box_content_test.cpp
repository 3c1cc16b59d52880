// `SetPicBoxContent`: what a picture box shows, records and tells for each
// kind of content, checked on the box's own drawing surface, with a barcode
// reader as the judge of the QR codes drawn there.
#include "boxes/pic_box_content.h"
#include "document/open_format.h"
#include "boxes/picture_box.h"
#include "platform/tell/message_box.h"
#include "symbols/barcode_standard.h"
#include "symbols/kept_symbols.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using boxes::PicContentNotice;
using boxes::SetPicBoxContent;

const QString kCode39Invalid =
    QStringLiteral("要打印的条形码字符串中包含无效字符！当前版本只支持字符0-9,A-Z,-,%,$和*");
const QString kQrTooLong = QStringLiteral("二维码内容过长，最多2953字节！");

// A small one-colour JPEG picture in the test's temporary folder.
QString WriteJpeg(const QString& name, const QColor& colour) {
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = QDir(QDir::tempPath()).filePath(name);
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
}

bool IsReddish(const QColor& c) { return c.red() > 200 && c.green() < 70 && c.blue() < 70; }
bool IsBluish(const QColor& c) { return c.blue() > 200 && c.red() < 70 && c.green() < 70; }
bool IsWhite(const QColor& c) { return c == QColor(Qt::white); }

int DarkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

// What zbarimg reads in the picture, or nullopt when it is not installed.
std::optional<QString> ZbarRead(const QImage& image, const QString& name) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    // A quiet zone around the symbol, as on paper.
    QImage framed(image.width() + 40, image.height() + 40, QImage::Format_RGB32);
    framed.fill(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            framed.setPixel(x + 20, y + 20, image.pixel(x, y));
    const QString path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(framed.scaled(framed.size() * 3).save(path, "PNG"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", "-Sbinary", path});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// White, 9 points, 100 x 100 pixels.
void Dress(boxes::PictureBox& box) {
    box.SetBackColor(0xFFFFFF);
    box.SetFontSize(9);
    box.Move(0, 0, 1500, 1500);
}

long long SymbolsMade() {
    const symbols::SymbolsMade made = symbols::SymbolsMadeSoFar();
    return made.qr + made.code39Fits + made.code39Layouts;
}

class PicBoxContent : public testing::Test {
protected:
    void SetUp() override {
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
        document::Open().SetBarcodeStandard(symbols::kQrCode);
        Dress(box);
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        document::Open().SetBarcodeStandard(0);
    }

    QColor Centre() const { return box.Surface().pixelColor(box.Surface().width() / 2, box.Surface().height() / 2); }

    boxes::PictureBox box;
    QStringList messages;
};

TEST_F(PicBoxContent, EachKindOfContentShowsRecordsAndTips) {
    const QString red = WriteJpeg("red.jpg", Qt::red);
    const QString blue = WriteJpeg("BLUE.JPG", Qt::blue);
    const QString missing = QDir(QDir::tempPath()).filePath("missing.jpg");
    const QString jpeg = WriteJpeg("photo.jpeg", Qt::red);
    const QString defaultTip = boxes::EmptyPicBoxTip();
    struct Case {
        const char* what;
        QString before, value, content, tip;
        bool (*centre)(const QColor&);
    };
    const Case cases[] = {
        {"a .jpg file fills the box", "", red, red, "当前图片：" + red, IsReddish},
        {"a .JPG file replaces a code", "CODE", blue, blue, "当前图片：" + blue, IsBluish},
        {"a missing .jpg file empties the box", "CODE", missing, "", defaultTip, IsWhite},
        {"a missing .jpg file drops a picture", red, missing, "", defaultTip, IsWhite},
        {"an empty value clears a picture", red, "", "", defaultTip, IsWhite},
        {"a four-letter .jpeg name is code text", "", jpeg, jpeg, "当前条码：" + jpeg, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPicBoxContent(box, c.before);
        SetPicBoxContent(box, c.value);
        EXPECT_EQ(box.LinkItem(), c.content);
        EXPECT_EQ(box.toolTip(), c.tip);
        if (c.centre) {
            EXPECT_TRUE(c.centre(Centre())) << Centre().name().toStdString();
        }
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

TEST_F(PicBoxContent, SamePictureAgainRepaintsTheLoadedOneAtTheNewSize) {
    const QString path = WriteJpeg("scan.jpg", Qt::red);
    SetPicBoxContent(box, path);
    WriteJpeg("scan.jpg", Qt::blue);  // changed on disk: not read again
    box.Move(0, 0, 3000, 1500);
    SetPicBoxContent(box, path);
    EXPECT_EQ(box.LinkItem(), path);
    EXPECT_TRUE(IsReddish(box.Surface().pixelColor(190, 50))) << box.Surface().pixelColor(190, 50).name().toStdString();
}

// A code is drawn anew at the box's size on every redraw, a full stop in
// its text or not; the reader finds it whole after the box grew.
TEST_F(PicBoxContent, CodeWithFullStopIsDrawnAnewAfterAResize) {
    const QString text = QStringLiteral("https://example.com/票据.html");
    SetPicBoxContent(box, text);
    box.Move(0, 0, 3000, 3000);
    ASSERT_EQ(DarkPixels(box.Surface(), QRect(110, 110, 80, 80)), 0);  // only grown so far
    SetPicBoxContent(box, text);
    EXPECT_GT(DarkPixels(box.Surface(), QRect(110, 110, 80, 80)), 0);
    EXPECT_EQ(box.toolTip(), "当前条码：" + text);
    if (const auto read = ZbarRead(box.Surface(), "grown_qr")) {
        EXPECT_EQ(*read, text);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// Codes set one after another while the canvas is not painted (a batch
// printing record after record) are drawn only when the surface is needed,
// and then exactly as the last one was drawn the moment it was set: read,
// painted, or grown with it kept at the top-left.
TEST_F(PicBoxContent, CodesSetInARowDrawOnlyTheLastWhenTheSurfaceIsNeeded) {
    struct Case {
        int standard;
        QStringList texts;
    };
    const Case cases[] = {
        {symbols::kQrCode, {"LAZY-QR-1", "LAZY-QR-2", "LAZY-QR-3"}},
        {symbols::kCode39, {"LAZY-39-1", "LAZY-39-2", "LAZY-39-3"}},
        {symbols::kEan13, {"1234567890128", "4006381333931", "9780201379624"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        document::Open().SetBarcodeStandard(c.standard);
        const long long made = SymbolsMade();
        boxes::PictureBox painted;
        Dress(painted);
        for (const QString& text : c.texts) {
            SetPicBoxContent(box, text);
            SetPicBoxContent(painted, text);
        }
        EXPECT_EQ(SymbolsMade(), made);  // nothing drawn so far

        boxes::PictureBox eager;
        Dress(eager);
        SetPicBoxContent(eager, c.texts.last());
        const QImage drawn = eager.Surface().copy();
        ASSERT_GT(DarkPixels(drawn, drawn.rect()), 0);

        EXPECT_EQ(painted.grab().toImage().convertToFormat(drawn.format()), drawn);
        EXPECT_EQ(painted.Surface(), drawn);
        box.Move(0, 0, 3000, 1500);
        EXPECT_EQ(box.Surface().copy(0, 0, 100, 100), drawn);
        EXPECT_EQ(DarkPixels(box.Surface(), QRect(100, 0, 100, 100)), 0);
        box.Move(0, 0, 1500, 1500);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// A code cleared before anything needed the surface is never drawn later.
TEST_F(PicBoxContent, ClearingASetCodeLeavesNoDrawingOwed) {
    const std::function<void(boxes::PictureBox&)> clears[] = {
        [](boxes::PictureBox& b) { b.Cls(); },
        [](boxes::PictureBox& b) { SetPicBoxContent(b, QString()); },
    };
    for (const auto& clear : clears) {
        boxes::PictureBox cleared;
        Dress(cleared);
        SetPicBoxContent(cleared, "LAZY-CLEARED");
        clear(cleared);
        EXPECT_EQ(DarkPixels(cleared.grab().toImage(), cleared.rect()), 0);
        EXPECT_EQ(DarkPixels(cleared.Surface(), cleared.Surface().rect()), 0);
    }
}

TEST_F(PicBoxContent, StandardChangeRedrawsTheSameTextByTheNewStandard) {
    SetPicBoxContent(box, "12345678");
    const QImage asQr = box.Surface();
    document::Open().SetBarcodeStandard(symbols::kCode39);
    SetPicBoxContent(box, box.LinkItem());
    EXPECT_NE(box.Surface(), asQr);
    // Code 39 bars run the box's full height where QR modules do not.
    EXPECT_EQ(box.LinkItem(), "12345678");
}

TEST_F(PicBoxContent, TextTheStandardCannotDrawWholeIsToldOnceWhenSet) {
    struct Case {
        int standard;
        QString text;
        QString message;  // empty: nothing to tell
    };
    const Case cases[] = {
        {symbols::kCode39, "ab-12$", ""},
        {symbols::kCode39, "A_B", kCode39Invalid},
        {symbols::kQrCode, QString(2953, 'a'), ""},
        {symbols::kQrCode, QString(2954, 'a'), kQrTooLong},
        {symbols::kEan13, "abc", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        document::Open().SetBarcodeStandard(c.standard);
        messages.clear();
        SetPicBoxContent(box, QString());
        SetPicBoxContent(box, c.text);
        EXPECT_EQ(box.LinkItem(), c.text);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Redraws of the same content, and contents put back on new boxes,
        // tell nothing.
        box.Move(0, 0, 1800, 1500);
        SetPicBoxContent(box, box.LinkItem());
        boxes::PictureBox rebuilt;
        rebuilt.Move(0, 0, 1500, 1500);
        SetPicBoxContent(rebuilt, c.text, PicContentNotice::Never);
        EXPECT_EQ(rebuilt.LinkItem(), c.text);
        EXPECT_EQ(messages.size(), c.message.isEmpty() ? 0 : 1);
        box.Move(0, 0, 1500, 1500);
    }
}

// The human-readable line under a Code 39 symbol takes the foot of the
// box; a box of 2 points or less draws its bars down to the foot.
TEST_F(PicBoxContent, SmallFontDrawsNoTextLine) {
    document::Open().SetBarcodeStandard(symbols::kCode39);
    box.Move(0, 0, 3000, 1500);
    const QRect foot(0, 95, 200, 5);
    struct Case {
        double fontSize;
        bool barsAtFoot;
    };
    for (const Case c : {Case{2, true}, Case{1, true}, Case{12, false}}) {
        SCOPED_TRACE(c.fontSize);
        box.SetFontSize(c.fontSize);
        SetPicBoxContent(box, QString());
        SetPicBoxContent(box, "A1");
        EXPECT_EQ(DarkPixels(box.Surface(), foot) > 100, c.barsAtFoot) << DarkPixels(box.Surface(), foot);
    }
}

TEST_F(PicBoxContent, StandardOutsideTheThreeKeepsTheTextAndDrawsNothing) {
    document::Open().SetBarcodeStandard(3);
    SetPicBoxContent(box, "12345");
    EXPECT_EQ(box.LinkItem(), "12345");
    EXPECT_EQ(box.toolTip(), "当前条码：12345");
    EXPECT_EQ(DarkPixels(box.Surface(), box.Surface().rect()), 0);
}

TEST_F(PicBoxContent, UnreadablePictureFileIsKeptButShowsNothing) {
    const QString path = QDir(QDir::tempPath()).filePath("broken.jpg");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    SetPicBoxContent(box, "CODE");
    SetPicBoxContent(box, path);
    EXPECT_EQ(box.LinkItem(), path);
    EXPECT_EQ(box.toolTip(), "当前图片：" + path);
    EXPECT_EQ(DarkPixels(box.Surface(), box.Surface().rect()), 0);
}

}  // namespace
