/*
 * Writes the given numbers row by row inside one store transaction, whose outcome is the result.
 */
#include "automation/label_numbers.h"

#include "store/db_operate.h"

namespace automation {

bool KeepLabelNumbers(const std::vector<GivenNumber>& numbers) {
    // An empty list succeeds without opening a transaction.
    if (numbers.empty()) return true;
    return store::RunInTransaction([&] {
        for (const GivenNumber& given : numbers)
            store::ExecuteSQL(QStringLiteral("INSERT INTO 标签编号(Fmt, CID, Con) VALUES(?, ?, ?)"),
                              {given.format, given.id, given.number});
    });
}

}  // namespace automation
