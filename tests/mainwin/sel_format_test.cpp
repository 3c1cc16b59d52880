// The chooser `SelFormat`: what it lists, and the answer it leaves in
// `SelResult` for a caller waiting by its caption.
#include "store/db_test_support.h"

#include "platform/windows/open_forms.h"
#include "store/chooser_list.h"
#include "store/db_operate.h"
#include "mainwin/store/fmt_column_list.h"
#include "store/fmt_column_list.h"
#include "store/program_globals.h"
#include "mainwin/store/sel_format.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each name becomes its own row in the order given, duplicates included, so the tests below can
// show that the lists drop repeats and sort by themselves.
void AddFormatRows(const QStringList& names) {
    for (const QString& name : names)
        store::ExecuteSQL("INSERT INTO Fmt(Fmt) VALUES(?)", {name});
}

// Shows the chooser, lets act play the user once the wait runs, and gives
// what the caller then reads.
QString AnswerOf(const QString& content, bool allowEdit, const QString& initial,
                 const std::function<void(store::SelFormat*)>& act) {
    // The dialog is already open when this returns, but nothing has waited for it yet.
    store::SelFormat* dialog = store::ShowSelFormat(content, allowEdit, initial);
    // A zero timer fires only once an event loop runs, which here is the wait below. Calling act
    // directly would close the dialog before the wait had begun. With the dialog as context, the
    // call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, dialog, [dialog, act] { act(dialog); });
    platform::WaitWhileFormOpen(dialog->windowTitle());
    // The answer is read from the global after the wait, so the dialog itself need not exist any
    // more.
    return store::SelResult;
}

TEST(FmtColumnList, DistinctNamesWithoutTheProgramStateRow) {
    dbtest::MakeDatabase();
    EXPECT_EQ(store::FmtColumnValues("Fmt"), QStringList()) << "only the program-state row";
    AddFormatRows({"工行进账单", "Beta", "alpha", "工行进账单", "Beta"});
    // Five rows give three names. By character code "B" (66) would come before "a" (97), so alpha
    // ahead of Beta shows that the order ignores letter case; the Chinese name follows the Latin
    // ones.
    EXPECT_EQ(store::FmtColumnValues("Fmt"), (QStringList{"alpha", "Beta", "工行进账单"}));
    QComboBox combo;
    // An item already in the combo must go when the list is filled: the count is 3, not 4, and
    // alpha stands first.
    combo.addItem("旧的");
    store::FillFmtColumnList(&combo, "Fmt");
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.itemText(0), "alpha");
}

TEST(ChooserList, ListsByContent) {
    dbtest::MakeDatabase();
    // Written in reverse, so that the expected order can't come from the order of insertion.
    AddFormatRows({"B单", "A单"});
    const store::ChooserSetup formats = store::ChooserSetupFor("Format", "B单");
    EXPECT_EQ(formats.caption, "请选择格式名称");
    EXPECT_EQ(formats.items, (QStringList{"A单", "B单"}));
    EXPECT_EQ(formats.text, "B单");

    // This content ignores the starting text and opens on its first item.
    const store::ChooserSetup kinds = store::ChooserSetupFor("CtlClas", "ignored");
    EXPECT_EQ(kinds.caption, "请选择要添加的输入框类型");
    EXPECT_EQ(kinds.items, (QStringList{"0｜文本框", "1｜可选框", "2｜图像框", "3｜线条", "4｜标签"}));
    EXPECT_EQ(kinds.text, "0｜文本框");

    // A font name that is not in the list is kept as the starting text instead of being replaced
    // by a listed one.
    const store::ChooserSetup fonts = store::ChooserSetupFor("Font", "没有这种字体");
    EXPECT_EQ(fonts.caption, "请选择字体名称");
    EXPECT_EQ(fonts.items, QFontDatabase::families());
    EXPECT_EQ(fonts.text, "没有这种字体");

    // The content word is matched with its letter case: "format" is not "Format" and lists
    // nothing.
    const store::ChooserSetup other = store::ChooserSetupFor("format", "x");
    EXPECT_EQ(other.items, QStringList());
}

TEST(ChooserList, AnswerIsTrimmedAndCutAtTheBar) {
    struct Case {
        QString text, answer;
    };
    // The answer is what stands before the full-width bar, so "2｜图像框" gives "2" and "｜x" gives
    // nothing. Ordinary spaces around the text go, but the full-width ones stay;
    // QString::trimmed() alone would remove those too.
    const Case cases[] = {
        {"2｜图像框", "2"}, {"  新格式  ", "新格式"}, {"a|b", "a|b"},  // only the full-width bar
        {"｜x", ""},        {"　全角　", "　全角　"}, {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store::ChooserAnswer(c.text), c.answer) << c.text.toStdString();
}

TEST(SelFormat, AnswersThroughSelResult) {
    dbtest::MakeDatabase();
    AddFormatRows({"甲", "乙"});
    // Confirmed without a change: the first kind.
    EXPECT_EQ(AnswerOf("CtlClas", false, "", [](store::SelFormat* d) { d->Button(0)->click(); }), "0");
    // A picked item answers its digit.
    EXPECT_EQ(AnswerOf("CtlClas", false, "",
                       [](store::SelFormat* d) {
                           // Index 2 is "2｜图像框", which the answer cuts to "2".
                           d->Combo()->setCurrentIndex(2);
                           d->Button(0)->click();
                       }),
              "2");
    // The open format's name is the starting text.
    EXPECT_EQ(AnswerOf("Format", false, "乙", [](store::SelFormat* d) { d->Button(0)->click(); }), "乙");
    // Cancel, and the title bar's close.
    store::SelResult = "old";
    EXPECT_EQ(AnswerOf("Format", false, "乙", [](store::SelFormat* d) { d->Button(1)->click(); }), "");
    // A value is put in first, so that the empty answer proves closing the window cleared it and
    // is not just left from the cancel before.
    store::SelResult = "old";
    EXPECT_EQ(AnswerOf("Format", false, "乙", [](store::SelFormat* d) { d->close(); }), "");
}

TEST(SelFormat, TypingOnlyWhenAllowed) {
    dbtest::MakeDatabase();
    AddFormatRows({"甲"});
    EXPECT_EQ(AnswerOf("Format", true, "甲",
                       [](store::SelFormat* d) {
                           // The starting name is removed first, so the answer is the typed text
                           // alone, without its outer spaces.
                           d->Combo()->lineEdit()->clear();
                           QTest::keyClicks(d->Combo()->lineEdit(), "  new name ");
                           d->Button(0)->click();
                       }),
              "new name");
    EXPECT_EQ(AnswerOf("Format", false, "甲",
                       [](store::SelFormat* d) {
                           // With editing refused, letters, Backspace and Down all have to leave
                           // the starting text as it was.
                           QTest::keyClicks(d->Combo(), "xyz");
                           QTest::keyClick(d->Combo(), Qt::Key_Backspace);
                           QTest::keyClick(d->Combo(), Qt::Key_Down);
                           d->Button(0)->click();
                       }),
              "甲");
}

TEST(SelFormat, FontOpensWithTheCallersName) {
    dbtest::MakeDatabase();
    // Set to something else beforehand, so that the empty value checked below can only come from
    // opening the dialog.
    store::SelResult = "宋体";
    store::SelFormat* dialog = store::ShowSelFormat("Font", true, "某种没装的字体");
    EXPECT_EQ(dialog->windowTitle(), "请选择字体名称");
    EXPECT_EQ(store::SelResult, "") << "cleared as the dialog loads";
    EXPECT_TRUE(dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog->Combo()->toolTip(), "要选择的单据格式名称。");
    EXPECT_EQ(dialog->Combo()->currentText(), "某种没装的字体");
    // Code 0 confirms, as the first button does. The result is set and the form closed by the time
    // the call returns, so no event loop is needed here.
    dialog->Answer(0);
    EXPECT_EQ(store::SelResult, "某种没装的字体");
    EXPECT_FALSE(platform::IsFormOpen("请选择字体名称"));
}

TEST(SelFormat, AskShowsWaitsAndAnswers) {
    dbtest::MakeDatabase();
    // Queued before the call, because AskSelFormat returns only after the answer. The caller never
    // gets the dialog, so it is looked up among the top-level windows, passing over a chooser that
    // no longer counts as loaded.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = dynamic_cast<store::SelFormat*>(w); dialog && platform::IsFormLoaded(dialog))
                dialog->Answer(0);
    });
    EXPECT_EQ(store::AskSelFormat("CtlClas", false, ""), "0");
    EXPECT_FALSE(platform::IsFormOpen("请选择要添加的输入框类型"));
}

TEST(SelFormat, ShowingAgainReplacesTheOpenOne) {
    dbtest::MakeDatabase();
    // A QPointer turns null if the dialog is deleted, so the check after the second call can't
    // read a dangling pointer.
    QPointer<store::SelFormat> first = store::ShowSelFormat("CtlClas", false, "");
    store::SelFormat* second = store::ShowSelFormat("Font", true, "黑体");
    EXPECT_FALSE(platform::IsFormLoaded(first));
    EXPECT_FALSE(platform::IsFormOpen("请选择要添加的输入框类型"));
    EXPECT_TRUE(platform::IsFormOpen("请选择字体名称"));
    // Closing the replacement is a cancel and leaves the result empty.
    second->close();
    EXPECT_EQ(store::SelResult, "");
}

}  // namespace
