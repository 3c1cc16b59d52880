// "添加下一张单据" on a large history, offscreen:
//   a bill of 60 text boxes: 40 filled in, an automatic number, a date,
//   an invoice cipher zone and 17 left empty; 1,000,000 rows of history
//   under the same format;
//   100 times: the 40 texts typed in (not timed), then the menu command,
//   timed until the next bill is drawn (filing, clearing, the automatic
//   number, date and cipher zone, the painting);
//   baseline: the same 43 rows inserted by raw prepared sqlite3 statements,
//   a transaction a bill, and the next bill's texts set on 60 plain
//   QLineEdits, drawn.
// Second figure: a format with 500,000 history rows renamed (and back)
// through the store, against the same UPDATE statements run raw in one
// transaction.
// Third figure: the next automatic number's CPU time on a format of 2,000
// bills and on one of 200,000 (each of 10 boxes, filed by SaveHistory), the
// newest 40 bills of each reprints of its first 40: the number counts on
// from the newest bill below them.
// Target: the command's median at most 5x the baseline's and under 30 ms;
// the rename at most 1.5x its raw statements; the next number at 200,000
// bills at most 1.5x its time at 2,000.
#include "bench_stats.h"
#include "canvas_fixture.h"
#include "automation/next_auto_number.h"
#include "mainwin/designer/popup_menu_form.h"
#include "history/save_history.h"
#include "mainwin/mf.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/rename_fmt.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

using benchstats::Median;
using namespace benchfixture;

const QString kFormat = QStringLiteral("销售发票");
const QString kRenamed = QStringLiteral("旧账单");
const QString kRenamedTo = QStringLiteral("旧账单(改)");
constexpr int kFilled = 40;
constexpr int kNumberBox = kFilled;       // 0-based box positions
constexpr int kDateBox = kFilled + 1;
constexpr int kCipherBox = kFilled + 2;
constexpr int kFiledBoxes = kFilled + 3;  // what a bill files
constexpr int kBillBoxes = 60;
constexpr int kHistoryBills = 23256;      // x 43 rows: 1,000,008 rows
constexpr int kRenameBills = 12500;       // x 40 rows: 500,000 rows
constexpr int kBills = 100;
constexpr int kRenameRounds = 5;
constexpr double kTargetRatio = 5;
constexpr double kTargetMs = 30;
constexpr double kTargetRenameRatio = 1.5;
constexpr int kFewBills = 2000;
constexpr int kManyBills = 200000;
constexpr int kReprints = 40;
constexpr int kNumberedBoxes = 10;
constexpr qint32 kNumberBoxID = 1;  // the automatic number; 2..10 other boxes
constexpr int kNumberRounds = 200;
constexpr double kTargetNumberRatio = 1.5;

QString Content(int bill, int k) {
    switch (k) {
    case kNumberBox: return QStringLiteral("%1").arg(bill + 1, 6, 10, QLatin1Char('0'));
    case kDateBox: return QStringLiteral("2026-%1-%2").arg(1 + bill % 12, 2, 10, QLatin1Char('0')).arg(1 + bill % 28, 2, 10, QLatin1Char('0'));
    case kCipherBox: return QStringLiteral("0123456789+-*/><%1").arg(bill);
    default: break;
    }
    switch (k % 4) {
    case 0: return QStringLiteral("单位%1有限公司").arg((bill * 7 + k) % 20000, 5, 10, QLatin1Char('0'));
    case 1: return QStringLiteral("%1.%2").arg((bill * 131 + k) % 99991).arg(bill % 100, 2, 10, QLatin1Char('0'));
    case 2: return QStringLiteral("规格%1型").arg(bill % 500 + k);
    default: return QStringLiteral("货款第%1笔").arg(bill + k);
    }
}

// The bill's format: box k at row k / 4, column k % 4; the types of the
// number, the date and the cipher zone. Its first box's ID.
qint64 WriteBillFormat(const QString& name) {
    store::WriteWholeFormatRow(name, {210, 297, 10, 10}, kScreenWidth, QString());
    qint64 first = 0;
    store::RunInTransaction([&] {
        for (int k = 0; k < kBillBoxes; ++k) {
            const double type = k == kNumberBox ? 122 : k == kDateBox ? 111 : k == kCipherBox ? 132 : 0;
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, "
                                             "Clas, Cash, RCtl, SumID, SumID1, RCtl1) "
                                             "VALUES(?, ?, 1, ?, ?, 45, 8, 0, 0, 0, ?, 10.5, 0, ?, 0, 0, 0, 0)"),
                              {name, QStringLiteral("项目%1").arg(k + 1), 5.0 + (k % 4) * 50, 5.0 + (k / 4) * 12,
                               QString::fromUtf8(kFonts[k % 2]), type});
            if (k == 0)
                first = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM Fmt")).Field(0).toLongLong();
        }
    });
    return first;
}

qint64 Count(const QString& sql, const QVariantList& params = {}) {
    return store::OpenRs(sql, params).Field(0).toLongLong();
}

// ---- The baseline ------------------------------------------------------------

class RawBills {
public:
    explicit RawBills(const QString& path) {
        ok_ = sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v2(db_, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)", -1, &insert_,
                                 nullptr) == SQLITE_OK;
    }
    ~RawBills() {
        sqlite3_finalize(insert_);
        sqlite3_close_v2(db_);
    }
    bool Ok() const { return ok_; }
    // One bill's rows in one transaction.
    void File(const QByteArray& format, qint64 bill, qint64 firstID, const std::vector<QByteArray>& texts) {
        ok_ = ok_ && sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (int k = 0; ok_ && k < int(texts.size()); ++k) {
            sqlite3_bind_text(insert_, 1, format.constData(), int(format.size()), SQLITE_STATIC);
            sqlite3_bind_int64(insert_, 2, bill);
            sqlite3_bind_int64(insert_, 3, firstID + k);
            sqlite3_bind_text(insert_, 4, texts[k].constData(), int(texts[k].size()), SQLITE_STATIC);
            ok_ = sqlite3_step(insert_) == SQLITE_DONE;
            sqlite3_reset(insert_);
        }
        ok_ = ok_ && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // The rename's statements, raw, in one transaction.
    bool Rename(const QString& from, const QString& to) {
        const char* const statements[] = {
            "UPDATE Fmt SET Fmt = ?2 WHERE Fmt = ?1",
            "UPDATE 历史 SET Fmt = ?2 WHERE Fmt = ?1",
            "UPDATE 默认 SET Fmt = ?2 WHERE Fmt = ?1",
            "UPDATE 映射 SET Fmt = ?2 WHERE Fmt = ?1",
            "DELETE FROM 参数 WHERE (substr(Var, 1, length(?2) + 2) = ?2 || '=>' COLLATE NOCASE "
            "OR Var = ?2 || '_列顺序') AND NOT (substr(Var, 1, length(?1) + 2) = ?1 || '=>' COLLATE NOCASE "
            "OR Var = ?1 || '_列顺序')",
            "UPDATE 参数 SET Var = ?2 || '=>' || substr(Var, length(?1) + 3) "
            "WHERE substr(Var, 1, length(?1) + 2) = ?1 || '=>' COLLATE NOCASE",
            "UPDATE 参数 SET Var = ?2 || '_列顺序' WHERE Var = ?1 || '_列顺序'",
        };
        const QByteArray a = from.toUtf8(), b = to.toUtf8();
        bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        for (const char* sql : statements) {
            sqlite3_stmt* st = nullptr;
            ok = ok && sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) == SQLITE_OK;
            if (st) {
                sqlite3_bind_text(st, 1, a.constData(), int(a.size()), SQLITE_STATIC);
                sqlite3_bind_text(st, 2, b.constData(), int(b.size()), SQLITE_STATIC);
                ok = ok && sqlite3_step(st) == SQLITE_DONE;
            }
            sqlite3_finalize(st);
        }
        return sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ok_ = false;
};

// 60 plain line edits, shown, in the bill's places.
struct PlainBill {
    QWidget window;
    std::vector<QLineEdit*> edits;
    PlainBill() {
        window.resize(1280, 900);
        for (int k = 0; k < kBillBoxes; ++k) {
            auto* edit = new QLineEdit(&window);
            edit->setGeometry(20 + (k % 4) * 300, 20 + (k / 4) * 45, 280, 30);
            edits.push_back(edit);
        }
        window.show();
    }
};

// Per bill, milliseconds: the rows filed raw, the next bill's texts set on
// the line edits and drawn.
std::vector<double> Baseline(RawBills& raw, qint64 firstID, qint64 firstBill) {
    PlainBill plain;
    Settle();
    std::vector<double> ms;
    const QByteArray format = QStringLiteral("基准").toUtf8();
    for (int b = 0; b < kBills; ++b) {
        std::vector<QByteArray> texts;
        for (int k = 0; k < kFiledBoxes; ++k)
            texts.push_back(Content(b, k).toUtf8());
        for (int k = 0; k < kFilled; ++k)
            plain.edits[k]->setText(Content(b, k));
        Settle();
        QElapsedTimer timer;
        timer.start();
        raw.File(format, firstBill + b, firstID, texts);
        for (int k = 0; k < kBillBoxes; ++k)
            plain.edits[k]->setText(k < kFilled || k > kCipherBox ? QString() : Content(b + 1, k));
        Settle();
        ms.push_back(timer.nsecsElapsed() / 1e6);
    }
    return ms;
}

// ---- The command -------------------------------------------------------------

// Per bill, milliseconds; empty when a bill was not filed or the next
// bill did not show its next number.
std::vector<double> AddBills(mainwin::MF& mf) {
    std::vector<double> ms;
    QAction* add = designer::MenuForm().mAddBills;
    for (int b = 0; b < kBills; ++b) {
        for (int k = 0; k < kFilled; ++k)
            mf.TT.at(qint16(k + 1))->SetText(Content(b, k));
        const QString number = mf.TT.at(qint16(kNumberBox + 1))->Text();
        const qint64 bills = Count(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {kFormat});
        Settle();
        QElapsedTimer timer;
        timer.start();
        add->trigger();
        Settle();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        const QString next = mf.TT.at(qint16(kNumberBox + 1))->Text();
        if (Count(QStringLiteral("SELECT MAX(ID) FROM 历史 WHERE Fmt=?"), {kFormat}) != bills + 1 ||
            next.toLongLong() != number.toLongLong() + 1 || !mf.TT.at(1)->Text().isEmpty()) {
            std::fprintf(stderr, "bill %d: not filed, or the next bill shows %s after %s\n", b + 1, qPrintable(next),
                         qPrintable(number));
            return {};
        }
    }
    return ms;
}

// ---- The next number ----------------------------------------------------------

QString Numbered(int n) { return QStringLiteral("NO-%1").arg(n, 7, 10, QLatin1Char('0')); }

history::BillRows NumberedBill(int number, int bill) {
    history::BillRows rows{{kNumberBoxID, Numbered(number)}};
    for (qint32 box = 2; box <= kNumberedBoxes; ++box)
        rows.push_back({box, QStringLiteral("货款第%1笔").arg(bill * 7 + box)});
    return rows;
}

// bills new bills, then the first kReprints printed again, all filed by
// SaveHistory a thousand bills a transaction.
bool FileNumberedBills(const QString& format, int bills) {
    std::vector<history::BillRows> group;
    const auto flush = [&] {
        const bool ok = history::SaveHistoryBills(format, group);
        group.clear();
        return ok;
    };
    for (int bill = 1; bill <= bills + kReprints; ++bill) {
        group.push_back(NumberedBill(bill <= bills ? bill : bill - bills, bill));
        if (group.size() == 1000 && !flush()) return false;
    }
    return flush();
}

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Per call, CPU milliseconds; empty when a number was not the one after
// the newest new bill.
std::vector<double> NextNumberMs(const QString& format, int bills) {
    std::vector<double> ms;
    for (int round = 0; round < kNumberRounds; ++round) {
        const double start = CpuMs();
        const std::optional<QString> next = automation::NextAutoNumber(format, kNumberBoxID);
        ms.push_back(CpuMs() - start);
        if (next != Numbered(bills + 1)) {
            std::fprintf(stderr, "%s: next number %s, not %s\n", qPrintable(format), qPrintable(next.value_or("-")),
                         qPrintable(Numbered(bills + 1)));
            return {};
        }
    }
    return ms;
}

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("next-bill", argc, argv);
    if (!start.Ready())
        return 2;
    const QString path = store::DatabasePath();
    const qint64 firstID = WriteBillFormat(kFormat);
    const qint64 renameFirstID = WriteBillFormat(kRenamed);
    store::ExecuteSQL(QStringLiteral("INSERT INTO 参数(Var, Con) VALUES(?, '甲;乙'), (?, '1;2;3')"),
                      {kRenamed + QStringLiteral("=>自定义类型124"), store::ColumnOrderKey(kRenamed)});
    store::WriteProgramState(kFormat, QString());
    bool ok = true;
    const double writeSeconds = Seconds([&] {
        WriteHistoryBills(path, kFormat, kHistoryBills, kFiledBoxes, firstID, Content);
        WriteHistoryBills(path, kRenamed, kRenameBills, kFilled, renameFirstID, Content);
    });
    const qint64 historyRows = Count(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt=?"), {kFormat});
    const qint64 renameRows = Count(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt=?"), {kRenamed});
    if (historyRows != qint64(kHistoryBills) * kFiledBoxes || renameRows != qint64(kRenameBills) * kFilled) {
        std::fprintf(stderr, "the history was not written\n");
        return 2;
    }
    std::printf("历史: %lld rows of %s and %lld of %s written in %.1f s\n", historyRows, qPrintable(kFormat),
                renameRows, qPrintable(kRenamed), writeSeconds);

    const QString fewFormat = QStringLiteral("编号2000张"), manyFormat = QStringLiteral("编号200000张");
    const double fileSeconds =
        Seconds([&] { ok = FileNumberedBills(fewFormat, kFewBills) && FileNumberedBills(manyFormat, kManyBills); });
    if (!ok) {
        std::fprintf(stderr, "the numbered bills were not filed\n");
        return 2;
    }
    std::printf("%d and %d numbered bills with %d reprints on top filed by SaveHistory in %.1f s\n", kFewBills,
                kManyBills, kReprints, fileSeconds);
    const std::vector<double> fewMs = NextNumberMs(fewFormat, kFewBills);
    const std::vector<double> manyMs = NextNumberMs(manyFormat, kManyBills);
    if (fewMs.empty() || manyMs.empty())
        return 2;

    auto mf = std::make_unique<mainwin::MF>();
    mf->Form_Load();
    mf->resize(1280, 900);
    mf->show();
    Settle();
    if (mf->LFMT.at(0)->text() != kFormat || mf->Boxes.BoxCounts(boxes::kTextBox) != kBillBoxes) {
        std::fprintf(stderr, "the bill did not open with its %d boxes\n", kBillBoxes);
        return 2;
    }
    const std::vector<double> command = AddBills(*mf);
    if (command.empty())
        return 2;

    RawBills raw(path);
    if (!raw.Ok()) {
        std::fprintf(stderr, "the raw connection failed\n");
        return 2;
    }
    const std::vector<double> baseline = Baseline(raw, firstID, 1);
    if (!raw.Ok()) {
        std::fprintf(stderr, "the raw bills were not filed\n");
        return 2;
    }

    // The store renames the format, the raw statements rename it back.
    std::vector<double> renameMs, rawRenameMs;
    for (int round = 0; round < kRenameRounds; ++round) {
        bool ok = true;
        renameMs.push_back(1000 * Seconds([&] { ok = store::RenameFormatRows(kRenamed, kRenamedTo); }));
        ok = ok && Count(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt=?"), {kRenamedTo}) == renameRows;
        rawRenameMs.push_back(1000 * Seconds([&] { ok = ok && raw.Rename(kRenamedTo, kRenamed); }));
        ok = ok && Count(QStringLiteral("SELECT COUNT(*) FROM 历史 WHERE Fmt=?"), {kRenamed}) == renameRows &&
             store::GetValueWhere(QStringLiteral("参数"), QStringLiteral("Var=?"), QStringLiteral("Con"),
                                  {store::ColumnOrderKey(kRenamed)}) == QStringLiteral("1;2;3");
        if (!ok) {
            std::fprintf(stderr, "the rename failed in round %d\n", round + 1);
            return 2;
        }
    }

    const double commandMs = Median(command);
    const double baselineMs = Median(baseline);
    const double ratio = baselineMs > 0 ? commandMs / baselineMs : 0;
    const double renameRatio = Median(rawRenameMs) > 0 ? Median(renameMs) / Median(rawRenameMs) : 0;
    std::printf("%d bills of %d boxes (%d filed) on %lld history rows\n", kBills, kBillBoxes, kFiledBoxes, historyRows);
    std::printf("%-52s median %7.2f ms  p90 %7.2f ms (target < %.0f ms)\n", "添加下一张单据 to the next bill drawn",
                commandMs, benchstats::Percentile(command, 0.9), kTargetMs);
    std::printf("%-52s median %7.2f ms\n", "baseline: raw inserts + 60 QLineEdits drawn", baselineMs);
    std::printf("command / baseline: %.2f (target <= %.0f)\n", ratio, kTargetRatio);
    std::printf("%-52s median %7.1f ms\n", "rename of a format with 500,000 history rows", Median(renameMs));
    std::printf("%-52s median %7.1f ms\n", "the same UPDATE statements raw", Median(rawRenameMs));
    std::printf("rename / raw: %.2f (target <= %.1f)\n", renameRatio, kTargetRenameRatio);
    const double numberRatio = Median(fewMs) > 0 ? Median(manyMs) / Median(fewMs) : 0;
    std::printf("%-52s median %7.3f ms CPU  p90 %7.3f ms\n", "next number, 2,000 bills + 40 reprints", Median(fewMs),
                benchstats::Percentile(fewMs, 0.9));
    std::printf("%-52s median %7.3f ms CPU  p90 %7.3f ms\n", "next number, 200,000 bills + 40 reprints",
                Median(manyMs), benchstats::Percentile(manyMs, 0.9));
    std::printf("200,000 / 2,000: %.2f (target <= %.1f)\n", numberRatio, kTargetNumberRatio);

    mf.reset();
    Settle();
    start.RemoveFolder();
    QStringList missed;
    if (commandMs >= kTargetMs) missed << QStringLiteral("%1 ms a bill").arg(commandMs, 0, 'f', 2);
    if (ratio > kTargetRatio) missed << QStringLiteral("%1x the baseline").arg(ratio, 0, 'f', 2);
    if (renameRatio > kTargetRenameRatio) missed << QStringLiteral("rename %1x raw").arg(renameRatio, 0, 'f', 2);
    if (numberRatio > kTargetNumberRatio)
        missed << QStringLiteral("next number %1x at 200,000 bills").arg(numberRatio, 0, 'f', 2);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
