// The print calibration of the main window: the printer choice, the check
// figure and the offset dialog `Margin`, which edits the offsets `M_X` and `M_Y` show; the
// offsets reach the database when the format is saved, read back by the
// sqlite3 shell.
#include "open_format_fixture.h"

#include "document/open_format.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "mainwin/printing/margin.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_test_support.h"
#include "store/program_globals.h"
#include "store/registry_store.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace openfmt;
using printing::Margin;

const QString kFormat = QStringLiteral("收据");
constexpr int kCloseByTitleBar = -1;

template <class Dialog>
Dialog* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<Dialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

using dbtest::Shell;

class CalibrationTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        ASSERT_TRUE(pdfDir_.isValid());
        platform::SetPdfFolder(pdfDir_.path());
        platform::SetPrinterQueueSource([] { return QStringList(); });
        store::SetRegValue("MXV", "Validate", "Printer", QString());
        platform::SetAskYesNoHandler([this](const QString&) {
            ++questions;
            return answer;
        });
        WriteFormat(kFormat, TextBoxes(1));
        Start();
        QString format = kFormat;
        mainwin::OpenFmt(format, false);
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    void TearDown() override {
        if (Margin* open = OpenWindow<Margin>()) open->close();
        DeleteClosedWindows();
        platform::SetAskYesNoHandler({});
        platform::SetPrinterQueueSource({});
        platform::SetPdfFolder(QString());
        OpenFormatTest::TearDown();
    }

    void SetOffsets(const QString& x, const QString& y) {
        document::Open().SetOffsets(x, y);
    }
    QString Offsets() const { return mf->M_X->text() + QLatin1Char('|') + mf->M_Y->text(); }

    // Types into the open dialog and leaves it by button (0, 1) or title bar.
    static void Answer(Margin& dialog, const QString& x, const QString& y, int button) {
        dialog.TX()->setText(x);
        dialog.TY()->setText(y);
        if (button == kCloseByTitleBar)
            dialog.close();
        else
            dialog.Comm(button)->click();
        DeleteClosedWindows();
    }

    // `PrintCalibration` with the printer dialog answered: the PDF
    // printer confirmed, or cancelled.
    void Calibrate(bool choosePrinter) {
        QTimer::singleShot(0, [choosePrinter] {
            printing::SelPrinter* dialog = OpenWindow<printing::SelPrinter>();
            ASSERT_NE(dialog, nullptr);
            if (choosePrinter) dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Button(choosePrinter ? 0 : 1)->click();
        });
        mf->PrintCalibration();
    }

    int PdfCount() const { return QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); }

    QTemporaryDir pdfDir_;
    int questions = 0;
    bool answer = false;
};

TEST_F(CalibrationTest, MarginWritesTheLeadingNumberOnConfirmAndNothingOtherwise) {
    const struct {
        const char *x, *y;
        int button;
        const char* offsets;  // `M_X`|`M_Y` afterwards, from 10|10
    } rows[] = {
        {"12.5", "7", 0, "12.5|7"},
        {"12mm", "", 0, "12|0"},       // the number the text begins with; none is 0
        {"-2", " 3.25 ", 0, "-2|3.25"},  // shifts the other way; blanks skipped
        {"abc", "十", 0, "0|0"},
        {"0.1e1", "010", 0, "1|10"},
        {"12.5", "7", 1, "10|10"},     // cancel
        {"12.5", "7", kCloseByTitleBar, "10|10"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.x) + " / " + row.y);
        SetOffsets(QStringLiteral("10"), QStringLiteral("10"));
        Margin* dialog = printing::ShowMargin(mf.data());
        EXPECT_EQ(dialog->TX()->text(), QStringLiteral("10"));
        Answer(*dialog, QString::fromUtf8(row.x), QString::fromUtf8(row.y), row.button);
        EXPECT_EQ(Offsets(), QString::fromUtf8(row.offsets));
        EXPECT_EQ(OpenWindow<Margin>(), nullptr);
    }
}

TEST_F(CalibrationTest, MarginIsOneTopmostWindowCentredOnTheScreen) {
    SetOffsets(QStringLiteral("9.5"), QStringLiteral("11"));
    Margin* first = printing::ShowMargin(mf.data());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("输入打印页边距"));
    EXPECT_EQ(first->TX()->text(), QStringLiteral("9.5"));
    EXPECT_EQ(first->TY()->text(), QStringLiteral("11"));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    const QSize frame = first->frameGeometry().size();
    // The fixed screen: 19200 x 14400 twips, 1280 x 960 pixels, not less
    // the taskbar. The window frame is only known once the window shows, so
    // the place may be off by its width.
    EXPECT_NEAR(first->frameGeometry().left(), (1280 - frame.width()) / 2.0, 3);
    EXPECT_NEAR(first->frameGeometry().top(), (960 - frame.height()) / 2.0, 3);

    first->TX()->setText(QStringLiteral("8"));
    EXPECT_EQ(printing::ShowMargin(mf.data()), first);  // the same window, as typed
    EXPECT_EQ(first->TX()->text(), QStringLiteral("8"));
}

TEST_F(CalibrationTest, TheOffsetDialogOpensWhateverThePrinterAndTheAnswer) {
    const struct {
        const char* name;
        bool choosePrinter;
        bool answer;
        int questions, pdfs;
    } rows[] = {
        {"printer cancelled", false, true, 0, 0},
        {"figure declined", true, false, 1, 0},
        {"figure printed", true, true, 1, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        questions = 0;
        answer = row.answer;
        SetOffsets(QStringLiteral("10.5"), QStringLiteral("9"));
        Calibrate(row.choosePrinter);
        EXPECT_EQ(questions, row.questions);
        EXPECT_EQ(PdfCount(), row.pdfs);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        Margin* dialog = OpenWindow<Margin>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->TX()->text(), QStringLiteral("10.5"));
        EXPECT_EQ(dialog->TY()->text(), QStringLiteral("9"));
        Answer(*dialog, QString(), QString(), 1);
    }
}

TEST_F(CalibrationTest, ConfirmedOffsetsReachTheDatabaseWhenTheFormatIsSaved) {
    const QString stored = QStringLiteral("SELECT X || '|' || Y FROM Fmt WHERE Fmt='%1' AND LBL='%2';")
                               .arg(kFormat, store::kWholeFormatLabel);
    ASSERT_EQ(Shell(stored), QStringLiteral("10|10"));
    Answer(*printing::ShowMargin(mf.data()), QStringLiteral("12.5"), QStringLiteral("-2"), 0);
    // The open format uses them at once, but they are not stored yet.
    EXPECT_EQ(Offsets(), QStringLiteral("12.5|-2"));
    EXPECT_EQ(Shell(stored), QStringLiteral("10|10"));

    QString name;
    ASSERT_TRUE(mainwin::SaveFmtPara(mf->Wid->text(), mf->Hie->text(), mf->M_X->text(), mf->M_Y->text(), name));
    EXPECT_EQ(name, kFormat);
    EXPECT_EQ(Shell(stored), QStringLiteral("12.5|-2"));
}

}  // namespace
