// The bills held for their jobs are read back from DATA.mdb, a file
// outside the program's hands: a row of 待存单据 (its seven columns, here
// the input's lines, each given to the reader as the engine would give
// it: an integer, a real, a text or NULL) and an older version's settings
// value (the whole input) give bills whose numbers are bill numbers, whose
// jobs, job names and creation times are CUPS's and whose rows name boxes,
// or none; a row read is
// written back and read again unchanged.
#include "history/kept_bills_text.h"

#include "platform/printing/cups_job_identity.h"
#include "platform/printing/cups_queue.h"
#include "store/format_name.h"
#include "store/format_value_limits.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

bool Sound(const automation::HeldBill& bill) {
    if (bill.number < 1 || bill.number > 2147483647 || bill.format.isEmpty() || store::FormatNameTooLong(bill.format))
        return false;
    if (bill.job < 0 || (bill.job > 0 && bill.queue.isEmpty()) || bill.queue.toUtf8().size() > platform::kMaxCupsQueueBytes)
        return false;
    if (bill.jobName.toUtf8().size() > platform::kMaxCupsJobNameBytes || bill.jobCreated < 0 ||
        bill.jobCreated > 2147483647)
        return false;
    for (const automation::BillRow& row : bill.rows)
        if (row.cid < 1 || row.cid > store::kMaxLinkId) return false;
    return true;
}

bool Same(const automation::HeldBill& a, const automation::HeldBill& b) {
    if (a.format != b.format || a.number != b.number || a.queue != b.queue || a.job != b.job ||
        a.jobName != b.jobName || a.jobCreated != b.jobCreated || a.rows.size() != b.rows.size())
        return false;
    for (std::size_t r = 0; r < a.rows.size(); ++r)
        if (a.rows[r].cid != b.rows[r].cid || a.rows[r].con != b.rows[r].con) return false;
    return true;
}

// A column as the engine gives it back: what reads as a whole number an
// integer, as a number a real, an empty line NULL, the rest text.
QVariant Column(const QString& text) {
    bool whole = false;
    const qlonglong n = text.toLongLong(&whole);
    if (whole) return n;
    bool real = false;
    const double d = text.toDouble(&real);
    if (real) return d;
    return text.isEmpty() ? QVariant() : QVariant(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const automation::HeldBill& bill : history::ReadKeptBills(text))
        if (!Sound(bill)) std::abort();
    const QStringList lines = text.split(u'\n');
    const auto line = [&](int i) { return lines.value(i); };
    const history::StoredHeldBill row{line(0), Column(line(1)), line(2), Column(line(3)), line(4),
                                      Column(line(5)), Column(line(6))};
    if (const std::optional<automation::HeldBill> bill = history::ReadStoredBill(row)) {
        if (!Sound(*bill)) std::abort();
        const std::optional<automation::HeldBill> again = history::ReadStoredBill(history::StoredColumns(*bill));
        if (!again || !Same(*again, *bill)) std::abort();
    }
    return 0;
}
