/*
 * Rewrites the ToUnicode maps of a PDF's Type0 fonts with the ideograph twins found for each
 * font's name. The new file is built whole in memory, and the one at the path is written over only
 * when a map changed. What qpdf throws on the way ends as false with a reason, before the file has
 * been opened for writing.
 */
#include "platform/pdf_text_layer.h"

#include "platform/file_error_text.h"
#include "platform/ideograph_twins.h"
#include "platform/to_unicode_cmap.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <exception>
#include <memory>

namespace platform {
namespace {

// Rewrites the font's map when its font has twins; true when it changed.
bool NameIdeographs(QPDFObjectHandle font) {
    QPDFObjectHandle toUnicode = font.getKey("/ToUnicode");
    QPDFObjectHandle baseFont = font.getKey("/BaseFont");
    if (!toUnicode.isStream() || !baseFont.isName()) return false;
    // A qpdf name keeps its slash, so substr(1) turns "/ABCDEF+Song" into "ABCDEF+Song"; a subset
    // prefix stays in the name looked up.
    const IdeographTwins* twins = IdeographTwinsOf(QByteArray::fromStdString(baseFont.getName().substr(1)));
    if (!twins || twins->size() == 0) return false;
    const std::shared_ptr<Buffer> data = toUnicode.getStreamData(qpdf_dl_generalized);
    const QByteArray rewritten = ToUnicodeWithTwins(
        QByteArray(reinterpret_cast<const char*>(data->getBuffer()), qsizetype(data->getSize())), *twins);
    if (rewritten.isEmpty()) return false;
    // The new data is plain text: null filter and parameters drop the old entries, or a reader
    // would try to decompress it. The handle refers to the document's own object, so the change
    // reaches the writer.
    toUnicode.replaceStreamData(rewritten.toStdString(), QPDFObjectHandle::newNull(),
                                QPDFObjectHandle::newNull());
    return true;
}

// The whole file with the fonts' maps rewritten; empty when no map changed.
QByteArray RewrittenPdf(const QString& path) {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(QFile::encodeName(path).constData());
    bool changed = false;
    // NameIdeographs stands before the || so that it still runs for the fonts after the first
    // changed one.
    for (QPDFObjectHandle object : pdf.getAllObjects()) {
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
    // Empty means no map changed, which is success with the file untouched.
    if (rewritten.isEmpty()) return true;
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at the flush.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(rewritten) == rewritten.size() &&
        file.flush())
        return true;
    *reason = FileErrorText(errno);
    return false;
}

}  // namespace platform
