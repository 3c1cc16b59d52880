// What each way of making room keeps: the caches of laid-out texts and of
// symbols rely on it for their speed, and a result served for the wrong
// key would draw the wrong thing.
#include "platform/memory/memo_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using platform::MemoCache;
using platform::WhenFull;

// Asks for each key in turn and tells for each whether it was made ('m')
// or taken from what is kept ('k'); the result must be the key's own.
template <WhenFull policy>
std::string MadeOrKept(qsizetype bound, const std::vector<double>& keys) {
    MemoCache<double, double, policy> cache(bound);
    std::string trace;
    for (double key : keys) {
        bool made = false;
        const double got = cache.Get(key, [&] {
            made = true;
            return key * 10;
        });
        EXPECT_TRUE(got == key * 10 || std::isnan(key)) << "key " << key << " was served " << got;
        EXPECT_LE(cache.Size(), bound);
        trace += made ? 'm' : 'k';
    }
    return trace;
}

struct Case {
    const char* what;
    qsizetype bound;
    std::vector<double> keys;
    const char* dropAll;
    const char* dropLeastRecent;
};

const double kNaN = std::nan("");

TEST(MemoCache, EachWayOfMakingRoomKeepsWhatItShould) {
    const Case cases[] = {
        {"a repeated key is kept", 3, {1, 2, 1, 2, 1}, "mmkkk", "mmkkk"},
        // Full at 1, 2: the third key drops both, or only the one used
        // longest ago (2, since 1 was used again).
        {"a third key on a bound of two", 2, {1, 2, 1, 3, 1, 2}, "mmkmmm", "mmkmkm"},
        {"a bound of one keeps the last", 1, {1, 1, 2, 2, 1}, "mkmkm", "mkmkm"},
        {"a key with NaN is never served", 2, {kNaN, kNaN, kNaN, 1, 1}, "mmmmk", "mmmmk"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MadeOrKept<WhenFull::DropAll>(c.bound, c.keys), c.dropAll) << c.what;
        EXPECT_EQ(MadeOrKept<WhenFull::DropLeastRecent>(c.bound, c.keys), c.dropLeastRecent) << c.what;
    }
}

}  // namespace
