// "保存格式" and "另存格式" on the main window: the grid's cells as Fmt
// takes them, the new identities back into the grid only after the commit,
// a failed save told and harmless, no save under the empty name, and
// save-as with its picture, keys, tree place and reopening. The sqlite3
// shell judges what DATA.mdb holds.
#include "open_format_fixture.h"

#include "boxes/back_picture.h"
#include "boxes/box_param_columns.h"
#include "platform/files/program_folder.h"
#include "store/db_test_support.h"
#include "store/format_name.h"
#include "store/format_tree_text.h"
#include "store/grid_colors.h"
#include "mainwin/store/sel_format.h"
#include "store/progress.h"
#include "store/settings_table.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTimer>

#include <functional>

namespace {

using namespace openfmt;
using namespace boxes;

const QString kA = QStringLiteral("付款单");
const QString kMarker = store::kWholeFormatLabel;

// The chooser of names gets text (or a cancel, for an empty text) once it
// waits; the steps before it may run events of their own first.
void AnswerChooser(const QString& text, bool* shown) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, text, shown] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* chooser = dynamic_cast<store::SelFormat*>(window); chooser && chooser->isVisible()) {
                *shown = true;
                chooser->Combo()->setCurrentText(text);
                chooser->Answer(text.isEmpty() ? 1 : 0);
                poll->deleteLater();
                return;
            }
    });
    poll->start(1);
}

class SaveFmtTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        ids = WriteFormat(kA, TextBoxes(3));
        store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES(?, 'k')", {kA + "=>自定义类型1"});
        Remember(kA, ids[0], "remembered");
        store::WriteProgramState(kA, QString());
        platform::SetAskYesNoHandler([this](const QString& q) {
            questions << q;
            return yes;
        });
        Start();
    }
    void TearDown() override {
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }
    BoxParamGrid& Grid() { return mf->BoxParamGrid; }
    int Row(int i) { return Grid().FixedRows() + i; }
    // A new box linked from the first one in the two forms of a sum.
    int AddLinkedBox() {
        const int row = Grid().AppendNewBoxRow();
        Grid().SetTextMatrix(row, kColLBL, "新框");
        Grid().SetTextMatrix(row, kColClas, "0");
        Grid().SetTextMatrix(Row(0), kColSumID, Grid().TextMatrix(row, kColID));
        Grid().SetTextMatrix(Row(0), kColSumID1, platform::NumText(platform::Val(Grid().TextMatrix(row, kColID)) + 0.1));
        return row;
    }

    std::vector<qint64> ids;
    QStringList questions;
    bool yes = true;
};

// The column table of a row written to its record.
TEST_F(SaveFmtTest, CellsReachTheirColumns) {
    struct Case {
        int col;
        QString cell;
        const char* column;
        QString stored;
    };
    const Case cases[] = {
        {kColDir, "右边", "Dir", "2"},       {kColDir, "中间", "Dir", "0"},    {kColDir, "下方", "Dir", "3"},
        {kColFBold, "√", "fBold", "1"},     {kColFItalic, "x", "fItalic", "1"}, {kColFUnderline, "", "fUnderline", "0"},
        {kColCash, "", "Cash", "7.0"},      {kColX, "12.345", "X", "12.345"}, {kColFSize, "abc", "fSize", "10.5"},
    };
    for (const Case& c : cases) {
        if (c.col == kColCash)
            store::ExecuteSQL("UPDATE Fmt SET Cash=7 WHERE ID=?", {ids[0]});
        Grid().SetTextMatrix(Row(0), c.col, c.cell);
        QString name;
        ASSERT_TRUE(mainwin::SaveFmt(Grid(), name));
        EXPECT_EQ(name, kA);
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT %1 FROM Fmt WHERE ID=%2").arg(c.column).arg(ids[0])), c.stored)
            << c.column << " from \"" << c.cell.toStdString() << "\"";
    }
    // Black as the grid keeps it is stored as 0, any other colour as it is.
    for (const auto& [color, stored] : {std::pair<qint32, const char*>{0x010101, "0"}, {0xFF, "255"}}) {
        qint32 wanted = color;
        store::SetGridCellColor(Grid(), Row(1), kColColor, wanted, false);
        QString name;
        ASSERT_TRUE(mainwin::SaveFmt(Grid(), name));
        EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Color FROM Fmt WHERE ID=%1").arg(ids[1])), stored);
    }
}

// A fixed text stores what its box shows; a labelled box leaves `Mem`.
TEST_F(SaveFmtTest, AFixedTextStoresItsText) {
    store::ExecuteSQL("UPDATE Fmt SET Mem='kept' WHERE ID=?", {ids[1]});
    Grid().SetTextMatrix(Row(0), kColLBL, "");
    Grid().SetTextMatrix(Row(0), kColMem, "ABC");
    Grid().SetTextMatrix(Row(1), kColMem, "not stored");
    mf->m_FCom_Click(31);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Mem FROM Fmt WHERE ID IN (%1, %2) ORDER BY ID").arg(ids[0]).arg(ids[1])),
              "ABC\nkept");
}

// The menu's save: a new box gets its ID in the grid and in every link to
// it, once the save has committed; Fmt holds the same.
TEST_F(SaveFmtTest, TheMenuSaveNumbersNewBoxesInGridAndTable) {
    const int row = AddLinkedBox();
    EXPECT_EQ(Grid().TextMatrix(row, kColID), "-1");
    mf->m_FCom_Click(31);
    const QString id = Grid().TextMatrix(row, kColID);
    EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE LBL='新框'"), id);
    EXPECT_EQ(Grid().TextMatrix(Row(0), kColSumID), id);
    EXPECT_EQ(Grid().TextMatrix(Row(0), kColSumID1), id + ".1");
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT SumID, SumID1 FROM Fmt WHERE ID=%1").arg(ids[0])),
              id + ".0|" + id + ".1");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

// A save the database refuses: told, nothing stored changed, the grid as
// it was, and the same save goes through afterwards.
TEST_F(SaveFmtTest, AFailedSaveChangesNothingAndCanBeRepeated) {
    const int row = AddLinkedBox();
    Grid().SetTextMatrix(Row(2), kColX, "99");
    dbtest::Shell("CREATE TRIGGER refuse BEFORE INSERT ON Fmt BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const QString before = dbtest::Shell(".dump");
    mf->m_FCom_Click(31);
    EXPECT_EQ(messages, QStringList{QStringLiteral("格式“%1”未能保存，数据没有任何改动！").arg(kA)});
    EXPECT_EQ(dbtest::Shell(".dump"), before);
    EXPECT_EQ(Grid().TextMatrix(row, kColID), "-1");
    EXPECT_EQ(Grid().TextMatrix(Row(0), kColSumID), "-1");

    dbtest::Shell("DROP TRIGGER refuse");
    mf->m_FCom_Click(31);
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE LBL='新框'"), "1");
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT X FROM Fmt WHERE ID=%1").arg(ids[2])), "99");
}

// With no format open "保存格式" asks for a name instead of writing rows
// under the program state's empty name.
TEST_F(SaveFmtTest, SavingWithNoFormatOpenAsksForAName) {
    mainwin::SetOpenFormatName(QString());
    bool asked = false;
    AnswerChooser(QString(), &asked);
    mf->m_FCom_Click(31);
    EXPECT_TRUE(asked);
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt=''"), "1") << "the program state row alone";

    AnswerChooser("新单据", &asked);
    mf->m_FCom_Click(31);
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='新单据' AND LBL<>'" + kMarker + "'"), "3");
    EXPECT_EQ(OpenFormat(), "新单据");
}

// The progress window moves once the format's old records are gone and
// once per row written, while the save's transaction is open, up to one
// short of its total (the grid's rows, fixed ones too, and one); then it
// closes. A save and a save-as move it alike; what runs around them (the
// remembered contents before, the format opened after a save-as) moves it
// outside the transaction, which is not the save's.
TEST_F(SaveFmtTest, TheProgressMovesWithEveryRowWritten) {
    struct Step {
        int pos, total;
        bool inTransaction;
        bool operator==(const Step&) const = default;
    };
    struct Command {
        const char* what;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"save", [this] { mf->m_FCom_Click(31); }},
        {"save-as", [] { ASSERT_TRUE(mainwin::SaveFmtAs(QStringLiteral("副本"))); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        Grid().AppendNewBoxRow();
        Grid().AppendNewBoxRow();
        const int dataRows = Grid().Rows() - Grid().FixedRows();
        const int total = Grid().Rows() + 1;
        std::vector<Step> steps;
        store::SetProgressWatcher([&steps](int pos, int total) {
            steps.push_back({pos, total, store::TransactionOpen()});
        });
        c.run();
        store::SetProgressWatcher({});
        std::vector<Step> saving;
        for (const Step& step : steps)
            if (step.inTransaction)
                saving.push_back(step);
        std::vector<Step> wanted;
        for (int pos = 1; pos <= dataRows + 1; ++pos)
            wanted.push_back({pos, total, true});
        EXPECT_TRUE(saving == wanted) << saving.size() << " steps of the save, " << wanted.size() << " wanted";
        EXPECT_FALSE(store::ProgressShown());
    }
}

// Save-as to a new name: the same boxes under new IDs, page, keys and
// picture copied, filed in the tree, nothing remembered yet, then open;
// the old format as it was but for its remembered contents.
TEST_F(SaveFmtTest, SaveAsMakesAndOpensTheCopy) {
    QImage scan(40, 30, QImage::Format_RGB32);
    scan.fill(Qt::blue);
    ASSERT_TRUE(scan.save(GetBackPicPath(kA), "JPG"));
    const QString oldRows = dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='" + kA + "' ORDER BY ID");
    Grid().SetTextMatrix(Row(1), kColX, "77");
    bool asked = false;
    AnswerChooser("  付款单副本 ", &asked);
    mf->m_FCom_Click(32);
    ASSERT_TRUE(asked);
    const QString copy = QStringLiteral("付款单副本");
    EXPECT_EQ(OpenFormat(), copy);
    EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt WHERE Fmt='" + kA + "' ORDER BY ID"), oldRows);
    EXPECT_EQ(dbtest::Shell("SELECT LBL, X FROM Fmt WHERE Fmt='" + copy + "' AND LBL<>'" + kMarker + "' ORDER BY ID"),
              "项目1|5\n项目2|77\n项目3|105");
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM Fmt WHERE Fmt='" + copy + "' AND ID IN (" +
                            QStringLiteral("%1,%2,%3").arg(ids[0]).arg(ids[1]).arg(ids[2]) + ")"),
              "0");
    EXPECT_EQ(dbtest::Shell("SELECT W, H FROM Fmt WHERE Fmt='" + copy + "' AND LBL='" + kMarker + "'"), "210|148");
    EXPECT_EQ(dbtest::Shell("SELECT Con FROM 参数 WHERE Var='" + copy + "=>自定义类型1'"), "k");
    EXPECT_EQ(dbtest::Shell("SELECT count(*) FROM 默认 WHERE Fmt='" + copy + "'"), "0");
    EXPECT_TRUE(dbtest::FileBytes(GetBackPicPath(copy)) == dbtest::FileBytes(GetBackPicPath(kA)));
    EXPECT_TRUE(store::GetParam(store::kFormatTreeKey).contains(copy));
    EXPECT_TRUE(mainwin::FindTreeNode(*mf->TV, copy, store::kFormatKeyPrefix));
    EXPECT_EQ(BoxRows(), 3);
    EXPECT_EQ(Remembered(kA, ids[0]), "remembered");
}

// What stops a save-as, and what has happened by then.
TEST_F(SaveFmtTest, SaveAsStopsBeforeWriting) {
    QImage scan(40, 30, QImage::Format_RGB32);
    scan.fill(Qt::green);
    ASSERT_TRUE(scan.save(GetBackPicPath(kA), "JPG"));
    WriteFormat("已有", TextBoxes(1));
    const QString before = dbtest::Shell("SELECT * FROM Fmt ORDER BY ID; SELECT * FROM 参数 ORDER BY rowid;");

    bool asked = false;
    AnswerChooser(QString(), &asked);  // cancelled: not even the picture
    EXPECT_FALSE(mainwin::SaveFmtAs(QString()));
    EXPECT_TRUE(asked);
    EXPECT_EQ(dbtest::FolderEntries(platform::ProgramFolder()).filter(".jpg"), QStringList{kA + ".jpg"});

    EXPECT_FALSE(mainwin::SaveFmtAs("坏/名字"));
    EXPECT_FALSE(mainwin::SaveFmtAs(QString(252, QChar(u'n'))));
    EXPECT_EQ(messages, (QStringList{store::kNameCharsRefused, store::kFormatNameTooLong}));

    yes = false;  // an existing format, not overwritten
    EXPECT_FALSE(mainwin::SaveFmtAs("已有"));
    EXPECT_EQ(questions, QStringList{"该格式已经存在，是否覆盖？"});
    EXPECT_EQ(dbtest::Shell("SELECT * FROM Fmt ORDER BY ID; SELECT * FROM 参数 ORDER BY rowid;"), before);
    EXPECT_EQ(OpenFormat(), kA);
}

// The open format under its name in other letter case is an ordinary save:
// its records and keys stay, and it opens again under its stored name.
TEST_F(SaveFmtTest, SaveAsToTheOpenFormatInOtherCaseKeepsItsKeys) {
    const QString latin = QStringLiteral("Bill");
    WriteFormat(latin, TextBoxes(2));
    store::ExecuteSQL("INSERT INTO 参数(Var, Con) VALUES('Bill=>列宽', 'w')");
    mainwin::OpenFmt(QString(latin), false);
    const QString keys = dbtest::Shell("SELECT * FROM 参数 WHERE Var<>'格式树' ORDER BY rowid");
    const QString boxIds = dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='Bill' AND LBL<>'" + kMarker + "' ORDER BY ID");
    EXPECT_TRUE(mainwin::SaveFmtAs("BILL"));
    EXPECT_EQ(questions, QStringList{"该格式已经存在，是否覆盖？"});
    EXPECT_EQ(dbtest::Shell("SELECT * FROM 参数 WHERE Var<>'格式树' ORDER BY rowid"), keys);
    EXPECT_EQ(dbtest::Shell("SELECT ID FROM Fmt WHERE Fmt='Bill' AND LBL<>'" + kMarker + "' ORDER BY ID"), boxIds);
    EXPECT_EQ(OpenFormat(), latin);
}

}  // namespace
