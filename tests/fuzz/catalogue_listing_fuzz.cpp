// The catalogue page comes from the network: any bytes give records that
// can each become a URL and a file name, and rejections that can be told.
#include "exchange/catalogue_page.h"
#include "exchange/http_get.h"
#include "platform/text/text_codec.h"
#include "store/format_name.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const platform::DecodedText decoded = platform::DecodeGb18030(bytes);
    if (!decoded.ok)
        return 0;
    const exchange::CataloguePage page = exchange::ParseCataloguePage(exchange::FinishPage(decoded.text));
    for (const exchange::WebFormatRecord &record : page.records) {
        if (!exchange::IsServerPath(record.fPath) || !exchange::IsServerPath(record.pPath))
            std::abort();
        if (record.name.trimmed().isEmpty() || record.name.size() > exchange::kMaxCatalogueNameChars ||
            record.clas.size() > exchange::kMaxCatalogueNameChars || !record.dat.isValid())
            std::abort();
        // A name taken is one the store can hold.
        if (store::FormatNameTooLong(record.name))
            std::abort();
    }
    const QString message = exchange::RejectedRecordsMessage(page.rejected);
    if (page.rejected.isEmpty() != message.isEmpty())
        std::abort();
    return 0;
}
