// Printing a batch of bills onto the PDF printer, offscreen:
//   a bill of 40 boxes: 38 text boxes and two symbol boxes (picture boxes
//   holding a code's text); the batch grid holds 1,000 records, every box
//   a column, each record different;
//   `PrintAllRows` prints them into one PDF and files each bill, on a
//   history of 1,000,000 rows under the same format;
//   a format has one symbology for all its symbol boxes, so the batch runs
//   once as QR Code and once as Code 39: the two runs together cost what
//   1,000 bills of one QR and one Code 39 box each would (both runs hold
//   two symbols a bill), and the rate is 2,000 bills over both times;
//   baseline: the same bills' texts, all 40 of them, drawn by the simplest
//   loop with a bare QPainter onto a QPdfWriter, a page a bill, and the
//   same 40 history rows a bill filed with bare prepared sqlite3
//   statements in one transaction on the same history;
//   `SaveHistory` alone: a bill of 40 rows filed on the million-row
//   history, each call timed, with the journal folded from the event loop
//   as the program folds it (every 250 bills the loop runs until the fold
//   has come, and the longest pass of the loop, the fold's, is shown).
// Target: at least 180 bills/s and within 2x the baseline (at the median of
// the rounds); `SaveHistory` under 1 ms a bill at the median.
// PRINT_BENCH_ROUNDS sets the rounds, PRINT_BENCH_KEEP_PDF a folder that
// keeps the batches' PDFs.
#include "bench_stats.h"
#include "document/open_format.h"
#include "canvas_fixture.h"
#include "mainwin/batch/batch_navigation.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "history/save_history.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_operate.h"
#include "store/journal_fold.h"
#include "store/print_copies.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

using benchstats::Median;
using benchstats::Percentile;

using namespace benchfixture;

const QString kFormat = QStringLiteral("付款通知单");
constexpr int kRecords = 1000;
constexpr int kTextBoxes = 38;
constexpr int kSymbolBoxes = 2;
constexpr int kBillBoxes = kTextBoxes + kSymbolBoxes;
constexpr qint64 kFirstID = 1001;
constexpr int kHistoryRows = 1000000;
constexpr int kRounds = 3;
constexpr int kSaveSamples = 1000;
constexpr int kSavesBetweenFolds = 250;
constexpr int kWidthMm = 210;
constexpr int kHeightMm = 148;
constexpr double kTargetRate = 180;
constexpr double kTargetRatio = 2;
constexpr double kTargetSaveMs = 1;

struct Place {
    double x, y, w, h;
};

// Text box k (0-based): three columns of thirteen rows; the symbols on the
// right, the QR square above the Code 39 strip.
Place PlaceOf(int k) {
    if (k == kTextBoxes) return {150, 8, 30, 30};
    if (k == kTextBoxes + 1) return {140, 100, 65, 18};
    return {5.0 + (k % 3) * 45, 8.0 + (k / 3) * 10, 43, 7};
}

void FillRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    for (int k = 0; k < kBillBoxes; ++k) {
        const int row = grid.AppendNewBoxRow();
        const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
        const Place p = PlaceOf(k);
        set(kColID, platform::NumText(kFirstID + k));
        set(kColClas, platform::NumText(k < kTextBoxes ? int(kTextBox) : int(kPictureBox)));
        set(kColLBL, QStringLiteral("项目%1").arg(k + 1));
        set(kColX, platform::NumText(p.x));
        set(kColY, platform::NumText(p.y));
        set(kColW, platform::NumText(p.w));
        set(kColH, platform::NumText(p.h));
        set(kColFName, QString::fromUtf8(kFonts[k % 2]));  // 宋体, 黑体
        set(kColFSize, QStringLiteral("10.5"));
        set(kColFBold, k % 5 == 0 ? QStringLiteral("√") : QString());
        set(kColCash, QStringLiteral("0"));
    }
}

// What box k of record r holds: payees, amounts, dates and remarks; the
// symbols' texts in the characters Code 39 takes, so that either
// symbology draws them whole.
QString Content(int r, int k) {
    if (k == kTextBoxes)
        return QStringLiteral("VLM-2026-%1-%2-%3-PAY").arg(r, 6, 10, QLatin1Char('0')).arg(r * 37 % 99991).arg(r % 100, 2, 10, QLatin1Char('0'));
    if (k == kTextBoxes + 1) return QStringLiteral("NO-%1").arg(r, 6, 10, QLatin1Char('0'));
    switch (k % 4) {
    case 0: return QStringLiteral("单位%1有限公司").arg((r * 7 + k) % 20000, 5, 10, QLatin1Char('0'));
    case 1: return QStringLiteral("%1.%2").arg((r * 131 + k) % 99991).arg(r % 100, 2, 10, QLatin1Char('0'));
    case 2: return QStringLiteral("2026-%1-%2").arg(1 + r % 12, 2, 10, QLatin1Char('0')).arg(1 + r % 28, 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("货款第%1笔").arg(r + k);
    }
}

// The batch grid as the readers lay it out: row 0 the box indexes, row 1
// the captions, a record a row from row 2.
void FillBatch(platform::GridModel& grid) {
    grid.SetCols(1 + kBillBoxes);
    grid.SetRows(2 + kRecords);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    for (int k = 0; k < kBillBoxes; ++k) {
        const int col = k + 1;
        const int index = k < kTextBoxes ? k + 1 : boxes::kPictureBox * 1000 + (k - kTextBoxes) + 1;
        grid.SetTextMatrix(0, col, platform::NumText(index));
        grid.SetTextMatrix(1, col, QStringLiteral("项目%1").arg(k + 1));
        grid.SetColWidth(col, 1200);
        for (int r = 0; r < kRecords; ++r) grid.SetTextMatrix(r + 2, col, Content(r, k));
    }
}


qint64 HistoryBills() {
    return store::OpenRs(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史 WHERE Fmt=?"), {kFormat})
        .Field(0)
        .toLongLong();
}

// `PrintAllRows` with the printer dialog answered at once: the PDF
// printer, one copy. Seconds, or a negative figure when the batch did not
// print and file every record.
double PrintBatch(int standard) {
    document::Open().SetBarcodeStandard(qint16(standard));
    const qint64 before = HistoryBills();
    // Timed from a window with nothing left to do to one that has shown
    // what the batch left on it (the record shown before, painted), so
    // that each batch pays for its own last paint and for no other's. The
    // settling comes before the printer dialog's answer is posted: it
    // would run the answer before there is a dialog to take it.
    SettlePainted();
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) {
                d->Combo()->setCurrentIndex(d->Combo()->findText(platform::PdfPrinterName()));
                d->Copies()->setText(QStringLiteral("1"));
                d->Button(0)->click();
                return;
            }
    });
    const double seconds = Seconds([&] {
        mainwin::PrintAllRows();
        SettlePainted();
    });
    if (HistoryBills() - before != kRecords) {
        std::fprintf(stderr, "%lld bills filed of %d\n", HistoryBills() - before, kRecords);
        return -1;
    }
    return seconds;
}

// The baseline's filing: a connection of its own on DATA.mdb with the
// program's durability and the cache its batch filing takes, one
// prepared INSERT for every row.
class BareFiling {
public:
    explicit BareFiling(const QString& path) {
        ok_ = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              Exec("PRAGMA synchronous=NORMAL") && Exec("PRAGMA cache_size=-65536");
    }
    ~BareFiling() {
        sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    BareFiling(const BareFiling&) = delete;
    BareFiling& operator=(const BareFiling&) = delete;

    // One transaction: the next bill number of the format, then its rows.
    bool Begin(const QByteArray& format) {
        format_ = format;
        sqlite3_stmt* last = nullptr;
        ok_ = ok_ && Exec("BEGIN IMMEDIATE") &&
              sqlite3_prepare_v2(db_, "SELECT ID FROM 历史 WHERE Fmt=? AND ID IS NOT NULL ORDER BY ID DESC LIMIT 1",
                                 -1, &last, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)", -1, &insert_,
                                 nullptr) == SQLITE_OK;
        if (ok_) {
            sqlite3_bind_text(last, 1, format_.constData(), int(format_.size()), SQLITE_STATIC);
            nextID_ = sqlite3_step(last) == SQLITE_ROW ? sqlite3_column_int64(last, 0) + 1 : 1;
        }
        sqlite3_finalize(last);
        return ok_;
    }
    void File(qint64 cid, const QString& content) {
        const QByteArray text = content.toUtf8();
        sqlite3_bind_text(insert_, 1, format_.constData(), int(format_.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert_, 2, nextID_);
        sqlite3_bind_int64(insert_, 3, cid);
        sqlite3_bind_text(insert_, 4, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        ok_ = sqlite3_step(insert_) == SQLITE_DONE && ok_;
        sqlite3_reset(insert_);
    }
    void NextBill() { ++nextID_; }
    bool Commit() { return ok_ && Exec("COMMIT"); }

private:
    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    QByteArray format_;
    qint64 nextID_ = 1;
    bool ok_ = false;
};

// The baseline: the same bills as the batch, by the simplest loop - a
// bare QPainter on a QPdfWriter, a page a bill, one drawText a box - and
// their same 40 history rows filed by bare prepared statements in one
// transaction, committed once the PDF is written. Seconds, or a negative
// figure when the filing failed.
double Baseline(const QString& file, const QString& database) {
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QSizeF(kWidthMm, kHeightMm), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double dotsPerMm = writer.resolution() / 25.4;
    BareFiling filing(database);
    bool filed = false;
    const double seconds = Seconds([&] {
        filed = filing.Begin(kFormat.toUtf8());
        {
            QPainter painter(&writer);
            for (int r = 0; r < kRecords; ++r) {
                if (r > 0) writer.newPage();
                for (int k = 0; k < kBillBoxes; ++k) {
                    const Place p = PlaceOf(k);
                    QFont font(QString::fromUtf8(kFonts[k % 2]));
                    font.setPointSizeF(10.5);
                    font.setBold(k % 5 == 0);
                    painter.setFont(font);
                    const QString content = Content(r, k);
                    painter.drawText(QPointF(p.x * dotsPerMm, (p.y + 4) * dotsPerMm), content);
                    filing.File(kFirstID + k, content);
                }
                filing.NextBill();
            }
        }
        filed = filing.Commit() && filed;
    });
    return filed ? seconds : -1;
}

// Runs the event loop until the journal's fold is surely due and done;
// the longest single pass of the loop, in ms.
double LetTheJournalFold() {
    QElapsedTimer waited;
    waited.start();
    double longest = 0;
    while (waited.elapsed() < store::kJournalFoldDelayMs + 500) {
        QElapsedTimer pass;
        pass.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        longest = std::max(longest, pass.nsecsElapsed() / 1e6);
    }
    return longest;
}

int PdfPages(const QString& file) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) return -1;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    info.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n'))
        if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("print", argc, argv);
    if (!start.Ready()) return 2;
    const QString path = store::DatabasePath();
    const double writeSeconds = Seconds([&] { WriteHistoryBills(path, kFormat, kHistoryRows / kBillBoxes, kBillBoxes, kFirstID, Content); });
    if (store::OpenRs(QStringLiteral("SELECT count(*) FROM 历史")).Field(0).toLongLong() != kHistoryRows) {
        std::fprintf(stderr, "the history was not written\n");
        return 2;
    }
    std::printf("历史 of %d rows written in %.1f s\n", kHistoryRows, writeSeconds);

    const QString pdfFolder = QDir(start.Folder()).filePath(QStringLiteral("pdf"));
    QDir().mkpath(pdfFolder);
    platform::SetPdfFolder(pdfFolder);
    if (!platform::MakeCurrentPrinter(platform::PdfPrinterName())) {
        std::fprintf(stderr, "the PDF printer cannot be chosen\n");
        return 2;
    }
    store::PrintCopies = 1;

    auto mf = ShownMainWindow(kFormat, kWidthMm, kHeightMm, 12000, 8500);
    FillRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    Settle();
    if (mf->Boxes.BoxCounts(boxes::kTextBox) != kTextBoxes || mf->Boxes.BoxCounts(boxes::kPictureBox) != kSymbolBoxes) {
        std::fprintf(stderr, "the boxes were not made\n");
        return 2;
    }
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    FillBatch(grid);
    batch::ResetBatchNav(grid, mf->BatchNavControls());
    if (mf->HS->maximum() != kRecords) {
        std::fprintf(stderr, "the batch holds %d records\n", mf->HS->maximum());
        return 2;
    }

    // Rounds of: the baseline, the batch as QR Code, the batch as Code 39.
    std::vector<double> rates, qrRates, code39Rates, baselines, ratios;
    // PRINT_BENCH_ROUNDS sets fewer or more rounds (1 for a profile).
    const int roundCount = qEnvironmentVariableIsSet("PRINT_BENCH_ROUNDS") ? std::max(1, qEnvironmentVariableIntValue("PRINT_BENCH_ROUNDS")) : kRounds;
    for (int round = 0; round < roundCount; ++round) {
        const double base = Baseline(QDir(start.Folder()).filePath(QStringLiteral("baseline.pdf")), path);
        const double qr = PrintBatch(2);
        const double code39 = PrintBatch(0);
        if (base < 0 || qr < 0 || code39 < 0) return 2;
        baselines.push_back(kRecords / base);
        qrRates.push_back(kRecords / qr);
        code39Rates.push_back(kRecords / code39);
        rates.push_back(2 * kRecords / (qr + code39));
        ratios.push_back(rates.back() > 0 ? baselines.back() / rates.back() : 0);
        std::printf("round %d: baseline %.0f bills/s; PrintAllRows QR %.0f, Code 39 %.0f, together %.0f bills/s\n",
                    round + 1, baselines.back(), qrRates.back(), code39Rates.back(), rates.back());
    }
    const QStringList pdfs = QDir(pdfFolder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    const int pages = pdfs.isEmpty() ? -1 : PdfPages(QDir(pdfFolder).filePath(pdfs.last()));
    std::printf("%lld PDF files; the last one has %d pages (-1 when pdfinfo is missing)\n", qlonglong(pdfs.size()), pages);
    if (pdfs.size() != 2 * roundCount || (pages >= 0 && pages != kRecords)) {
        std::fprintf(stderr, "the batches did not each make one PDF of %d pages\n", kRecords);
        return 2;
    }

    // SaveHistory alone, on the history the batches grew.
    history::BillRows bill;
    for (int k = 0; k < kBillBoxes; ++k) bill.push_back({kFirstID + k, QString()});
    std::vector<double> saveMs;
    // The first fold takes the journal the batches left (the program folds
    // it every two seconds during a batch; here it was not yet asked to).
    store::FoldJournalAfterWrites();
    const double batchesFoldMs = LetTheJournalFold();
    double longestFoldMs = 0;
    for (int i = 0; i < kSaveSamples; ++i) {
        if (i > 0 && i % kSavesBetweenFolds == 0)
            longestFoldMs = std::max(longestFoldMs, LetTheJournalFold());
        for (int k = 0; k < kBillBoxes; ++k) bill[k].con = Content(i, k);
        QElapsedTimer timer;
        timer.start();
        const auto id = history::SaveHistory(kFormat, bill);
        saveMs.push_back(timer.nsecsElapsed() / 1e6);
        if (!id || *id <= 0) {
            std::fprintf(stderr, "SaveHistory failed\n");
            return 2;
        }
    }
    const qint64 rows = store::OpenRs(QStringLiteral("SELECT count(*) FROM 历史")).Field(0).toLongLong();

    const double rate = Median(rates);
    const double baseline = Median(baselines);
    const double ratio = Median(ratios);
    std::printf("%d records a batch, %d boxes a bill (%d text, %d symbols), %d rounds\n", kRecords, kBillBoxes,
                kTextBoxes, kSymbolBoxes, roundCount);
    std::printf("%-44s %8.0f bills/s\n", "PrintAllRows, QR Code (median)", Median(qrRates));
    std::printf("%-44s %8.0f bills/s\n", "PrintAllRows, Code 39 (median)", Median(code39Rates));
    std::printf("%-44s %8.0f bills/s (target >= %.0f)\n", "PrintAllRows, one QR + one Code 39 (median)", rate,
                kTargetRate);
    std::printf("%-44s %8.0f bills/s\n", "baseline: bare QPainter + bare sqlite3 filing", baseline);
    std::printf("baseline / PrintAllRows: %.2f (target <= %.0f)\n", ratio, kTargetRatio);
    std::printf("SaveHistory, 40 rows on %lld rows: median %.3f ms, p99 %.3f ms (target median < %.0f ms)\n",
                qlonglong(rows), Median(saveMs), Percentile(saveMs, 0.99), kTargetSaveMs);
    std::printf("longest pass of the event loop while the journal folds: %.3f ms after %d bills, %.3f ms after the "
                "batches\n",
                longestFoldMs, kSavesBetweenFolds, batchesFoldMs);

    // PRINT_BENCH_KEEP_PDF names a folder the batches' PDFs are copied
    // to, in the order they were printed, to compare their pages.
    if (const QString keep = qEnvironmentVariable("PRINT_BENCH_KEEP_PDF"); !keep.isEmpty()) {
        QDir().mkpath(keep);
        for (const QString& pdf : pdfs) {
            QFile::remove(QDir(keep).filePath(pdf));
            QFile::copy(QDir(pdfFolder).filePath(pdf), QDir(keep).filePath(pdf));
        }
    }

    mf.reset();
    platform::SetPdfFolder(QString());
    start.RemoveFolder();
    QStringList missed;
    if (rate < kTargetRate) missed << QStringLiteral("%1 bills/s").arg(rate, 0, 'f', 0);
    if (ratio > kTargetRatio) missed << QStringLiteral("%1x the baseline").arg(ratio, 0, 'f', 2);
    if (Median(saveMs) >= kTargetSaveMs) missed << QStringLiteral("SaveHistory %1 ms").arg(Median(saveMs), 0, 'f', 3);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
