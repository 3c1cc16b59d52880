// Compound files whose tables are damaged: a FAT, DIFAT, directory or
// mini-FAT chain that loops or runs past the end of the file, and a
// directory tree with a cycle; and sound ones around a stream that holds
// no sheet or no workbook at all. The helper refuses each, within its own
// limits (5 s of CPU time, 256 MiB of address space), where an outside
// reader once spun to its CPU limit, grew to 2 GiB, over-read its buffer
// or found an empty workbook (no error, no sheet) in such files. Random 32-bit
// mutations of the tables end the same way: the workbook read or refused.
#include "batch_io_support.h"
#include "platform/workbooks/xls_frame_format.h"
#include "platform/workbooks/xls_reader_process.h"
#include "xls_record_builder.h"
#include "support/wait_bound.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

using namespace batchtest;

// Writes the damaged files into argv[1]; prints their names, and that of
// "mutated<k>.xls" for each mutation.
const char kDamaged[] = R"PY(
folder = sys.argv[1]
data = book({'表': {(r, 0): 'text %d' % r for r in range(300)}})
small = book({'小': {(0, 0): 'a', (1, 0): 'b'}})
cases = {}

def case(name, blob):
    open(os.path.join(folder, name), 'wb').write(blob)
    cases[name] = True

whole, at = cfb(data)
fat = sector(at['fat'])
case('fat_loop.xls', (lambda b: (put32(b, fat + 4 * (at['book'] + 3), at['book'] + 1), b)[1])(bytearray(whole)))
case('fat_past_end.xls', (lambda b: (put32(b, fat + 4 * (at['book'] + 2), 0x00100000), b)[1])(bytearray(whole)))
# a DIFAT sector whose next is itself, of a million DIFAT sectors
difat = bytearray(whole) + bytes(b'\xff' * 508) + struct.pack('<I', len(whole) // 512 - 1)
put32(difat, 68, len(whole) // 512 - 1)
put32(difat, 72, 1000000)
case('difat_loop.xls', difat)
case('difat_past_end.xls', (lambda b: (put32(b, 68, 0x00FFFFFF), put32(b, 72, 1), b)[2])(bytearray(whole)))
case('directory_loop.xls', (lambda b: (put32(b, fat + 4 * at['dir'], at['dir']), b)[1])(bytearray(whole)))
case('directory_past_end.xls', (lambda b: (put32(b, 48, 0x10000), b)[1])(bytearray(whole)))
entry = sector(at['dir']) + 128 * at['entry']
case('tree_cycle.xls', (lambda b: (put32(b, entry + 72, at['entry']), b)[1])(bytearray(whole)))
case('tree_past_end.xls', (lambda b: (put32(b, entry + 68, 4000), b)[1])(bytearray(whole)))
mini, mat = cfb(small, mini=True)
minifat = sector(mat['minifat'])
case('minifat_loop.xls', (lambda b: (put32(b, minifat + 4, 0), b)[1])(bytearray(mini)))
case('ministream_past_end.xls', (lambda b: (put32(b, minifat + 4, 500), b)[1])(bytearray(mini)))
case('container_past_end.xls', (lambda b: (put32(b, sector(mat['dir']) + 116, 0x10000), b)[1])(bytearray(mini)))
case('stream_past_end.xls', (lambda b: (put32(b, entry + 120, 0x7FFFFFF0), b)[1])(bytearray(whole)))
# sound tables around a stream that holds no workbook: no sheet, no BOF
case('no_sheets.xls', cfb(stream([records(data)[0], [0x0A, bytearray()]]))[0])
case('no_bof.xls', cfb(bytes(range(256)) * 20)[0])
# mutations: a 32-bit value at a 4-aligned place of the header, the FAT
# or the directory, values chosen to point anywhere
import random
rng = random.Random(46)
tables = [(0, 512), (fat, fat + 512), (sector(at['dir']), sector(at['dir']) + 512)]
mutated = []
for k in range(120):
    lo, hi = tables[k % 3]
    b = bytearray(whole)
    place = lo + 4 * rng.randrange((hi - lo) // 4)
    value = rng.choice([rng.randrange(1 << 32), rng.randrange(64), 0xFFFFFFFE, 0xFFFFFFFD, 0xFFFFFFFF])
    put32(b, place, value)
    name = 'mutated%d.xls' % k
    open(os.path.join(folder, name), 'wb').write(b)
    mutated.append(name)
open(os.path.join(folder, 'whole.xls'), 'wb').write(whole)
print(json.dumps({'damaged': sorted(cases), 'mutated': mutated}))
)PY";

struct HelperRun {
    bool normalExit = false;
    int exitCode = -1;
    QByteArray frames;
};

// The helper on path under its own limits.
HelperRun RunHelper(const QString& path) {
    QProcess helper;
    helper.setProgram(platform::XlsReaderPath());
    helper.setArguments({path});
    // Its standard error goes on into this test's output, where the
    // sanitizer run counts what it reports: a helper that dies of one
    // must not pass for a refused workbook.
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.setChildProcessModifier([] {
        const rlimit cpu{5, 6};
        setrlimit(RLIMIT_CPU, &cpu);
        if (platform::XlsReaderAddressLimited()) {
            const rlimit address{rlim_t(256) << 20, rlim_t(256) << 20};
            setrlimit(RLIMIT_AS, &address);
        }
    });
    helper.start(QIODevice::ReadOnly);
    testsupport::WaitEnded(helper, QStringLiteral("the workbook helper"));
    return {helper.exitStatus() == QProcess::NormalExit, helper.exitCode(), helper.readAllStandardOutput()};
}

TEST(XlsDamagedCompoundTest, DamagedTablesAreRefusedWithinTheHelpersLimits) {
    const QString folder = QDir::tempPath();
    const QJsonObject files = QJsonDocument::fromJson(
                                  RunPython(QString::fromUtf8(kXlsRecordBuilder) + QString::fromUtf8(kDamaged), {folder}))
                                  .object();
    const HelperRun whole = RunHelper(QDir(folder).filePath(QStringLiteral("whole.xls")));
    ASSERT_TRUE(whole.normalExit);
    ASSERT_EQ(whole.exitCode, 0);
    ASSERT_EQ(files.value(QStringLiteral("damaged")).toArray().size(), 14);
    for (const QJsonValue& name : files.value(QStringLiteral("damaged")).toArray()) {
        const HelperRun run = RunHelper(QDir(folder).filePath(name.toString()));
        EXPECT_TRUE(run.normalExit) << name.toString().toStdString() << " ended by a signal";
        EXPECT_EQ(run.exitCode, platform::xlsframes::kExitNotWorkbook) << name.toString().toStdString();
    }
    for (const QJsonValue& name : files.value(QStringLiteral("mutated")).toArray()) {
        const HelperRun run = RunHelper(QDir(folder).filePath(name.toString()));
        EXPECT_TRUE(run.normalExit) << name.toString().toStdString() << " ended by a signal";
        EXPECT_TRUE(run.exitCode == platform::xlsframes::kExitNotWorkbook ||
                    (run.exitCode == 0 && run.frames == whole.frames))
            << name.toString().toStdString() << " gave " << run.exitCode;
    }
}

}  // namespace
