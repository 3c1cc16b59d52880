// The tools menu's "检查凭据外内容框" on the main window, and the settings
// items that ask for the line-break marker and the currency symbol.
#include "document/open_format.h"
#include "open_format_fixture.h"

#include "boxes/box_param_columns.h"
#include "platform/tell/input_box.h"
#include "store/program_globals.h"
#include "store/progress.h"
#include "store/registry_store.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include <deque>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("工具单");

// Each test starts with a format of two text boxes open and with the input box answered from a
// queue, so a test fills answers, triggers a menu item and then reads asked to see what was
// prompted.
class ToolsMenuTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        // Records the prompt and its default as "prompt=default". A null string is the answer of a
        // cancelled box, so returning it once the queue is empty also lets code that asks again
        // after a refusal come to an end.
        platform::SetInputBoxHandler([this](const QString& prompt, const QString&, const QString& defaultText) {
            asked << prompt + QLatin1Char('=') + defaultText;
            if (answers.empty()) {
                ADD_FAILURE() << "asked once more: " << prompt.toStdString();
                return QString();
            }
            const QString answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // The format and the program state naming it must be stored before Start, which opens the
        // format recorded there.
        WriteFormat(kFormat, TextBoxes(2), {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    // The handler captures this test object, so it goes before the object does. The currency
    // symbol and the line-break marker outlive the window and would otherwise leak into the next
    // test.
    void TearDown() override {
        platform::SetInputBoxHandler({});
        document::Open().SetCurrencyChr(QStringLiteral("￥"));
        store::CrlfChr = QStringLiteral("//");
        OpenFormatTest::TearDown();
    }

    QStringList asked;
    std::deque<QString> answers;
};

TEST_F(ToolsMenuTest, CheckingBoxesBringsThemOntoThePage) {
    boxes::TextBox* box = mf->TT.at(1);
    box->SetLeft(-50);
    box->SetTop(-20);
    // The left edge lies 100 past the canvas width, so the box is wholly off the page; its right
    // edge must come back to the canvas edge.
    const double farLeft = mf->PG->Geometry().Canvas().width + 100;
    mf->TT.at(2)->SetLeft(farLeft);
    mf->mTool.at(0)->trigger();
    EXPECT_EQ(box->Left(), 0);
    // The two edges have different limits: a left of -50 becomes 0, but a top of -20 becomes 300.
    EXPECT_EQ(box->Top(), 300);
    EXPECT_EQ(mf->TT.at(2)->Left(), mf->PG->Geometry().Canvas().width - mf->TT.at(2)->Width());
    // The rows follow; nothing else is asked or said.
    EXPECT_EQ(boxes::MmToTwips(platform::CDbl(mf->BoxParamGrid.TextMatrix(2, boxes::kColY))), 300);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_FALSE(store::ProgressShown());

    // The lock does not stop it.
    mf->O2.at(2)->setChecked(true);
    mf->O2_Click(2);
    box->SetLeft(-10);
    mf->mTool_Click(0);
    EXPECT_EQ(box->Left(), 0);
    // An index of no tool does nothing.
    box->SetLeft(-10);
    mf->mTool_Click(7);
    EXPECT_EQ(box->Left(), -10);
}

TEST_F(ToolsMenuTest, TheLineBreakMarkerIsKeptForTheNextStart) {
    answers = {QString(), QStringLiteral("##")};
    mf->mSetCrlfChr->trigger();  // cancelled
    EXPECT_EQ(store::CrlfChr, "//");
    mf->mSetCrlfChr->trigger();
    EXPECT_EQ(asked, QStringList({"请输入表示回车的表示字符串=//", "请输入表示回车的表示字符串=//"}));
    EXPECT_EQ(store::CrlfChr, "##");
    EXPECT_EQ(store::GetRegValue("MXV", "Para", "CrlfChr", "未写"), "##");

    Close();
    // Resetting the marker in memory means that "##" after the restart can only have come from the
    // stored value.
    store::CrlfChr = QStringLiteral("//");
    Start();
    EXPECT_EQ(store::CrlfChr, "##");
    answers = {QString()};
    mf->mSetCrlfChr_Click();
    EXPECT_EQ(asked.last(), "请输入表示回车的表示字符串=##");
}

TEST_F(ToolsMenuTest, TheCurrencySymbolCancelOkEmptyAndTheBar) {
    // Empty but not null: OK on an empty text has to stay distinct from Cancel, which is a null
    // string.
    const QString okOnEmpty = QStringLiteral("");
    ASSERT_FALSE(okOnEmpty.isNull());
    struct Case {
        const char* what;
        std::deque<QString> answers;
        QString symbol;
        int refusals;
    };
    const Case cases[] = {
        {"Cancel keeps it", {QString()}, "￥", 0},
        {"OK on an empty text empties it", {okOnEmpty}, "", 0},
        {"a new symbol", {"US$"}, "US$", 0},
        {"a bar is refused, then Cancel", {"a|b", QString()}, "￥", 1},
        {"a bar is refused, then a good one", {"|", "€"}, "€", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        document::Open().SetCurrencyChr(QStringLiteral("￥"));
        messages.clear();
        asked.clear();
        // The handler pops from this copy, so c.answers still holds the refused text compared
        // below.
        answers = c.answers;
        mf->mSetCashChr->trigger();
        EXPECT_EQ(document::Open().CurrencyChr(), c.symbol);
        EXPECT_EQ(messages.size(), c.refusals);
        for (const QString& message : messages)
            EXPECT_EQ(message, "不能含有字符“|”或“{[]}”，请重新输入！");
        EXPECT_EQ(asked.first(), "请输入本单据的货币符号：=￥");
        if (c.refusals) {  // asked again with what was typed
            EXPECT_EQ(asked.at(1), "请输入本单据的货币符号：=" + c.answers.front());
        }
        // An answer left over would mean that the asking stopped too early.
        EXPECT_TRUE(answers.empty());
    }
}

}  // namespace
