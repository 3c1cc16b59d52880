// The format list window offscreen, driven through Qt's events: the open
// format marked, previews by the format's picture file, deleting a range
// around the open format, the keyword search and its history, and
// `OpenFmt`'s wait on the window.
#include "exchange_fixture.h"

#include "boxes/back_picture.h"
#include "mainwin/exchange/fmt_list.h"
#include "exchange/format_list_grid.h"
#include "exchange/keyword_history.h"
#include "exchange/main_window_hooks.h"
#include "exchange/web_format_grid.h"
#include "platform/grid/flex_grid.h"
#include "store/delete_fmt.h"
#include "store/format_params.h"
#include "store/grid_colors.h"
#include "store/grid_text_meter.h"
#include "store/program_globals.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

using exchange::FmtList;

// Drives the format list window with simulated mouse and key input, then checks the grid model,
// the message log and the store. SetUp fills the fresh store with four formats and installs a hook
// that reports `openFormat`, so a test wanting another format open sets that member before calling
// `Open`. RowOf, ClickRow and Marks translate between format names and grid rows, which keeps row
// numbers out of the tests. The scripted answers and recorded questions come from the base fixture
// and are set before an action and read after it. The last two tests install hooks of their own to
// watch the wait and the catalogue button.
class FmtListTest : public exchangetest::ExchangeTest {
protected:
    // The base SetUp has to run first, because it makes the database that the format rows are
    // written into.
    void SetUp() override {
        ExchangeTest::SetUp();
        for (const char* name : {"甲单", "乙单", "丙单", "丁单"})
            ASSERT_TRUE(store::WriteWholeFormatRow(QString::fromUtf8(name), {210, 99, 10, 10}, 19200, QString()));
        exchange::MainWindowHooks hooks;
        // The hook reads the member when it is called, not when it is installed, so a test can
        // still change `openFormat` afterwards.
        hooks.openFormatName = [this] { return openFormat; };
        exchange::SetMainWindowHooks(hooks);
    }
    // The hooks capture this fixture, so they are cleared before it goes away.
    void TearDown() override {
        exchange::SetMainWindowHooks({});
        ExchangeTest::TearDown();
    }

    FmtList* Open() {
        FmtList* window = exchange::ShowFmtList(nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        return window;
    }
    // The data row of a format (rows sorted by name: 丁 丙 乙 甲).
    static int RowOf(FmtList* window, const QString& name) {
        // The search starts below the caption rows and gives -1 when no row has the name, as after
        // a deletion.
        const platform::GridModel& grid = window->Grid()->Model();
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            if (grid.TextMatrix(row, exchange::kFmtColName) == name)
                return row;
        return -1;
    }
    static void ClickRow(FmtList* window, int row) {
        platform::FlexGrid* grid = window->Grid();
        // The view's model leaves out the fixed rows and columns that the grid's own numbering
        // counts, so both are subtracted. The click goes to the viewport because `visualRect` is
        // in viewport coordinates.
        const QModelIndex index = grid->model()->index(row - grid->Model().FixedRows(), exchange::kFmtColName - grid->Model().FixedCols());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    static QStringList Marks(FmtList* window) {
        const platform::GridModel& grid = window->Grid()->Model();
        QStringList marks;
        // Joins name and tick column, so a chosen row reads "乙单√" and any other just "乙单"; one
        // list comparison then checks row order and tick together.
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            marks << grid.TextMatrix(row, exchange::kFmtColName) + grid.TextMatrix(row, exchange::kFmtColChosen);
        return marks;
    }

    QString openFormat = QStringLiteral("乙单");
};

void SavePicture(const QString& path, int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // The type is given outright because a path such as the bare name 丙单 has no extension to take
    // it from. A failed save ends only this helper, not the test that called it.
    ASSERT_TRUE(picture.save(path, "JPG"));
}

TEST_F(FmtListTest, OpenFormatMarkedAndPreviewsByPictureFile) {
    // Saved before the window opens, since the open format's preview is expected without any
    // click.
    SavePicture(boxes::GetBackPicPath(QStringLiteral("乙单")), 40, 20);
    // A file named like a format in the working folder is no preview of it.
    SavePicture(QDir::current().filePath(QStringLiteral("丙单")), 40, 20);
    FmtList* window = Open();
    const platform::GridModel& grid = window->Grid()->Model();
    const int open = RowOf(window, QStringLiteral("乙单"));
    EXPECT_EQ(Marks(window), (QStringList{"丁单", "丙单", "乙单√", "甲单"}));
    EXPECT_EQ(grid.Row(), open);
    // The highlight must run from the serial column to the last one; the column number is printed
    // when a cell differs.
    for (int col = exchange::kFmtColSerial; col < grid.Cols(); ++col)
        EXPECT_EQ(store::GetGridCellColor(grid, open, col, true), exchange::kOpenFormatRowColor) << col;
    EXPECT_EQ(store::GetGridCellColor(grid, RowOf(window, QStringLiteral("甲单")), exchange::kFmtColName, true), 0);
    EXPECT_FALSE(window->Preview()->pixmap().isNull());
    EXPECT_FALSE(window->NoPreviewLabel()->isVisibleTo(window));

    // The click moves the tick from 乙单 to 丙单 and empties the preview, although a picture called 丙单
    // lies in the working folder.
    ClickRow(window, RowOf(window, QStringLiteral("丙单")));
    EXPECT_EQ(Marks(window), (QStringList{"丁单", "丙单√", "乙单", "甲单"}));
    EXPECT_TRUE(window->Preview()->pixmap().isNull());
    EXPECT_TRUE(window->NoPreviewLabel()->isVisibleTo(window));
    // The working folder outlives the test, so the decoy picture is removed by hand.
    QFile::remove(QDir::current().filePath(QStringLiteral("丙单")));
    window->close();
}

// Every shown column of both format lists is at least as wide as its
// caption once rows are listed, the tick column too, which its data rows
// leave empty until a row is chosen.
TEST_F(FmtListTest, ShownColumnsAreAtLeastAsWideAsTheirCaptions) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 网站格式(Clas, Name, fPath, pPath, Dat) VALUES(?, ?, ?, ?, ?)"),
                      {QStringLiteral("进账单"), QStringLiteral("工行进账单"), QStringLiteral("/a.kpx"),
                       QStringLiteral("/a.jpg"), QStringLiteral("2026-03-05")});
    // The catalogue's loader fills a bare grid model, so its column widths can be checked without
    // opening its window.
    platform::GridModel catalogue;
    exchange::LoadWebFmtList(catalogue);
    FmtList* window = Open();
    const struct {
        const char* what;
        const platform::GridModel& grid;
        int tickColumn;
    } cases[] = {
        {"选择/管理格式模板", window->Grid()->Model(), exchange::kFmtColChosen},
        {"可供下载的格式模板", catalogue, exchange::kWebColChosen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(c.grid.Rows(), c.grid.FixedRows());
        // Pins the tick column by its caption, so that the loop below is sure to measure it.
        ASSERT_EQ(c.grid.TextMatrix(c.grid.FixedRows() - 1, c.tickColumn), QStringLiteral("选择"));
        // Starts at the last fixed column, and takes the captions from the last fixed row, the one
        // directly above the data.
        for (int col = c.grid.FixedCols() - 1; col < c.grid.Cols(); ++col) {
            const QString caption = c.grid.TextMatrix(c.grid.FixedRows() - 1, col);
            EXPECT_GE(c.grid.ColWidth(col), store::MainFormTextMeter().TextWidth(caption)) << caption.toStdString();
        }
    }
    window->close();
}

TEST_F(FmtListTest, TallPictureScrollsByTenthsOfTheArea) {
    FmtList* window = Open();
    const QLabel* img = window->Preview();
    const QWidget* frame = img->parentWidget();
    // The picture's size depends on the laid-out window, so it is saved after opening and loaded
    // by the click below. It is as wide as the image label and twice as high as the frame.
    SavePicture(boxes::GetBackPicPath(QStringLiteral("甲单")), img->width(), 2 * frame->height());
    ClickRow(window, RowOf(window, QStringLiteral("甲单")));
    QScrollBar* scroll = window->PreviewScroll();
    EXPECT_TRUE(scroll->isEnabled());
    // One step is a tenth of the frame's height, and the picture is two frames high, hence 20
    // steps. At value 3 a frame 300 pixels high would put the image at y = -90.
    EXPECT_EQ(scroll->maximum(), 20);
    scroll->setValue(3);
    EXPECT_EQ(img->y(), -qRound(3 * frame->height() / 10.0));
    window->close();
}

TEST_F(FmtListTest, DeletingARangeAroundTheOpenFormat) {
    openFormat = QStringLiteral("丙单");
    answerYes = true;
    dbtest::MessageLog messages;
    FmtList* window = Open();
    platform::GridModel& grid = window->Grid()->Model();
    // Rows 3 to 5 (丙 乙 甲), the open 丙 among them.
    grid.SetRow(RowOf(window, QStringLiteral("丙单")));
    grid.SetRowSel(RowOf(window, QStringLiteral("甲单")));
    QTest::mouseClick(window->Button(FmtList::kDelete), Qt::LeftButton);
    // The range is worked from the bottom up: 甲单 is asked about before 乙单. The open 丙单 gets no
    // question but a refusal message, and the closing message still follows.
    EXPECT_EQ(questions, (QStringList{store::DeleteFmtQuestion(QStringLiteral("甲单")),
                                      store::DeleteFmtQuestion(QStringLiteral("乙单"))}));
    EXPECT_EQ(messages.Texts(), (QStringList{store::kOpenFormatNotDeletable, exchange::kDeleteDone}));
    EXPECT_EQ(Marks(window).join(','), QStringLiteral("丁单,丙单√"));
    // The open row must keep its colour after the rows below it are gone, and 丁单 must not have
    // picked it up.
    EXPECT_EQ(store::GetGridCellColor(grid, RowOf(window, QStringLiteral("丙单")), exchange::kFmtColName, true),
              exchange::kOpenFormatRowColor);
    EXPECT_EQ(store::GetGridCellColor(grid, RowOf(window, QStringLiteral("丁单")), exchange::kFmtColName, true), 0);
    // Asks the store itself, since a row could vanish from the grid and still be stored; rows with
    // an empty format name are left out.
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Fmt FROM Fmt WHERE Fmt<>'' ORDER BY Fmt;")), QStringLiteral("丁单\n丙单"));
    window->close();
}

TEST_F(FmtListTest, KeywordSearchWalksTheMatchesAndKeepsItsHistory) {
    dbtest::MessageLog messages;
    FmtList* window = Open();
    const platform::GridModel& grid = window->Grid()->Model();
    QComboBox* keyword = window->Keyword();
    // An empty keyword must bring up the message instead of a search.
    keyword->setEditText(QString());
    QTest::mouseClick(window->Button(FmtList::kSearch), Qt::LeftButton);
    EXPECT_EQ(messages.Texts(), QStringList{exchange::kEnterKeywordFirst});

    struct Step {
        const char* typed;
        const char* expectedRow;
    };
    // From 乙单 (the open one): 甲单 next, then round to 丁单 at the top.
    const Step steps[] = {{"单", "甲单"}, {"", "丁单"}, {"", "丙单"}, {"", "乙单"}};
    for (const Step& step : steps) {
        // Chinese text comes through an input method, not key clicks.
        keyword->lineEdit()->insert(QString::fromUtf8(step.typed));
        QTest::keyClick(keyword->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(grid.TextMatrix(grid.Row(), exchange::kFmtColName), QString::fromUtf8(step.expectedRow));
    }
    window->close();
    // Lets the events posted by the close run before the store is read.
    QTest::qWait(0);
    // Four searches for the same word leave it in the history once.
    EXPECT_EQ(store::GetParam(exchange::kFmtListKeywordKey), QStringLiteral("单"));

    window = Open();
    EXPECT_EQ(window->Keyword()->currentText(), QStringLiteral("单"));
    EXPECT_EQ(window->Keyword()->itemText(0), QStringLiteral("单"));
    // Escape asks before clearing; after a yes both the stored history and the drop-down list must
    // be empty.
    answerYes = true;
    QTest::keyClick(window->Keyword()->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(questions, QStringList{exchange::kClearKeywordsQuestion});
    EXPECT_EQ(store::GetParam(exchange::kFmtListKeywordKey), QString());
    EXPECT_EQ(window->Keyword()->count(), 0);
    window->close();
}

// `OpenFmt` shows the list and waits until it is gone; the answer is the
// button's: the chosen row, the open format for "退 出", nothing for the
// close box or "下载更多…".
TEST_F(FmtListTest, TheWaitEndsWithTheButtonsAnswer) {
    struct Case {
        const char* what;
        std::function<void(FmtList*)> act;
        QString answer;
    };
    bool catalogueShown = false;
    exchange::MainWindowHooks hooks;
    hooks.openFormatName = [this] { return openFormat; };
    // Set by the "下载更多…" case alone and checked after the loop, since that button's empty answer
    // looks the same as the close box's.
    hooks.showCatalogue = [&] { catalogueShown = true; };
    exchange::SetMainWindowHooks(hooks);
    const Case cases[] = {
        {"选 择 on 甲单",
         [](FmtList* w) {
             ClickRow(w, RowOf(w, QStringLiteral("甲单")));
             QTest::mouseClick(w->Button(FmtList::kChoose), Qt::LeftButton);
         },
         QStringLiteral("甲单")},
        {"double click on 丁单",
         [](FmtList* w) {
             platform::FlexGrid* grid = w->Grid();
             const int row = RowOf(w, QStringLiteral("丁单"));
             ClickRow(w, row);
             const QModelIndex index = grid->model()->index(row - grid->Model().FixedRows(), exchange::kFmtColName - grid->Model().FixedCols());
             QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
         },
         QStringLiteral("丁单")},
        {"退 出", [](FmtList* w) { QTest::mouseClick(w->Button(FmtList::kExit), Qt::LeftButton); }, QStringLiteral("乙单")},
        {"close box", [](FmtList* w) { w->close(); }, QString()},
        {"下载更多…", [](FmtList* w) { QTest::mouseClick(w->Button(FmtList::kDownloadMore), Qt::LeftButton); }, QString()},
    };
    for (const Case& c : cases) {
        // A leftover answer shows whether the wait clears it: the last two cases expect an empty
        // string, not "stale".
        store::SelResult = QStringLiteral("stale");
        // `WaitForFmtList` blocks, so the action is queued beforehand and runs from the event loop
        // inside the wait. The window is not handed out, so it is looked up by caption among the
        // visible top-level windows.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* list = qobject_cast<QWidget*>(w); list && list->windowTitle() == exchange::kFmtListCaption && list->isVisible())
                    c.act(static_cast<FmtList*>(list));
        });
        EXPECT_EQ(exchange::WaitForFmtList(nullptr), c.answer) << c.what;
    }
    EXPECT_TRUE(catalogueShown);
}

// The catalogue fetches its list with events running: the user may close
// the list meanwhile, and the button must not touch the window after.
TEST_F(FmtListTest, CatalogueThatOutlivesTheListLeavesItAlone) {
    exchange::MainWindowHooks hooks;
    hooks.openFormatName = [this] { return openFormat; };
    hooks.showCatalogue = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == exchange::kFmtListCaption)
                w->close();
        // Deletion normally waits until control returns to the event loop; forcing it here
        // destroys the window while its button's handler is still running.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    exchange::SetMainWindowHooks(hooks);
    // The guarded pointer turns null when the window is destroyed, which makes the deletion
    // visible to the test.
    QPointer<FmtList> window = Open();
    store::SelResult = QStringLiteral("stale");
    QTest::mouseClick(window->Button(FmtList::kDownloadMore), Qt::LeftButton);
    EXPECT_TRUE(window.isNull());
    // The empty answer must be in place even though the window did not survive the click.
    EXPECT_EQ(store::SelResult, QString());
}

}  // namespace
