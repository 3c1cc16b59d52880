// One format gives one paper on every desk: the same bill, saved on a
// 1920 x 1080 screen at 100 %, printed on the PDF printer from the main
// window on that screen at 100, 125, 150 and 200 % has every word of the
// same width at the same place, and the same pixels. At each scale the
// window lays itself out on fewer logical pixels and shows the fonts
// smaller. Each scale is a desk of its own (an X server, openbox,
// QT_SCALE_FACTOR), judged by pdftotext -bbox and pdftoppm.
#include "pdf_printer_fixture.h"

#include "../printing/pdf_judge.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/printing/print_job.h"
#include "support/window_session.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace openfmt;

constexpr QSize kScreen(1920, 1080);
constexpr double kSavedOnScreenWidth = 1920 * platform::kTwipsPerPixel;

// Where the child writes its bill; set by the parent for each desk.
constexpr char kPrintedTo[] = "VELMORA_TEST_PRINTED_TO";

// Sizes whose widths followed the scale, and two that did not; mixed
// scripts, as bills carry them.
const struct {
    double points;
    const char* text;
} kBoxes[] = {
    {9, "收款人 Zhang 9"},  {10.5, "金额 12,345.67"}, {11, "北京某某有限公司"},
    {12, "用途 office"},    {13, "壹万贰仟叁佰元整"}, {14, "账号 6222 0200"},
    {26, "回单"},            {28, "凭证"},
};

class PrintAtEveryScale : public PdfPrinterTest {
protected:
    // In the child: the bill printed once, its PDF copied to where the
    // parent reads it.
    void PrintTheBill(const QString& to) {
        const QString format = QStringLiteral("个人存款凭条");
        std::vector<BoxRecord> boxes;
        double y = 8;
        for (const auto& box : kBoxes) {
            boxes.push_back({0, QString::fromUtf8(box.text).left(3), 1, 10, y, 150, box.points / 2, box.points});
            y += box.points / 2 + 4;
        }
        WriteFormat(format, boxes, {210, 200, kSavedOnScreenWidth, QString()});
        // The desk's own screen, not the fixture's.
        platform::OverrideScreen(std::nullopt);
        Start();
        mainwin::OpenFmt(QString(format), true);
        ASSERT_EQ(OpenFormat(), format);
        for (int i = 0; i < int(std::size(kBoxes)); ++i)
            mf->TT.at(i + 1)->SetText(QString::fromUtf8(kBoxes[i].text));
        ASSERT_EQ(mainwin::PrintBill(false, false), mainwin::PrintOutcome::kPrinted);
        ASSERT_TRUE(platform::CurrentPrinter().EndDoc());
        const QStringList pdfs = QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        ASSERT_EQ(pdfs.size(), 1);
        ASSERT_TRUE(QFile::copy(pdfDir_.filePath(pdfs[0]), to));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    }
};

QImage PageImage(const QString& pdf, const QString& stem) {
    printing_test::RunTool(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                            QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

TEST_F(PrintAtEveryScale, TheBillIsTheSamePaperAtEveryScale) {
    if (testsupport::InWindowSession()) {
        PrintTheBill(qEnvironmentVariable(kPrintedTo));
        return;
    }
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    // The first desk is the one the others are held against.
    const struct {
        const char* variable;
        const char* scale;
    } desks[] = {{"QT_SCALE_FACTOR", "1"},
                 {"QT_SCALE_FACTOR", "1.25"},
                 {"QT_SCALE_FACTOR", "1.5"},
                 {"QT_SCREEN_SCALE_FACTORS", "1.5"},
                 {"QT_SCALE_FACTOR", "2"}};
    std::vector<std::vector<printing_test::PdfWord>> words;
    std::vector<QImage> pages;
    for (const auto& desk : desks) {
        const QString name = QStringLiteral("%1=%2").arg(QLatin1String(desk.variable), QLatin1String(desk.scale));
        SCOPED_TRACE(name.toStdString());
        const QString pdf = out.filePath(name + QStringLiteral(".pdf"));
        testsupport::RunCurrentTestInWindowSession(
            {kScreen,
             {{QString::fromLatin1(desk.variable), QString::fromLatin1(desk.scale)},
              {QString::fromLatin1(kPrintedTo), pdf}}});
        if (IsSkipped() || HasFailure())
            return;
        words.push_back(printing_test::ReadPdfWords(pdf));
        ASSERT_FALSE(words.back().empty());
        pages.push_back(PageImage(pdf, out.filePath(name)));
        ASSERT_FALSE(pages.back().isNull());
    }
    // 0.05 pt is one twip.
    for (std::size_t s = 1; s < words.size(); ++s) {
        SCOPED_TRACE(testing::Message() << desks[s].variable << "=" << desks[s].scale << " against 100 %");
        ASSERT_EQ(words[s].size(), words[0].size());
        for (std::size_t i = 0; i < words[0].size(); ++i) {
            const auto& at1 = words[0][i];
            const auto& w = words[s][i];
            EXPECT_EQ(w.text, at1.text);
            EXPECT_NEAR(w.left, at1.left, 1.0) << at1.text.toStdString();
            EXPECT_NEAR(w.right, at1.right, 1.0) << at1.text.toStdString() << " is "
                                                  << (w.right - w.left) / (at1.right - at1.left) * 100 - 100
                                                  << " % wider";
            EXPECT_NEAR(w.top, at1.top, 1.0) << at1.text.toStdString();
            EXPECT_NEAR(w.bottom, at1.bottom, 1.0) << at1.text.toStdString();
        }
        EXPECT_TRUE(pages[s] == pages[0]) << "the page's pixels differ";
    }
}

}  // namespace
