// The CSV reader takes files from customers: any bytes give records within
// the reader's bounds, or a refusal that names a line of the file.
#include "batch/csv_records.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    batch::CsvError error;
    const std::optional<batch::CsvRecords> records = batch::ParseCsvBytes(bytes, &error);
    if (!records) {
        if (error.kind == batch::CsvError::None || error.line < 0 || error.line > bytes.count('\r') + bytes.count('\n') + 1)
            std::abort();
        return 0;
    }
    if (records->Count() < 1 || records->Count() > batch::kMostCsvRecords || records->MaxFields() < 1)
        std::abort();
    int most = 0;
    for (int line = 1; line <= records->Count(); ++line) {
        const int fields = records->FieldCount(line);
        if (fields > batch::kMostCsvFields)
            std::abort();
        most = std::max(most, fields);
        for (int col = 1; col <= fields; ++col)
            if (records->Field(line, col).size() > batch::kMostCsvFieldLength)
                std::abort();
    }
    if (most != records->MaxFields() || !records->Field(records->Count() + 1, 1).isEmpty())
        std::abort();
    return 0;
}
