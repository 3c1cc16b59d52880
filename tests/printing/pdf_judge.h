/*
 * Runs command-line tools on a finished PDF and turns their text output into values a test can
 * compare. Word positions and the page count both go through `RunTool`, which answers an empty
 * string on failure, so a failed tool shows up as no words or as a count of -1. Symbols take a
 * detour: page one is first rendered to a PNG in the caller's work directory, and the barcode
 * reader then works from that image.
 */
#pragma once
// The independent judges of a printed PDF: pdftotext -bbox for where each
// word landed, pdfinfo for the page count, pdftoppm + zbarimg for symbols.
#include "platform/printing/drawing_surface.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace printing_test {

struct PdfWord {
    QString text;  // NFKC: the CJK font's "⾦" reads "金" again
    // pdftotext gives points with y growing downwards; they are stored times 20.
    double left, top, right, bottom;  // twips from the page corner
    int page;                         // from 1
};

inline QString Nfkc(const QString& s) { return s.normalized(QString::NormalizationForm_KC); }

inline QString RunTool(const QString& tool, const QStringList& args) {
    QProcess process;
    process.start(tool, args);
    // The limit is two minutes. A tool that cannot be started also ends here, since waiting on it
    // returns false.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline std::vector<PdfWord> ReadPdfWords(const QString& pdf) {
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Page tags and words share one pattern so that matches come in document order, which is what
    // ties a word to its page.
    static const QRegularExpression token(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    std::vector<PdfWord> words;
    int page = 0;
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Counting at the opening tag, before the page's words, makes the first page 1.
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        // Captures 1 to 4 are in points: an xMin of 72.5 becomes 1450 twips.
        const auto twips = [&](int i) { return m.captured(i).toDouble() * 20.0; };
        words.push_back({Nfkc(m.captured(5)), twips(1), twips(2), twips(3), twips(4), page});
    }
    return words;
}

inline int PdfPages(const QString& pdf) {
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto m = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    // -1 means pdfinfo failed or printed no page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The symbols zbarimg reads on the first page, as "TYPE:data" lines.
inline QStringList DecodeSymbols(const QString& pdf, const QString& workDir) {
    // With -singlefile, pdftoppm adds only ".png" to the stem, without a page number, so the image
    // is page.png.
    const QString stem = workDir + QStringLiteral("/page");
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                          QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), stem + QStringLiteral(".png")});
    // The exit code is not consulted here: whatever was printed is split into lines, and no output
    // gives an empty list.
    zbar.waitForFinished(120000);
    return QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace printing_test
