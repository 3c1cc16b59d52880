#pragma once
// Work done on every new connection to DATA.mdb before its first statement,
// such as registering SQL functions. The connection is reopened whenever
// the file was replaced (compaction), and a function registered on the old
// handle would be gone; a setup added here is run again on each new one.
#include <sqlite3.h>

#include <functional>

namespace store {

using ConnectionSetup = std::function<void(sqlite3* db)>;

// Adds setup to the list run on every connection opened from now on, and
// runs it at once on the connection that is open now (opening it when
// DATA.mdb can be opened). Adding the same work twice runs it twice.
void AddConnectionSetup(ConnectionSetup setup);

namespace detail {
// Runs every setup on a connection just opened.
void RunConnectionSetups(sqlite3* db);
}  // namespace detail

}  // namespace store
