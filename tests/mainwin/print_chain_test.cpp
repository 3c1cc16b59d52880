// The print button `COM`(0) end to end on the PDF printer: the bill is
// printed and filed, a two-page format moves on to its second page
// without clearing anything, and the second page goes back to the first
// and clears it ("打印后自动清空"); a double click, the menu items and
// direct calls while the printer choice waits start no second print; the
// batch button keeps the state the batch gave it.
#include "pdf_printer_fixture.h"

#include "store/db_test_support.h"

#include "../printing/pdf_judge.h"
#include "mainwin/batch/batch_navigation.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "mainwin/printing/sel_printer.h"
#include "store/print_copies.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace openfmt;
using enum mainwin::Command;

// Bills are numbered per format.
const QString kBillsFiled = QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT Fmt, ID FROM 历史)");

// A count read by the sqlite3 shell.
int SqliteCount(const QString& sql) { return dbtest::Shell(sql).toInt(); }

QList<printing::SelPrinter*> OpenChoices() {
    QList<printing::SelPrinter*> dialogs;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible())
            dialogs << d;
    return dialogs;
}

void ChoosePdfPrinter(printing::SelPrinter& dialog) {
    dialog.Combo()->setCurrentIndex(dialog.Combo()->findText(platform::PdfPrinterName()));
    dialog.Copies()->setText(QStringLiteral("1"));
    dialog.Button(0)->click();
}

// The user's answer to the first "选择" that shows. Any further one (a
// second print that should not have started) is cancelled and counted, so
// a fault cannot leave the test waiting on a dialog.
class PrinterChoiceAnswer {
public:
    explicit PrinterChoiceAnswer(std::function<void()> whileOpen = {}) : whileOpen_(std::move(whileOpen)) {
        QTimer::singleShot(0, [this] { Answer(); });
    }
    int extraChoices = 0;
    bool answered = false;

private:
    void Answer() {
        QList<printing::SelPrinter*> dialogs = OpenChoices();
        // The click may reach the button only after other events it
        // causes (the box losing the focus) have let this run: look again.
        if (dialogs.isEmpty() && ++looks_ < kMaxLooks) {
            QTimer::singleShot(0, [this] { Answer(); });
            return;
        }
        ASSERT_EQ(dialogs.size(), 1);
        printing::SelPrinter* first = dialogs.front();
        if (whileOpen_) {
            QTimer::singleShot(0, [this, first] { CancelOthers(first); });
            whileOpen_();
            QCoreApplication::sendPostedEvents();
        }
        CancelOthers(first);
        EXPECT_EQ(OpenChoices().size(), 1) << "one printer choice only";
        answered = true;
        ChoosePdfPrinter(*first);
    }
    void CancelOthers(printing::SelPrinter* first) {
        for (printing::SelPrinter* d : OpenChoices())
            if (d != first) {
                ++extraChoices;
                d->Button(1)->click();
            }
    }
    static constexpr int kMaxLooks = 1000;
    std::function<void()> whileOpen_;
    int looks_ = 0;
};

void PostClick(QWidget* button, QEvent::Type type) {
    const QPointF at = QRectF(button->rect()).center();
    QCoreApplication::postEvent(button, new QMouseEvent(type, at, button->mapToGlobal(at), Qt::LeftButton,
                                                        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                                                        Qt::NoModifier));
}

// A double click as the window system delivers it: the events queue up,
// and the second click arrives while the first one's work is under way.
void PostDoubleClick(QWidget* button) {
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                              QEvent::MouseButtonRelease})
        PostClick(button, type);
}

class PrintChainTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
    }

    // A page of one labelled box and one fixed text, remembering kept.
    void WritePage(const QString& name, const QString& kept) {
        store::FormatOptions options;
        options.pagesAutoJump = true;
        options.clearAfterPrint = true;
        const std::vector<qint64> ids = WriteFormat(name, {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12},
                                                           {0, QString(), 1, 30, 40, 60, 8, 12}},
                                                    {210, 148, kScreenWidth, *options.Compose()});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?, Mem=? WHERE ID=?"),
                          {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("固定"), ids[1]});
        Remember(name, ids[0], kept);
    }
    QStringList PdfFiles() const {
        return QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // The words of the one PDF written since the last call; none when
    // there is not exactly one.
    QStringList NewPdfWords() {
        QStringList fresh;
        for (const QString& file : PdfFiles())
            if (!seen_.contains(file))
                fresh << file;
        seen_ += fresh;
        EXPECT_EQ(fresh.size(), 1);
        QStringList texts;
        if (fresh.size() == 1)
            for (const auto& word : printing_test::ReadPdfWords(pdfDir_.filePath(fresh.front())))
                texts << word.text;
        return texts;
    }

    QStringList seen_;
};

TEST_F(PrintChainTest, PagesMoveOnAndTheLastClearsTheFirst) {
    WritePage(QStringLiteral("票_1"), QStringLiteral("一页记住"));
    WritePage(QStringLiteral("票_2"), QStringLiteral("二页记住"));
    Start();
    mainwin::OpenFmt(QStringLiteral("票_1"), true);
    ASSERT_EQ(OpenFormat(), QStringLiteral("票_1"));
    const struct {
        const char* name;
        const char* typed;  // into the labelled box before printing
        const char* openAfter;
        const char* boxAfter;  // the labelled box of the page open after
    } rows[] = {
        {"page 1 of 2 moves on without clearing", "第一页", "票_2", "二页记住"},
        {"page 2 goes back to page 1 and clears it", "第二页", "票_1", ""},
    };
    int bills = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mf->TT.at(1)->SetText(QString::fromUtf8(row.typed));
        PrinterChoiceAnswer answer;
        mf->COM.at(kPrintBill)->click();
        ASSERT_TRUE(answer.answered);
        ++bills;

        EXPECT_EQ(NewPdfWords(), (QStringList{QString::fromUtf8(row.typed), QStringLiteral("固定")}));
        EXPECT_EQ(SqliteCount(kBillsFiled), bills);
        EXPECT_EQ(OpenFormat(), QString::fromUtf8(row.openAfter));
        EXPECT_EQ(mf->TT.at(1)->Text(), QString::fromUtf8(row.boxAfter));
        EXPECT_EQ(mf->TT.at(2)->Text(), QStringLiteral("固定")) << "a fixed text is never cleared";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// However a second print is asked for while the first waits for its
// printer, one choice opens and one bill is printed and filed.
TEST_F(PrintChainTest, ASecondPrintWhileOneRunsIsRefused) {
    WritePage(QStringLiteral("单页"), QStringLiteral("内容"));
    Start();
    mainwin::OpenFmt(QStringLiteral("单页"), true);
    ASSERT_EQ(OpenFormat(), QStringLiteral("单页"));
    mainwin::MF* window = mf;
    const struct {
        const char* name;
        std::function<void()> first;   // starts the print
        std::function<void()> second;  // while its printer choice waits
    } rows[] = {
        {"a double click", [window] { PostDoubleClick(window->COM.at(kPrintBill)); }, [] {}},
        {"the menu items", [window] { window->m_PCom.at(0)->trigger(); },
         [window] {
             window->m_PCom.at(0)->trigger();
             window->m_PCom.at(1)->trigger();
         }},
        {"direct calls", [window] { window->COM_Click(kPrintBill); },
         [window] {
             window->COM_Click(kPrintBill);
             window->COM_Click(kPrintAllRecords);
             window->COM_Click(kPrintCalibration);
         }},
    };
    int bills = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PrinterChoiceAnswer answer(row.second);
        row.first();
        QCoreApplication::sendPostedEvents();
        ASSERT_TRUE(answer.answered);
        ++bills;
        EXPECT_EQ(answer.extraChoices, 0);
        EXPECT_EQ(PdfFiles().size(), bills);
        EXPECT_EQ(SqliteCount(kBillsFiled), bills);
        EXPECT_TRUE(window->COM.at(kPrintBill)->isEnabled());
        EXPECT_TRUE(window->m_PCom.at(0)->isEnabled());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

// After the printer choice has closed, the print still runs: the bill is
// filed and the next page opens, letting events in. A print asked for
// then (a queued call, which no disabled button stops) starts nothing.
TEST_F(PrintChainTest, APrintAskedForWhileTheNextPageOpensIsRefused) {
    WritePage(QStringLiteral("联_1"), QStringLiteral("一"));
    WritePage(QStringLiteral("联_2"), QStringLiteral("二"));
    Start();
    mainwin::OpenFmt(QStringLiteral("联_1"), true);
    ASSERT_EQ(OpenFormat(), QStringLiteral("联_1"));
    mainwin::MF* window = mf;
    bool printReturned = false;
    bool askedDuringPrint = false;
    int choices = 0;
    // Every printer choice that shows: the first gets the PDF printer and,
    // as it closes, a second print is asked for; any later one is cancelled.
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (printing::SelPrinter* dialog : OpenChoices()) {
            if (++choices > 1) {
                dialog->Button(1)->click();
                continue;
            }
            ChoosePdfPrinter(*dialog);
            QMetaObject::invokeMethod(
                window,
                [&, window] {
                    askedDuringPrint = !printReturned;
                    window->COM_Click(kPrintBill);
                },
                Qt::QueuedConnection);
        }
    });
    watch.start();
    mf->COM_Click(kPrintBill);
    printReturned = true;
    QCoreApplication::sendPostedEvents();
    watch.stop();

    ASSERT_TRUE(askedDuringPrint) << "the call came only after the print: nothing was tested";
    EXPECT_EQ(choices, 1);
    EXPECT_EQ(PdfFiles().size(), 1);
    EXPECT_EQ(SqliteCount(kBillsFiled), 1);
    EXPECT_EQ(OpenFormat(), QStringLiteral("联_2"));
    EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled());
}

// "全部打印" is enabled by the batch alone: printing a bill leaves it as
// the batch set it.
TEST_F(PrintChainTest, PrintingABillKeepsTheBatchButtonsState) {
    WritePage(QStringLiteral("单页"), QStringLiteral("内容"));
    Start();
    mainwin::OpenFmt(QStringLiteral("单页"), true);
    const struct {
        const char* name;
        int records;
        bool batchEnabled;
    } rows[] = {
        {"no batch", 0, false},
        {"one record", 1, false},
        {"three records", 3, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        platform::GridModel& grid = mf->MSF.at(1)->Model();
        grid.SetCols(2);
        grid.SetRows(2 + row.records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("1"));
        for (int r = 0; r < row.records; ++r)
            grid.SetTextMatrix(r + 2, 1, QStringLiteral("记录%1").arg(r + 1));
        grid.SetColWidth(1, 900);
        batch::ResetBatchNav(grid, mf->BatchNavControls());
        ASSERT_EQ(mf->COM.at(kPrintAllRecords)->isEnabled(), row.batchEnabled);

        PrinterChoiceAnswer answer(
            [this] { EXPECT_FALSE(mf->COM.at(kPrintAllRecords)->isEnabled()) << "held while printing"; });
        mf->COM.at(kPrintBill)->click();
        ASSERT_TRUE(answer.answered);
        EXPECT_EQ(mf->COM.at(kPrintAllRecords)->isEnabled(), row.batchEnabled);
        EXPECT_TRUE(mf->COM.at(kPrintBill)->isEnabled());
    }
    EXPECT_EQ(PdfFiles().size(), 3);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

}  // namespace
