// Typing into the boxes of a format with a long print history, offscreen:
//   历史 holds 100,000 bills of 10 boxes (1,000,000 rows); the payee box
//   has 20,000 distinct earlier contents, "单位NNNNN有限公司";
//   2,000 keys typed into the payee box: the last digit of a prefix of
//   1 to 5 digits goes through the editor's key filter, then the
//   completion's tick runs (called at once rather than 50 ms later);
//   2,000 leaves of the capital-amount box (type 103): `TT_LostFocus`;
//   baseline: the completion's statement alone, one raw prepared sqlite3
//   statement on the same file, for the same prefix right after each key.
// Target: a key under 2 ms (the whole key event into the editor and the
// tick) and within 3x the raw statement (our handling of the key, the
// filter and the timer, and the tick; the editor's own insertion of the
// character, the same in any text edit, printed apart), at the median
// and the 99th percentile; a leave under 2 ms at the 99th percentile.
#include "canvas_fixture.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "mainwin/typing/auto_find_query.h"
#include "mainwin/mf.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

using namespace benchfixture;

const QString kFormat = QStringLiteral("收款凭证");
constexpr int kBills = 100000;
constexpr int kBillBoxes = 10;
constexpr int kPayees = 20000;
constexpr int kSamples = 2000;
constexpr int kWarmUp = 200;
constexpr qint64 kFirstID = 1001;
constexpr int kPayeeBox = 1;    // TT(1), ID 1001
constexpr int kCapitalBox = 2;  // TT(2), ID 1002, "103" 大写金额
constexpr double kTargetMs = 2;
constexpr double kTargetRatio = 3;

QString Payee(int n) { return QStringLiteral("单位%1有限公司").arg(n, 5, 10, QLatin1Char('0')); }

// The ten boxes of the bill, two rows of five text boxes.
void FillRows(boxes::BoxParamGrid& grid) {
    using namespace boxes;
    for (int k = 0; k < kBillBoxes; ++k) {
        const int row = grid.AppendNewBoxRow();
        const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
        set(kColID, platform::NumText(kFirstID + k));
        set(kColClas, platform::NumText(int(kTextBox)));
        set(kColLBL, QStringLiteral("项目%1").arg(k + 1));
        set(kColX, platform::NumText(5 + (k % 5) * 41));
        set(kColY, platform::NumText(10 + (k / 5) * 12));
        set(kColW, QStringLiteral("38"));
        set(kColH, QStringLiteral("8"));
        set(kColFName, QStringLiteral("宋体"));
        set(kColFSize, QStringLiteral("10.5"));
        set(kColCash, k + 1 == kCapitalBox ? QStringLiteral("103") : QStringLiteral("0"));
    }
}

// What box k of bill b held.
QString Content(int b, int k) {
    switch (k + 1) {
    case kPayeeBox: return Payee(b % kPayees);
    case kCapitalBox: return QStringLiteral("%1.%2").arg(b % 99991).arg(b % 100, 2, 10, QLatin1Char('0'));
    default: return QStringLiteral("内容%1-%2").arg(k).arg(b % 997);
    }
}

struct Figure {
    std::vector<double> ms;
    double Median() const { return At(0.5); }
    double P99() const { return At(0.99); }
    double At(double q) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const auto i = std::max<std::size_t>(1, std::size_t(std::ceil(q * sorted.size()))) - 1;
        return sorted[i];
    }
};

double Ms(const QElapsedTimer& timer) { return timer.nsecsElapsed() / 1e6; }

// The press of the prefix's last digit.
QKeyEvent DigitKey(const QString& prefix) {
    const QChar digit = prefix.back();
    return QKeyEvent(QEvent::KeyPress, Qt::Key_0 + digit.digitValue(), Qt::NoModifier, QString(digit));
}

// The prefixes typed: a payee's first 1 to 5 digits after "单位".
std::vector<QString> Prefixes() {
    QRandomGenerator random(611);
    std::vector<QString> prefixes;
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
        const QString payee = Payee(random.bounded(kPayees));
        prefixes.push_back(payee.left(2 + 1 + random.bounded(5)));
    }
    return prefixes;
}

// The raw statement, bound and stepped as the program does it.
// The completion's statement alone, as one raw prepared sqlite3 statement
// on the same file, bound and stepped as the program does it.
class RawStatement {
public:
    explicit RawStatement(const QString& path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, mainwin::kAutoFindSql, -1, &stmt_, nullptr) != SQLITE_OK)
            stmt_ = nullptr;
    }
    ~RawStatement() {
        sqlite3_finalize(stmt_);
        sqlite3_close_v2(db_);
    }
    bool Ready() const { return stmt_ != nullptr; }
    // Milliseconds for one prefix; found counts the single matches.
    double Run(const QString& prefix) {
        const QByteArray typed = prefix.toUtf8();
        QElapsedTimer timer;
        timer.start();
        sqlite3_bind_text(stmt_, 1, format_.constData(), format_.size(), SQLITE_STATIC);
        sqlite3_bind_int64(stmt_, 2, kFirstID + kPayeeBox - 1);
        sqlite3_bind_text(stmt_, 3, typed.constData(), typed.size(), SQLITE_STATIC);
        if (sqlite3_step(stmt_) == SQLITE_ROW) {
            const QString first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 0)));
            const QString last = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, 1)));
            found += first == last;
        }
        sqlite3_reset(stmt_);
        return Ms(timer);
    }
    int found = 0;

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    const QByteArray format_ = kFormat.toUtf8();
};

}  // namespace

int main(int argc, char** argv) {
    BenchStart start("typing", argc, argv);
    if (!start.Ready())
        return 2;
    const QString path = store::DatabasePath();
    const double writeSeconds = Seconds([&] { WriteHistoryBills(path, kFormat, kBills, kBillBoxes, kFirstID, Content); });
    if (store::OpenRs(QStringLiteral("SELECT count(*) FROM 历史")).Field(0).toLongLong() != kBills * kBillBoxes) {
        std::fprintf(stderr, "the history was not written\n");
        return 2;
    }
    std::printf("历史 of %d rows written in %.1f s\n", kBills * kBillBoxes, writeSeconds);

    auto mf = ShownMainWindow(kFormat, 210, 148, 12000, 8000);
    FillRows(mf->BoxParamGrid);
    mf->ReloadFormatCtls();
    QApplication::setActiveWindow(mf.get());
    Settle();
    boxes::TextBox* payee = mf->TT(kPayeeBox);
    boxes::TextBox* capital = mf->TT(kCapitalBox);
    if (!payee || !capital) {
        std::fprintf(stderr, "the boxes were not made\n");
        return 2;
    }
    payee->setFocus(Qt::MouseFocusReason);
    QPlainTextEdit* editor = payee->Editor();
    if (!editor) {
        std::fprintf(stderr, "the payee box is not edited\n");
        return 2;
    }

    // The keys: the text up to the last digit, then that digit typed and
    // the tick, each timed.
    const std::vector<QString> prefixes = Prefixes();
    // The baseline runs right after each key, for the same prefix, so that
    // a busy moment of the machine weighs on both alike.
    RawStatement rawStatement(path);
    if (!rawStatement.Ready()) {
        std::fprintf(stderr, "the raw statement failed\n");
        return 2;
    }
    Figure key, wholeKey, keyAlone, tick, raw;
    int completed = 0;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        const QString& prefix = prefixes[i];
        payee->SetText(prefix.chopped(1));
        editor->moveCursor(QTextCursor::End);
        QKeyEvent press = DigitKey(prefix);
        // Our handling of the key, as the editor's filter runs it: the
        // hand-over to the designer and the key filter arming the timer.
        QElapsedTimer timer;
        timer.start();
        mf->TT_KeyDown(kPayeeBox, press.key(), 0);
        int keyAscii = prefix.back().unicode();
        mf->TT_KeyPress(kPayeeBox, keyAscii);
        const double handlingMs = Ms(timer);
        // The whole key event: the same handling, then the editor's own
        // insertion of the character.
        timer.start();
        QCoreApplication::sendEvent(editor, &press);
        const double typedMs = Ms(timer);
        timer.start();
        mf->AutoFind_Timer();
        const double tickMs = Ms(timer);
        const double rawMs = rawStatement.Run(prefix);
        if (payee->Text().size() > prefix.size()) {
            completed += i >= std::size_t(kWarmUp);
            if (editor->textCursor().selectionStart() != prefix.size()) {
                std::fprintf(stderr, "wrong selection after %s\n", qPrintable(prefix));
                return 2;
            }
        } else if (payee->Text() != prefix) {
            std::fprintf(stderr, "the key did not go in: %s\n", qPrintable(payee->Text()));
            return 2;
        }
        if (i >= std::size_t(kWarmUp)) {
            key.ms.push_back(handlingMs + tickMs);
            wholeKey.ms.push_back(typedMs + tickMs);
            keyAlone.ms.push_back(typedMs);
            tick.ms.push_back(tickMs);
            raw.ms.push_back(rawMs);
        }
    }
    // Only the whole five digits name one payee.
    const int wholeNumbers = int(std::count_if(prefixes.begin() + kWarmUp, prefixes.end(),
                                               [](const QString& p) { return p.size() == 7; }));
    if (completed != wholeNumbers) {
        std::fprintf(stderr, "%d completions for %d whole numbers\n", completed, wholeNumbers);
        return 2;
    }

    // The leaves of the capital-amount box.
    Figure leave;
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
        capital->SetText(QStringLiteral("%1.%2").arg(i * 37 % 99991).arg(i % 100));
        QElapsedTimer timer;
        timer.start();
        mf->TT_LostFocus(kCapitalBox);
        if (i >= kWarmUp)
            leave.ms.push_back(Ms(timer));
    }
    const QString converted = capital->Text();

    // For reference: the look-up through the store, and the same key in a
    // bare text edit, neither filtered nor completed.
    Figure lookUp, bare;
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        QElapsedTimer timer;
        timer.start();
        mainwin::AutoFindMatch(kFormat, kFirstID + kPayeeBox - 1, prefixes[i]);
        if (i >= std::size_t(kWarmUp))
            lookUp.ms.push_back(Ms(timer));
    }
    auto* plain = new QPlainTextEdit(mf->PG);
    plain->setGeometry(editor->geometry());
    plain->show();
    plain->setFocus();
    for (std::size_t i = 0; i < prefixes.size(); ++i) {
        plain->setPlainText(prefixes[i].chopped(1));
        plain->moveCursor(QTextCursor::End);
        QKeyEvent press = DigitKey(prefixes[i]);
        QElapsedTimer timer;
        timer.start();
        QCoreApplication::sendEvent(plain, &press);
        if (i >= std::size_t(kWarmUp))
            bare.ms.push_back(Ms(timer));
    }
    delete plain;

    if (rawStatement.found == 0) {
        std::fprintf(stderr, "the raw statement found nothing\n");
        return 2;
    }

    std::printf("%d keys, %d completed; %d leaves (ConvertBoxText as built now; last text %s)\n", kSamples,
                completed, kSamples, qPrintable(converted));
    std::printf("%-46s %8s %8s\n", "", "median", "p99");
    const auto row = [](const char* name, const Figure& f) {
        std::printf("%-46s %8.3f %8.3f ms\n", name, f.Median(), f.P99());
    };
    row("key: handling + tick", key);
    row("key event into the editor + tick", wholeKey);
    row("  the key event through the filter into the editor", keyAlone);
    row("  the tick (look-up, text, selection)", tick);
    row("  for reference: the key in a bare text edit", bare);
    row("  for reference: AutoFindMatch (store)", lookUp);
    row("raw prepared statement (baseline)", raw);
    row("leave: TT_LostFocus, type 103", leave);
    std::printf("key / raw: median %.2f, p99 %.2f (target <= 3)\n", key.Median() / raw.Median(),
                key.P99() / raw.P99());

    mf.reset();
    start.RemoveFolder();
    QStringList missed;
    // The absolute bound holds for the whole key, the editor's insertion
    // included; the ratio compares our handling with the statement alone.
    if (wholeKey.Median() >= kTargetMs || wholeKey.P99() >= kTargetMs)
        missed << QStringLiteral("key %1 / %2 ms").arg(wholeKey.Median(), 0, 'f', 3).arg(wholeKey.P99(), 0, 'f', 3);
    if (key.Median() > kTargetRatio * raw.Median())
        missed << QStringLiteral("key median %1x the raw statement").arg(key.Median() / raw.Median(), 0, 'f', 2);
    if (key.P99() > kTargetRatio * raw.P99())
        missed << QStringLiteral("key p99 %1x the raw statement").arg(key.P99() / raw.P99(), 0, 'f', 2);
    if (leave.P99() >= kTargetMs)
        missed << QStringLiteral("leave p99 %1 ms").arg(leave.P99(), 0, 'f', 3);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
