// The history tab of the main window: bills restored into the boxes,
// several reprinted on the PDF printer (judged by pdfinfo and pdftotext)
// without being filed again (the sqlite3 shell counts), and the column
// order chosen in "列排序" through the user's clicks.
#include "pdf_printer_fixture.h"

#include "../printing/pdf_judge.h"
#include "history/save_history.h"
#include "mainwin/history/col_ord_set.h"
#include "platform/grid/flex_grid.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

using namespace openfmt;
using enum mainwin::Command;

// The column order test spells this name out again in its query on 参数, so the two must change
// together.
const QString kFormat = QStringLiteral("收据");
// The tests address bills by fixed grid rows. With two header rows and the newest bill first, bill
// n sits in row 8 - n, so bill 6 is in row 2 and bill 1 in row 7; another count shifts them all.
constexpr int kBills = 6;

// Searches the application's top-level windows by type and takes only a visible one, so a dialog
// already hidden does not count. Returns null when none is open, which the callers must check.
printing::SelPrinter* OpenPrinterDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

mainwin::ColOrdSet* OpenColumnDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<mainwin::ColOrdSet*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Counts table rows, not bills: a bill takes one row for each value it holds. Output that is not a
// number reads as 0.
int HistoryRows() { return dbtest::Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")).toInt(); }

class HistoryTabTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ids_ = WriteFormat(kFormat, {{0, QStringLiteral("单号"), 1, 30, 20, 60, 8, 12},
                                     {1, QStringLiteral("已付"), 1, 30, 40, 8, 8, 12},
                                     {0, QStringLiteral("备注"), 1, 30, 60, 60, 8, 12}});
        // Bill n: its number in box 1, box 2 ticked on even bills (greyed on
        // bill 4), box 3 filled on bill 1 only.
        for (int n = 1; n <= kBills; ++n) {
            history::BillRows rows{{ids_[0], QStringLiteral("NO%1").arg(n)}};
            // Odd bills get no row at all for box 2, which is how an unticked box is filed here.
            if (n % 2 == 0)
                rows.push_back({ids_[1], n == 4 ? QStringLiteral("2") : QStringLiteral("1")});
            if (n == 1)
                rows.push_back({ids_[2], QStringLiteral("first")});
            // The returned bill number must equal n, because the later tests derive grid rows from
            // it.
            ASSERT_EQ(history::SaveHistory(kFormat, rows), n);
        }
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        mf->SST->setCurrentIndex(2);
        ASSERT_EQ(Grid().Rows(), 2 + kBills) << "the tab lists the bills";
    }
    void TearDown() override {
        // A failed assertion can leave the column dialog open. Deleting null does nothing, so this
        // also suits the tests that never open it.
        delete OpenColumnDialog();
        PdfPrinterTest::TearDown();
    }

    platform::GridModel& Grid() { return mf->MSF.at(2)->Model(); }

    // The jobs in the order they were printed: one second's jobs are
    // "Velmora-<stamp>.pdf", then "-2", "-3" ...
    QStringList PdfJobs() const {
        static const QRegularExpression name(QStringLiteral(R"(^Velmora-(\d{8}-\d{6})(?:-(\d+))?\.pdf$)"));
        QStringList files = QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        const auto key = [](const QString& file) {
            // The key is the stamp followed by the counter padded to five digits, with a missing
            // counter taken as 1. So "-2" gives 00002 and "-10" gives 00010, which sort in print
            // order, while the bare file names would put "-10" first.
            const auto m = name.match(file);
            return m.captured(1) + QString::number(m.captured(2).isEmpty() ? 1 : m.captured(2).toInt())
                                       .rightJustified(5, u'0');
        };
        std::sort(files.begin(), files.end(), [&](const QString& a, const QString& b) { return key(a) < key(b); });
        // The folder is added only after sorting, since the pattern is anchored to the bare file
        // name.
        for (QString& file : files)
            file = pdfDir_.filePath(file);
        return files;
    }

    std::vector<qint64> ids_;
};

TEST_F(HistoryTabTest, SeveralRowsAreReprintedInGridOrderAsJobsOfTheirOwnAndNotFiled) {
    const int rowsBefore = HistoryRows();
    int dialogs = 0;
    // COM_Click does not return until the printer dialog is answered, so the answer is queued
    // beforehand and runs in the dialog's own event loop.
    QTimer::singleShot(0, [&] {
        printing::SelPrinter* dialog = OpenPrinterDialog();
        ASSERT_NE(dialog, nullptr);
        ++dialogs;
        dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
        dialog->Copies()->setText(QStringLiteral("1"));
        dialog->Button(0)->click();
    });
    // Grid rows 3 to 5, selected from the bottom up: bills 5, 4, 3.
    Grid().SetRow(5);
    // Setting the row alone selects just that row, so the other end of the selection has to be set
    // after it.
    Grid().SetRowSel(3);
    mf->COM_Click(kReprintHistory);

    // The printer is asked for once, not once for each of the three bills.
    EXPECT_EQ(dialogs, 1);
    const QStringList jobs = PdfJobs();
    ASSERT_EQ(jobs.size(), 3);
    // Bill 4's box 2 is greyed, and printed ticked.
    const QStringList expected[] = {{QStringLiteral("NO5")},
                                    {QStringLiteral("NO4"), QStringLiteral("√")},
                                    {QStringLiteral("NO3")}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(jobs[i].toStdString());
        EXPECT_EQ(printing_test::PdfPages(jobs[i]), 1) << "one page, no blank page after it";
        QStringList words;
        for (const auto& word : printing_test::ReadPdfWords(jobs[i]))
            words << word.text;
        EXPECT_EQ(words, expected[i]);
    }
    EXPECT_EQ(HistoryRows(), rowsBefore) << "a reprint is not filed";
    EXPECT_EQ(mf->SST->currentIndex(), 0);
    // Printing runs from the top grid row down whichever end the selection started from, so bill 3
    // in row 5 comes last.
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("NO3")) << "the boxes show the last bill";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

struct RestoreCase {
    const char* what;
    int row;
    QString number;
    // The value expected in the tick box, 0 or 1; a greyed tick, filed as 2, is expected back as
    // 1.
    int ticked;
    QString remark;
    int rowSel = -1;  // the other end of the selection; -1: the row alone
};

TEST_F(HistoryTabTest, OneRowIsOnlyRestoredIntoTheBoxes) {
    int dialogs = 0;
    // Should the printer choice show, it is counted and cancelled.
    QTimer watcher;
    // The timer repeats, so it also fires inside a dialog's event loop in whichever case opens
    // one. Without it an unexpected dialog would block the test instead of failing it.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (printing::SelPrinter* dialog = OpenPrinterDialog()) {
            ++dialogs;
            dialog->Button(1)->click();
        }
    });
    watcher.start(0);
    // The order matters: bill 1 leaves "first" in the remark box, so the next case shows that
    // restoring a bill without a remark empties the box.
    const std::vector<RestoreCase> cases = {
        {"the oldest bill: a remark, no tick", 7, QStringLiteral("NO1"), 0, QStringLiteral("first")},
        {"selected from the caption row down to the newest bill: that bill alone", 2, QStringLiteral("NO6"), 1, QString(),
         1},
        {"a greyed tick comes back ticked; the remark is emptied", 4, QStringLiteral("NO4"), 1, QString()},
        {"a ticked bill", 2, QStringLiteral("NO6"), 1, QString()},
    };
    const int rowsBefore = HistoryRows();
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each restore brings tab 0 to the front, so every case has to return to the history tab.
        mf->SST->setCurrentIndex(2);
        Grid().SetRow(c.row);
        if (c.rowSel >= 0)
            Grid().SetRowSel(c.rowSel);
        mf->COM_Click(kReprintHistory);
        EXPECT_EQ(mf->SST->currentIndex(), 0);
        EXPECT_EQ(mf->TT.at(1)->Text(), c.number);
        EXPECT_EQ(mf->CC.at(1001)->Value(), c.ticked);
        EXPECT_EQ(mf->TT.at(2)->Text(), c.remark);
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(PdfJobs().isEmpty());
    EXPECT_EQ(HistoryRows(), rowsBefore);
}

// A selection that names no bill changes nothing: the bill being typed
// stays, the tab stays, nothing is printed. A press on a row header
// selects nothing and leaves the current row in the header rows.
TEST_F(HistoryTabTest, SelectionWithoutABillChangesNothing) {
    // The cases share one grid. The one without data rows stands last, because it removes the rows
    // that the others address.
    const struct {
        const char* what;
        int row, rowSel;
        bool emptyNumber;  // column 0 of the row emptied
        bool emptyGrid;
    } cases[] = {
        {"the caption row", 1, 1, false, false},
        {"the hidden field-name row", 0, 0, false, false},
        {"both header rows", 0, 1, false, false},
        {"a data row without a bill number", 3, 3, true, false},
        {"two data rows without bill numbers", 4, 3, true, false},
        {"no data rows at all", 1, 1, false, true},
    };
    int dialogs = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (printing::SelPrinter* dialog = OpenPrinterDialog()) {
            ++dialogs;
            dialog->Button(1)->click();
        }
    });
    watcher.start(0);
    const int rowsBefore = HistoryRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A draft is put into all three boxes before each case, so that a restore of even one box
        // would show.
        mf->TT.at(1)->SetText(QStringLiteral("正在输入"));
        mf->TT.at(2)->SetText(QStringLiteral("备注草稿"));
        mf->CC.at(1001)->SetValue(1);
        mf->SST->setCurrentIndex(2);
        // The grid is altered only after the tab is shown, since entering the tab can list the
        // bills anew.
        if (c.emptyGrid)
            Grid().SetRows(Grid().FixedRows());
        // The selection may run upwards: for row 4 and rowSel 3 the loop empties rows 3 and 4.
        if (c.emptyNumber)
            for (int row = std::min(c.row, c.rowSel); row <= std::max(c.row, c.rowSel); ++row)
                Grid().SetTextMatrix(row, 0, QString());
        Grid().SetRow(c.row);
        Grid().SetRowSel(c.rowSel);

        mf->COM_Click(kReprintHistory);

        EXPECT_EQ(mf->SST->currentIndex(), 2);
        EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("正在输入"));
        EXPECT_EQ(mf->TT.at(2)->Text(), QStringLiteral("备注草稿"));
        EXPECT_EQ(mf->CC.at(1001)->Value(), 1);
    }
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(PdfJobs().isEmpty());
    EXPECT_EQ(HistoryRows(), rowsBefore);
}

TEST_F(HistoryTabTest, ColumnOrderChosenInTheDialogIsStoredAndShown) {
    // Unlike the printer dialog, this one leaves the click free to return while it is open, so the
    // test can drive it directly without a timer.
    QTest::mouseClick(mf->COM.at(kHistoryColumnOrder), Qt::LeftButton);
    mainwin::ColOrdSet* dialog = OpenColumnDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    platform::FlexGrid* list = dialog->MSF;
    // Takes grid coordinates, which include two header rows and two leading columns, while the
    // item model starts at the first cell after them: (3, 2) becomes index (1, 0). The rectangle
    // is in viewport coordinates, so the click goes to the viewport.
    const auto clickCell = [&](int row, int col) {
        const QModelIndex index = list->model()->index(row - 2, col - 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    };
    // Every box listed in ID order and ticked; the user unticks "已付" and
    // moves "备注" to the top.
    ASSERT_EQ(list->Model().Rows(), 5);
    clickCell(3, 2);
    // Column 3 makes "备注" the current row without touching its tick in column 2. Each click on the
    // first button then moves it up one row, so two clicks take it from row 4 to row 2.
    clickCell(4, 3);
    QTest::mouseClick(dialog->COM[0], Qt::LeftButton);
    QTest::mouseClick(dialog->COM[0], Qt::LeftButton);
    QTest::mouseClick(dialog->COM[2], Qt::LeftButton);

    // Only the ticked boxes are stored, as their IDs in the chosen order; "已付" is left out
    // altogether.
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 参数 WHERE Var='收据_列顺序'")),
              QStringLiteral("%1;%2").arg(ids_[2]).arg(ids_[0]));
    QApplication::processEvents();
    EXPECT_EQ(OpenColumnDialog(), nullptr) << "OK closes the dialog";
    const platform::GridModel& grid = Grid();
    // Two leading columns, then one for each of the two boxes still ticked.
    ASSERT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("备注"));
    EXPECT_EQ(grid.TextMatrix(1, 3), QStringLiteral("单号"));
    EXPECT_EQ(grid.TextMatrix(grid.Rows() - 1, 2), QStringLiteral("first"));
    EXPECT_EQ(grid.Tag(), kFormat + QStringLiteral("|300"));
}

}  // namespace

namespace {

using namespace openfmt;

// Does not build on HistoryTabTest, whose six bills would upset the exact row counts needed here.
class ShowAllButtonTest : public OpenFormatTest {};

// "显示全部" is offered exactly when the tab's list left rows out, and
// shows them.
TEST_F(ShowAllButtonTest, IsEnabledExactlyWhenTheTabLeftRowsOut) {
    const std::vector<qint64> ids = WriteFormat(kFormat, TextBoxes(3));
    {
        // One transaction holds all hundred bills, and the block ends it before the program
        // starts.
        store::TransactionGroup group;
        for (int n = 1; n <= 100; ++n)
            history::SaveHistory(kFormat, {{ids[0], QStringLiteral("a")}, {ids[1], QStringLiteral("b")},
                                           {ids[2], QStringLiteral("c")}});
        ASSERT_TRUE(group.Commit());
    }
    Start();
    mainwin::OpenFmt(QString(kFormat), true);
    platform::GridModel& grid = mf->MSF.at(2)->Model();
    QPushButton* showAll = mf->COM.at(kShowAllHistory);
    // Counts the filled box columns in the last grid row, where the oldest bill stands.
    const auto OldestBillValues = [&] {
        int values = 0;
        for (int col = 2; col < grid.Cols(); ++col)
            values += grid.TextMatrix(grid.Rows() - 1, col).isEmpty() ? 0 : 1;
        return values;
    };

    mf->SST->setCurrentIndex(2);
    // 100 bills of three values make exactly 300 rows, the most the tab reads at first, so nothing
    // is left out yet.
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), 100) << "300 rows";
    EXPECT_FALSE(showAll->isEnabled());

    // One more value makes 301 rows. The newest 300 are this one, 99 whole bills with 297, and two
    // of the oldest bill's three.
    history::SaveHistory(kFormat, {{ids[0], QStringLiteral("d")}});
    grid.SetTag(QString());  // as a print marks it
    // The emptied tag makes the tab list again when it is entered. It has to be left first,
    // because setting the index it already has signals no change.
    mf->SST->setCurrentIndex(0);
    mf->SST->setCurrentIndex(2);
    EXPECT_EQ(grid.Rows() - grid.FixedRows(), 101);
    EXPECT_EQ(OldestBillValues(), 2) << "301 rows: the oldest bill cut";
    EXPECT_TRUE(showAll->isEnabled());

    QTest::mouseClick(showAll, Qt::LeftButton);
    EXPECT_FALSE(showAll->isEnabled());
    // The number after the bar is the row limit the list was read with; 0 stands for no limit.
    EXPECT_EQ(grid.Tag(), kFormat + QStringLiteral("|0"));
    EXPECT_EQ(OldestBillValues(), 3) << "the oldest bill whole";
}

}  // namespace
