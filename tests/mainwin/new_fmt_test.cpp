// "新建格式": the name and the page size asked for, the empty format saved
// and opened, and the format that was open left as stored, with its
// remembered contents, whatever the user answers. The sqlite3 shell judges
// DATA.mdb.
#include "open_format_fixture.h"

#include "boxes/text_box.h"
#include "platform/tell/input_box.h"
#include "store/db_test_support.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/settings_table.h"

#include <QLabel>

namespace {

using namespace openfmt;

const QString kA = QStringLiteral("付款单");
const QString kNew = QStringLiteral("新单");
const QString kAskName = QStringLiteral("请输入需要新建的格式名称：");
const QString kAskWidth = QStringLiteral("输入格式模板宽度（单位：毫米）：");
const QString kAskHeight = QStringLiteral("输入格式模板高度（单位：毫米）：");
const QString kBadRatio = QStringLiteral("单据的宽度与高度比例应为1：20到20：1之间,请重新输入！");

class NewFmtTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        ids = WriteFormat(kA, TextBoxes(3));
        Remember(kA, ids[0], QStringLiteral("remembered"));
        Remember(kA, ids[1], QStringLiteral("second"));
        store::WriteProgramState(kA, QString());
        // A null answer is a cancel.
        platform::SetInputBoxHandler([this](const QString& prompt, const QString&, const QString&) {
            prompts << prompt;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
        platform::SetAskYesNoHandler([this](const QString& q) {
            questions << q;
            return yes;
        });
        Start();
        ASSERT_EQ(OpenFormat(), kA);
        storedA = OldFormatRows();
    }
    void TearDown() override {
        platform::SetInputBoxHandler({});
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }
    QString OldFormatRows() { return dbtest::Shell(QStringLiteral("SELECT * FROM Fmt WHERE Fmt='付款单' ORDER BY ID")); }
    QString OldRemembered() { return dbtest::Shell(QStringLiteral("SELECT ID, Con FROM 默认 WHERE Fmt='付款单' ORDER BY ID")); }
    void ExpectNothingChanged() {
        EXPECT_EQ(OpenFormat(), kA);
        EXPECT_EQ(BoxRows(), 3);
        EXPECT_EQ(mf->Wid->text(), QStringLiteral("210"));
        EXPECT_EQ(OldFormatRows(), storedA);
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM Fmt WHERE Fmt='新单'")), QStringLiteral("0"));
    }

    std::vector<qint64> ids;
    QStringList answers, prompts, questions;
    bool yes = true;
    QString storedA;
};

TEST_F(NewFmtTest, MakesAndOpensAnEmptyFormatOfTheSizeAndKeepsTheOldOne) {
    mf->TT(1)->SetText(QStringLiteral("typed"));
    answers = {kNew, QStringLiteral("100"), QStringLiteral("5")};  // exactly 20:1
    mf->mNewFmt_Click();
    EXPECT_EQ(prompts, QStringList({kAskName, kAskWidth, kAskHeight}));
    EXPECT_EQ(OpenFormat(), kNew);
    EXPECT_EQ(BoxRows(), 0);
    EXPECT_EQ(mf->Wid->text(), QStringLiteral("100"));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT W, H, count(*) FROM Fmt WHERE Fmt='新单'")), QStringLiteral("100|5|1"));
    // The old format: its rows as stored, its contents as the user left
    // them, never the emptied canvas.
    EXPECT_EQ(OldFormatRows(), storedA);
    EXPECT_EQ(OldRemembered(), QStringLiteral("%1|typed\n%2|second").arg(ids[0]).arg(ids[1]));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM 默认 WHERE Fmt='新单'")), QStringLiteral("0"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// Answers that are no size are asked again: a side that is zero, negative
// or no number at once, a ratio beyond 20:1 (or a size with a unit, not
// wholly a number) or a side beyond the page limit for both sides.
TEST_F(NewFmtTest, SizesThatAreNoSizeAreAskedAgain) {
    struct Case {
        QStringList sizes;
        QString message;
        QStringList prompts;
    };
    const Case cases[] = {
        {{"0", "80", "50"}, "单据宽度不能为零！", {kAskWidth, kAskWidth, kAskHeight}},
        {{"-5", "80", "50"}, "单据宽度不能为零！", {kAskWidth, kAskWidth, kAskHeight}},
        {{"80", "abc", "50"}, "单据高度不能为零！", {kAskWidth, kAskHeight, kAskHeight}},
        {{"100", "4", "80", "50"}, kBadRatio, {kAskWidth, kAskHeight, kAskWidth, kAskHeight}},
        {{"210mm", "100", "80", "50"}, kBadRatio, {kAskWidth, kAskHeight, kAskWidth, kAskHeight}},
        // Beyond the page limit: a format no file could carry.
        {{"100000.5", "10000", "80", "50"}, "“单据宽度”必须在0到100000之间！",
         {kAskWidth, kAskHeight, kAskWidth, kAskHeight}},
        {{"10000", "100001", "80", "50"}, "“单据高度”必须在0到100000之间！",
         {kAskWidth, kAskHeight, kAskWidth, kAskHeight}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("新单%1").arg(++n);
        answers = QStringList{name} + c.sizes;
        prompts.clear();
        messages.clear();
        mf->mNewFmt_Click();
        EXPECT_EQ(messages, QStringList{c.message}) << c.sizes.join(' ').toStdString();
        EXPECT_EQ(prompts, QStringList{kAskName} + c.prompts) << c.sizes.join(' ').toStdString();
        EXPECT_EQ(OpenFormat(), name);
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT W, H FROM Fmt WHERE Fmt='%1'").arg(name)), QStringLiteral("80|50"));
    }
}

// Cancel at any question, or a name the rename rule refuses: nothing
// changes, the canvas included.
TEST_F(NewFmtTest, CancelOrARefusedNameChangesNothing) {
    // 84 CJK characters: 252 bytes, one more than a picture file's name
    // leaves a format name.
    const QStringList cases[] = {{QString()}, {kNew, QString()}, {kNew, "80", QString()}, {kNew, "80", ""}, {"a/b"},
                                 {QString(84, QChar(u'票'))}};
    for (const QStringList& c : cases) {
        answers = c;
        mf->mNewFmt_Click();
        ExpectNothingChanged();
        EXPECT_EQ(OldRemembered(), QStringLiteral("%1|remembered\n%2|second").arg(ids[0]).arg(ids[1]));
    }
    EXPECT_EQ(messages, (QStringList{store::kNameCharsRefused, store::kFormatNameTooLong}));
}

// A name that exists, the overwrite declined: the old format opens again
// as stored, and the existing one is untouched.
TEST_F(NewFmtTest, DecliningToOverwriteReopensTheOldFormat) {
    const std::vector<qint64> other = WriteFormat(kNew, TextBoxes(2));
    const QString storedOther = dbtest::Shell(QStringLiteral("SELECT * FROM Fmt WHERE Fmt='新单' ORDER BY ID"));
    yes = false;
    answers = {kNew, QStringLiteral("80"), QStringLiteral("50")};
    mf->mNewFmt_Click();
    EXPECT_EQ(questions, QStringList{QStringLiteral("该格式已经存在，是否覆盖？")});
    EXPECT_EQ(OpenFormat(), kA);
    EXPECT_EQ(BoxRows(), 3);
    EXPECT_EQ(mf->Wid->text(), QStringLiteral("210"));
    EXPECT_EQ(OldFormatRows(), storedA);
    EXPECT_EQ(OldRemembered(), QStringLiteral("%1|remembered\n%2|second").arg(ids[0]).arg(ids[1]));
    EXPECT_EQ(mf->TT(1)->Text(), QStringLiteral("remembered"));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT * FROM Fmt WHERE Fmt='新单' ORDER BY ID")), storedOther);
}

}  // namespace

namespace {

// A stored tree text the program cannot read stays as it is: the new
// format shows in the tree on screen only.
TEST_F(NewFmtTest, AnUnreadableStoredTreeIsLeftAsItIs) {
    store::SetParam(store::kFormatTreeKey, QStringLiteral("no categories here"));
    answers = {kNew, QStringLiteral("80"), QStringLiteral("50")};
    mf->mNewFmt_Click();
    EXPECT_EQ(OpenFormat(), kNew);
    EXPECT_EQ(store::GetParam(store::kFormatTreeKey), QStringLiteral("no categories here"));
    EXPECT_TRUE(mainwin::FindTreeNode(*mf->TV, kNew, store::kFormatKeyPrefix));
}

}  // namespace
