// The links of a delivery bill, offscreen, over a print history of
// 1,000,000 rows (50,000 bills of 20 rows, 200 products):
//   2,000 leaves of a product box (`MF::TT_LostFocus`) on a table of 10
//   lines, products and lines varying: the product's newest earlier bill
//   found, 5 boxes of its line recalled from that bill along a chain
//   (规格, 单位, 单价, 折扣, 税率; each recalled box then searches the
//   history for its own text in turn), and the sums recomputed (amounts,
//   tax, subtotals, totals, capital totals);
//   the recall alone: `FindHistoryBill` plus `FillRelatedFromHistory`;
//   baseline: the same newest-bill search and bill rows as raw prepared
//   sqlite3 statements on the same file, in the same run.
// Target: a leave under 5 ms (median and p99), and the recall within 3x the
// raw statements (median).
#include "automation/box_link_table.h"
#include "automation/history_bill.h"
#include "automation/link_run.h"
#include "automation/recall_links.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/text_box.h"
#include "canvas_fixture.h"
#include "mainwin/mf.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

namespace {

const QString kFormat = QStringLiteral("发货单");
constexpr int kLines = 10;
constexpr int kProducts = 200;
constexpr int kBills = 50000;
constexpr int kLinesPerBill = 2;
constexpr int kHeaderRows = 8;  // with 2 lines of 6 boxes: 20 rows a bill
constexpr int kFillers = 200;
constexpr int kLeaves = 2000;
constexpr qint32 kFirstId = 1001;

// The columns of a line of the table; the first five after 品名 are
// recalled, each from the one before.
const char* const kLineColumns[] = {"品名", "规格", "单位", "单价", "折扣", "税率", "数量", "金额", "税额"};
const char* const kHeaders[] = {"客户", "日期", "地址", "电话", "经办", "编号", "备注", "开户行"};
const char* const kTotals[] = {"金额合计", "税额合计", "价税合计", "大写合计", "大写金额", "大写税额", "单价合计",
                               "折扣合计", "税率合计", "大写单价", "大写折扣", "大写税率", "小计_上", "小计_下",
                               "小计合计"};

struct BoxDef {
    qint32 id = 0;
    QString lbl;
    QString cash = QStringLiteral("0");
    qint32 rCtl = 0;
    QString sumId = QStringLiteral("0");
    QString sumId1 = QStringLiteral("0");
    QString text;
};

class Bill {
public:
    std::vector<BoxDef> boxes;
    std::map<QString, qint32> ids;

    qint32 Id(const QString& lbl) const { return ids.at(lbl); }
    qint32 Line(const char* column, int line) const {
        return Id(QStringLiteral("%1_%2").arg(QString::fromUtf8(column)).arg(line));
    }
    BoxDef& Add(const QString& lbl) {
        BoxDef box;
        box.id = kFirstId + qint32(boxes.size());
        box.lbl = lbl;
        ids[lbl] = box.id;
        boxes.push_back(box);
        return boxes.back();
    }
    BoxDef& Box(qint32 id) { return boxes[id - kFirstId]; }
};

QString Neg(qint32 id) { return QStringLiteral("-%1").arg(id); }
QString Pos(qint32 id) { return platform::NumText(id); }

// The boxes and their links: each line recalls 规格..税率 from the product,
// multiplies 数量 x 单价 x 折扣 into 金额 and 金额 x 税率 into 税额; the
// totals add up the lines and show themselves in capitals.
Bill MakeBill() {
    Bill bill;
    for (const char* header : kHeaders)
        bill.Add(QString::fromUtf8(header));
    for (int line = 1; line <= kLines; ++line)
        for (const char* column : kLineColumns)
            bill.Add(QStringLiteral("%1_%2").arg(QString::fromUtf8(column)).arg(line));
    for (const char* total : kTotals)
        bill.Add(QString::fromUtf8(total));
    for (int i = 0; i < kFillers; ++i)
        bill.Add(QStringLiteral("栏目%1").arg(i + 1));
    const auto T = [&](const char* name) { return bill.Id(QString::fromUtf8(name)); };
    for (int line = 1; line <= kLines; ++line) {
        const auto L = [&](const char* column) { return bill.Line(column, line); };
        for (int c = 0; c < 5; ++c)
            bill.Box(L(kLineColumns[c])).rCtl = -L(kLineColumns[c + 1]);
        BoxDef& price = bill.Box(L("单价"));
        price.sumId = Neg(L("金额"));
        price.sumId1 = Pos(T("单价合计"));
        BoxDef& discount = bill.Box(L("折扣"));
        discount.sumId = Neg(L("金额"));
        discount.sumId1 = Pos(T("折扣合计"));
        BoxDef& rate = bill.Box(L("税率"));
        rate.sumId = Neg(L("税额"));
        rate.sumId1 = Pos(T("税率合计"));
        BoxDef& count = bill.Box(L("数量"));
        count.sumId = Neg(L("金额"));
        count.text = platform::NumText(line);
        BoxDef& amount = bill.Box(L("金额"));
        amount.cash = QStringLiteral("104");
        amount.sumId = Pos(T("金额合计"));
        amount.sumId1 = Neg(L("税额"));
        BoxDef& tax = bill.Box(L("税额"));
        tax.cash = QStringLiteral("104");
        tax.sumId = Pos(T("税额合计"));
        tax.sumId1 = Pos(T(line <= kLines / 2 ? "小计_上" : "小计_下"));
    }
    bill.Box(T("金额合计")).sumId = Pos(T("价税合计"));
    bill.Box(T("金额合计")).sumId1 = Pos(T("大写金额"));
    bill.Box(T("税额合计")).sumId = Pos(T("价税合计"));
    bill.Box(T("税额合计")).sumId1 = Pos(T("大写税额"));
    bill.Box(T("价税合计")).sumId = Pos(T("大写合计"));
    bill.Box(T("单价合计")).sumId = Pos(T("大写单价"));
    bill.Box(T("折扣合计")).sumId = Pos(T("大写折扣"));
    bill.Box(T("税率合计")).sumId = Pos(T("大写税率"));
    bill.Box(T("小计_上")).sumId = Pos(T("小计合计"));
    bill.Box(T("小计_下")).sumId = Pos(T("小计合计"));
    for (const char* capital : {"大写合计", "大写金额", "大写税额", "大写单价", "大写折扣", "大写税率"})
        bill.Box(T(capital)).cash = QStringLiteral("103");
    return bill;
}

// The format's rows in DATA.mdb, for the labels the history search reads.
void SaveFormat(const Bill& bill) {
    store::RunInTransaction([&] {
        for (const BoxDef& box : bill.boxes)
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Clas, Cash, RCtl, SumID, SumID1, RCtl1, "
                                             "X, Y, W, H, fName, fSize) VALUES(?, ?, ?, 0, ?, ?, ?, ?, 0, 0, 0, 30, "
                                             "6, '宋体', 9)"),
                              {box.id, kFormat, box.lbl, box.cash.toDouble(), box.rCtl, box.sumId.toDouble(),
                               box.sumId1.toDouble()});
    });
}

// The same rows in the window's grid, laid out on an A3 page.
void FillGrid(boxes::BoxParamGrid& grid, const Bill& bill) {
    using namespace boxes;
    int n = 0;
    for (const BoxDef& box : bill.boxes) {
        const int row = grid.AppendNewBoxRow();
        const auto set = [&](int col, const QString& text) { grid.SetTextMatrix(row, col, text); };
        set(kColID, platform::NumText(box.id));
        set(kColClas, QStringLiteral("0"));
        set(kColLBL, box.lbl);
        set(kColX, platform::NumText(5 + (n % 9) * 32));
        set(kColY, platform::NumText(5 + (n / 9) * 7));
        set(kColW, QStringLiteral("30"));
        set(kColH, QStringLiteral("6"));
        set(kColFName, QStringLiteral("宋体"));
        set(kColFSize, QStringLiteral("9"));
        set(kColCash, box.cash);
        set(kColRCtl, platform::NumText(box.rCtl));
        set(kColSumID, box.sumId);
        set(kColSumID1, box.sumId1);
        set(kColRCtl1, QStringLiteral("0"));
        ++n;
    }
}

QString Product(int p) { return QStringLiteral("产品%1").arg(p, 4, 10, QLatin1Char('0')); }

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

void BindText(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The history: kBills bills of kLinesPerBill product lines and the header
// boxes, written straight into the file.
bool WriteHistory(const Bill& bill, const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = Exec(db, "BEGIN") && sqlite3_prepare_v2(db, "INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)",
                                                      -1, &insert, nullptr) == SQLITE_OK;
    QRandomGenerator random(7);
    const auto row = [&](qint64 id, qint32 cid, const QString& con) {
        BindText(insert, 1, kFormat);
        sqlite3_bind_int64(insert, 2, id);
        sqlite3_bind_int(insert, 3, cid);
        BindText(insert, 4, con);
        ok = ok && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    };
    for (qint64 id = 1; ok && id <= kBills; ++id) {
        for (int h = 0; h < kHeaderRows; ++h)
            row(id, bill.Id(QString::fromUtf8(kHeaders[h])), QStringLiteral("%1-%2").arg(h).arg(id % 997));
        const int first = 1 + int(random.bounded(kLines - kLinesPerBill + 1));
        for (int line = first; line < first + kLinesPerBill; ++line) {
            const int p = int(random.bounded(kProducts));
            row(id, bill.Line("品名", line), Product(p));
            row(id, bill.Line("规格", line), QStringLiteral("M%1x%2").arg(p % 12 + 3).arg(id % 40 + 10));
            row(id, bill.Line("单位", line), p % 3 ? QStringLiteral("个") : QStringLiteral("箱"));
            row(id, bill.Line("单价", line), platform::NumText((p * 37 + id % 100) / 100.0 + 1));
            row(id, bill.Line("折扣", line), QStringLiteral("%1%").arg(85 + id % 15));
            row(id, bill.Line("税率", line), p % 2 ? QStringLiteral("13%") : QStringLiteral("9%"));
        }
    }
    sqlite3_finalize(insert);
    ok = ok && Exec(db, "COMMIT");
    sqlite3_close(db);
    return ok;
}

// The raw statements of the recall on their own connection.
class RawRecall {
public:
    explicit RawRecall(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_prepare_v2(db_, automation::kLineBillSql.toUtf8().constData(), -1, &find_, nullptr);
        sqlite3_prepare_v2(db_, automation::kBillRowsSql.toUtf8().constData(), -1, &rows_, nullptr);
    }
    ~RawRecall() {
        sqlite3_finalize(find_);
        sqlite3_finalize(rows_);
        sqlite3_close(db_);
    }
    bool Ready() const { return find_ && rows_; }
    // The newest bill in which a 品名 line held product, then its rows; the
    // 单价 of the line that held it ("" when none).
    QString Run(const QString& product) {
        const QString stem = QStringLiteral("品名_");
        BindText(find_, 1, kFormat);
        BindText(find_, 2, product);
        BindText(find_, 3, kFormat);
        sqlite3_bind_int(find_, 4, int(stem.toUcs4().size()));
        BindText(find_, 5, stem);
        qint64 bill = 0;
        QString price = QStringLiteral("单价_");
        if (sqlite3_step(find_) == SQLITE_ROW && sqlite3_column_type(find_, 1) != SQLITE_NULL) {
            price += Text(find_, 0).mid(stem.size());
            bill = sqlite3_column_int64(find_, 1);
        }
        sqlite3_reset(find_);
        QString recalled;
        BindText(rows_, 1, kFormat);
        sqlite3_bind_int64(rows_, 2, bill);
        while (sqlite3_step(rows_) == SQLITE_ROW) {
            const QString con = Text(rows_, 1);
            if (Text(rows_, 2) == price && recalled.isEmpty())
                recalled = con;
        }
        sqlite3_reset(rows_);
        return recalled;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* find_ = nullptr;
    sqlite3_stmt* rows_ = nullptr;

    static QString Text(sqlite3_stmt* stmt, int col) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)));
    }
};

struct Figures {
    const char* name;
    std::vector<double> ms = {};
    double Percentile(double p) const {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const size_t index = std::min(sorted.size() - 1, size_t(p * (sorted.size() - 1) + 0.5));
        return sorted[index];
    }
    double Median() const { return Percentile(0.5); }
    double P99() const { return Percentile(0.99); }
};

double Ms(const std::function<void()>& run) { return benchfixture::Seconds(run) * 1000; }

// How many sums and products a leave recomputed: the `SumLink`s of the left
// box and of every box whose text it changed (each such box is processed).
int SumsRecomputed(const Bill& bill, const std::map<qint32, QString>& before, mainwin::MF& mf, qint32 left) {
    int sums = 0;
    for (const BoxDef& box : bill.boxes) {
        const auto* control = qobject_cast<boxes::TextBox*>(mf.Boxes.GetCtlByID(box.id));
        if (box.id != left && control->Text() == before.at(box.id))
            continue;
        for (const QString& link : {box.sumId, box.sumId1})
            sums += link != QLatin1String("0") ? 1 : 0;
    }
    return sums;
}

}  // namespace

int main(int argc, char** argv) {
    benchfixture::BenchStart start("links", argc, argv);
    if (!start.Ready())
        return 2;
    const Bill bill = MakeBill();
    SaveFormat(bill);
    QElapsedTimer writing;
    writing.start();
    if (!WriteHistory(bill, store::DatabasePath())) {
        std::fprintf(stderr, "cannot write the history\n");
        return 2;
    }
    const qint64 historyRows = store::OpenRs(QStringLiteral("SELECT COUNT(*) FROM 历史")).Field(0).toLongLong();
    std::printf("history: %lld rows, %d bills, %d products (written in %.1f s)\n", historyRows, kBills, kProducts,
                writing.elapsed() / 1000.0);

    auto mf = benchfixture::ShownMainWindow(kFormat, 297, 420, 16000, 22000);
    FillGrid(mf->BoxParamGrid, bill);
    mf->ReloadFormatCtls();
    for (const BoxDef& box : bill.boxes)
        if (!box.text.isEmpty())
            qobject_cast<boxes::TextBox*>(mf->Boxes.GetCtlByID(box.id))->SetText(box.text);
    benchfixture::Settle();

    RawRecall raw(store::DatabasePath());
    if (!raw.Ready()) {
        std::fprintf(stderr, "raw statements not prepared\n");
        return 2;
    }

    QRandomGenerator random(11);
    Figures leave{"leave (TT_LostFocus)"};
    Figures recall{"recall: FindHistoryBill + FillRelatedFromHistory"};
    Figures baseline{"baseline: raw newest-bill search + bill rows"};
    std::vector<double> sums;
    int recalled = 0;
    for (int i = 0; i < kLeaves; ++i) {
        const int line = 1 + int(random.bounded(kLines));
        const QString product = Product(int(random.bounded(kProducts)));
        const qint32 id = bill.Line("品名", line);
        auto* box = qobject_cast<boxes::TextBox*>(mf->Boxes.GetCtlByID(id));
        const qint16 index = qint16(box->property("Index").toInt());
        std::map<qint32, QString> before;
        for (const BoxDef& b : bill.boxes)
            before[b.id] = qobject_cast<boxes::TextBox*>(mf->Boxes.GetCtlByID(b.id))->Text();
        box->SetText(product);
        leave.ms.push_back(Ms([&] { mf->TT_LostFocus(index); }));
        sums.push_back(SumsRecomputed(bill, before, *mf, id));

        // The recall alone, on the same box, its links read beforehand.
        automation::LinkRun run{document::Open().Boxes(), mf->BoxParamGrid,
                                automation::BoxLinkTable::Build(mf->BoxParamGrid, document::Open().Boxes()), {}};
        const int p = *run.table.RowById(id);
        recall.ms.push_back(Ms([&] {
            qint32 group = 0;
            const qint64 found = automation::FindHistoryBill(kFormat, id, product, group);
            if (found > 0)
                automation::FillRelatedFromHistory(run, kFormat, found, p, group);
        }));
        // The recall alone fills the line from the product's bill (the leave
        // went on to recall from the bills of the boxes it filled as well).
        const QString price = qobject_cast<boxes::TextBox*>(mf->Boxes.GetCtlByID(bill.Line("单价", line)))->Text();
        QString expected;
        baseline.ms.push_back(Ms([&] { expected = raw.Run(product); }));
        // The price recalled is the one the raw statements find.
        recalled += !price.isEmpty() && price == expected;
    }
    std::sort(sums.begin(), sums.end());

    std::printf("%d leaves of a product box over 10 lines; price recalled as the raw statements find it: %d; "
                "sums recomputed per leave: median %.0f, max %.0f\n",
                kLeaves, recalled, sums[sums.size() / 2], sums.back());
    if (recalled != kLeaves) {
        std::fprintf(stderr, "wrong recall in %d leaves\n", kLeaves - recalled);
        return 2;
    }
    for (const Figures* f : {&leave, &recall, &baseline})
        std::printf("%-52s median %7.3f ms   p99 %7.3f ms\n", f->name, f->Median(), f->P99());
    const double ratio = recall.Median() / baseline.Median();
    std::printf("recall / baseline (median) %.2f (target <= 3); leave target < 5 ms\n", ratio);

    mf.reset();
    start.RemoveFolder();
    QStringList missed;
    if (leave.Median() >= 5)
        missed << QStringLiteral("leave median %1 ms").arg(leave.Median(), 0, 'f', 3);
    if (leave.P99() >= 5)
        missed << QStringLiteral("leave p99 %1 ms").arg(leave.P99(), 0, 'f', 3);
    if (ratio > 3)
        missed << QStringLiteral("recall %1x the raw statements").arg(ratio, 0, 'f', 2);
    if (missed.isEmpty())
        std::printf("target met\n");
    else
        std::printf("target missed: %s\n", missed.join(QStringLiteral("; ")).toUtf8().constData());
    return 0;
}
