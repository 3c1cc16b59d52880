#pragma once
// A database file read the way a user's backup of it is: alone.
#include <QString>

namespace dbtest {

// A copy of the database file alone, without the -wal and -shm files that
// may lie beside it, in a folder of its own: what a user's backup of the
// file holds. The shell then reads nothing but the file. Fails the test
// when it cannot copy.
QString CopiedAlone(const QString& path);

}  // namespace dbtest
