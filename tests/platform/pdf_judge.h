#pragma once
// Reading a PDF the program wrote with poppler's own tools, so the page
// count, paper and text positions are judged by a reader that is not Qt.
#include "support/wait_bound.h"
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

namespace pdfjudge {

inline QString Run(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    testsupport::WaitEnded(process, program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// "Pages:" of pdfinfo; -1 when the file cannot be read.
inline int PageCount(const QString& file) {
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(Run(QStringLiteral("pdfinfo"), {file}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Size of page (1-based) in points.
inline QSizeF PageSizePoints(const QString& file, int page = 1) {
    const QString info = Run(QStringLiteral("pdfinfo"),
                             {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                              QString::number(page), file});
    const auto match = QRegularExpression(QStringLiteral("Page\\s+%1 size:\\s+([\\d.]+) x ([\\d.]+) pts")
                                              .arg(page))
                           .match(info);
    if (!match.hasMatch()) return {};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the top-left corner
    int page = 0;                                    // 1-based
};

// The words of the text layer with their boxes (pdftotext -bbox).
inline QVector<Word> Words(const QString& file) {
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
    QVector<Word> words;
    int page = 0;
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), page});
    }
    return words;
}

constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace pdfjudge
