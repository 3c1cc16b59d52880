// The automatic fills on the main window: a format opened (at start-up,
// again later) numbers its automatic-number boxes after its newest printed
// bill, through `LoadDefaults` as well as `OpenFmt`, and leaves each filled
// box as the user does, links and all; the canvas menu's "自动生成日期"
// fills the dates alone. The history is written by the sqlite3 shell.
#include "open_format_fixture.h"

#include "automation/box_data_type.h"
#include "automation/custom_type_key.h"
#include "platform/runtime/clock.h"
#include "store/settings_table.h"

#include <QProcess>

namespace {

using namespace openfmt;

const QString kBill = QStringLiteral("收据");
const QString kOther = QStringLiteral("付款单");

QString Sq(QString text) { return u'\'' + text.replace(u'\'', QStringLiteral("''")) + u'\''; }

void Shell(const QString& sql) {
    QProcess shell;
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), store::DatabasePath()});
    shell.write(sql.toUtf8());
    shell.closeWriteChannel();
    ASSERT_TRUE(shell.waitForFinished(120000));
    ASSERT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
}

// A printed bill: its number and the content of one box.
void Print(const QString& format, qint64 bill, qint64 box, const QString& content) {
    Shell(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(%1, %2, %3, %4);")
              .arg(Sq(format))
              .arg(bill)
              .arg(box)
              .arg(Sq(content)));
}

// The stored data type of a box and its copy link (`RCtl`).
void SetType(qint64 id, int cash, qint64 copyTo = 0) {
    Shell(QStringLiteral("UPDATE Fmt SET Cash=%1, RCtl=%2 WHERE ID=%3;").arg(cash).arg(copyTo).arg(id));
}

class AutoFillsTest : public OpenFormatTest {
protected:
    void TearDown() override {
        platform::SetClock({});
        OpenFormatTest::TearDown();
    }
    // kBill: 1 an automatic number copied on to 2, 3 a custom list, 4 a
    // date; kOther: 1 an automatic number never printed.
    void WriteFormats() {
        ids = WriteFormat(kBill, TextBoxes(4));
        SetType(ids[0], automation::kAutoNumber, ids[1]);
        SetType(ids[2], automation::kFirstCustomList);
        SetType(ids[3], automation::kDateDashed);
        store::SetParam(automation::CustomTypeKey(kBill, automation::kFirstCustomList), QStringLiteral("现金;转账;支票"));
        otherIds = WriteFormat(kOther, TextBoxes(1));
        SetType(otherIds[0], automation::kAutoNumber);
        Remember(kOther, otherIds[0], QStringLiteral("FK-0001"));
        Remember(kBill, ids[2], QStringLiteral("支票"));
        platform::SetClock([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15)); });
    }
    QString Text(int index) const { return mf->TT.at(index)->Text(); }

    std::vector<qint64> ids;
    std::vector<qint64> otherIds;
};

TEST_F(AutoFillsTest, OpeningNumbersAfterTheNewestBill) {
    WriteFormats();
    Print(kBill, 1, ids[0], QStringLiteral("SJ-0098"));
    Print(kBill, 2, ids[0], QStringLiteral("SJ-0099"));
    Print(kOther, 3, ids[0], QStringLiteral("SJ-5000"));
    store::WriteProgramState(kBill, QString());
    Start();
    ASSERT_EQ(OpenFormat(), kBill);
    EXPECT_EQ(Text(1), QStringLiteral("SJ-0100"));
    // Left as by the user: its copy link ran.
    EXPECT_EQ(Text(2), QStringLiteral("SJ-0100"));
    EXPECT_EQ(Text(3), QStringLiteral("现金"));
    EXPECT_EQ(Text(4), QStringLiteral("2024-05-06"));

    // Never printed: the remembered number stays.
    mainwin::OpenFmt(QString(kOther), false);
    EXPECT_EQ(Text(1), QStringLiteral("FK-0001"));
}

// `LoadDefaults` refills the numbers itself: with the opening's own fills
// made empty, reopening the format still numbers after the bill printed
// meanwhile, and numbers back when that bill is deleted.
TEST_F(AutoFillsTest, LoadDefaultsRefillsTheNumbersItself) {
    WriteFormats();
    Print(kBill, 1, ids[0], QStringLiteral("0041"));
    store::WriteProgramState(kBill, QString());
    Start();
    ASSERT_EQ(Text(1), QStringLiteral("0042"));
    mainwin::SetOpenFmtAutoFills({[] {}, [] {}, [] {}});

    Print(kBill, 2, ids[0], QStringLiteral("0042"));
    mainwin::OpenFmt(QString(kOther), false);
    mainwin::OpenFmt(QString(kBill), false);
    EXPECT_EQ(Text(1), QStringLiteral("0043"));
    EXPECT_EQ(Text(2), QStringLiteral("0043"));
    EXPECT_EQ(Text(3), QStringLiteral("现金"));

    Shell(QStringLiteral("DELETE FROM 历史 WHERE ID=2;"));
    mainwin::OpenFmt(QString(kOther), false);
    mainwin::OpenFmt(QString(kBill), false);
    EXPECT_EQ(Text(1), QStringLiteral("0042"));
}

// "自动生成日期" runs the date fill alone: numbers and lists stay as the
// user changed them.
TEST_F(AutoFillsTest, CanvasMenuFillsTheDatesAlone) {
    WriteFormats();
    Print(kBill, 1, ids[0], QStringLiteral("7"));
    store::WriteProgramState(kBill, QString());
    Start();
    ASSERT_EQ(Text(1), QStringLiteral("8"));
    mf->TT.at(1)->SetText(QStringLiteral("手改"));
    mf->TT.at(3)->SetText(QStringLiteral("支票"));
    mf->TT.at(4)->SetText(QStringLiteral("2020-01-01"));
    platform::SetClock([] { return QDateTime(QDate(2031, 12, 30), QTime(23, 0, 0)); });

    designer::MenuForm().mAutoGetDate->trigger();
    EXPECT_EQ(Text(1), QStringLiteral("手改"));
    EXPECT_EQ(Text(3), QStringLiteral("支票"));
    EXPECT_EQ(Text(4), QStringLiteral("2031-12-30"));
}

}  // namespace
