#include "platform/printing/pdf_text_layer.h"

#include "platform/files/file_error_text.h"
#include "platform/printing/ideograph_twins.h"
#include "platform/printing/to_unicode_cmap.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <memory>
#include <vector>

namespace platform {
namespace {

// Rewrites the font's map when its font has twins; true when it changed.
bool NameIdeographs(QPDFObjectHandle font) {
    QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
    QPDFObjectHandle baseFont = font.getKey("/BaseFont");
    if (!toUnicode.isStream() || !baseFont.isName()) return false;
    const IdeographTwins* twins = IdeographTwinsOf(QByteArray::fromStdString(baseFont.getName().substr(1)));
    if (!twins || twins->size() == 0) return false;
    const std::shared_ptr<Buffer> data = toUnicode.getStreamData(qpdf_dl_generalized);
    const QByteArray rewritten = ToUnicodeWithTwins(
        QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())), *twins);
    if (rewritten.isEmpty()) return false;
    toUnicode.replaceStreamData(rewritten.toStdString(), QPDFObjectHandle::newNull(),
                                QPDFObjectHandle::newNull());
    return true;
}

// A dictionary is far shorter; the bound keeps a stream's data unread.
constexpr qsizetype kObjectHeadBound = 4096;

// The object's text up to its stream data or its end.
QByteArrayView HeadOfObject(QByteArrayView text) {
    if (const qsizetype end = text.indexOf(QByteArrayView("endobj")); end >= 0) text = text.first(end);
    for (qsizetype at = text.indexOf(QByteArrayView("stream")); at > 0; at = text.indexOf(QByteArrayView("stream"), at + 1)) {
        const char before = text[at - 1];
        if (before == '>' || before == '\n' || before == '\r' || before == ' ') return text.first(at);
    }
    return text;
}

// Where Qt wrote each object: its dictionary, and for a stream the data
// after it. A composite font's dictionary names /Type0 before its end, so
// only objects whose text says so are read whole; reading every object of
// a thousand-page batch to find its two fonts cost more than the batch's
// own end. False when the file keeps an object elsewhere (an object
// stream, an offset beyond its end), for which every object is read.
bool FontCandidates(QPDF& pdf, QByteArrayView file, std::vector<QPDFObjectHandle>& candidates) {
    for (const auto& [id, entry] : pdf.getXRefTable()) {
        if (entry.getType() == 0) continue;
        if (entry.getType() != 1 || entry.getOffset() < 0 || entry.getOffset() >= file.size()) return false;
        QByteArrayView head = file.sliced(qsizetype(entry.getOffset()));
        head = head.first(std::min(head.size(), kObjectHeadBound));
        if (HeadOfObject(head).contains(QByteArrayView("/Type0"))) candidates.push_back(pdf.getObject(id));
    }
    return true;
}

// The whole file with the fonts' maps rewritten; empty when no map changed.
QByteArray RewrittenPdf(const QString& path) {
    // A file that cannot be mapped is read object by object; one that
    // cannot be opened at all is refused by qpdf, with its reason.
    QFile file(path);
    const uchar* data = file.open(QIODevice::ReadOnly) && file.size() > 0 ? file.map(0, file.size()) : nullptr;
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    std::vector<QPDFObjectHandle> objects;
    if (!data || !FontCandidates(pdf, QByteArrayView(data, file.size()), objects)) objects = pdf.getAllObjects();
    bool changed = false;
    for (QPDFObjectHandle object : objects) {
        if (object.isDictionary() && object.getKey("/Type").isNameAndEquals("/Font") &&
            object.getKey("/Subtype").isNameAndEquals("/Type0"))
            changed = NameIdeographs(object) || changed;
    }
    if (!changed) return {};
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    // The other streams go out as Qt wrote them: decoding and compressing
    // them again would only cost time.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(false);
    writer.write();
    const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(out->getBuffer()), qsizetype(out->getSize()));
}

}  // namespace

bool IdeographsInPdfText(const QString& path, QString* reason) {
    QByteArray rewritten;
    try {
        rewritten = RewrittenPdf(path);
    } catch (const std::exception& e) {
        *reason = QString::fromLocal8Bit(e.what());
        return false;
    }
    if (rewritten.isEmpty()) return true;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rewritten) == rewritten.size() &&
        file.flush())
        return true;
    *reason = FileErrorText(errno);
    return false;
}

}  // namespace platform
