#include "platform/printing/pdf_exact_paper.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace platform {
namespace {

constexpr char kBoxStart[] = "/MediaBox [0 0 ";

QByteArray WholePoints(int points) { return QByteArray::number(double(points), 'f', 6); }

// The paper's size, as long as the whole points it replaces (padded in
// front with blanks, which a PDF reader skips).
QByteArray SameLength(double points, qsizetype length) {
    QByteArray exact = QByteArray::number(points, 'f', 6);
    while (exact.size() > length && exact.endsWith('0')) exact.chop(1);
    if (exact.size() > length) return {};
    return QByteArray(length - exact.size(), ' ') + exact;
}

// Replaces "W H]" at box by the exact size when it holds the whole points.
bool PatchBox(char* box, qsizetype room, const PdfPagePaper& paper) {
    const QByteArray wholeWidth = WholePoints(paper.whole.width());
    const QByteArray wholeHeight = WholePoints(paper.whole.height());
    const QByteArray wholeText = wholeWidth + ' ' + wholeHeight + ']';
    if (room < wholeText.size() || std::memcmp(box, wholeText.constData(), wholeText.size()) != 0)
        return false;
    const QByteArray width = SameLength(paper.exact.width(), wholeWidth.size());
    const QByteArray height = SameLength(paper.exact.height(), wholeHeight.size());
    if (width.isEmpty() || height.isEmpty()) return false;
    const QByteArray exact = width + ' ' + height + ']';
    std::memcpy(box, exact.constData(), exact.size());
    return true;
}

}  // namespace

bool ExactPaperInPdf(const QString& path, const std::vector<PdfPagePaper>& papers) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) return false;
    if (file.size() == 0) return papers.empty();
    uchar* data = file.map(0, file.size());
    if (!data) return false;
    char* text = reinterpret_cast<char*>(data);
    const qsizetype size = file.size();
    const qsizetype start = qsizetype(std::strlen(kBoxStart));
    size_t page = 0;
    bool patched = true;
    for (qsizetype at = 0; page < papers.size() && patched;) {
        const QByteArrayView rest(text + at, size - at);
        const qsizetype found = rest.indexOf(QByteArrayView(kBoxStart));
        if (found < 0) break;
        char* box = text + at + found + start;
        patched = PatchBox(box, size - (at + found + start), papers[page++]);
        at += found + start;
    }
    // A page left at Qt's whole points, or one never found, would print
    // the bill on paper of another size.
    return file.unmap(data) && patched && page == papers.size();
}

}  // namespace platform
