// The layouts on a real PDF page, read back by an independent judge:
// pdftotext -bbox reports where each word's first character sits. Every
// fixture here is Chinese text or digits in cells (the CJK font leaves them
// in the text layer as drawn); texts are compared after NFKC, which turns
// the font's "⾦" back into "金" and "￥" into "¥".
#include "platform/printing/drawing_surface.h"
#include "printing/cell_text.h"
#include "printing/spacing_align.h"
#include "printing/wrapped_text.h"
#include "store/num_cut_method.h"
#include "store/program_globals.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double kTwipsPerPoint = 20.0;
constexpr double kTolerance = 0.1 * platform::kTwipsPerMm;  // 0.1 mm

struct Word {
    QString text;
    double left, top;  // twips from the page corner
};

QString Nfkc(const QString& s) { return s.normalized(QString::NormalizationForm_KC); }

std::vector<Word> ReadWords(const QString& pdf) {
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(60000) || tool.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const char* const kWord =
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re";
    static const QRegularExpression word(QString::fromLatin1(kWord));
    std::vector<Word> words;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.push_back({Nfkc(m.captured(3)), m.captured(1).toDouble() * kTwipsPerPoint,
                         m.captured(2).toDouble() * kTwipsPerPoint});
    }
    return words;
}

// A run of characters expected to start a word at (left, top) twips.
struct TextRun {
    QString text;
    double left, top;
};

class PdfLayout : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        store::CurrencyChr = QStringLiteral("￥");
        store::NumCutMethod = 0;
    }

    // Draws on one A4 page through draw, then reads the words back.
    std::vector<Word> DrawAndRead(const std::function<void(platform::DrawingSurface&)>& draw) {
        const QString path = QDir::temp().filePath(QStringLiteral("layout.pdf"));
        {
            QPdfWriter writer(path);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0)));
            platform::DrawingSurface surface(writer);
            EXPECT_TRUE(surface.IsActive());
            surface.SetScaleMode(platform::kScaleTwips);
            surface.SetFontName(QStringLiteral("Noto Sans CJK SC"));
            surface.SetFontSize(12);
            lineHeight_ = surface.TextHeight(QStringLiteral("钟"));
            draw(surface);
            EXPECT_TRUE(surface.End());
        }
        return ReadWords(path);
    }

    static void ExpectRuns(const std::vector<Word>& words, const std::vector<TextRun>& runs) {
        for (const TextRun& run : runs) {
            SCOPED_TRACE(run.text.toStdString());
            const Word* near = nullptr;
            for (const Word& w : words)
                if (std::abs(w.left - run.left) < kTolerance && std::abs(w.top - run.top) < kTolerance)
                    near = &w;
            ASSERT_NE(near, nullptr) << "no word at " << run.left << ", " << run.top;
            EXPECT_TRUE(near->text.startsWith(Nfkc(run.text))) << near->text.toStdString();
        }
    }

    double lineHeight_ = 0.0;
};

// One em of a full-width character at 12 points: 240 twips.
constexpr double kEm = 240.0;

TEST_F(PdfLayout, AlignedAndWrappedLinesLandOnTheirTwips) {
    const auto words = DrawAndRead([](platform::DrawingSurface& s) {
        // right: 1000 + 4000 − 5 em − 5 × 300 − 1; a gap of 60 twips
        // between characters keeps each one a word of its own.
        printing::PrintWrappedText(s, QStringLiteral("金额合计元"), 1000, 1000, 4000, 300, 0,
                                   printing::kAlignRight);
        // centre: 1000 + (4000 − 2 em − 2 × 300 − 1) / 2 = 2459.5, to even
        printing::PrintWrappedText(s, QStringLiteral("收款"), 1000, 2000, 4000, 300, 0,
                                   printing::kAlignCentre);
        // left, wrapped after three characters, line spacing 5 mm
        printing::PrintWrappedText(s, QStringLiteral("北京市海淀区"), 1000, 3000, 3 * kEm, 0,
                                   5 * platform::kTwipsPerMm, printing::kAlignLeft);
    });
    const double right = 1000 + 4000 - 5 * kEm - 5 * 300 - 1;
    const double second = std::nearbyint(lineHeight_ + 3000 + 5 * platform::kTwipsPerMm + 1);
    ExpectRuns(words, {
        {QStringLiteral("金"), right, 1000},
        {QStringLiteral("额"), right + kEm + 300, 1000},
        {QStringLiteral("元"), right + 4 * (kEm + 300), 1000},
        {QStringLiteral("收"), 2460, 2000},
        {QStringLiteral("款"), 2460 + kEm + 300, 2000},
        {QStringLiteral("北京市"), 1000, 3000},
        {QStringLiteral("海淀区"), 1000, second},
    });
}

TEST_F(PdfLayout, CellsHoldOneCharacterEach) {
    const auto words = DrawAndRead([](platform::DrawingSurface& s) {
        printing::PrintCellText(s, QStringLiteral("贰零贰陆"), 1000, 5000, 6 * 500, 6,
                                printing::kAlignRight);
        printing::PrintDigitCells(s, QStringLiteral("1234.5"), 1000, 6000, 11 * 500, 11);
    });
    // A full-width character fills 240 of a 500-twip cell: 130 either side.
    std::vector<TextRun> runs;
    const QString postcode = QStringLiteral("贰零贰陆");
    for (int i = 0; i < 4; ++i) runs.push_back({postcode.mid(i, 1), 1000.0 + (2 + i) * 500 + 130, 5000});
    // The symbol in cell 5 (index 4), the fen in cell 11; digits are
    // narrower than an em, so only the symbol's place is worked out here.
    runs.push_back({QStringLiteral("￥"), 1000 + 4 * 500 + (500 - kEm) / 2, 6000});
    ExpectRuns(words, runs);
    QString digits;
    for (const Word& w : words)
        if (std::abs(w.top - 6000) < kTolerance) digits += w.text;
    EXPECT_EQ(digits, Nfkc(QStringLiteral("￥123450")));
}

// A spaced line goes onto the page in one go; each character must still
// land where printing it on its own puts it, and read back as itself. The
// fixtures mix Latin letters, digits and Chinese in the CJK font and in a
// family the system falls back from (a digit after Latin letters is where
// a line shaped as a whole loses its text).
TEST_F(PdfLayout, SpacedLinesPrintEachCharacterWhereItAloneWouldLandAndKeepItsText) {
    struct Row {
        QString family;
        QString text;
    };
    const Row rows[] = {
        {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("ABC123")},
        {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("单位00012有限公司")},
        {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("VLM-2026-000123-PAY")},
        {QStringLiteral("宋体"), QStringLiteral("ABC123")},
        {QStringLiteral("宋体"), QStringLiteral("单位00012有限公司")},
        {QStringLiteral("黑体"), QStringLiteral("货款第123笔")},
    };
    constexpr double kLeft = 1000, kSpacing = 300;  // the gap makes each character a word
    constexpr double kRowPitch = 1200, kRunBelow = 600, kPackedTop = 9000, kPackedPitch = 600;
    std::vector<std::vector<double>> lefts;
    const auto words = DrawAndRead([&](platform::DrawingSurface& s) {
        for (size_t i = 0; i < std::size(rows); ++i) {
            s.SetFontName(rows[i].family);
            const double top = 1000 + double(i) * kRowPitch;
            // one character at a time, at the places the spacing rule gives
            std::vector<double> at;
            double x = kLeft;
            for (const QChar ch : rows[i].text) {
                at.push_back(x);
                s.SetCurrentX(x);
                s.SetCurrentY(top);
                s.Print(QString(ch), false);
                x += s.TextWidth(QString(ch)) + kSpacing;
            }
            lefts.push_back(at);
            printing::PrintSpacedLine(s, rows[i].text, kLeft, top + kRunBelow, kSpacing);
            printing::PrintSpacedLine(s, rows[i].text, kLeft, kPackedTop + double(i) * kPackedPitch, 0);
        }
    });
    const auto wordAt = [&](double left, double top) -> const Word* {
        for (const Word& w : words)  // tops differ by font: a fallback font has its own ascent
            if (std::abs(w.left - left) < kTolerance && std::abs(w.top - top) < 200) return &w;
        return nullptr;
    };
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE((rows[i].family + QLatin1Char(' ') + rows[i].text).toStdString());
        const double top = 1000 + double(i) * kRowPitch;
        for (qsizetype k = 0; k < rows[i].text.size(); ++k) {
            const QString ch = Nfkc(rows[i].text.mid(k, 1));
            const Word* alone = wordAt(lefts[i][size_t(k)], top);
            const Word* inLine = wordAt(lefts[i][size_t(k)], top + kRunBelow);
            ASSERT_NE(alone, nullptr) << "character " << k;
            ASSERT_NE(inLine, nullptr) << "character " << k;
            EXPECT_EQ(alone->text, ch);
            EXPECT_EQ(inLine->text, ch) << "character " << k;
            EXPECT_NEAR(inLine->top - alone->top, kRunBelow, kTolerance) << "character " << k;
        }
        // Unspaced, the characters run together into words; read in order
        // they give the whole line back.
        const double packedTop = kPackedTop + double(i) * kPackedPitch;
        std::vector<Word> line;
        for (const Word& w : words)
            if (std::abs(w.top - packedTop) < 200) line.push_back(w);
        std::sort(line.begin(), line.end(), [](const Word& a, const Word& b) { return a.left < b.left; });
        QString read;
        for (const Word& w : line) read += w.text;
        EXPECT_EQ(read, Nfkc(rows[i].text));
        ASSERT_FALSE(line.empty());
        EXPECT_NEAR(line.front().left, kLeft, kTolerance);
    }
}

}  // namespace
