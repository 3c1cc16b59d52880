/*
 * Drives the printer chooser through SelectPrinter as a user would, and checks the printer it
 * returns, the copies count, the remembered printer and the messages told. SelectPrinter blocks
 * while its dialog is open, so each test queues its user actions on a zero timer first; the
 * callback finds the dialog among the top-level windows and must end by confirming, cancelling or
 * closing it, or the wait would go on. The fixture replaces the printer queues, the PDF folder and
 * the message box. The copies count and the remembered printer are shared by the whole process, so
 * SetUp resets them before each test.
 */
#include "mainwin/printing/sel_printer.h"

#include "platform/geometry/screen_metrics.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/tell/message_box.h"
#include "store/print_copies.h"
#include "store/program_globals.h"
#include "store/registry_store.h"
#include "support/case_name.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include <gtest/gtest.h>

using namespace printing;

namespace {

// The order counts: the dialog is expected to list these as they stand, with the PDF printer after
// them.
const QStringList kQueues{QStringLiteral("Office"), QStringLiteral("Lab")};

// Gives the visible chooser, or null when none is open. SelectPrinter hands out no pointer to its
// dialog, so this is how a timer callback reaches it.
SelPrinter* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<SelPrinter*>(w); d && d->isVisible()) return d;
    return nullptr;
}

class SelPrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Lies inside the temporary folder, so whatever is put there goes when the fixture is
        // destroyed.
        platform::SetPdfFolder(dir_.filePath(QStringLiteral("Velmora")));
        platform::SetPrinterQueueSource([] { return kQueues; });
        // The dialog falls back to the current printer when the remembered one can't be used, so
        // the tests need to know which one that is.
        ASSERT_TRUE(platform::MakeCurrentPrinter(platform::PdfPrinterName()));
        // An empty value stands for nothing remembered; without this the printer confirmed in an
        // earlier test would be preselected.
        store::SetRegValue("MXV", "Validate", "Printer", QString());
        store::PrintCopies = 1;
        // Messages are collected instead of shown, since a real box would wait for a user. The
        // handler holds this fixture's address, so TearDown has to remove it before the fixture
        // goes.
        platform::SetMsgBoxHandler([this](const QString& text) { messages_ << text; });
    }
    void TearDown() override {
        platform::SetMsgBoxHandler({});
        platform::SetPrinterQueueSource({});
        platform::SetPdfFolder(QString());
    }

    // Runs SelectPrinter while `user` acts on the open dialog.
    QString Select(const std::function<void(SelPrinter&)>& user, bool narrow = true) {
        // Capturing by reference works because SelectPrinter below returns only after the dialog
        // has closed, so `user` and the caller's locals outlive the callback.
        QTimer::singleShot(0, [&] {
            SelPrinter* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            user(*dialog);
        });
        return SelectPrinter(narrow);
    }

    // Chooses an entry by its whole name, letter case included, as findText compares by default. A
    // name that is not listed gives -1 and fails the test instead of clearing the choice.
    static void Pick(SelPrinter& dialog, const QString& name) {
        const int at = dialog.Combo()->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        dialog.Combo()->setCurrentIndex(at);
    }

    QTemporaryDir dir_;
    QStringList messages_;
};

}  // namespace

TEST_F(SelPrinterTest, ConfirmGivesThePrinterCopiesAndRemembersIt) {
    QStringList listed;
    // The list is read before anything is picked, so it shows the dialog as it opened.
    const QString answer = Select([&](SelPrinter& d) {
        for (int i = 0; i < d.Combo()->count(); ++i) listed << d.Combo()->itemText(i);
        Pick(d, platform::PdfPrinterName());
        d.Copies()->setText(QStringLiteral("2"));
        d.Button(0)->click();
    });
    EXPECT_EQ(listed, (kQueues + QStringList{platform::PdfPrinterName()}));
    EXPECT_EQ(answer, platform::PdfPrinterName());
    // The answer is given twice, as the return value and in the global.
    EXPECT_EQ(store::SelResult, answer);
    EXPECT_EQ(store::PrintCopies, 2);
    EXPECT_EQ(store::GetRegValue("MXV", "Validate", "Printer", ""), platform::PdfPrinterName());
    EXPECT_EQ(platform::CurrentPrinter().DeviceName(), platform::PdfPrinterName());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(SelPrinterTest, CancelGivesNothingButKeepsTheCopies) {
    const QString answer = Select([](SelPrinter& d) {
        // The count is written while the text changes, not on confirming, so the cancel that
        // follows does not take it back. 3.5 is stored as 4.
        d.Copies()->setText(QStringLiteral("3.5"));
        d.Button(1)->click();
    });
    EXPECT_EQ(answer, QString());
    EXPECT_EQ(store::PrintCopies, 4);
    EXPECT_EQ(store::GetRegValue("MXV", "Validate", "Printer", ""), QString());
}

TEST_F(SelPrinterTest, ClosingByTheTitleBarIsACancel) {
    EXPECT_EQ(Select([](SelPrinter& d) { d.close(); }), QString());
}

// One text put into the copies box, the count it must store and the text the box must show
// afterwards. The last two can differ, as with "0".
struct CopiesTyped {
    const char* text;
    qint16 copies;
    const char* shown;
};

class CopiesBox : public SelPrinterTest, public ::testing::WithParamInterface<CopiesTyped> {};

TEST_P(CopiesBox, WritesPrintCopiesAsTheUserTypes) {
    QString shown;
    Select([&](SelPrinter& d) {
        d.Copies()->setText(QString::fromUtf8(GetParam().text));
        // Read straight after setText, with no event loop in between: a correction of the text has
        // to happen while the change is being handled.
        shown = d.Copies()->text();
        d.Button(1)->click();
    });
    EXPECT_EQ(store::PrintCopies, GetParam().copies);
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Typed, CopiesBox,
                         ::testing::Values(CopiesTyped{"0", 1, "0"}, CopiesTyped{"2.5", 2, "2.5"},
                                           CopiesTyped{"3.5", 4, "3.5"},
                                           CopiesTyped{"40000", 32767, "32767"}),
                         [](const auto& info) { return testsupport::CaseName(info.param.text); });

TEST_F(SelPrinterTest, CopiesBoxOpensWithTheCurrentCount) {
    // Set before the dialog opens, because the box takes its first text from this count.
    store::PrintCopies = 5;
    QString shown;
    Select([&](SelPrinter& d) {
        shown = d.Copies()->text();
        d.Button(1)->click();
    });
    EXPECT_EQ(shown, QStringLiteral("5"));
}

struct PreselectCase {
    const char* remembered;
    const char* preselected;  // "" for the PDF printer
    // The combo's expected width in twips, at 15 to the pixel: 3120 is 208 pixels and 4440 is 296.
    int comboTwips;
    bool narrow;
};

class Preselection : public SelPrinterTest, public ::testing::WithParamInterface<PreselectCase> {};

TEST_P(Preselection, RememberedPrinterElseTheCurrentOne) {
    // Has to be stored before SelectPrinter is called, since the test looks at what the dialog
    // chose on opening.
    store::SetRegValue("MXV", "Validate", "Printer", QString::fromUtf8(GetParam().remembered));
    QString text;
    int width = 0;
    Select(
        [&](SelPrinter& d) {
            text = d.Combo()->currentText();
            width = d.Combo()->width();
            d.Button(1)->click();
        },
        GetParam().narrow);
    // An empty `preselected` stands for the PDF printer, which SetUp made the current one.
    const QString expected = *GetParam().preselected ? QString::fromUtf8(GetParam().preselected)
                                                     : platform::PdfPrinterName();
    EXPECT_EQ(text, expected);
    EXPECT_EQ(width, GetParam().comboTwips / 15);
}

// "Lab" is a listed queue and is chosen. "Gone" is not listed, "lab" differs in letter case and ""
// remembers nothing, so these three fall back to the current printer. The one case that is not
// narrow expects the wider combo.
INSTANTIATE_TEST_SUITE_P(Remembered, Preselection,
                         ::testing::Values(PreselectCase{"Lab", "Lab", 3120, true},
                                           PreselectCase{"Gone", "", 4440, false},
                                           PreselectCase{"lab", "", 3120, true},
                                           PreselectCase{"", "", 3120, true}),
                         [](const auto& info) { return testsupport::CaseName(info.param.remembered); });

TEST_F(SelPrinterTest, UnwritablePdfFolderIsNoConnection) {
    // An ordinary file stands where a folder would be needed, so no folder can be made beneath it,
    // whatever rights the user running the test has.
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::SetPdfFolder(blocker.fileName() + QStringLiteral("/Velmora"));
    const QString answer = Select([](SelPrinter& d) {
        Pick(d, platform::PdfPrinterName());
        d.Button(0)->click();
    });
    // A printer that can't be reached gives the same empty answer as a cancel; the message is what
    // tells them apart.
    EXPECT_EQ(answer, QString());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("没有正常连接打印机！\n"))) << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("blocker"))) << "the reason follows";
}

// The queue was listed but CUPS no longer has it when the user confirms.
TEST_F(SelPrinterTest, QueueGoneIsNoConnection) {
    const QString answer = Select([](SelPrinter& d) {
        // The queue exists only in the list SetUp supplies, so it can be picked and the failure
        // comes on confirming.
        Pick(d, QStringLiteral("Office"));
        d.Button(0)->click();
    });
    EXPECT_EQ(answer, QString());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("没有正常连接打印机！\n"))) << messages_[0].toStdString();
    EXPECT_TRUE(messages_[0].contains(QStringLiteral("“Office”"))) << "the reason names the queue";
}

TEST_F(SelPrinterTest, ComboTakesNoKeys) {
    QString text;
    Select([&](SelPrinter& d) {
        // sendEvent delivers the key before it returns, so the text read below already shows any
        // effect.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(d.Combo(), &press);
        // Sent to the line edit itself, because that is where typing in an editable combo arrives;
        // refusing keys on the combo alone would not cover it.
        QKeyEvent letter(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(d.Combo()->lineEdit(), &letter);
        text = d.Combo()->currentText();
        d.Button(1)->click();
    });
    EXPECT_EQ(text, platform::PdfPrinterName());
}

// A second request while the dialog is open reuses it; both callers get
// the one answer, the later first.
TEST_F(SelPrinterTest, SecondRequestReusesTheOpenDialog) {
    // Records which call returns first. The outer call waits, the timer runs inside that wait and
    // makes the inner call, and one click ends both. The inner call must return before the
    // callback can finish, and only then can the outer one go on.
    QStringList order;
    QString inner;
    QTimer::singleShot(0, [&] {
        SelPrinter* first = OpenDialog();
        ASSERT_NE(first, nullptr);
        // Queued before the inner call, which blocks: the click can only come from a timer that
        // fires during the inner wait.
        QTimer::singleShot(0, [&, first] {
            // The second request must not have opened a dialog of its own.
            EXPECT_EQ(OpenDialog(), first);
            Pick(*first, platform::PdfPrinterName());
            first->Button(0)->click();
        });
        inner = SelectPrinter(true);
        order << QStringLiteral("inner");
    });
    const QString outer = SelectPrinter(true);
    order << QStringLiteral("outer");
    EXPECT_EQ(inner, platform::PdfPrinterName());
    EXPECT_EQ(outer, platform::PdfPrinterName());
    EXPECT_EQ(order, (QStringList{QStringLiteral("inner"), QStringLiteral("outer")}));
}

// The PDF printer puts the bill in a folder: the dialog says which while
// it is chosen (as it is when the dialog opens here), and says nothing for
// a queue.
TEST_F(SelPrinterTest, PdfFolderIsShownWhileThePdfPrinterIsChosen) {
    struct Seen {
        bool shown;
        QString text;
    };
    std::vector<Seen> seen;
    Select([&](SelPrinter& d) {
        // isVisibleTo asks whether the note would show with the dialog, so the result depends on
        // the note's own state and not on the window's.
        const auto look = [&] { seen.push_back({d.PdfFolderNote()->isVisibleTo(&d), d.PdfFolderNote()->text()}); };
        look();
        Pick(d, QStringLiteral("Office"));
        look();
        Pick(d, platform::PdfPrinterName());
        look();
        d.Button(1)->click();
    });
    // The note is expected to show the path with the platform's own separators, so the path is
    // converted the same way before comparing.
    const QString folder = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("Velmora")));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].shown);
    EXPECT_TRUE(seen[0].text.contains(folder)) << seen[0].text.toStdString();
    EXPECT_FALSE(seen[1].shown);
    EXPECT_TRUE(seen[2].shown);
    EXPECT_TRUE(seen[2].text.contains(folder));
}

// The PDF printer's note names a folder that may be long: the window makes
// room for the whole note when it appears, and gives it back when it goes.
TEST_F(SelPrinterTest, PdfFolderNoteIsShownWhole) {
    platform::SetPdfFolder(dir_.filePath(QStringLiteral("一个很长的文件夹名称/再一层很长的文件夹名称/Velmora")));
    Select([](SelPrinter& d) {
        auto* note = d.findChild<QLabel*>(QStringLiteral("PdfFolder"));
        ASSERT_NE(note, nullptr);
        // The dialog opens with the PDF printer chosen and its note showing, so a queue is picked
        // first to measure the height without the note.
        Pick(d, QStringLiteral("Office"));
        const int without = d.height();
        Pick(d, platform::PdfPrinterName());
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().endsWith(QDir::toNativeSeparators(platform::PdfFolder())));
        // heightForWidth gives the height the wrapped text needs at the label's present width; a
        // lower label would lose its last lines.
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is cut";
        EXPECT_GT(d.height(), without);
        Pick(d, QStringLiteral("Office"));
        // The height must return to exactly what it was, or the window would grow with each change
        // of printer.
        EXPECT_EQ(d.height(), without);
        d.Button(1)->click();
    });
}

// A PDF folder whose path holds a name of 233 characters, with no space to
// break at: on a 1600 x 900 screen the window keeps within the screen, its
// tick and cancel buttons whole on it, and the note shows the whole path,
// broken wherever its line ends.
TEST_F(SelPrinterTest, LongPdfFolderKeepsTheWindowOnTheScreen) {
    // The usable area in pixels, 40 less in height than the full 900.
    const QRect screen(0, 0, 1600, 860);
    // The metrics are in twips, 15 to the pixel, so 1600 x 860 pixels are 24000 x 12900.
    platform::OverrideScreen(platform::ScreenMetrics{QSizeF(1600 * 15, 900 * 15), QRectF(0, 0, 1600 * 15, 860 * 15)});
    // 8 characters and 225 more make the 233. Without a space in them, wrapping at words alone
    // could not break the name.
    const QString name = QStringLiteral("Velmora_") + QString(225, u'x');
    ASSERT_EQ(name.size(), 233);
    platform::SetPdfFolder(dir_.filePath(name));
    Select([&](SelPrinter& d) {
        Pick(d, platform::PdfPrinterName());
        QLabel* note = d.PdfFolderNote();
        ASSERT_TRUE(note->isVisible());
        EXPECT_TRUE(note->text().endsWith(QDir::toNativeSeparators(platform::PdfFolder())));
        EXPECT_LE(d.width(), screen.width());
        EXPECT_TRUE(screen.contains(d.geometry())) << d.geometry().x() << "," << d.geometry().y() << " "
                                                   << d.width() << "x" << d.height();
        // A button's geometry is measured from the dialog's own corner, so it is compared with
        // rect() and not with the dialog's place on the screen.
        for (int button : {0, 1})
            EXPECT_TRUE(d.rect().contains(d.Button(button)->geometry())) << "button " << button;
        EXPECT_LE(note->width(), d.width());
        EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the note is cut";
        // Saves a picture for looking at only when the variable is set; the checks do not depend
        // on it.
        if (const char* shots = std::getenv("VELMORA_SHOT_DIR"))
            d.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/sel_printer_long_folder.png"));
        d.Button(1)->click();
    });
    // TearDown does not undo the screen override, so the test does it here; otherwise later tests
    // would run with this screen.
    platform::OverrideScreen(std::nullopt);
}
