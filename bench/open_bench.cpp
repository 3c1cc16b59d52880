// Opening a format, offscreen:
//   OpenFmt of a format of 500 boxes (300 text boxes, 30 check boxes, 20
//   picture boxes: 10 QR codes and 10 pictures, 50 lines, 100 labels) right
//   after another such format, every box with a value remembered, the
//   canvas painted afterwards; the two formats take turns.
//   Start-up: the time from starting velmora (fresh data and settings
//   folders holding the first format as the last one open) until the main
//   window shows with that format open; baseline: a bare Qt program that
//   shows one empty window (bare_window), started as often in the same run.
// Target: OpenFmt under 150 ms; the start-up at most 0.4 s longer than the
// bare program's.
// With --keep the prepared folder stays and is named at the end: run
// velmora with XDG_DATA_HOME and XDG_CONFIG_HOME pointing at it to see the
// format.
#include "canvas_fixture.h"
#include "boxes/box_kind.h"
#include "mainwin/mf.h"
#include "mainwin/format/ask_fmt_list.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/format_options.h"
#include "store/format_params.h"
#include "symbols/barcode_standard.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace benchfixture;

constexpr int kRounds = 5;
constexpr int kStarts = 5;
const QString kFirst = QStringLiteral("大票据甲");
const QString kSecond = QStringLiteral("大票据乙");




// What a box remembers: a text, a tick, a QR code or a picture; lines and
// labels hold nothing.
QString ValueOf(int kind, int n, const QString& picture) {
    switch (kind) {
    case boxes::kTextBox:
        return QStringLiteral("内容%1").arg(n);
    case boxes::kCheckBox:
        return QStringLiteral("1");
    case boxes::kPictureBox:
        return n % 2 ? QStringLiteral("https://velmora.example/%1").arg(n) : picture;
    default:
        return QString();
    }
}

// A format of 500 boxes on an A4 page, in cells 40 x 8 mm, with QR codes as
// its symbology, and every value remembered.
void WriteFormat(const QString& name, const QString& picture) {
    store::FormatOptions options;
    options.curBarcodeStandard = symbols::kQrCode;
    store::WriteWholeFormatRow(name, {210, 297, 10, 10}, kScreenWidth, *options.Compose());
    store::RunInTransaction([&] {
        int n = 0;
        for (const Kind& k : kBoxes) {
            for (int i = 0; i < k.count; ++i, ++n) {
                const bool line = k.kind == boxes::kLineBox;
                const bool pic = k.kind == boxes::kPictureBox;
                const double x = 5 + (n % 5) * 41;
                const double y = 5 + (n / 5) * 2.9;
                store::ExecuteSQL(
                    QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, fBold, "
                                   "Clas, Cash, RCtl, SumID, SumID1, RCtl1) "
                                   "VALUES(?, ?, 1, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, ?, ?, 0, 0, 0, 0)"),
                    {name, line ? QStringLiteral("线条") : QStringLiteral("项目%1").arg(n), x, y,
                     line ? x + 38 : pic ? 20 : 38, line ? y : pic ? 20 : 6, 1000 * (n % 3),
                     QString::fromUtf8(kFonts[n % 5]), line ? 1 : 10.5, n % 3 == 0, k.kind,
                     line ? 1 : (n % 7 == 0 ? 305 : 0)});
                const QString value = ValueOf(k.kind, n, picture);
                if (!value.isEmpty())
                    store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, "
                                                     "(SELECT MAX(ID) FROM Fmt), ?)"),
                                      {name, value});
            }
        }
    });
}

struct Figure {
    const char* name;
    std::vector<double> seconds = {};
    double Ms() const {  // the median
        std::vector<double> sorted = seconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[sorted.size() / 2] * 1000;
    }
    double BestMs() const { return seconds.empty() ? 0 : *std::min_element(seconds.begin(), seconds.end()) * 1000; }
};

// The open format shows all its boxes with what they remember.
bool ShowsFormat(const mainwin::MF& mf, const QString& name) {
    int boxes = 0;
    for (const Kind& k : kBoxes)
        boxes += mf.Boxes.BoxCounts(k.kind);
    return mf.LFMT.at(0)->text() == name && boxes == kBoxCount && mf.TT.at(300)->Text() == QStringLiteral("内容299");
}

struct Start {
    bool shown = false;
    int boxes = 0;
    double ms = 0;
};

// Starts program with the report hook set to the moment of starting and
// reads its report.
std::optional<Start> StartOnce(const QString& program) {
    QProcess process;
    process.setProgram(program);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const qint64 nowNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    env.insert(QStringLiteral("VELMORA_EXIT_WHEN_SHOWN"), QString::number(nowNs));
    process.setProcessEnvironment(env);
    process.start();
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    static const QRegularExpression report(QStringLiteral("shown (\\d) boxes (\\d+) after ([0-9.]+) ms"));
    const QRegularExpressionMatch match = report.match(QString::fromUtf8(process.readAllStandardOutput()));
    if (!match.hasMatch())
        return std::nullopt;
    return Start{match.captured(1) == QLatin1String("1"), match.captured(2).toInt(), match.captured(3).toDouble()};
}

}  // namespace

int main(int argc, char** argv) {
    const bool keep = argc > 1 && std::strcmp(argv[1], "--keep") == 0;
    BenchStart start("open", argc, argv);
    if (!start.Ready())
        return 2;
    const QString picture = WriteSealPicture(start.Folder());
    WriteFormat(kFirst, picture);
    WriteFormat(kSecond, picture);
    store::WriteProgramState(kFirst, QString());

    Figure open{"OpenFmt, 500 boxes after 500 boxes"};
    bool shown = true;
    {
        auto* mf = new mainwin::MF();
        mf->Form_Load();
        Settle();
        shown = ShowsFormat(*mf, kFirst);
        for (int round = 0; round < kRounds; ++round) {
            for (const QString& name : {kSecond, kFirst}) {
                open.seconds.push_back(Seconds([&] {
                    mainwin::OpenFmt(QString(name), false);
                    Settle();
                }));
                shown = shown && ShowsFormat(*mf, name);
            }
        }
        delete mf;
        Settle();
    }
    // The program started below opens the first format again.
    store::WriteProgramState(kFirst, QString());
    store::ReleaseConnection();

    Figure velmora{"velmora: start to the window shown with the format open"};
    Figure bare{"bare Qt program: start to its window shown"};
    bool started = true;
    // Alternating, so that a noisy moment hurts neither side.
    for (int i = 0; i < kStarts; ++i) {
        const std::optional<Start> program = StartOnce(QStringLiteral(VELMORA_BINARY));
        const std::optional<Start> baseline = StartOnce(QStringLiteral(BARE_WINDOW_BINARY));
        started = started && program && program->shown && program->boxes == kBoxCount && baseline &&
                  baseline->shown;
        if (program)
            velmora.seconds.push_back(program->ms / 1000);
        if (baseline)
            bare.seconds.push_back(baseline->ms / 1000);
    }

    for (const Figure* f : {&open, &velmora, &bare})
        std::printf("%-58s median %8.1f ms   best %8.1f ms\n", f->name, f->Ms(), f->BestMs());
    const double extra = velmora.Ms() - bare.Ms();
    std::printf("%-58s median %8.1f ms\n", "start-up beyond the bare program", extra);
    if (keep)
        std::printf("prepared folder kept: %s\n", start.FolderName());
    else
        start.RemoveFolder();

    QStringList missed;
    if (!shown)
        missed << QStringLiteral("the opened format did not show all its boxes and contents");
    if (!started)
        missed << QStringLiteral("velmora did not show the 500-box format at start-up");
    if (open.Ms() >= 150)
        missed << QStringLiteral("OpenFmt %1 ms").arg(open.Ms(), 0, 'f', 1);
    if (extra > 400)
        missed << QStringLiteral("start-up %1 ms beyond the bare program").arg(extra, 0, 'f', 1);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
