// The invoice cipher zone on the main window: boxes of data type 132 get
// a new text when the format opens and from the canvas menu's
// "自动生成密码"; the dialog "密码区参数设置" changes the settings, which
// are stored with the format's `WholeFormatRow` when it is saved. The
// sqlite3 shell reads back what was stored.
#include "open_format_fixture.h"

#include "automation/box_data_type.h"
#include "automation/cipher_fields.h"
#include "automation/cipher_settings.h"
#include "automation/cipher_text.h"
#include "mainwin/automation/psd_para_set.h"
#include "platform/runtime/clock.h"
#include "store/db_test_support.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using namespace openfmt;
using automation::CipherSettings;
using automation::PsdParaSet;

const QString kCrLf = QStringLiteral("\r\n");
const QString kInvoice = QStringLiteral("增值税发票");
const QString kOther = QStringLiteral("收据");

// What the sqlite3 shell prints for sql on DATA.mdb, line breaks in the
// values shown as <CR> and <LF>.
using dbtest::Shell;

// Item 12 of the format's stored options, as the shell reads it.
QString StoredCipherItem(const QString& format) {
    // The line breaks are replaced inside the query because a raw one in a value would be confused
    // with the line ends of the shell's own output.
    const QString mem = Shell(QStringLiteral("SELECT replace(replace(Mem, char(13), '<CR>'), char(10), '<LF>') "
                                             "FROM Fmt WHERE Fmt='%1' AND LBL='%2';")
                                  .arg(format, store::kWholeFormatLabel));
    // The stored options are one text divided by "|", counted from 0. A list that is too short
    // gives an empty string, the same as an item that is empty.
    return mem.split(QLatin1Char('|')).value(12);
}

// Writes the type straight into the box's row, past the window, so it counts only for a format
// opened afterwards.
void SetDataType(qint64 id, int type) {
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {type, id});
}

// All other options keep their defaults. The composed result is used without a check, so the text
// passed in must be one that Compose accepts.
QString OptionsWithCipher(const QString& stored) {
    store::FormatOptions options;
    options.cipherSettings = stored;
    return *options.Compose();
}

// A text of count segments of length characters from charset, joined by
// separator.
bool IsCipherText(const QString& text, const QString& charset, int length, int count, const QString& separator) {
    // For "AB", 3, 2 and "-" the whole pattern is [AB]{3}\-[AB]{3}. Escaping the charset is needed
    // because the default one contains "+-*", which inside brackets would be read as a range.
    const QString segment = QStringLiteral("[%1]{%2}").arg(QRegularExpression::escape(charset)).arg(length);
    QString pattern = segment;
    for (int i = 1; i < count; ++i)
        pattern += QRegularExpression::escape(separator) + segment;
    // The anchored pattern must cover the entire text, so an extra segment or a trailing separator
    // fails. A count below 2 still asks for one segment.
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern)).match(text).hasMatch();
}

// Fixture for formats with cipher zones. A test writes its formats first, then starts the window
// and opens them. The settings in force are a global that opening a format replaces, so they are
// put back to the defaults after each test.
class CipherZoneTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        // One second for the whole test: the seeds are all equal.
        platform::SetClock([] { return QDateTime(QDate(2024, 5, 6), QTime(9, 30, 15)); });
    }
    void TearDown() override {
        // A test may end with its dialog still open, for instance after a failed assertion.
        // Closing only queues the deletion, so the pointers in this list stay valid during the
        // loop.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<PsdParaSet*>(w))
                w->close();
        // Carries out the queued deletions now, before the base class tears down the rest.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetClock({});
        automation::CipherZoneSettings = CipherSettings{};
        OpenFormatTest::TearDown();
    }

    // The invoice: boxes 1 and 3 are cipher zones, box 2 an ordinary box
    // with a remembered text.
    void WriteInvoice(const QString& name, const QString& storedCipher) {
        // The returned ids follow the order of the boxes, counted from 0, while the window counts
        // its text boxes from 1: ids[0] and ids[2] belong to TT 1 and 3.
        const std::vector<qint64> ids =
            WriteFormat(name, TextBoxes(3), {210, 148, kScreenWidth, OptionsWithCipher(storedCipher)});
        SetDataType(ids[0], automation::kCipherZone);
        SetDataType(ids[2], automation::kCipherZone);
        // The remembered text shows later that filling the cipher zones leaves ordinary boxes
        // alone.
        Remember(name, ids[1], QStringLiteral("保留"));
    }

    static QString InvoiceName(int i) { return kInvoice + QString::number(i); }

    // One invoice per row with the row's stored settings; then the window
    // starts, and check runs on each row with its invoice open.
    template <class Row, size_t N, class Check>
    void ForEachInvoice(const Row (&rows)[N], Check check) {
        // Row needs a member stored holding UTF-8 text. All formats are written before the window
        // starts, and each is then opened under the name made from its row number.
        for (int i = 0; i < int(N); ++i)
            WriteInvoice(InvoiceName(i), QString::fromUtf8(rows[i].stored));
        Start();
        for (int i = 0; i < int(N); ++i) {
            SCOPED_TRACE(rows[i].stored);
            mainwin::OpenFmt(InvoiceName(i), false);
            // A failure here leaves this function only, so the remaining rows are skipped but the
            // calling test goes on.
            ASSERT_EQ(OpenFormat(), InvoiceName(i));
            check(rows[i]);
        }
    }

    // Saves with the 210 x 148 page size the invoice was written with. A failed assertion ends
    // this helper, not the test that called it.
    static void SaveOpenFormat() {
        QString name;
        ASSERT_TRUE(mainwin::SaveFmtPara(QStringLiteral("210"), QStringLiteral("148"), QStringLiteral("10"),
                                         QStringLiteral("10"), name));
    }

    QString Text(int index) const { return mf->TT.at(index)->Text(); }
};

// The stored item reads charset, length, count and separator, divided by "{[]}". An empty item
// means the defaults: 4 lines of 21 characters from a set of 16.
TEST_F(CipherZoneTest, OpeningAndTheMenuFillEveryCipherBox) {
    const struct {
        const char* stored;
        QString charset;
        int length, count;
        QString separator;
    } rows[] = {
        {"", QStringLiteral("0123456789+-*/><"), 21, 4, kCrLf},
        {"AB{[]}3{[]}2{[]}-", QStringLiteral("AB"), 3, 2, QStringLiteral("-")},
    };
    ForEachInvoice(rows, [&](const auto& row) {
        const QString first = Text(1), third = Text(3);
        EXPECT_TRUE(IsCipherText(first, row.charset, row.length, row.count, row.separator)) << first.toStdString();
        EXPECT_TRUE(IsCipherText(third, row.charset, row.length, row.count, row.separator)) << third.toStdString();
        // Only long texts can be expected to differ. The default has 21 * 4 = 84 characters, but
        // the second row has 3 * 2 = 6 from two letters, just 64 possible texts, so two boxes
        // could match by chance.
        if (row.length * row.count > 20) {
            EXPECT_NE(first, third) << "two boxes filled in the same second";
        }
        EXPECT_EQ(Text(2), QStringLiteral("保留"));

        designer::MenuForm().mAutoCreatePSD->trigger();
        EXPECT_TRUE(IsCipherText(Text(1), row.charset, row.length, row.count, row.separator));
        if (row.length * row.count > 20) {
            // The clock stands still, so the difference cannot come from the time alone.
            EXPECT_NE(Text(1), first) << "the menu makes a new text in the same second";
        }
        EXPECT_EQ(Text(2), QStringLiteral("保留"));
    });
}

// The second row stores a count of -2, which the dialog must show as it stands rather than
// correct. Its separator is not a line break, so the box is unticked and the field can be edited.
TEST_F(CipherZoneTest, DialogShowsTheSettingsOfTheOpenFormat) {
    const struct {
        const char* stored;
        const char *charset, *length, *count, *separator;
        bool lineBreak;
    } rows[] = {
        {"", "0123456789+-*/><", "21", "4", "\r\n", true},
        {"AB{[]}3{[]}-2{[]};", "AB", "3", "-2", ";", false},
    };
    ForEachInvoice(rows, [&](const auto& row) {
        mf->mInvoicePSDSet->trigger();
        PsdParaSet* dialog = automation::ShowPsdParaSet(mf.data());
        // Triggering the menu again while the dialog is open must bring back the same object,
        // which the pointer comparison proves.
        mf->mInvoicePSDSet->trigger();
        EXPECT_EQ(automation::ShowPsdParaSet(mf.data()), dialog) << "one dialog at a time";
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("密码区参数设置"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->T0->toPlainText(), QString::fromUtf8(row.charset));
        EXPECT_EQ(dialog->T[1]->text(), QString::fromUtf8(row.length));
        EXPECT_EQ(dialog->T[2]->text(), QString::fromUtf8(row.count));
        EXPECT_EQ(dialog->T[3]->text(), QString::fromUtf8(row.separator));
        EXPECT_EQ(dialog->Chk->isChecked(), row.lineBreak);
        EXPECT_EQ(dialog->T[3]->isEnabled(), !row.lineBreak);
        dialog->close();
        // The dialog must really be gone before the next row, or the next call would return this
        // one with the old format's values.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
}

// Unticking leaves the line break for the user to replace; ticking puts
// it back.
TEST_F(CipherZoneTest, LineBreakBox) {
    PsdParaSet* dialog = automation::ShowPsdParaSet(mf.data());
    ASSERT_TRUE(dialog->Chk->isChecked());
    dialog->Chk->click();
    EXPECT_TRUE(dialog->T[3]->isEnabled());
    EXPECT_EQ(dialog->T[3]->text(), kCrLf);
    // This text is meant to be lost: ticking the box again replaces it with the line break.
    dialog->T[3]->setText(QStringLiteral("//"));
    dialog->Chk->click();
    EXPECT_FALSE(dialog->T[3]->isEnabled());
    EXPECT_EQ(dialog->T[3]->text(), kCrLf);

    // The charset holds at most 3000 characters, however they come.
    dialog->T0->setPlainText(QString(3500, QLatin1Char('7')));
    EXPECT_EQ(dialog->T0->toPlainText().size(), 3000);
}

// Covers how loose number input is stored: "2.5" becomes 2, "07" becomes 7, and an empty field or
// "x" becomes 0. The editor's single line feed in "AB\nCD" is stored as CR and LF.
TEST_F(CipherZoneTest, ConfirmedSettingsAreSavedWithTheFormat) {
    const struct {
        const char *charset, *length, *count, *separator;
        bool lineBreak;
        const char* stored;  // as the shell shows it
    } rows[] = {
        {"XYZ", "5", "3", "--", false, "XYZ{[]}5{[]}3{[]}--"},
        {"甲乙丙", "2.5", "07", "", true, "甲乙丙{[]}2{[]}7{[]}<CR><LF>"},
        // Several lines of characters: the line breaks are characters too.
        {"AB\nCD", "", "x", "; ", false, "AB<CR><LF>CD{[]}0{[]}0{[]}; "},
    };
    for (int i = 0; i < int(std::size(rows)); ++i)
        WriteInvoice(InvoiceName(i), QString());
    // A format without cipher settings, used below to check that opening it brings back the
    // defaults instead of keeping the invoice's settings.
    WriteFormat(kOther, TextBoxes(1));
    Start();
    for (int i = 0; i < int(std::size(rows)); ++i) {
        const auto& row = rows[i];
        const QString invoice = InvoiceName(i);
        SCOPED_TRACE(row.stored);
        mainwin::OpenFmt(QString(invoice), false);

        // The QPointer turns null when the dialog is destroyed, which is how the test sees that
        // confirming closed it.
        QPointer<PsdParaSet> dialog = automation::ShowPsdParaSet(mf.data());
        dialog->T0->setPlainText(QString::fromUtf8(row.charset));
        dialog->T[1]->setText(QString::fromUtf8(row.length));
        dialog->T[2]->setText(QString::fromUtf8(row.count));
        // A click toggles the box, so it is made only when the state differs. The separator is
        // entered afterwards, since its field is enabled only while the box is unticked.
        if (dialog->Chk->isChecked() != row.lineBreak)
            dialog->Chk->click();
        if (!row.lineBreak)
            dialog->T[3]->setText(QString::fromUtf8(row.separator));
        dialog->COM.at(0)->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(dialog.isNull()) << "the dialog closes";

        // In memory only until the format is saved.
        EXPECT_EQ(StoredCipherItem(invoice), QString());
        SaveOpenFormat();
        EXPECT_EQ(StoredCipherItem(invoice), QString::fromUtf8(row.stored));

        // Another format and back: the stored settings return.
        const CipherSettings confirmed = automation::CipherZoneSettings;
        // Leaving the format and returning forces the settings to be read from the store, so the
        // comparison does not merely see the values still in memory.
        mainwin::OpenFmt(QString(kOther), false);
        EXPECT_EQ(automation::CipherZoneSettings, CipherSettings{});
        mainwin::OpenFmt(QString(invoice), false);
        EXPECT_EQ(automation::CipherZoneSettings, confirmed);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    }
}

// "|" divides the stored options and "{[]}" the parts of the cipher item, so either one inside a
// charset or separator would shift what is read back. Each number in 9999 x 9999 passes the range
// check, but together they ask for 99,980,001 characters, which gets a message of its own.
TEST_F(CipherZoneTest, RefusedInputIsNeitherTakenNorStored) {
    const struct {
        const char *charset, *length, *count, *separator;
        QString message;
    } rows[] = {
        {"A|B", "21", "4", "-", store::kInvalidOptionTextMessage},
        {"A{[]}B", "21", "4", "-", store::kInvalidOptionTextMessage},
        {"AB", "21", "4", "|", store::kInvalidOptionTextMessage},
        {"AB", "21", "4", "{[]}", store::kInvalidOptionTextMessage},
        {"AB", "1e10", "4", "-", automation::kCipherCountRangeMessage},
        {"AB", "21", "1e5", "-", automation::kCipherCountRangeMessage},
        {"AB", "9999", "9999", "-", automation::kCipherTooLongMessage},
    };
    WriteInvoice(kInvoice, QStringLiteral("OK{[]}2{[]}2{[]}+"));
    Start();
    mainwin::OpenFmt(QString(kInvoice), false);
    const CipherSettings before{QStringLiteral("OK"), 2, 2, QStringLiteral("+")};
    // Confirms that the stored text was read as intended, because every row below compares against
    // these settings.
    ASSERT_EQ(automation::CipherZoneSettings, before);

    for (const auto& row : rows) {
        SCOPED_TRACE(row.charset + std::string(" ") + row.length + " " + row.count + " " + row.separator);
        messages.clear();
        // After a refusal the dialog is still open, so from the second row on this returns the
        // same one with the last input in it. That is why every field is set again.
        QPointer<PsdParaSet> dialog = automation::ShowPsdParaSet(mf.data());
        dialog->T0->setPlainText(QString::fromUtf8(row.charset));
        dialog->T[1]->setText(QString::fromUtf8(row.length));
        dialog->T[2]->setText(QString::fromUtf8(row.count));
        if (dialog->Chk->isChecked())
            dialog->Chk->click();
        dialog->T[3]->setText(QString::fromUtf8(row.separator));
        dialog->COM.at(0)->click();
        // Runs any queued deletion, so that a dialog which had wrongly closed would show as null
        // below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_EQ(messages, QStringList{row.message});
        ASSERT_FALSE(dialog.isNull()) << "the dialog stays open to be corrected";
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(automation::CipherZoneSettings, before);
        // The refusal's message has been checked, so from here on the list can only hold messages
        // from saving.
        messages.clear();
        SaveOpenFormat();
        // Saving after a refusal must write the earlier settings again, not the refused input.
        EXPECT_EQ(StoredCipherItem(kInvoice), QStringLiteral("OK{[]}2{[]}2{[]}+"));
        EXPECT_TRUE(messages.isEmpty());
    }

    // Cancel leaves the settings as they were.
    QPointer<PsdParaSet> dialog = automation::ShowPsdParaSet(mf.data());
    // The other fields still hold the last refused row. Cancelling must drop all of it without a
    // message and, unlike a refusal, close the dialog.
    dialog->T[1]->setText(QStringLiteral("9"));
    dialog->COM.at(1)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_EQ(automation::CipherZoneSettings, before);
    EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
