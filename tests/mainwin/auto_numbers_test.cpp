// Automatic numbers on the PDF printer, as the clerk meets them: a bill
// printed again from the history tab carries its own number, and the next
// new bill a number no earlier bill carries; every record of a batch
// printed with "全部打印" and every label of a sheet carries a number of
// its own. Numbers read from `历史` by the sqlite3 shell and from the
// pages by pdftotext.
#include "pdf_printer_fixture.h"

#include "../printing/pdf_judge.h"
#include "automation/box_data_type.h"
#include "platform/runtime/clock.h"
#include "printing/label_pages.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_test_support.h"
#include "store/format_options.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

using namespace openfmt;
using enum mainwin::Command;

constexpr double kTpm = platform::kTwipsPerMm;
constexpr double kNumberTop = 40;  // mm: where the number box stands

QString Numbered(int n) { return QStringLiteral("CK%1").arg(n, 4, 10, QLatin1Char('0')); }

QStringList Numbers(std::initializer_list<int> numbers) {
    QStringList texts;
    for (int n : numbers) texts << Numbered(n);
    return texts;
}

class AutoNumbersTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        store::FormatOptions options;
        options.clearAfterPrint = true;
        const std::vector<qint64> ids = WriteFormat(
            kFormat,
            {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12}, {0, QStringLiteral("编号"), 1, 30, kNumberTop, 60, 8, 12}},
            {180, 60, kScreenWidth, *options.Compose()});
        numberBox_ = ids[1];
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {automation::kAutoNumber, numberBox_});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        Remember(kFormat, numberBox_, Numbered(1));
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        ASSERT_EQ(Number(), Numbered(1));
        // "选择" answered with the PDF printer each time it shows.
        answerer_.setInterval(0);
        QObject::connect(&answerer_, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<printing::SelPrinter*>(w); dialog && dialog->isVisible()) {
                    dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
                    dialog->Copies()->setText(copies_);
                    dialog->Button(0)->click();
                }
        });
        answerer_.start();
    }

    QString Number() const { return mf->TT.at(2)->Text(); }

    // The bill typed for a company, printed with "打印".
    void PrintBill(const QString& company) {
        mf->TT.at(1)->SetText(company);
        mf->COM_Click(kPrintBill);
    }

    // The number box's contents in the history, by bill number (the sqlite3 shell).
    QStringList FiledNumbers() const {
        const QString filed = dbtest::Shell(
            QStringLiteral("SELECT Con FROM 历史 WHERE Fmt='%1' AND CID=%2 ORDER BY ID").arg(kFormat).arg(numberBox_));
        return filed.isEmpty() ? QStringList() : filed.split(u'\n');
    }

    // The PDF files in the order their jobs were written: by the second in
    // the name, then by the number after it (none is the first).
    QStringList JobsInOrder() const {
        static const QRegularExpression name(QStringLiteral(R"(^Velmora-(\d{8}-\d{6})(?:-(\d+))?\.pdf$)"));
        std::vector<std::pair<std::pair<QString, int>, QString>> jobs;
        for (const QString& file : QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            const auto m = name.match(file);
            jobs.push_back({{m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()}, pdfDir_.filePath(file)});
        }
        std::sort(jobs.begin(), jobs.end());
        QStringList files;
        for (const auto& job : jobs) files << job.second;
        return files;
    }

    // The words starting with "CK" on every page of the jobs, in job and
    // page order, read by pdftotext.
    QStringList PrintedNumbers() const {
        QStringList numbers;
        for (const QString& pdf : JobsInOrder()) {
            auto words = printing_test::ReadPdfWords(pdf);
            std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) {
                return std::tie(a.page, a.top, a.left) < std::tie(b.page, b.top, b.left);
            });
            for (const auto& word : words)
                if (word.text.startsWith(QStringLiteral("CK"))) numbers << word.text;
        }
        return numbers;
    }

    // Records of the batch grid: the company column, and a column of the
    // number box as given (none, an empty one, or one with the numbers).
    enum class NumberColumn { kNone, kEmpty, kFilled };
    void FillBatch(int records, NumberColumn numbers) {
        platform::GridModel& grid = mf->MSF.at(1)->Model();
        grid.SetCols(numbers == NumberColumn::kNone ? 2 : 3);
        grid.SetRows(2 + records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("1"));
        grid.SetTextMatrix(1, 1, QStringLiteral("单位"));
        grid.SetColWidth(1, 900);
        for (int r = 0; r < records; ++r) grid.SetTextMatrix(r + 2, 1, QStringLiteral("公司%1").arg(r + 1));
        if (numbers != NumberColumn::kNone) {
            grid.SetTextMatrix(0, 2, QStringLiteral("2"));
            grid.SetTextMatrix(1, 2, QStringLiteral("编号"));
            grid.SetColWidth(2, numbers == NumberColumn::kEmpty ? 50 : 900);
            if (numbers == NumberColumn::kFilled)
                for (int r = 0; r < records; ++r) grid.SetTextMatrix(r + 2, 2, QStringLiteral("CK9%1").arg(r + 1, 3, 10, QLatin1Char('0')));
        }
        batch::ResetBatchNav(grid, mf->BatchNavControls());
    }

    // A sheet of one label across and two down for records records, its
    // first page shown.
    void ShowLabelSheet(int records) {
        mf->TNum.at(0)->setText(QStringLiteral("1"));
        mf->TNum.at(1)->setText(QStringLiteral("2"));
        mf->TNum.at(3)->setText(QStringLiteral("205"));
        mf->TNum.at(4)->setText(QStringLiteral("290"));
        mf->LabelPages = printing::WithLabelPage(printing::FirstLabelPage(records, 2), 0);
    }

    const QString kFormat = QStringLiteral("出库单");
    qint64 numberBox_ = 0;
    QString copies_ = QStringLiteral("1");  // answered in "选择"
    QTimer answerer_;
};

// Bills 1 to 3, then bill 2 put back from the history tab and printed
// again: the reprint carries bill 2's number, and the next new bills go on
// from the highest number given, not from the reprint's.
TEST_F(AutoNumbersTest, AReprintKeepsItsNumberAndTheNextBillTakesAFreshOne) {
    for (int bill = 1; bill <= 3; ++bill) {
        PrintBill(QStringLiteral("公司%1").arg(bill));
        EXPECT_EQ(Number(), Numbered(bill + 1));
    }
    mf->SST->setCurrentIndex(2);
    platform::GridModel& history = mf->MSF.at(2)->Model();
    ASSERT_EQ(history.Rows(), history.FixedRows() + 3);
    // Newest first: bill 2 is the second data row.
    history.SetRow(history.FixedRows() + 1);
    history.SetRowSel(history.FixedRows() + 1);
    mf->COM_Click(kReprintHistory);
    ASSERT_EQ(mf->TT.at(1)->Text(), QStringLiteral("公司2"));
    ASSERT_EQ(Number(), Numbered(2));
    mf->COM_Click(kPrintBill);  // printed again
    EXPECT_EQ(Number(), Numbered(4)) << "bill 3 carries CK0003";
    PrintBill(QStringLiteral("公司4"));
    PrintBill(QStringLiteral("公司5"));

    const QStringList expected = Numbers({1, 2, 3, 2, 4, 5});
    EXPECT_EQ(FiledNumbers(), expected);
    EXPECT_EQ(PrintedNumbers(), expected);
    EXPECT_EQ(Number(), Numbered(6));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// Bills 1 to 3, then bills 2 and 1 printed again from the history tab as a
// reprint of several rows: each carries its own number and nothing is
// filed; the boxes show the last one's contents under the next number, so
// that the bill printed next is a new bill, not bill 1 once more.
TEST_F(AutoNumbersTest, AReprintOfSeveralRowsLeavesTheNextNumber) {
    for (int bill = 1; bill <= 3; ++bill) PrintBill(QStringLiteral("公司%1").arg(bill));
    mf->SST->setCurrentIndex(2);
    platform::GridModel& history = mf->MSF.at(2)->Model();
    ASSERT_EQ(history.Rows(), history.FixedRows() + 3);
    history.SetRow(history.FixedRows() + 1);  // newest first: bills 2 and 1
    history.SetRowSel(history.FixedRows() + 2);
    mf->COM_Click(kReprintHistory);
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("公司1"));
    EXPECT_EQ(Number(), Numbered(4));
    mf->COM_Click(kPrintBill);

    EXPECT_EQ(FiledNumbers(), Numbers({1, 2, 3, 4}));
    EXPECT_EQ(PrintedNumbers(), Numbers({1, 2, 3, 2, 1, 4}));
    EXPECT_EQ(Number(), Numbered(5));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// Five records printed with "全部打印" after a bill of their own: each
// record whose number box the batch leaves alone (no column, or one no
// record fills) takes the next number, on its page and in its history row
// alike, and the bill tab then shows the number after the last; a column
// with the numbers gives each record its own cell.
TEST_F(AutoNumbersTest, EveryRecordOfABatchCarriesItsOwnNumber) {
    const struct {
        const char* what;
        NumberColumn column;
        QStringList batch;  // the numbers of the five records
        QString next;  // what the bill tab shows afterwards, where the batch numbered
    } cases[] = {
        {"no column", NumberColumn::kNone, Numbers({2, 3, 4, 5, 6}), Numbered(7)},
        {"an empty column", NumberColumn::kEmpty, Numbers({2, 3, 4, 5, 6}), Numbered(7)},
        {"a column of numbers", NumberColumn::kFilled,
         {QStringLiteral("CK9001"), QStringLiteral("CK9002"), QStringLiteral("CK9003"), QStringLiteral("CK9004"),
          QStringLiteral("CK9005")},
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dbtest::Shell(QStringLiteral("DELETE FROM 历史;"));
        for (const QString& pdf : QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            QFile::remove(pdfDir_.filePath(pdf));
        mf->TT.at(2)->SetText(Numbered(1));
        PrintBill(QStringLiteral("公司0"));
        ASSERT_EQ(Number(), Numbered(2));
        FillBatch(5, c.column);
        mf->COM_Click(kPrintAllRecords);

        const QStringList expected = QStringList{Numbered(1)} + c.batch;
        EXPECT_EQ(FiledNumbers(), expected);
        EXPECT_EQ(PrintedNumbers(), expected);
        EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()).size(), expected.size());
        if (c.column == NumberColumn::kFilled)
            EXPECT_EQ(Number(), c.batch[0]) << "the first record shown again, with its own cell";
        else
            EXPECT_EQ(Number(), c.next) << "the next bill's number";
        if (c.column != NumberColumn::kFilled) {
            PrintBill(QStringLiteral("公司6"));
            EXPECT_EQ(FiledNumbers().last(), c.next);
        }
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    }
}

// A sheet of two copies whose second cannot be written (every name its
// PDF file could take is taken): the first copy is on paper, so its
// labels' numbers are kept all the same, and the next bill counts on past
// them rather than printing CK0001 a second time.
TEST_F(AutoNumbersTest, ASheetWhoseLaterCopyFailedKeepsTheNumbersOfTheCopyOnPaper) {
    FillBatch(2, NumberColumn::kEmpty);
    ShowLabelSheet(2);
    const QDateTime moment(QDate(2026, 3, 2), QTime(9, 30));
    platform::SetClock([moment] { return moment; });
    const QString stamp = moment.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QStringList blockers;
    for (int n = 2; n <= 1000; ++n) {
        blockers << pdfDir_.filePath(QStringLiteral("Velmora-%1-%2.pdf").arg(stamp).arg(n));
        QFile blocker(blockers.back());
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    copies_ = QStringLiteral("2");
    mf->CB_Click(14);
    platform::SetClock({});
    copies_ = QStringLiteral("1");
    for (const QString& blocker : blockers) QFile::remove(blocker);

    ASSERT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("标签未能打印："))) << messages[0].toStdString();
    EXPECT_EQ(PrintedNumbers(), Numbers({1, 2})) << "the first copy";
    PrintBill(QStringLiteral("公司9"));
    EXPECT_EQ(FiledNumbers(), Numbers({3}));
}

// Label sheets of two labels a page for five records whose number column
// no record fills, and bills between them: every label carries a number of
// its own, kept in 标签编号 though no label is filed, and the bills and the
// sheets after it count on past the numbers on paper; a page printed alone
// takes the numbers its preview showed. No number is on two pieces of
// paper (pdftotext of every job, the sqlite3 shell on DATA.mdb).
TEST_F(AutoNumbersTest, EveryLabelCarriesANumberOfItsOwn) {
    PrintBill(QStringLiteral("公司0"));
    FillBatch(5, NumberColumn::kEmpty);
    ASSERT_EQ(Number(), Numbered(2));
    ShowLabelSheet(5);
    for (const QString& pdf : QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files))
        QFile::remove(pdfDir_.filePath(pdf));
    mf->CB_Click(15);  // every page from the one shown

    ASSERT_EQ(JobsInOrder().size(), 3);
    EXPECT_EQ(PrintedNumbers(), Numbers({2, 3, 4, 5, 6}));
    EXPECT_EQ(FiledNumbers(), Numbers({1})) << "labels are not filed";
    const auto kept = [this] {
        return dbtest::Shell(QStringLiteral("SELECT group_concat(Con, ' ') FROM (SELECT Con FROM 标签编号 "
                                            "WHERE Fmt='%1' AND CID=%2 ORDER BY rowid)")
                                 .arg(kFormat)
                                 .arg(numberBox_));
    };
    EXPECT_EQ(kept(), Numbers({2, 3, 4, 5, 6}).join(u' '));
    EXPECT_EQ(Number(), Numbered(7)) << "the bill tab counts on past the labels";

    // The second page of the sheet alone: its labels take what its preview
    // showed, past the first page's two; those two stay free.
    mf->LabelPages = printing::WithLabelPage(printing::FirstLabelPage(5, 2), 1);
    mf->CB_Click(14);
    EXPECT_EQ(Number(), Numbered(7));
    PrintBill(QStringLiteral("公司6"));
    PrintBill(QStringLiteral("公司7"));
    EXPECT_EQ(Number(), Numbered(11)) << "past the labels' CK0009 and CK0010";

    EXPECT_EQ(kept(), Numbers({2, 3, 4, 5, 6, 9, 10}).join(u' '));
    EXPECT_EQ(FiledNumbers(), Numbers({1, 7, 8}));
    const QStringList printed = PrintedNumbers();
    EXPECT_EQ(printed, Numbers({2, 3, 4, 5, 6, 9, 10, 7, 8}));
    EXPECT_EQ(QSet<QString>(printed.begin(), printed.end()).size(), printed.size());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// A clerk's day on one format: bills, a reprint of one row and of several,
// a number typed with a blank after it, a batch, a label sheet and the
// newest bill deleted. Read back by pdftotext from every job and by the
// sqlite3 shell from DATA.mdb: each number is on one piece of paper, but
// for the reprints, which print their own bills again, and the deleted
// bill's, which its deletion gives again.
TEST_F(AutoNumbersTest, ADaysMixPutsEveryNumberOnOnePieceOfPaper) {
    platform::SetAskYesNoHandler([](const QString&) { return true; });
    platform::GridModel& history = mf->MSF.at(2)->Model();
    const auto select = [&](int first, int last) {  // data rows, newest first, from 0
        mf->SST->setCurrentIndex(2);
        history.SetRow(history.FixedRows() + first);
        history.SetRowSel(history.FixedRows() + last);
    };
    for (int bill = 1; bill <= 3; ++bill) PrintBill(QStringLiteral("公司%1").arg(bill));
    select(1, 1);  // bill 2 put back and printed: filed again under its number
    mf->COM_Click(kReprintHistory);
    mf->COM_Click(kPrintBill);
    select(1, 2);  // bills 3 and 2 printed again, filed nowhere
    mf->COM_Click(kReprintHistory);
    ASSERT_EQ(Number(), Numbered(4));
    mf->TT.at(2)->SetText(Numbered(20) + QStringLiteral(" "));
    mf->TT_LostFocus(2);
    PrintBill(QStringLiteral("公司20"));
    ASSERT_EQ(Number(), Numbered(21));
    FillBatch(3, NumberColumn::kEmpty);  // a number column no record fills
    mf->COM_Click(kPrintAllRecords);  // 21 to 23
    ASSERT_EQ(Number(), Numbered(24));
    ShowLabelSheet(3);
    mf->CB_Click(15);  // 24 to 26
    ASSERT_EQ(Number(), Numbered(27));
    select(0, 0);  // the newest bill, 23, deleted: its number is given again
    mf->COM_Click(kDeleteHistoryRows);
    mainwin::OpenFmt(QString(kFormat), true);
    EXPECT_EQ(Number(), Numbered(23));
    PrintBill(QStringLiteral("公司23"));
    EXPECT_EQ(Number(), Numbered(27)) << "past the labels";
    PrintBill(QStringLiteral("公司27"));

    EXPECT_EQ(FiledNumbers(), Numbers({1, 2, 3, 2, 20, 21, 22, 23, 27}));
    const QStringList printed = PrintedNumbers();
    EXPECT_EQ(printed, Numbers({1, 2, 3, 2, 3, 2, 20, 21, 22, 23, 24, 25, 26, 23, 27}));
    QStringList once = printed;
    for (const QString& again : Numbers({2, 3, 2, 23})) once.removeOne(again);
    EXPECT_EQ(QSet<QString>(once.begin(), once.end()).size(), once.size()) << once.join(u' ').toStdString();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT group_concat(Con, ' ') FROM 标签编号")),
              Numbers({24, 25, 26}).join(u' '));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    platform::SetAskYesNoHandler({});
}

}  // namespace
