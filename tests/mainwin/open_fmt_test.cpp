// Opening a format: `LoadFmtTable` brings the boxes of one format from
// table Fmt in kind and ID order, `OpenFmt` switches the main window to a
// format step by step (old contents remembered, caption and background,
// page, boxes, remembered and automatic contents, options, tree mark), and
// the cases where it does less: the open format again, a format with no
// rows, the format list's answers, automatic fills that fail.
#include "document/open_format.h"
#include "open_format_fixture.h"

#include "boxes/back_picture.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "store/program_globals.h"
#include "store/progress_text.h"
#include "store/format_tree_text.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

namespace {

using namespace openfmt;
using mainwin::FormatTreeView;

const QString kA = QStringLiteral("单据甲");
const QString kB = QStringLiteral("单据乙");

void AddRawRow(qint64 id, const QString& format, const QVariant& lbl, const QVariant& dir, int clas,
               double fSize = 10.5) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Dir, Clas, fSize) VALUES(?, ?, ?, ?, ?, ?)"),
                      {id, format, lbl, dir, clas, fSize});
}

QStringList Column(const platform::GridModel& grid, int col) {
    QStringList cells;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        cells << grid.TextMatrix(row, col);
    return cells;
}

qint32 TreeColor(const mainwin::MF& mf, const QString& format) {
    const QTreeWidgetItem* node = mainwin::FindTreeNode(*mf.TV, format, store::kFormatKeyPrefix);
    return node ? FormatTreeView::NodeColor(node) : -2;
}

// Every text the progress window shows while it is open.
QStringList ProgressTexts() {
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == QStringLiteral("进度指示器") && window->isVisible())
            for (const QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
    return texts;
}

class LoadFmtTableTest : public OpenFormatTest {};

// The name is bound, matched without letter case, and only box rows of
// that format come: not its `WholeFormatRow`, not a row with a null label.
TEST_F(LoadFmtTableTest, BoxesOfTheFormatByKindThenID) {
    const QString name = QStringLiteral("O'Neil's 单");
    AddRawRow(10, name, store::kWholeFormatLabel, 1, 0);
    AddRawRow(5, name, "乙", 0, 0);
    AddRawRow(3, name.toUpper(), "丙", 3, 4);
    AddRawRow(2, name, "甲", 2, 0);
    AddRawRow(7, name, QVariant(), 1, 0);
    AddRawRow(8, name, "别的码", 9, 1);
    AddRawRow(4, QStringLiteral("O'Neil's 单乙"), "别的格式", 1, 0);

    boxes::BoxParamGrid grid;
    QString asked = name;
    mainwin::LoadFmtTable(grid, asked);

    EXPECT_EQ(Column(grid, boxes::kColID), QStringList({"2", "5", "8", "3"}));
    EXPECT_EQ(Column(grid, boxes::kColSerial), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Column(grid, boxes::kColLBL), QStringList({"甲", "乙", "别的码", "丙"}));
    EXPECT_EQ(Column(grid, boxes::kColDir), QStringList({"右边", "上方", "", "下方"}));
    EXPECT_EQ(Column(grid, boxes::kColFSize), QStringList({"10.5", "10.5", "10.5", "10.5"}));
    EXPECT_EQ(grid.ColWidth(boxes::kColID), 900);
    EXPECT_EQ(grid.Tag(), "Fmt");
    EXPECT_EQ(grid.TextMatrix(1, boxes::kColFSize), "字号");
}

// A cell that is no number takes its default alone: every other cell of
// its row and every row below are still converted. A side falls back to
// the side of a new box ("左边"); a font size stays as stored.
TEST_F(LoadFmtTableTest, CellThatIsNoNumberTakesItsDefaultAlone) {
    const struct {
        QVariant dir, fSize;
        const char *side, *size;
    } rows[] = {
        {1, 10, "左边", "15"},
        {QVariant(), 10, "左边", "15"},  // a null side
        {"", 9, "左边", "13.5"},
        {"左", 10.5, "左边", "15.75"},
        {2, QVariant(), "右边", ""},  // a null size
        {3, "大", "下方", ""},  // no number: the loader leaves the cell empty
        {7, 12, "", "18"},  // a number that is no side
        {0, 10, "上方", "15"},
    };
    qint64 id = 10;
    for (const auto& r : rows)
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(ID, Fmt, LBL, Dir, Clas, fSize) VALUES(?, ?, '框', ?, 0, ?)"),
                          {++id, kA, r.dir, r.fSize});
    document::Open().SetFontScaleFactor(1.5);
    boxes::BoxParamGrid grid;
    QString name = kA;
    mainwin::LoadFmtTable(grid, name);
    QStringList sides, sizes;
    for (const auto& r : rows) {
        sides << r.side;
        sizes << r.size;
    }
    EXPECT_EQ(Column(grid, boxes::kColDir), sides);
    EXPECT_EQ(Column(grid, boxes::kColFSize), sizes);
    EXPECT_EQ(grid.ColWidth(boxes::kColID), 900);

    // Opening shows every box, its label on the side it was given.
    document::Open().SetFontScaleFactor(1.0);
    Start();
    mainwin::OpenFmt(QString(kA), false);
    EXPECT_EQ(OpenFormat(), kA);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), int(std::size(rows)));
    EXPECT_EQ(Column(mf->BoxParamGrid, boxes::kColDir), sides);
}

TEST_F(LoadFmtTableTest, EmptyNameIsTheOpenFormatAndComesBack) {
    WriteFormat(kA, TextBoxes(2));
    Start();
    document::Open().SetName(kA);
    boxes::BoxParamGrid grid;
    QString name;
    mainwin::LoadFmtTable(grid, name);
    EXPECT_EQ(name, kA);
    EXPECT_EQ(Column(grid, boxes::kColLBL), QStringList({"项目1", "项目2"}));
}

// Font sizes follow the screen the format was saved on: the factor is
// (screen - 340) / (saved - 340), a stored 0 meaning 15360.
TEST_F(LoadFmtTableTest, FontSizesScaledToThisScreen) {
    struct Case {
        double savedOn;
        double screen;
        double fSize;
        const char* loaded;
    };
    const Case cases[] = {
        {19200, 19200, 10.5, "10.5"},  // the same screen: as stored
        {0, 15360, 10.5, "10.5"},      // an old format on the old screen
        {0, 19200, 10.5, "13.18"},     // 10.5 x 18860 / 15020 = 13.184
        {15360, 19200, 9, "11.3"},     // 11.3009
        {15360, 19200, 12.25, "15.38"},
    };
    Start();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loaded);
        const QString name = QStringLiteral("屏幕%1").arg(++n);
        BoxRecord box;
        box.fSize = c.fSize;
        WriteFormat(name, {box}, {210, 148, c.savedOn, QString()});
        platform::OverrideScreen(platform::ScreenMetrics{{c.screen, 14400}, {0, 0, c.screen, 13800}});
        mainwin::OpenFmt(QString(name), false);
        EXPECT_EQ(mf->BoxParamGrid.TextMatrix(2, boxes::kColFSize), c.loaded);
    }
}

class OpenFmtTest : public OpenFormatTest {
protected:
    // A with three text boxes, unlocked; B with two text boxes and a check
    // box, its ruler grid shown and locked, 200 x 100 mm, a background
    // picture and remembered contents.
    void WriteTwoFormats() {
        idsA = WriteFormat(kA, TextBoxes(3), {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        std::vector<BoxRecord> boxesB = TextBoxes(2, QStringLiteral("乙项"));
        boxesB.push_back({1, QStringLiteral("勾选"), 1, 10, 60, 5, 5});
        idsB = WriteFormat(kB, boxesB, {200, 100, kScreenWidth, OptionsWithBoxes({1, 1, 1, 0, 0})});
        Remember(kB, idsB[0], QStringLiteral("乙的记忆"));
        Remember(kB, idsB[2], QStringLiteral("1"));
        QImage picture(80, 40, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(boxes::GetBackPicPath(kB), "JPG"));
    }
    void StartWithA() {
        store::WriteProgramState(kA, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kA);
    }

    std::vector<qint64> idsA, idsB;
};

// The road of every bill: from A to B in the Part's order of steps.
TEST_F(OpenFmtTest, SwitchingRunsEveryStep) {
    WriteTwoFormats();
    StartWithA();
    mf->TT.at(1)->SetText(QStringLiteral("甲的输入"));
    QStringList fills;
    mainwin::SetOpenFmtAutoFills({
        [&] { fills << "numbers:" + mf->TT.at(1)->Text(); },
        [&] { fills << "dates"; },
        [&] { fills << "ciphers"; },
    });
    EXPECT_TRUE(mf->TP->pixmap().isNull());

    QString name = kB;
    mainwin::OpenFmt(name, false);

    EXPECT_EQ(Remembered(kA, idsA[0]), QStringLiteral("甲的输入"));
    EXPECT_EQ(OpenFormat(), kB);
    EXPECT_EQ(mf->LFMT.at(0)->toolTip(), kB);
    EXPECT_EQ(mf->TP->pixmap().width(), 80);
    EXPECT_EQ(mf->Wid->text(), "200");
    EXPECT_EQ(mf->Hie->text(), "100");
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 2);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kCheckBox), 1);
    EXPECT_TRUE(mf->PG->isVisible());
    EXPECT_EQ(mf->TT.at(1)->Text(), QStringLiteral("乙的记忆"));
    EXPECT_EQ(mf->CC.at(1001)->Value(), 1);
    EXPECT_EQ(store::ReadProgramState().lastFormat, kB);
    // The fills come after the remembered contents, in their order.
    EXPECT_EQ(fills, QStringList({QStringLiteral("numbers:乙的记忆"), "dates", "ciphers"}));
    // The options of B are applied: locked, so the page size is greyed.
    EXPECT_EQ(mainwin::CheckValue(mf->O2.at(2)), 1);
    EXPECT_FALSE(mf->COM.at(mainwin::kPageSize)->isEnabled());
    EXPECT_EQ(TreeColor(*mf, kB), store::kOpenFormatColor);
    EXPECT_EQ(TreeColor(*mf, kA), store::kFormatColor);
}

// The progress window runs over the rebuild with its own caption, one
// step done before the format's parameters are read.
TEST_F(OpenFmtTest, ProgressCaptionWhileInitialising) {
    WriteTwoFormats();
    StartWithA();
    QStringList seen;
    QObject::connect(mf->O2.at(1), &QCheckBox::toggled, mf, [&] { seen = ProgressTexts(); });
    mainwin::OpenFmt(QString(kB), false);
    EXPECT_TRUE(seen.contains(QStringLiteral("正在初始化格式……"))) << seen.join('|').toStdString();
    EXPECT_TRUE(seen.contains(store::CountText(1, 6))) << seen.join('|').toStdString();
    EXPECT_TRUE(ProgressTexts().isEmpty());
}

// The open format again: without force nothing at all happens; with
// force everything is built again from the database, but the contents are
// not saved first (what was typed is gone, the remembered contents come
// back) and the caption (with its background) is not set again.
TEST_F(OpenFmtTest, TheOpenFormatAgain) {
    struct Case {
        bool force;
        bool rebuilt;
        QString stateAfter;
    };
    const Case cases[] = {{false, false, QStringLiteral("别的")}, {true, true, kA}};
    WriteTwoFormats();
    Remember(kA, idsA[1], QStringLiteral("甲的记忆"));
    QImage picture(30, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(boxes::GetBackPicPath(kA), "JPG"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.force);
        StartWithA();
        store::WriteProgramState(QStringLiteral("别的"), QString());
        mf->TT.at(1)->SetText(QStringLiteral("新输入"));
        mf->TT.at(2)->SetText(QStringLiteral("改过"));
        mf->TT.at(1)->setProperty("before", true);
        mf->TP->clear();

        mainwin::OpenFmt(QString(kA), c.force);

        EXPECT_EQ(mf->TT.at(1)->property("before").isValid(), !c.rebuilt);
        EXPECT_EQ(Remembered(kA, idsA[0]), std::nullopt);
        EXPECT_EQ(store::ReadProgramState().lastFormat, c.stateAfter);
        EXPECT_TRUE(mf->TP->pixmap().isNull());
        EXPECT_EQ(mf->TT.at(1)->Text(), c.rebuilt ? QString() : QStringLiteral("新输入"));
        EXPECT_EQ(mf->TT.at(2)->Text(), c.rebuilt ? QStringLiteral("甲的记忆") : QStringLiteral("改过"));
        EXPECT_EQ(TreeColor(*mf, kA), store::kOpenFormatColor);
        delete mf.data();
    }
}

// A name with no rows opens an empty canvas; the page, offsets and options
// stay from the format before, except the currency symbol.
TEST_F(OpenFmtTest, FormatWithoutRows) {
    WriteTwoFormats();
    StartWithA();
    document::Open().SetCurrencyChr(QStringLiteral("$"));
    const QString none = QStringLiteral("没有这个格式");
    mainwin::OpenFmt(QString(none), false);
    EXPECT_EQ(OpenFormat(), none);
    EXPECT_EQ(BoxRows(), 0);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 0);
    EXPECT_EQ(mf->Wid->text(), "210");
    EXPECT_EQ(document::Open().CurrencyChr(), QStringLiteral("￥"));
    EXPECT_EQ(store::ReadProgramState().lastFormat, none);
}

// Without a name the format list asks; its answer opens a format, and the
// caller's variable receives it. Closed without a choice, or left by its
// exit button (the open format), nothing changes.
TEST_F(OpenFmtTest, FormatListAnswers) {
    struct Case {
        QString answer;
        QString open;
        QString state;
    };
    const Case cases[] = {{kB, kB, kB}, {QString(), kA, QStringLiteral("别的")}, {kA, kA, QStringLiteral("别的")}};
    WriteTwoFormats();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.toStdString());
        StartWithA();
        store::WriteProgramState(QStringLiteral("别的"), QString());
        listAnswer = c.answer;
        listsShown = 0;
        QString name;
        mainwin::OpenFmt(name, false);
        EXPECT_EQ(listsShown, 1);
        EXPECT_EQ(name, c.answer);
        EXPECT_EQ(store::SelResult, c.answer);
        EXPECT_EQ(OpenFormat(), c.open);
        EXPECT_EQ(store::ReadProgramState().lastFormat, c.state);
        delete mf.data();
    }
}

// A fill that fails is skipped: the fills after it, the options and the
// tree's mark still come.
TEST_F(OpenFmtTest, FailingAutomaticFillsLeaveNothingHalfDone) {
    WriteTwoFormats();
    StartWithA();
    bool datesFilled = false;
    mainwin::SetOpenFmtAutoFills({
        [] { throw std::runtime_error("no history"); },
        [&] { datesFilled = true; },
        [] { throw std::runtime_error("no cipher settings"); },
    });
    mainwin::OpenFmt(QString(kB), false);
    EXPECT_TRUE(datesFilled);
    EXPECT_EQ(mf->Boxes.BoxCounts(boxes::kTextBox), 2);
    EXPECT_FALSE(mf->COM.at(mainwin::kPageSize)->isEnabled());
    EXPECT_EQ(TreeColor(*mf, kB), store::kOpenFormatColor);
    EXPECT_EQ(store::ReadProgramState().lastFormat, kB);
}

}  // namespace
