// Whether the job CUPS describes under a number is the one the program
// holds: its queue, its name, its creation time.
#include "platform/printing/cups_job_identity.h"

#include <gtest/gtest.h>

using namespace platform;

// Runs a table of held identities and the facts CUPS reports through IsCupsJob and compares each
// answer with the expected one. The rows built on the shared held job vary the facts around it, so
// a failure points at the part of the comparison concerned. Where the held creation time is 0, a
// reported time of 5 must not count against the job, but the name must still fit.
TEST(CupsJobIdentity, AJobIsKnownByItsQueueNameAndCreationTime) {
    // No row gives the facts a job number, so the 7 has no bearing on the expected answers.
    const CupsJobIdentity held{QStringLiteral("office"), 7, QStringLiteral("Velmora-00ff"), 1700000000};
    // One row appends a 2 to this, giving the queue office2, which a comparison by prefix would
    // wrongly accept.
    const QString uri = QStringLiteral("ipp://localhost/printers/office");
    const struct {
        const char* what;
        CupsJobIdentity held;
        CupsJobFacts facts;
        bool same;
    } cases[] = {
        {"all alike", held, {uri, held.name, held.created}, true},
        {"the queue in other letter case", held, {QStringLiteral("ipp://host:631/printers/OFFICE"), held.name, held.created}, true},
        {"a class of that name", held, {QStringLiteral("ipp://localhost/classes/office"), held.name, held.created}, true},
        {"another queue", held, {QStringLiteral("ipp://localhost/printers/other"), held.name, held.created}, false},
        {"a queue whose name begins alike", held, {uri + u'2', held.name, held.created}, false},
        {"no queue", held, {QStringLiteral("ipp://localhost/printers/"), held.name, held.created}, false},
        {"no printer URI", held, {QString(), held.name, held.created}, false},
        {"another name", held, {uri, QStringLiteral("Velmora-00fe"), held.created}, false},
        {"a name CUPS keeps from another user", held, {uri, QString(), held.created}, false},
        {"created at another time", held, {uri, held.name, held.created + 1}, false},
        {"a creation time not known at the hand-over", {held.queue, 7, held.name, 0}, {uri, held.name, 5}, true},
        {"a job of an older version, named after the program", {held.queue, 7, kUnnamedJobsName, 0},
         {uri, QStringLiteral("Velmora"), 5}, true},
        {"an older version's job, another program's", {held.queue, 7, kUnnamedJobsName, 0},
         {uri, QStringLiteral("Untitled"), 5}, false},
        {"a queue named in UTF-8, escaped in the URI", {QStringLiteral("办公"), 7, held.name, held.created},
         {QStringLiteral("ipp://localhost/printers/%E5%8A%9E%E5%85%AC"), held.name, held.created}, true},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so this trace is what names the failing
        // row.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsCupsJob(c.held, c.facts), c.same);
    }
}
