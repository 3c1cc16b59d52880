// The format's options on the main window: the toggles, and how they,
// the page size and offsets travel with the format (`SaveFmtPara`,
// `LoadFmtPara`) and with the program's state (`SaveLastFmt`, `LoadLastFmt`).
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "main_window_fixture.h"

#include "automation/cipher_settings.h"
#include "mainwin/designer/popup_menu_form.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/registry_store.h"
#include "store/schema.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using mainwin::MF;
using enum mainwin::Command;

using mainwintest::kScreenWidth;

// Puts the window's menu items, option boxes and size labels into a known state, sends that state
// through a save or a load, and compares what comes back. The helpers turn the controls into plain
// vectors and a table row into one string, so that a test can spell out a state in one literal.
// Besides the controls, the tests share the open document, the global cipher settings and the Fmt
// table. SetUp must run the base fixture first, since the window is made on its database and fixed
// screen.
class FormatOptionsOnMF : public mainwintest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeWindow();
    }

    // The order is a contract: position i here is position i of the tick vectors and of
    // document::MenuOptions, so mMonthZero is index 3 and mPagesAutoJump index 4.
    QList<QAction*> Menus() const {
        return {mf->mSetPaper,       mf->mDiTuPrint,      mf->mPrintRulers,  mf->mMonthZero,
                mf->mPagesAutoJump,  mf->mClearAfterPrint, mf->mForbidPicClear, mf->mAutoFontsize};
    }
    std::vector<bool> Ticks() const {
        std::vector<bool> ticks;
        for (QAction* menu : Menus())
            ticks.push_back(menu->isChecked());
        return ticks;
    }
    // Needs eight values, as a shorter vector would be read past its end. setChecked emits toggled
    // but not triggered, so this is not the path a user's click takes.
    void SetTicks(const std::vector<bool>& ticks) {
        for (int i = 0; i < 8; ++i)
            Menus()[i]->setChecked(ticks[i]);
    }
    std::vector<int> Boxes() const {
        std::vector<int> values;
        for (int i = 0; i < 5; ++i)
            values.push_back(mainwin::CheckValue(mf->O2.at(i)));
        return values;
    }
    // Fewer than five values leave the later boxes alone: {1, 0, 1} sets boxes 0 to 2 and keeps 3
    // and 4. The program state tests rely on this.
    void SetBoxes(const std::vector<int>& values) {
        for (int i = 0; i < int(values.size()); ++i)
            mainwin::SetCheckValue(mf->O2.at(i), values[i]);
    }
    std::vector<QString> Captions() const {
        return {mf->Wid->text(), mf->Hie->text(), mf->M_X->text(), mf->M_Y->text()};
    }
    // Inserts the row directly instead of through SaveFmtPara, so that a test can choose the
    // option list in Mem and the screen width in Color. The sizes are fixed at 100, 40, 9 and 11
    // for the caption checks.
    void AddRow(const QString& name, const QVariant& color, const QString& mem) {
        store::ExecuteSQL("INSERT INTO Fmt(Fmt, LBL, W, H, X, Y, Color, Mem) VALUES(?, ?, 100, 40, 9, 11, ?, ?)",
                          {name, store::kWholeFormatLabel, color, mem});
    }
    QString Stored(const QString& sql) {
        store::Recordset rs = store::OpenRs(sql);
        QStringList values;
        for (int i = 0; i < rs.FieldCount(); ++i)
            values << rs.Field(i).toString();
        return values.join('|');
    }
    bool Locked() const {
        return !mf->mCtlSame->menuAction()->isEnabled() && !mf->COM.at(kPageSize)->isEnabled() &&
               !mf->COM.at(kPrintCalibration)->isEnabled() && !designer::MenuForm().mCtlSet->isEnabled();
    }
    // Written out rather than as !Locked(): with just some of the four controls disabled both
    // functions are false, so a half-applied lock fails either check.
    bool Unlocked() const {
        return mf->mCtlSame->menuAction()->isEnabled() && mf->COM.at(kPageSize)->isEnabled() &&
               mf->COM.at(kPrintCalibration)->isEnabled() && designer::MenuForm().mCtlSet->isEnabled();
    }
};

// The menu items show the document's ticks: ticking an item as the user
// does changes the document, and the document's change ticks the item.
TEST_F(FormatOptionsOnMF, MenuItemsAndTheDocumentFollowEachOther) {
    document::OpenFormat& doc = document::Open();
    const document::MenuOptions asBuilt{true, true, false, true, false, false, true, true};
    EXPECT_EQ(doc.Options(), asBuilt) << "the document takes the items' ticks when the window is made";
    mf->mPagesAutoJump->trigger();
    EXPECT_TRUE(doc.Options().pagesAutoJump);
    mf->mMonthZero->trigger();
    EXPECT_FALSE(doc.Options().monthZero);
    // After the two triggers the ticks are {1, 1, 0, 0, 1, 0, 1, 1}, so this list changes seven
    // items; mMonthZero alone already has its new value.
    doc.SetOptions({false, false, true, false, false, true, false, false});
    EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, true, false, false, true, false, false}));
}

TEST_F(FormatOptionsOnMF, OptionsTravelWithTheFormat) {
    const std::vector<bool> ticks{true, false, true, false, false, true, true, false};
    SetTicks(ticks);
    SetBoxes({1, 2, 1, 0, 1});
    document::Open().SetCurrencyChr("US$");
    automation::ParseCipherSettings("AB{[]}6{[]}3{[]}-");
    document::Open().SetBarcodeStandard(2);
    QString name;
    ASSERT_TRUE(mainwin::SaveFmtPara("210", "99.5", "12", "    ", name));
    EXPECT_EQ(name, "票据A") << "the empty name is the open format's";
    EXPECT_TRUE(messages.isEmpty());

    // Another format's state in every control, then this one again.
    SetTicks({false, true, false, true, true, false, false, true});
    // The ticks and boxes now all differ from the saved ones, so a value that the load failed to
    // restore cannot match by chance.
    SetBoxes({0, 0, 0, 1, 0});
    document::Open().SetCurrencyChr("€");
    automation::ParseCipherSettings("");
    document::Open().SetBarcodeStandard(1);
    document::Open().SetPageSize("7", "7");
    document::Open().SetOffsets("7", "7");

    QString again;
    mainwin::LoadFmtPara(again);
    EXPECT_EQ(again, "票据A");
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 2, 1, 0, 1}));
    EXPECT_TRUE(Locked()) << "the stored lock applies at once";
    EXPECT_EQ(document::Open().CurrencyChr(), "US$");
    EXPECT_EQ(automation::CipherZoneSettings, (automation::CipherSettings{"AB", 6, 3, "-"}));
    EXPECT_EQ(document::Open().BarcodeStandard(), 2);
    // The blank offset caption (nothing opened yet) went in as the neutral 10.
    EXPECT_EQ(Captions(), (std::vector<QString>{"210", "99.5", "12", "10"}));
    EXPECT_EQ(document::Open().FontScaleFactor(), 1.0) << "saved on this screen";
}

// The columns get numbers, never caption text; blank offset captions
// (nothing opened since the first start) are the neutral 10, while an
// offset that reads as no number is 0 as any caption.
TEST_F(FormatOptionsOnMF, NumericColumnsGetNumbers) {
    // Spaces around a number are dropped, and what follows the leading digits is ignored, so "5O"
    // with a letter O gives 5. A lone tab is as blank as spaces. Whole numbers are stored as
    // integer, 99.5 as real.
    const struct {
        const char *w, *h, *x, *y;
        const char* stored;
    } cases[] = {
        {" 180 ", "5O", "", "    ", "integer|180|integer|5|integer|10|integer|10|integer|19200"},
        {"210", "99.5", " 12.5", "\t", "integer|210|real|99.5|real|12.5|integer|10|integer|19200"},
        {"210", "99", "x", "-3", "integer|210|integer|99|integer|0|integer|-3|integer|19200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        QString name;
        ASSERT_TRUE(mainwin::SaveFmtPara(c.w, c.h, c.x, c.y, name));
        // typeof shows SQLite's storage class, which the values alone would hide: the text '180'
        // and the number 180 look the same as strings. Color holds the fixture's screen width.
        EXPECT_EQ(Stored("SELECT typeof(W), W, typeof(H), H, typeof(X), X, typeof(Y), Y, typeof(Color), Color "
                         "FROM Fmt WHERE Fmt='票据A'"),
                  c.stored);
    }
}

TEST_F(FormatOptionsOnMF, ListThatWouldShiftIsNotWritten) {
    QString name;
    ASSERT_TRUE(mainwin::SaveFmtPara("180", "50", "10", "10", name));
    const QString before = Stored("SELECT W, Mem FROM Fmt WHERE Fmt='票据A'");

    // Mem is a list split at "|", so the currency "a|b" would add an item and move those behind it
    // by one place. The refused save also offers a width of 200, so a row written in part would
    // show in W.
    document::Open().SetCurrencyChr("a|b");
    EXPECT_FALSE(mainwin::SaveFmtPara("200", "50", "10", "10", name));
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(Stored("SELECT W, Mem FROM Fmt WHERE Fmt='票据A'"), before) << "the format keeps its row";
}

TEST_F(FormatOptionsOnMF, FormatWithoutItsRowChangesOnlyTheCurrency) {
    const std::vector<bool> ticks{true, true, false, true, false, false, true, true};
    // The state is set away from what an empty list resets to (ticks off, barcode standard 0,
    // empty cipher settings), so a reset without a row would be seen.
    SetTicks(ticks);
    SetBoxes({1, 0, 0, 1, 0});
    document::Open().SetCurrencyChr("$");
    automation::ParseCipherSettings("Z{[]}1{[]}1{[]}");
    document::Open().SetBarcodeStandard(1);
    document::Open().SetFontScaleFactor(1.25);
    const std::vector<QString> captions = Captions();

    QString name = "无此格式";
    mainwin::LoadFmtPara(name);
    EXPECT_EQ(document::Open().CurrencyChr(), "￥");
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 0, 1, 0}));
    EXPECT_EQ(automation::CipherZoneSettings, (automation::CipherSettings{"Z", 1, 1, ""}));
    EXPECT_EQ(document::Open().BarcodeStandard(), 1);
    EXPECT_EQ(document::Open().FontScaleFactor(), 1.25);
    EXPECT_EQ(Captions(), captions);
}

TEST_F(FormatOptionsOnMF, EmptyListResetsAllButTheBoxes) {
    AddRow("旧格式", 0, "");
    SetTicks(std::vector<bool>(8, true));
    SetBoxes({1, 1, 0, 1, 1});
    document::Open().SetCurrencyChr("$");
    automation::ParseCipherSettings("Z");
    document::Open().SetBarcodeStandard(2);

    QString name = "旧格式";
    mainwin::LoadFmtPara(name);
    EXPECT_EQ(Ticks(), std::vector<bool>(8, false));
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 1, 0, 1, 1}));
    EXPECT_EQ(document::Open().CurrencyChr(), "￥");
    EXPECT_EQ(automation::CipherZoneSettings, automation::CipherSettings{});
    EXPECT_EQ(document::Open().BarcodeStandard(), 0);
    EXPECT_EQ(Captions(), (std::vector<QString>{"100", "40", "9", "11"}));
    // A row from before the screen width was stored, on a wider screen.
    EXPECT_EQ(document::Open().FontScaleFactor(), 18860.0 / 15020.0);
}

TEST_F(FormatOptionsOnMF, EightItemListOfAnOlderFormat) {
    // Split at "|", items 2 to 6 (0, 1, 1, 0, 1) are the five boxes, and the words True, False,
    // True around them fit the first three ticks. The other five ticks have no item and must go
    // off, which is why all eight start on.
    AddRow("旧格式", kScreenWidth, "True|False|0|1|1|0|1|True|");
    SetTicks(std::vector<bool>(8, true));
    document::Open().SetBarcodeStandard(2);

    QString name = "旧格式";
    mainwin::LoadFmtPara(name);
    EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, true, false, false, false, false, false}));
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1, 0, 1}));
    EXPECT_TRUE(Locked());
    EXPECT_EQ(document::Open().CurrencyChr(), "￥");
    EXPECT_EQ(document::Open().BarcodeStandard(), 0);
}

TEST_F(FormatOptionsOnMF, MenuClickTurnsTheTickOverOnce) {
    for (QAction* menu : Menus()) {
        const bool before = menu->isChecked();
        // Qt turns a checkable item over before it emits triggered, so a handler that turned it
        // over again would leave it as it was. The second trigger restores the start state.
        menu->trigger();
        EXPECT_EQ(menu->isChecked(), !before) << menu->objectName().toStdString();
        menu->trigger();
        EXPECT_EQ(menu->isChecked(), before) << menu->objectName().toStdString();
    }
}

TEST_F(FormatOptionsOnMF, LockBoxGreysTheEditingControls) {
    ASSERT_TRUE(Unlocked());
    mf->O2.at(2)->click();
    EXPECT_TRUE(Locked());
    mf->O2.at(2)->click();
    EXPECT_TRUE(Unlocked());

    // A greyed box locks as a ticked one does.
    mainwin::SetCheckValue(mf->O2.at(2), 2);
    EXPECT_TRUE(Locked());
    mainwin::SetCheckValue(mf->O2.at(2), 0);
    EXPECT_TRUE(Unlocked());
}

// The option boxes likewise, their own handlers reading the document: a
// lock set on the document ticks the box and locks the canvas, and a box
// greyed or clicked is the document's value at once.
TEST_F(FormatOptionsOnMF, OptionBoxesAndTheDocumentFollowEachOther) {
    document::OpenFormat& doc = document::Open();
    ASSERT_TRUE(Unlocked());
    doc.SetOptionBox(2, 1);
    EXPECT_EQ(mainwin::CheckValue(mf->O2.at(2)), 1);
    EXPECT_TRUE(Locked());
    mainwin::SetCheckValue(mf->O2.at(2), 2);
    EXPECT_EQ(doc.OptionBox(2), 2);
    EXPECT_TRUE(Locked()) << "a greyed lock locks";
    mf->O2.at(2)->click();
    EXPECT_EQ(doc.OptionBox(2), mainwin::CheckValue(mf->O2.at(2)));
    SetBoxes({0, 2, 0, 1, 0});
    EXPECT_EQ((std::vector<int>{doc.OptionBox(0), doc.OptionBox(1), doc.OptionBox(2), doc.OptionBox(3), doc.OptionBox(4)}),
              (std::vector<int>{0, 2, 0, 1, 0}));
    EXPECT_TRUE(Unlocked());
}

TEST_F(FormatOptionsOnMF, CheckValuesOfTheBoxes) {
    QCheckBox* box = mf->O2.at(1);
    for (int value : {2, 1, 0, 2, 0}) {
        mainwin::SetCheckValue(box, value);
        EXPECT_EQ(mainwin::CheckValue(box), value);
    }
    mainwin::SetCheckValue(box, 1);
    mainwin::SetCheckValue(box, 3);
    EXPECT_EQ(mainwin::CheckValue(box), 1) << "no value a box cannot take";
    mainwin::SetCheckValue(box, 2);
    mainwin::SetCheckValue(box, 0);
    // A Qt box that has been partially checked becomes tristate. If that outlived the return to 0,
    // two clicks would pass through greyed to ticked and give 1; with two states they go to ticked
    // and back to 0.
    box->click();
    box->click();
    EXPECT_EQ(mainwin::CheckValue(box), 0) << "clicks go between two states again";
}

TEST_F(FormatOptionsOnMF, DefaultSoftSetOnUnload) {
    SetBoxes({1, 1, 1, 1, 1});
    mf->SaveOptionsToRegistry();
    // The separator follows each value, the last one too, whereas the program state row has it
    // between values only. The second save must replace this string, not add to it.
    EXPECT_EQ(store::GetRegValue("MXV", "Validate", "DefaultSoftSet", ""), "1§☆§1§☆§1§☆§1§☆§1§☆§");
    SetBoxes({0, 1, 0, 0, 2});
    mf->SaveOptionsToRegistry();
    EXPECT_EQ(store::GetRegValue("MXV", "Validate", "DefaultSoftSet", ""), "0§☆§1§☆§0§☆§0§☆§2§☆§");
}

TEST_F(FormatOptionsOnMF, ProgramStateKeepsLastFormatAndThreeBoxes) {
    SetBoxes({1, 0, 1, 1, 1});
    mainwin::SaveLastFmt();
    EXPECT_EQ(Stored("SELECT LBL, fName FROM Fmt WHERE Fmt=''"), "票据A|1§☆§0§☆§1");

    // These are the opposite of the saved boxes. The load brings back 0 to 2, while 3 and 4 stay 0
    // because the row holds three values.
    SetBoxes({0, 1, 0, 0, 0});
    EXPECT_EQ(mainwin::LoadLastFmt(), "票据A");
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 0, 1, 0, 0}));

    // Two pieces set two boxes; a fourth piece is ignored.
    store::WriteProgramState("B", "0§☆§1");
    SetBoxes({1, 0, 1});
    EXPECT_EQ(mainwin::LoadLastFmt(), "B");
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 1, 0, 0}));
    store::WriteProgramState("C", "1§☆§1§☆§0§☆§1");
    mainwin::LoadLastFmt();
    EXPECT_EQ(Boxes(), (std::vector<int>{1, 1, 0, 0, 0}));
}

TEST_F(FormatOptionsOnMF, NoProgramStateRow) {
    // The empty Fmt marks the program state row. Without it SaveLastFmt inserts nothing, as the
    // count of 0 shows, and LoadLastFmt returns an empty name and leaves the boxes alone.
    store::ExecuteSQL("DELETE FROM Fmt WHERE Fmt=?", {""});
    SetBoxes({1, 1, 1});
    mainwin::SaveLastFmt("票据A");
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM Fmt"), "0");
    SetBoxes({0, 1, 0});
    EXPECT_EQ(mainwin::LoadLastFmt(), "");
    EXPECT_EQ(Boxes(), (std::vector<int>{0, 1, 0, 0, 0}));
}

}  // namespace
