#pragma once
// Fills a Recordset from a query. Internal to the store.
#include "store/recordset.h"

#include <QVariantList>
#include <sqlite3.h>

namespace store {

class RecordsetReader {
public:
    // Runs sql and reads every row. A query over one table also reads each
    // row's id, which makes the recordset updatable.
    static Recordset Read(sqlite3* db, const QString& sql, const QVariantList& params);
};

}  // namespace store
