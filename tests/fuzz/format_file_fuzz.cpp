// The format-file reader takes files from colleagues and the catalogue:
// any bytes give a content or a refusal naming a line of the file. A
// content the writer takes (no refusal) must read back exactly as it went:
// that is the promise of the export.
#include "exchange/format_file.h"
#include "exchange/format_record_ranges.h"
#include "exchange/format_store.h"
#include "platform/text/text_codec.h"

#include <cstdint>
#include <cstdlib>

namespace {

bool SameContent(const exchange::FormatFileContent& a, const exchange::FormatFileContent& b) {
    return a.name == b.name && a.records == b.records && a.customs == b.customs;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    if (qint64(size) > exchange::kMaxFormatFileBytes)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::DecodedText decoded = platform::DecodeGb18030(bytes);
    if (!decoded.ok)
        return 0;
    const exchange::ReadResult read = exchange::ReadFormatFile(decoded.text);
    if (!read.content) {
        if (read.fault.line < 1 || read.fault.reason.isEmpty())
            std::abort();
        return 0;
    }
    const exchange::FormatFileContent& content = *read.content;
    if (content.records.size() != content.recordLines.size())
        std::abort();
    // The export refuses by the reader's own limits: what the reader took,
    // the export never refuses for a number.
    if (!exchange::ContentRangeRefusal(content).isEmpty())
        std::abort();
    if (!exchange::ContentRefusal(content).isEmpty())
        return 0;
    const exchange::ReadResult again = exchange::ReadFormatFile(exchange::ComposeFormatFile(content));
    if (!again.content || !SameContent(*again.content, content))
        std::abort();
    return 0;
}
