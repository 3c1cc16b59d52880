#include "store/database_read_only.h"

#include "store/connection.h"

namespace store {

bool DatabaseReadOnly() {
    sqlite3* db = detail::Handle();
    return db != nullptr && sqlite3_db_readonly(db, "main") == 1;
}

}  // namespace store
