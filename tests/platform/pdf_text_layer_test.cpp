/*
 * Checks that text copied out of a printed PDF gives the ideographs that were typed, even where
 * the font draws an ideograph and a radical sign with one glyph. The helpers read such pairs from
 * the installed fonts, so no list of them is kept here. The tests then go from the outside in: a
 * whole print job, IdeographsInPdfText on files Qt and qpdf wrote, and ToUnicodeWithTwins on short
 * maps given as text. Poppler and qpdf judge the files from outside Qt.
 */
#include "platform/pdf_judge.h"
#include "platform/printing/font_families.h"
#include "platform/printing/ideograph_twins.h"
#include "platform/printing/pdf_text_layer.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/printing/to_unicode_cmap.h"
#include "support/wait_bound.h"

#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The CJK families the program prints with.
QStringList BundledCjkFamilies() {
    // Several rows of the table may name the same installed family, so each is taken once and
    // keeps the place of its first row.
    QStringList families;
    for (const WindowsFontFamily& row : WindowsFontFamilies())
        for (const QString& family : row.installed)
            if (QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese) &&
                !families.contains(family))
                families << family;
    return families;
}

// Every ideograph the family draws with the glyph of a sign outside the
// ideograph blocks, read from the font's own cmap through Qt.
QString IdeographsWithTwins(const QString& family) {
    const QRawFont raw = QRawFont::fromFont(QFont(family, 12));
    QString signs;
    QString ideographs;
    // The range stays below 0x10000, so each character is one QChar and the glyph at index i
    // belongs to the character at index i. Whatever lies outside the two ideograph ranges counts
    // as a sign.
    for (char32_t c = 0x2000; c <= 0xFFFF; ++c) {
        // Surrogates are no characters by themselves; two side by side would be read as one
        // character and shift the indexes.
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ? ideographs : signs) += QChar(c);
    }
    const QList<quint32> signGlyphs = raw.glyphIndexesForString(signs);
    QSet<quint32> shared(signGlyphs.begin(), signGlyphs.end());
    // Glyph 0 stands for a character the font lacks. Left in, it would make a twin of every
    // ideograph the font does not have.
    shared.remove(0);
    const QList<quint32> ideographGlyphs = raw.glyphIndexesForString(ideographs);
    QString twins;
    for (qsizetype i = 0; i < ideographs.size(); ++i)
        if (shared.contains(ideographGlyphs[i])) twins += ideographs[i];
    return twins;
}

// pdftotext puts line ends and form feeds between lines and pages; without them the text compares
// as one run.
QString WithoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

// A program that crashed gives -1, so it cannot pass for one that ended with 0.
int ExitCode(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    testsupport::WaitEnded(process, program);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}  // namespace

// Each family on a page of its own, in lines of 20 characters.
TEST(PdfTextLayer, CopiesTheIdeographsTypedWhereTheFontDrawsARadicalAlike) {
    QTemporaryDir dir;
    SetPdfFolder(dir.filePath(QStringLiteral("Velmora")));
    PrintJob job(PdfPrinterName());
    QString typed;
    for (const QString& family : BundledCjkFamilies()) {
        const QString twins = IdeographsWithTwins(family);
        if (twins.isEmpty()) continue;
        const QString text = QStringLiteral("陆角柒分12月13日孙八吴十郑十一") + twins;
        DrawingSurface* surface = job.Surface();
        ASSERT_NE(surface, nullptr) << job.LastError().toStdString();
        surface->SetFontName(family);
        surface->SetFontSize(10);
        surface->SetCurrentY(720);
        // The fixed start has 17 characters, so with 28 twins the text of 45 prints as lines of
        // 20, 20 and 5. Only X is set again for each line; moving down is left to Print.
        for (qsizetype at = 0; at < text.size(); at += 20) {
            surface->SetCurrentX(720);
            ASSERT_TRUE(surface->Print(text.mid(at, 20)));
        }
        job.NewPage();
        typed += text;
    }
    // Without this a machine whose fonts have no twins would compare next to nothing and still
    // pass.
    ASSERT_GT(typed.size(), 300) << "the bundled fonts draw radicals with ideographs' glyphs";
    ASSERT_TRUE(job.EndDoc()) << job.LastError().toStdString();

    const QString file = job.OutputFile();
    EXPECT_EQ(WithoutBlanks(pdfjudge::Run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")})).toStdString(),
              typed.toStdString());
    // The rewritten file is sound for other readers too.
    EXPECT_EQ(ExitCode(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}), 0);
    EXPECT_EQ(ExitCode(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), file,
                                               dir.filePath(QStringLiteral("page"))}),
              0);
    // This test has no fixture to put the folder back, and dir is deleted when the test returns.
    SetPdfFolder(QString());
}

// The fonts are found where Qt wrote them, and also in a file that keeps
// its objects in object streams (as qpdf may leave it), over many pages
// with the twins on the last one only.
TEST(PdfTextLayer, FindsTheFontsWhereverTheFileKeepsThem) {
    QString family;
    QString twins;
    // One family with twins is enough here. If none has them, twins holds the last empty result
    // and the assertion after the loop stops the test.
    for (const QString& candidate : BundledCjkFamilies())
        if (twins = IdeographsWithTwins(candidate); !twins.isEmpty()) {
            family = candidate;
            break;
        }
    ASSERT_FALSE(twins.isEmpty()) << "the bundled fonts draw radicals with ideographs' glyphs";
    const QString text = QStringLiteral("12月13日") + twins.left(10);
    QTemporaryDir dir;
    const QString asQtWrote = dir.filePath(QStringLiteral("qt.pdf"));
    {
        // The inner block ends the painter and then the writer, which completes the file before
        // qpdf reads it.
        QPdfWriter writer(asQtWrote);
        QPainter painter(&writer);
        painter.setFont(QFont(family, 10));
        for (int page = 1; page <= 30; ++page) {
            // The writer starts with a page already open; a break before the first drawing would
            // push the twins to page 31.
            if (page > 1) writer.newPage();
            painter.drawText(QPointF(500, 500), page < 30 ? QStringLiteral("第%1页").arg(page) : text);
        }
    }
    const QString inStreams = dir.filePath(QStringLiteral("streams.pdf"));
    // The copy is made before the loop, because IdeographsInPdfText changes the file in place and
    // both files must still hold Qt's own maps.
    ASSERT_EQ(ExitCode(QStringLiteral("qpdf"), {QStringLiteral("--object-streams=generate"), asQtWrote, inStreams}), 0);
    for (const QString& file : {asQtWrote, inStreams}) {
        QString reason;
        ASSERT_TRUE(IdeographsInPdfText(file, &reason)) << reason.toStdString();
        const QString last = pdfjudge::Run(QStringLiteral("pdftotext"),
                                           {QStringLiteral("-f"), QStringLiteral("30"), file, QStringLiteral("-")});
        EXPECT_EQ(WithoutBlanks(last).toStdString(), text.toStdString()) << file.toStdString();
        EXPECT_EQ(ExitCode(QStringLiteral("qpdf"), {QStringLiteral("--check"), file}), 0) << file.toStdString();
    }
}

// Qt writes a run of consecutive glyphs as one range: the twin in it is
// named alone, its neighbours keep their own text.
TEST(PdfTextLayer, RewritesOnlyTheTwinsOfAMap) {
    const IdeographTwins twins({{0x2F00, 0x4E00}, {0x2EC6, 0x89D2}});
    const QByteArray head = "begincmap\n1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // In the second case the range starts at 2EFF, so code 0005 means 2F00 and becomes 4E00, while
    // 2EFF, 2F01 and the surrogate pair stay. The last two cases, a map without twins and an array
    // that is never closed, give an empty result.
    struct Case {
        const char* body;
        const char* expected;  // the entries after rewriting; "" for unchanged
    } cases[] = {
        {"1 beginbfrange\n<0001> <0003> [<0041> <2EC6> <9646>]\nendbfrange\n",
         "3 beginbfchar\n<0001> <0041>\n<0002> <89D2>\n<0003> <9646>\nendbfchar\n"},
        {"1 beginbfrange\n<0004> <0006> <2EFF>\nendbfrange\n1 beginbfchar\n<0007> <D840DC00>\nendbfchar\n",
         "4 beginbfchar\n<0004> <2EFF>\n<0005> <4E00>\n<0006> <2F01>\n<0007> <D840DC00>\nendbfchar\n"},
        {"1 beginbfchar\n<0001> <4E00>\nendbfchar\n", ""},
        {"1 beginbfrange\n<0001> <0002> [<2F00>\nendbfrange\n", ""},
    };
    for (const Case& c : cases) {
        const QByteArray rewritten = ToUnicodeWithTwins(head + c.body + "endcmap\n", twins);
        const QByteArray expected = *c.expected ? head + c.expected : QByteArray();
        // Only the head and the entries are compared, not what follows them. An empty expectation
        // would match anything here, hence the separate check below.
        EXPECT_EQ(rewritten.left(expected.size()).toStdString(), expected.toStdString()) << c.body;
        if (!*c.expected) EXPECT_TRUE(rewritten.isEmpty()) << c.body;
    }
}
