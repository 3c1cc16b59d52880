// Bills kept at close are held again at the next start only where the
// stored value is one the program writes: a number that is no bill number
// (beyond a Long, fractional, not positive, no number at all) or a row that
// names no box is forgotten with a warning, never held, so that it cannot
// number every later bill past it. The sqlite3 shell writes the store as a
// damaged or hand-edited file holds it.
#include "history/kept_bills.h"

#include "automation/held_bills.h"
#include "history/save_history.h"
#include "store/db_test_support.h"

#include <gtest/gtest.h>

namespace {

const QString kFormat = QStringLiteral("收据");

QString Kept(const QString& number, const QString& rows = QStringLiteral("[[7,\"甲\"]]")) {
    return QStringLiteral("[{\"fmt\":\"收据\",\"number\":%1,\"rows\":%2}]").arg(number, rows);
}

TEST(KeptBills, OnlyAStoredBillWithinTheLimitsIsHeldAgain) {
    const struct {
        const char* what;
        QString stored;
        qint64 held;  // the number held again; 0 for none
    } cases[] = {
        {"sound", Kept(QStringLiteral("3")), 3},
        {"the largest Long", Kept(QStringLiteral("2147483647")), 2147483647},
        {"beyond a Long", Kept(QStringLiteral("2147483648")), 0},
        {"1e15", Kept(QStringLiteral("1e15")), 0},
        {"beyond a double", Kept(QStringLiteral("1e999")), 0},
        {"fraction", Kept(QStringLiteral("2.5")), 0},
        {"zero", Kept(QStringLiteral("0")), 0},
        {"negative", Kept(QStringLiteral("-4")), 0},
        {"text", Kept(QStringLiteral("\"5\"")), 0},
        {"no number", QStringLiteral("[{\"fmt\":\"收据\",\"rows\":[]}]"), 0},
        {"no format", QStringLiteral("[{\"number\":3,\"rows\":[]}]"), 0},
        {"box ID beyond any box", Kept(QStringLiteral("3"), QStringLiteral("[[1e300,\"甲\"]]")), 0},
        {"box ID as text", Kept(QStringLiteral("3"), QStringLiteral("[[\"7\",\"甲\"]]")), 0},
        {"content no text", Kept(QStringLiteral("3"), QStringLiteral("[[7,5]]")), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbtest::MakeFreshDatabase();
        dbtest::Shell(QStringLiteral("INSERT INTO Fmt(Fmt, ID, LBL) VALUES('收据', 7, '单位');"
                                     "INSERT INTO 参数(Var, Con) VALUES('留在打印队列中的单据', '%1');")
                          .arg(QString(c.stored).replace(u'\'', QStringLiteral("''"))));
        history::HoldKeptBills();
        EXPECT_EQ(automation::HighestHeldNumber(kFormat), c.held);
        EXPECT_EQ(history::SaveHistory(kFormat, {{7, QStringLiteral("乙")}}), c.held + 1);
        if (c.held) {
            EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 参数 WHERE Var='留在打印队列中的单据'")), c.stored);
        }
        automation::ReleaseHeldBill(kFormat, c.held);
    }
}

}  // namespace
