#include "store/connection_setup.h"

#include "store/connection.h"

#include <vector>

namespace store {
namespace {

std::vector<ConnectionSetup>& Setups() {
    static std::vector<ConnectionSetup> setups;
    return setups;
}

}  // namespace

void AddConnectionSetup(ConnectionSetup setup) {
    Setups().push_back(setup);
    // A handle opened just now has run the whole list, this one included;
    // running it once more only repeats a registration.
    if (sqlite3* db = detail::Handle())
        setup(db);
}

namespace detail {
void RunConnectionSetups(sqlite3* db) {
    for (const ConnectionSetup& setup : Setups())
        setup(db);
}
}  // namespace detail

}  // namespace store
