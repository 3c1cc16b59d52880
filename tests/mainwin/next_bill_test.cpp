// The canvas menu's bill commands on the bill shown: "添加下一张单据" files
// the bill and starts the next, "打印并添加单据" prints it first, and
// "自动生成密码" renews the cipher zones. What was filed is read back by the
// sqlite3 shell, today's date by GNU date, the printed page by pdftotext.
#include "pdf_printer_fixture.h"

#include "automation/box_data_type.h"
#include "store/db_test_support.h"

#include "../printing/pdf_judge.h"
#include "designer/selected_look.h"
#include "mainwin/typing/mf_next_bill.h"
#include "platform/grid/flex_grid.h"
#include "mainwin/printing/sel_printer.h"

#include <QAction>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>

#include <set>

namespace {

using namespace openfmt;

// Drives the menu commands by triggering their actions on a stored format opened in a real window,
// then compares the canvas and table 历史 with what stood there before. BillFixture is a template
// over the base fixture, so the same helpers serve the plain tests and those that need a PDF
// printer. OpenBill comes first, as it writes the rows, starts the window and fills ids_; TypeBill
// then gives each pass the same bill. The passes of a test share one window, so each clears 历史 and
// undoes what could leak into the next.
const QString kFormat = QStringLiteral("收款单");
const QString kFixed = QStringLiteral("本单一式两联");
// The leading zeros matter: the next bill must show 0008, raised by one at the same width.
const QString kNumber = QStringLiteral("0007");

// Boxes TT(1) .. TT(7): three plain texts, the automatic number, the
// dashed date, the cipher zone and a fixed text (no name label).
enum Box { kPayer = 1, kReason, kAmount, kNo, kDate, kCipher, kFixedText };
// In the order of the boxes from kPayer to kAmount, so kTexts[i] belongs to box kPayer + i.
const QString kTexts[] = {QStringLiteral("北京某某公司"), QStringLiteral("办公用品"), QStringLiteral("壹佰元整")};

// The trailing newline of the output is trimmed, or it would never equal the text of the date box.
// If the program cannot start, the result is empty and the comparison fails.
QString Today() {
    QProcess date;
    date.start(QStringLiteral("date"), {QStringLiteral("+%Y-%m-%d")});
    date.waitForFinished();
    return QString::fromUtf8(date.readAllStandardOutput()).trimmed();
}

// Text that is no number becomes 0, so this fits queries that give a single number.
int Shell(const QString& sql) { return dbtest::Shell(sql).toInt(); }

// The bill's format, opened, the user's bill typed in. Used by both
// fixtures below.
template <class Base>
class BillFixture : public Base {
protected:
    void OpenBill() {
        ids_ = WriteFormat(kFormat, {{0, QStringLiteral("单位"), 1, 30, 20, 60, 8, 12},
                                     {0, QStringLiteral("事由"), 1, 30, 35, 80, 8, 12},
                                     {0, QStringLiteral("金额"), 1, 30, 50, 40, 8, 12},
                                     {0, QStringLiteral("编号"), 1, 150, 10, 30, 8, 12},
                                     {0, QStringLiteral("日期"), 1, 150, 20, 40, 8, 12},
                                     {0, QStringLiteral("密码区"), 1, 120, 80, 80, 30, 9},
                                     {0, QString(), 1, 30, 120, 60, 8, 12}});
        // The types are stored before the window opens the format, because the opening reads them
        // from Fmt and fills the number, date and cipher boxes by them.
        const std::pair<Box, int> types[] = {
            {kNo, automation::kAutoNumber}, {kDate, automation::kDateDashed}, {kCipher, automation::kCipherZone}};
        for (auto [box, type] : types)
            store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {type, ids_[box - 1]});
        // Without a WHERE this reaches every row. The font has the Chinese glyphs, so the printed
        // words do not hang on whatever substitute the machine would choose.
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        this->Start();
        // The true forces a build from the database even if this format were already the open one.
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(this->OpenFormat(), kFormat);
    }
    // What the user typed; the number box starts where the user says.
    void TypeBill() {
        for (int i = 0; i < 3; ++i)
            Tt(kPayer + i)->SetText(kTexts[i]);
        // Typed again in every pass; otherwise the second one would start from the 0008 left by
        // the first.
        Tt(kNo)->SetText(kNumber);
        Tt(kFixedText)->SetText(kFixed);
        // Date and cipher are not typed but filled by the program. An empty one would also bring
        // the filed rows below the seven expected later.
        ASSERT_FALSE(Tt(kDate)->Text().isEmpty());
        ASSERT_FALSE(Tt(kCipher)->Text().isEmpty());
        // A marker on the history grid: still "loaded" afterwards means the history was left
        // alone, empty means it is due to be read again.
        this->mf->MSF.at(2)->Model().SetTag(QStringLiteral("loaded"));
    }
    boxes::TextBox* Tt(int index) const { return this->mf->TT.at(qint16(index)); }
    QStringList Contents() const {
        QStringList texts;
        for (int i = kPayer; i <= kFixedText; ++i)
            texts << Tt(i)->Text();
        return texts;
    }
    QString HistoryTag() const { return this->mf->MSF.at(2)->Model().Tag(); }

    // Row IDs in Fmt in the order the boxes were written: box n has ids_[n - 1], so the number box
    // kNo, which is 4, has ids_[3].
    std::vector<qint64> ids_;
};

using NextBillTest = BillFixture<OpenFormatTest>;

// A selection narrows only which typed texts are cleared. The bill is filed whole, and number,
// date and cipher are renewed, whether or not boxes are selected.
TEST_F(NextBillTest, FilesTheBillThenStartsTheNext) {
    const struct {
        const char* name;
        std::set<int> selected;
        bool readOnly;
        std::set<int> cleared;  // of the typed texts
    } rows[] = {
        {"nothing selected: the whole bill", {}, false, {kPayer, kReason, kAmount}},
        {"two text boxes selected: the whole bill filed, those two cleared", {kPayer, kAmount}, false,
         {kPayer, kAmount}},
        {"the database read-only: nothing filed, the bill stays", {}, true, {}},
    };
    OpenBill();
    const QString today = Today();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // With the table empty the bill is expected to get ID 1 in each filing pass, and the
        // counts see this pass alone.
        store::ExecuteSQL(QStringLiteral("DELETE FROM 历史"));
        TypeBill();
        for (int box : row.selected)
            Tt(box)->setProperty("BackColor", designer::kSelectedLookColor);
        // Copied before the command runs, since it changes the boxes. The filed number is
        // therefore compared with 0007, not with 0008.
        const QStringList typed = Contents();
        const QString cipher = Tt(kCipher)->Text();
        messages.clear();
        if (row.readOnly)
            store::ExecuteSQL(QStringLiteral("PRAGMA query_only = 1"));

        designer::MenuForm().mAddBills->trigger();

        // Lifted before the checks and in every pass; the DELETE that opens a pass needs a
        // writable connection.
        store::ExecuteSQL(QStringLiteral("PRAGMA query_only = 0"));
        if (row.readOnly) {
            EXPECT_EQ(messages, QStringList{QString::fromUtf8(mainwin::kBillNotFiled)});
            EXPECT_EQ(Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
            // A bill that could not be filed must stay on the canvas, which holds the only copy of
            // it.
            EXPECT_EQ(Contents(), typed);
            EXPECT_EQ(HistoryTag(), QStringLiteral("loaded"));
        } else {
            EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
            // One bill, one row per box that held something, as typed.
            EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT DISTINCT Fmt || '#' || ID FROM 历史")), kFormat + "#1");
            EXPECT_EQ(Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")), 7);
            for (int box = kPayer; box <= kFixedText; ++box)
                EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Con FROM 历史 WHERE CID=%1").arg(ids_[box - 1])),
                          typed[box - 1])
                    << box;
            // In the second case boxes 1 and 3 are emptied while box 2 keeps 办公用品.
            for (int box = kPayer; box <= kAmount; ++box)
                EXPECT_EQ(Tt(box)->Text(), row.cleared.count(box) ? QString() : typed[box - 1]) << box;
            EXPECT_EQ(Tt(kNo)->Text(), QStringLiteral("0008"));
            EXPECT_EQ(Tt(kDate)->Text(), today);
            EXPECT_NE(Tt(kCipher)->Text(), cipher);
            // Needed beside the check above, which an emptied box would pass as well.
            EXPECT_FALSE(Tt(kCipher)->Text().isEmpty());
            EXPECT_EQ(Tt(kFixedText)->Text(), kFixed);
            EXPECT_EQ(HistoryTag(), QString()) << "the history reloads when next shown";
        }
        // Takes the selected look off again, so that the next case starts with nothing selected.
        for (int box : row.selected)
            Tt(box)->setProperty("BackColor", 0xFFFFFF);
    }
}

// "自动生成密码" renews only the boxes stored as exactly 132; the opening
// fills any 132.x as well.
TEST_F(NextBillTest, CipherMenuTakesOnlyBoxesOfExactly132) {
    ids_ = WriteFormat(kFormat, TextBoxes(3));
    // Doubles, because an integer array could not hold 132.5, the value that separates the menu
    // command from the opening.
    const double types[] = {132, 132.5, 0};
    for (int i = 0; i < 3; ++i)
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {types[i], ids_[i]});
    Start();
    mainwin::OpenFmt(QString(kFormat), true);
    Tt(3)->SetText(QStringLiteral("备注"));
    const QStringList before = {Tt(1)->Text(), Tt(2)->Text()};
    // Both boxes must have been filled by the opening, or the comparisons after the command would
    // prove little.
    ASSERT_FALSE(before[0].isEmpty());
    ASSERT_FALSE(before[1].isEmpty());

    designer::MenuForm().mAutoCreatePSD->trigger();

    EXPECT_NE(Tt(1)->Text(), before[0]);
    EXPECT_FALSE(Tt(1)->Text().isEmpty());
    EXPECT_EQ(Tt(2)->Text(), before[1]);
    EXPECT_EQ(Tt(3)->Text(), QStringLiteral("备注"));
}

class PrintNextBillTest : public BillFixture<PdfPrinterTest> {
protected:
    // A skip or fatal failure in the base SetUp only returns from that function, so it is asked
    // for here; otherwise the bill would be opened without a ready printer.
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        OpenBill();
    }
    QStringList PdfFiles() const {
        return QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
    }
    // The user answers "选择" as soon as it shows; meanwhile the print
    // commands are seen held.
    void AnswerDialogLater(bool confirm) {
        // A zero timer fires once an event loop runs, here the one that waits on the dialog inside
        // the trigger. It must therefore be set before the trigger, and confirm is captured by
        // value because this function has returned by then.
        QTimer::singleShot(0, [this, confirm] {
            printing::SelPrinter* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible())
                    dialog = d;
            ASSERT_NE(dialog, nullptr);
            // Read while the dialog is open, as both commands are enabled again by the time the
            // trigger returns.
            heldWhilePrinting = !designer::MenuForm().mAddBillsAndPrint->isEnabled() &&
                                !mf->COM.at(mainwin::kPrintBill)->isEnabled();
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Copies()->setText(QStringLiteral("1"));
            // Button 0 confirms and button 1 cancels. The click comes last, after printer and
            // copies are set.
            dialog->Button(confirm ? 0 : 1)->click();
        });
    }
    bool heldWhilePrinting = false;
};

TEST_F(PrintNextBillTest, PrintsFilesAndStartsTheNextOrLeavesACancelledBill) {
    const struct {
        const char* name;
        bool confirm;
    } rows[] = {{"printed", true}, {"printer choice cancelled", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        store::ExecuteSQL(QStringLiteral("DELETE FROM 历史"));
        TypeBill();
        const QStringList typed = Contents();
        // Counted anew in each pass, since the page printed in the first is still in the folder
        // during the second.
        const qsizetype pdfsBefore = PdfFiles().size();
        heldWhilePrinting = false;
        AnswerDialogLater(row.confirm);

        designer::MenuForm().mAddBillsAndPrint->trigger();

        EXPECT_TRUE(heldWhilePrinting);
        EXPECT_TRUE(designer::MenuForm().mAddBillsAndPrint->isEnabled());
        EXPECT_TRUE(mf->COM.at(mainwin::kPrintBill)->isEnabled());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
        if (!row.confirm) {
            EXPECT_EQ(PdfFiles().size(), pdfsBefore);
            EXPECT_EQ(Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")), 0);
            EXPECT_EQ(Contents(), typed);
            EXPECT_EQ(HistoryTag(), QStringLiteral("loaded"));
            continue;
        }
        // Fatal, because last() below needs at least one file in the list.
        ASSERT_EQ(PdfFiles().size(), pdfsBefore + 1);
        QStringList printed;
        for (const auto& word : printing_test::ReadPdfWords(pdfDir_.filePath(PdfFiles().last())))
            printed << word.text;
        // Contains on a string list compares whole entries, so each text must come back from the
        // page as one unbroken word.
        for (const QString& text : {kTexts[0], kTexts[1], kTexts[2], kNumber, kFixed})
            EXPECT_TRUE(printed.contains(text)) << text.toStdString() << " not in " << printed.join(' ').toStdString();
        EXPECT_EQ(Shell(QStringLiteral("SELECT COUNT(DISTINCT ID) FROM 历史")), 1);
        EXPECT_EQ(Shell(QStringLiteral("SELECT COUNT(*) FROM 历史")), 7);
        EXPECT_EQ(Tt(kPayer)->Text(), QString());
        EXPECT_EQ(Tt(kNo)->Text(), QStringLiteral("0008"));
        EXPECT_EQ(Tt(kFixedText)->Text(), kFixed);
        EXPECT_EQ(HistoryTag(), QString());
    }
}

}  // namespace
