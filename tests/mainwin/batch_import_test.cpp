// "导入" (`COM`(10)) from the file dialog through the worksheet chooser and
// "导入数据映射" to the filled batch grid and the first record in the boxes;
// the mappings and settings the dialog keeps (read back by the sqlite3
// shell); each bad input said, with grid, boxes and counters as before;
// the grids' export from the batch tab and the grid menu.
#include "open_format_fixture.h"

#include "../batch/batch_io_support.h"
#include "../store/db_test_support.h"

#include "batch/column_letters.h"
#include "batch/import_choice.h"
#include "boxes/check_box.h"
#include "boxes/text_box.h"
#include "mainwin/batch/input_map_dialog.h"
#include "mainwin/printing/mf_history_snapshot.h"
#include "mainwin/batch/sheet_chooser.h"
#include "platform/tell/common_dialog.h"
#include "platform/grid/flex_grid.h"
#include "platform/windows/open_forms.h"
#include "platform/text/text_codec.h"
#include "store/registry_store.h"
#include "support/fresh_dirs.h"

#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QAction>
#include <QFileInfo>
#include <QTimer>

namespace {

using namespace openfmt;
using platform::CommonDialog;
using platform::CommonDialogKind;
using enum mainwin::Command;

const QString kFormat = QStringLiteral("导入单");
const QString kCsv = QStringLiteral("名称,数量,备注\r\n甲,1,x\r\n乙,2,\r\n丙,3,z\r\n");
const QString kSheets = QStringLiteral(R"({"封面": [["无关"]], "数据": [["名称","数量","备注"],["甲",1,"x"],["乙",2,null],["丙",3,"z"]]})");

template <class Window>
Window* OpenWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(w); window && platform::IsFormLoaded(window))
            return window;
    return nullptr;
}

class BatchImportTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        std::vector<BoxRecord> boxes = TextBoxes(3);
        boxes.push_back({1, QStringLiteral("已付"), 1, 5, 40, 20, 8});
        ids = WriteFormat(kFormat, boxes);
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        platform::SetCommonDialogChooser([this](CommonDialog& dialog, CommonDialogKind) {
            dialog.FileName = chosenFile;
            return !chosenFile.isEmpty();
        });
        batchtest::WriteBytes(batchtest::TempPath("批量.CSV"), platform::EncodeCp936(kCsv).bytes);
        batchtest::WriteBytes(batchtest::TempPath("坏.csv"), QByteArray("a,b\r\n\xff\xff,c\r\n"));
        batchtest::MakeXls(batchtest::TempPath("批量.xls"), kSheets);
        // An empty setting leaves the dialog's default in place.
        for (int k = 0; k < 4; ++k)
            store::SetRegValue("MXV", "DovirevEdove", QStringLiteral("T(%1)").arg(k), QString());
    }
    void TearDown() override {
        if (mainwin::InputMap* dialog = OpenWindow<mainwin::InputMap>())
            dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::SetCommonDialogChooser({});
        OpenFormatTest::TearDown();
    }

    // "导入" with this file; for a workbook the chooser is answered with OK,
    // after a press on its list row sheetRow (none for 0). The mapping
    // dialog that follows, or null.
    mainwin::InputMap* Import(const QString& file, int sheetRow = 0) {
        chosenFile = file.isEmpty() ? QString() : batchtest::TempPath(file);
        // The chooser is answered once it shows (it lists its sheets first).
        QTimer answer;
        answer.setInterval(0);
        QObject::connect(&answer, &QTimer::timeout, [&answer, sheetRow] {
            mainwin::Sheets* chooser = OpenWindow<mainwin::Sheets>();
            if (chooser == nullptr || !chooser->isVisible())
                return;
            answer.stop();
            if (sheetRow > 0) {
                const platform::GridModel& list = chooser->SHL->Model();
                chooser->SHL_MouseDown(list.ColWidth(0) + 100,
                                       list.RowHeight(0) + (sheetRow - 0.5) * list.RowHeight(1));
            }
            chooser->Img_Click(0);
        });
        answer.start();
        mf->COM_Click(kImportBatch);
        return OpenWindow<mainwin::InputMap>();
    }
    // Mappings typed into the dialog's list, one per box row.
    static void TypeMappings(mainwin::InputMap* dialog, const QStringList& mappings) {
        platform::GridModel& list = dialog->M1->Model();
        for (int i = 0; i < mappings.size(); ++i) {
            list.SetRow(list.FixedRows() + i);
            list.SetCol(4);
            dialog->M1_Click();
            dialog->TT->setText(mappings[i]);
            dialog->TT_LostFocus();
        }
    }
    static void Entries(mainwin::InputMap* dialog, const QStringList& texts) {
        for (int k = 0; k < 4; ++k)
            dialog->T[k]->setText(texts[k]);
    }

    QString Box(int index) const { return mf->TT.at(index)->Text(); }
    int Tick() const { return mf->CC.at(1001)->Value(); }
    // What the user sees of the batch: boxes, counters, grid.
    QStringList Seen() const {
        QStringList seen{Box(1), Box(2), Box(3), QString::number(Tick()), mf->R_Num.at(1)->text(),
                         mf->R_Num.at(0)->text()};
        return seen + batchtest::RecordTexts(mf->MSF.at(1)->Model());
    }

    std::vector<qint64> ids;
    QString chosenFile;
};

// The same three records from a CSV file (its ending in capitals) and from
// the second sheet of a workbook; the box left unmapped keeps what the
// user typed; the scroll bar steps to record 3.
TEST_F(BatchImportTest, ImportFillsTheGridAndShowsTheFirstRecord) {
    struct Case {
        const char* name;
        QString file;
        int sheetRow;
        QString preview;  // cell A1 of the preview
    };
    for (const Case& c : {Case{"csv", "批量.CSV", 0, "名称"}, Case{"xls", "批量.xls", 2, "名称"}}) {
        SCOPED_TRACE(c.name);
        mf->TT.at(3)->SetText(QStringLiteral("手写"));
        mainwin::InputMap* dialog = Import(c.file, c.sheetRow);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), dialog) << "it holds the main window";
        EXPECT_EQ(dialog->M0->Model().TextMatrix(1, 1), c.preview);
        EXPECT_EQ(dialog->M0->Model().TextMatrix(0, 2), "B");
        TypeMappings(dialog, {" A ", "B,\"件\"", "", "C"});
        Entries(dialog, {"2", "100", "1", ""});
        dialog->COM_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(platform::IsFormOpen(mainwin::kInputMapCaption));
        EXPECT_TRUE(mf->isEnabled());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(Seen(), QStringList({"甲", "1件", "手写", "1", "1", "3", "甲|1件||x", "乙|2件||", "丙|3件||z"}));
        EXPECT_TRUE(mf->HS->isEnabled());
        mf->HS->setValue(2);
        EXPECT_EQ(Seen().mid(0, 5), QStringList({"乙", "2件", "手写", "0", "2"}));
        mf->HS->setValue(3);
        EXPECT_EQ(Seen().mid(0, 5), QStringList({"丙", "3件", "手写", "1", "3"}));
    }
}

// "导入" opens its file dialog in the documents folder, and once a file
// was chosen, in that file's folder: never in the working folder.
TEST_F(BatchImportTest, FileDialogStartsInTheDocumentsThenWhereTheLastFileWas) {
    const QString documents = testsupport::MakeDocumentsFolder();
    QStringList folders;
    platform::SetCommonDialogChooser([&](CommonDialog& dialog, CommonDialogKind) {
        folders << platform::StartFolder(dialog);
        dialog.FileName = chosenFile;
        return !chosenFile.isEmpty();
    });
    Import("");
    mainwin::InputMap* dialog = Import("批量.CSV");
    ASSERT_NE(dialog, nullptr);
    dialog->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Import("");
    EXPECT_EQ(folders, (QStringList{documents, documents, QFileInfo(batchtest::TempPath("批量.CSV")).absolutePath()}));
}

// The preview grid has the file's columns and no more (never a strip of
// empty slivers after the last), counting a record far down that is wider
// than the lines the preview shows.
TEST_F(BatchImportTest, ThePreviewHasTheFilesColumns) {
    QString wide = kCsv;
    for (int line = 0; line < 25; ++line)
        wide += line == 22 ? QStringLiteral("丁,4,,,尾\r\n") : QStringLiteral("戊,5,y\r\n");
    batchtest::WriteBytes(batchtest::TempPath("宽.csv"), platform::EncodeCp936(wide).bytes);
    const struct {
        const char* name;
        QString file;
        int sheetRow;
        int columns;
    } cases[] = {{"csv", "批量.CSV", 0, 3}, {"xls", "批量.xls", 2, 3}, {"wide record far down", "宽.csv", 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mainwin::InputMap* dialog = Import(c.file, c.sheetRow);
        ASSERT_NE(dialog, nullptr);
        const platform::GridModel& preview = dialog->M0->Model();
        EXPECT_EQ(preview.Cols(), 1 + c.columns);
        EXPECT_EQ(preview.TextMatrix(0, c.columns), batch::ColumnLetter(c.columns));
        if (const char* shots = std::getenv("VELMORA_SHOT_DIR"))
            dialog->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/input_map_%1.png").arg(c.name));
        dialog->COM_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A batch belongs to the format it was imported for: opening another one
// empties it and starts the counters over.
TEST_F(BatchImportTest, OpeningAnotherFormatClearsTheBatch) {
    WriteFormat(QStringLiteral("另一单"), TextBoxes(1));
    mainwin::InputMap* dialog = Import("批量.CSV");
    ASSERT_NE(dialog, nullptr);
    TypeMappings(dialog, {"A"});
    dialog->COM_Click(0);
    mf->HS->setValue(3);
    ASSERT_EQ(mf->R_Num.at(1)->text() + '/' + mf->R_Num.at(0)->text(), "3/3");
    mainwin::OpenFmt(QStringLiteral("另一单"), false);
    const platform::GridModel& grid = mf->MSF.at(1)->Model();
    EXPECT_EQ(grid.Rows(), grid.FixedRows());
    EXPECT_EQ(mf->R_Num.at(1)->text() + '/' + mf->R_Num.at(0)->text(), "1/1");
    EXPECT_FALSE(mf->HS->isEnabled());
    EXPECT_FALSE(mf->COM.at(kPrintAllRecords)->isEnabled());
}

// The progress window keeps events running while the file is read: a
// second OK and a close arriving then wait for the read, which runs once.
TEST_F(BatchImportTest, OkAndCloseWaitWhileAReadRuns) {
    QPointer<mainwin::InputMap> dialog = Import("批量.CSV");
    ASSERT_FALSE(dialog.isNull());
    TypeMappings(dialog, {"A"});
    Entries(dialog, {"2", "100", "1", ""});
    bool arrivedDuringRead = false;
    QTimer::singleShot(0, [&] {
        arrivedDuringRead = !dialog.isNull() && !dialog->COM0->isEnabled();
        if (arrivedDuringRead) {
            dialog->COM_Click(0);
            dialog->close();
            EXPECT_TRUE(platform::IsFormOpen(mainwin::kInputMapCaption));
        }
    });
    dialog->COM_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(arrivedDuringRead);
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_EQ(batchtest::RecordTexts(mf->MSF.at(1)->Model()), QStringList({"甲|||", "乙|||", "丙|||"}));
}

// Every close keeps the mappings as typed (under the boxes' IDs) and the
// settings trimmed; the next dialog starts from them.
TEST_F(BatchImportTest, MappingsAndSettingsAreKeptOnEveryClose) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 映射(ID, Fmt, Map) VALUES(?, ?, ?)"),
                      {ids[0], QStringLiteral("别的格式"), QStringLiteral("Z")});
    mainwin::InputMap* dialog = Import("批量.CSV");
    ASSERT_NE(dialog, nullptr);
    const QStringList defaults = {"2", "100", "1", ""};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(dialog->T[k]->text(), defaults[k]);
    TypeMappings(dialog, {" A ", "", "  ", "'C'"});
    Entries(dialog, {" 3 ", "50", "2", " b "});
    dialog->COM_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT ID || '=' || Map || '|' FROM 映射 WHERE Fmt='导入单' ORDER BY ID")),
              QStringLiteral("%1= A |\n%2=  |\n%3='C'|").arg(ids[0]).arg(ids[2]).arg(ids[3]));
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT Map FROM 映射 WHERE Fmt='别的格式'")), QStringLiteral("Z"));
    const QStringList stored = {"3", "50", "2", "b"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(store::GetRegValue("MXV", "DovirevEdove", QStringLiteral("T(%1)").arg(k), "?"), stored[k]);
    EXPECT_EQ(mf->MSF.at(1)->Model().Rows(), mf->MSF.at(1)->Model().FixedRows());  // Cancel read nothing

    dialog = Import("批量.CSV");
    ASSERT_NE(dialog, nullptr);
    const platform::GridModel& list = dialog->M1->Model();
    EXPECT_EQ(list.TextMatrix(1, 4), " A ");
    EXPECT_EQ(list.TextMatrix(3, 4), "  ");
    EXPECT_EQ(list.TextMatrix(4, 4), "'C'");
    EXPECT_EQ(dialog->T[3]->text(), "b");
}

// After an import showing record 2, each bad input gives its message and
// changes nothing the user sees; a refused entry keeps the dialog open.
TEST_F(BatchImportTest, BadInputsSayWhyAndChangeNothing) {
    mainwin::InputMap* dialog = Import("批量.CSV");
    ASSERT_NE(dialog, nullptr);
    TypeMappings(dialog, {"A", "B", "", "C"});
    Entries(dialog, {"2", "100", "1", ""});
    dialog->COM_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mf->HS->setValue(2);
    const QStringList before = Seen();
    ASSERT_EQ(before.mid(0, 6), QStringList({"乙", "2", "", "0", "2", "3"}));

    struct Bad {
        const char* name;
        QString file;
        QStringList mappings;
        QStringList entries;
        QString message;
        bool staysOpen;
    };
    const std::vector<Bad> cases = {
        {"three letters", "批量.CSV", {"A", "ABC"}, {"2", "100", "1", ""}, "输入表格列号超界，请重新输入！", true},
        {"no letters", "批量.xls", {"+2"}, {"2", "100", "1", ""}, "输入表格列号超界，请重新输入！", true},
        {"column no line has", "批量.CSV", {"A", "", "F"}, {"2", "100", "1", ""}, "输入表格列号超界，请重新输入！", true},
        {"30,001 rows", "批量.CSV", {"A"}, {"1", "30001", "1", ""}, "一次性导入数据不得超过3万条记录，请重新设置！", true},
        {"interval 0", "批量.xls", {"A"}, {"2", "100", "0", ""}, "行间隔必须在1至30000之间，请重新设置！", true},
        {"invalid bytes", "坏.csv", {"A"}, {"2", "100", "1", ""}, "CSV文件导入错误！", false},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        dialog = Import(c.file, c.file.endsWith(".xls") ? 2 : 0);
        ASSERT_NE(dialog, nullptr);
        TypeMappings(dialog, c.mappings);
        Entries(dialog, c.entries);
        dialog->COM_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(c.message)) << messages[0].toStdString();
        EXPECT_EQ(Seen(), before);
        EXPECT_EQ(platform::IsFormOpen(mainwin::kInputMapCaption), c.staysOpen);
        if (c.staysOpen)
            dialog->COM_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The message of a mapping names its box.
    dialog = Import("批量.CSV");
    TypeMappings(dialog, {"A", "ABC"});
    messages.clear();
    dialog->COM_Click(0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("项目2")) << messages[0].toStdString();
}

// A choice that cannot go on opens no mapping dialog: a cancelled file
// dialog, a file that is no workbook, the chooser's tick taken away.
TEST_F(BatchImportTest, NoMappingDialogWithoutAUsableChoice) {
    batchtest::WriteBytes(batchtest::TempPath("说明.txt"), QByteArray("text"));
    struct Case {
        const char* name;
        QString file;
        int sheetRow;
        QStringList messages;
    };
    const std::vector<Case> cases = {
        {"cancelled", "", 0, {}},
        {"no workbook", "说明.txt", 0,
         {"无法打开XLS文件！\r\n" + QDir::toNativeSeparators(batchtest::TempPath("说明.txt"))}},
        {"tick taken away", "批量.xls", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        EXPECT_EQ(Import(c.file, c.sheetRow), nullptr);
        EXPECT_EQ(messages, c.messages);
        EXPECT_TRUE(mf->isEnabled());
    }
}

// The chooser's ticks by mode: one sheet alone (a press on the ticked row
// unticks it), several with a tick-all toggle on the tick column's header,
// or independent ticks; OK joins the ticked names in list order.
TEST_F(BatchImportTest, ChooserTicksByMode) {
    struct Case {
        const char* name;
        int mode;
        std::vector<int> presses;  // list rows; 0 is the tick column's header
        QString sheetNames;
    };
    const std::vector<Case> cases = {
        {"single: the first alone", 1, {}, "封面"},
        {"single: another", 1, {2}, "数据"},
        {"single: untick", 1, {1}, ""},
        {"single: header does nothing", 1, {0}, "封面"},
        {"several: header ticks all", 2, {1, 0}, "封面‖数据"},
        {"several: header clears all", 2, {0}, ""},
        {"independent: header does nothing", 0, {2, 0}, "封面‖数据"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        batch::ImportChoice& choice = batch::CurrentImport();
        choice.Clear();
        choice.filePath = batchtest::TempPath("批量.xls");
        mainwin::Sheets* chooser = mainwin::Sheets::ShowSingle(c.mode);
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(QApplication::activeModalWidget(), chooser) << "it holds the main window";
        const platform::GridModel& list = chooser->SHL->Model();
        ASSERT_EQ(list.Rows(), 3);
        for (int row : c.presses)
            chooser->SHL_MouseDown(list.ColWidth(0) + 100,
                                   row == 0 ? 10 : list.RowHeight(0) + (row - 0.5) * list.RowHeight(1));
        chooser->Img_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(choice.sheetNames, c.sheetNames);
        EXPECT_TRUE(mf->isEnabled());
    }
}

// The chooser opened in single mode on a workbook of the temporary folder,
// and its rows as tick|name|state.
std::pair<mainwin::Sheets*, QStringList> ChooserOn(const char* file) {
    batch::ImportChoice& choice = batch::CurrentImport();
    choice.Clear();
    choice.filePath = batchtest::TempPath(file);
    mainwin::Sheets* chooser = mainwin::Sheets::ShowSingle(1);
    QStringList rows;
    if (chooser == nullptr)
        return {nullptr, rows};
    const platform::GridModel& list = chooser->SHL->Model();
    for (int r = 1; r < list.Rows(); ++r)
        rows << list.TextMatrix(r, 1) + u'|' + list.TextMatrix(r, 2) + u'|' + list.TextMatrix(r, 3);
    return {chooser, rows};
}

// A workbook that hides its first sheet: the chooser marks it hidden and
// ticks the first sheet the workbook shows, where it ticked the hidden
// one; a sheet whose formulas carry no saved results (xlwt) is previewed
// with a word on why their column is empty.
TEST_F(BatchImportTest, ChooserPassesOverHiddenSheetsAndThePreviewTellsWhatIsLost) {
    batchtest::RunPython(QStringLiteral(R"PY(
import sys, xlwt
b = xlwt.Workbook(encoding='utf-8')
for name, visibility in [('说明', 1), ('数据', 0), ('备用', 1)]:
    s = b.add_sheet(name)
    s.visibility = visibility
    s.write(0, 0, name)
b.save(sys.argv[1])
b = xlwt.Workbook(encoding='utf-8')
s = b.add_sheet('单价')
s.write(0, 0, 2); s.write(0, 1, xlwt.Formula('A1*3'))
b.save(sys.argv[2])
)PY"),
                         {batchtest::TempPath("隐藏.xls"), batchtest::TempPath("公式.xls")});
    const auto [chooser, rows] = ChooserOn("隐藏.xls");
    ASSERT_NE(chooser, nullptr);
    const batch::ImportChoice& choice = batch::CurrentImport();
    EXPECT_EQ(rows, QStringList({"|说明|隐藏", "√|数据|", "|备用|隐藏"}));
    chooser->Img_Click(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(choice.sheetNames, "数据");

    mainwin::InputMap* dialog = Import(QStringLiteral("公式.xls"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->M0->Model().TextMatrix(1, 1), "2");
    EXPECT_EQ(messages, QStringList{QStringLiteral("工作表“单价”中的公式（从B列起）没有保存计算结果，读出为空。"
                                                   "请先用电子表格软件打开该文件并保存，再重新导入！")});
}

// The chooser tells each sheet's own state by its place in the workbook,
// not by its name: where a damaged workbook names two sheets alike, the
// shown one was marked hidden as the first of its name and the hidden one
// ticked; and a workbook of thousands of sheets was listed in a time that
// grew with the square of their count.
TEST_F(BatchImportTest, ChooserTellsEachSheetsStateByItsPlace) {
    batchtest::RunPython(QStringLiteral(R"PY(
import sys, xlwt
from xlwt import CompoundDoc
b = xlwt.Workbook()
for name, visibility in [('Q1', 1), ('Q2', 0)]:
    s = b.add_sheet(name)
    s.visibility = visibility
    s.write(0, 0, 1)
data = b.get_biff_data()
assert data.count(b'\x02\x00Q2') == 1
CompoundDoc.XlsDoc().save(sys.argv[1], data.replace(b'\x02\x00Q2', b'\x02\x00Q1'))
)PY"),
                         {batchtest::TempPath("同名.xls")});
    const auto [chooser, rows] = ChooserOn("同名.xls");
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(rows, QStringList({"|Q1|隐藏", "√|Q1|"}));
    chooser->Img_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Both export buttons and the grid menu's "导出表格" save their grid with
// the sheet name of their own.
TEST_F(BatchImportTest, ExportsSaveTheirGrid) {
    platform::GridModel& batchGrid = mf->MSF.at(1)->Model();
    batchtest::ShapeBatchGrid(batchGrid);
    batchGrid.SetRows(3);
    batchGrid.SetTextMatrix(2, 1, QStringLiteral("批量值"));
    platform::GridModel& history = mf->MSF.at(2)->Model();
    history.SetTextMatrix(history.Rows() - 1, history.Cols() - 1, QStringLiteral("历史值"));
    platform::FlexGrid statGrid;
    statGrid.Model().SetTextMatrix(1, 1, QStringLiteral("统计值"));
    designer::PopupMenuForm& menu = designer::MenuForm();

    // The main window's exports let no click of the window reach the grid
    // while they run (their progress window lets events through).
    bool enabledWhileExporting = true;
    platform::SetCommonDialogChooser([&](CommonDialog& dialog, CommonDialogKind) {
        enabledWhileExporting = mf->isEnabled();
        dialog.FileName = chosenFile;
        return true;
    });

    struct Case {
        const char* name;
        std::function<void()> run;
        QString value;
        bool windowHeld;
    };
    const std::vector<Case> cases = {
        {"kExportBatch", [&] { mf->COM_Click(kExportBatch); }, "批量值", true},
        {"kExportHistory", [&] { mf->COM_Click(kExportHistory); }, "历史值", true},
        {"mOutMSF", [&] {
             menu.MSFCtl = &statGrid;
             menu.mOutMSF->trigger();
         }, "统计值", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosenFile = batchtest::TempPath(QStringLiteral("导出_%1.csv").arg(c.name));
        c.run();
        const platform::DecodedText text = platform::DecodeGb18030(batchtest::ReadBytes(chosenFile));
        EXPECT_TRUE(text.text.contains(c.value + u'\t')) << text.text.toStdString();
        if (c.windowHeld) {
            EXPECT_FALSE(enabledWhileExporting);
        }
        EXPECT_TRUE(mf->isEnabled());
    }
}

// A line break inside a field is one break whatever its form: in the box,
// in the bill filed to the history, from a CSV file and from a workbook.
TEST_F(BatchImportTest, ALineBreakInAFieldIsOneBreakWhateverItsForm) {
    const QString twoLines = QStringLiteral("第一行\r\n第二行");
    batchtest::WriteBytes(batchtest::TempPath("断行.csv"),
                          platform::EncodeCp936(QStringLiteral("名称\r\n\"第一行\r\n第二行\"\r\n"
                                                               "\"第一行\r第二行\"\r\n\"第一行\n第二行\"\r\n"))
                              .bytes);
    batchtest::MakeXls(batchtest::TempPath("断行.xls"),
                       QStringLiteral(R"({"数据": [["名称"], ["第一行\r\n第二行"], ["第一行\r第二行"], ["第一行\n第二行"]]})"));
    for (const char* file : {"断行.csv", "断行.xls"}) {
        SCOPED_TRACE(file);
        mainwin::InputMap* dialog = Import(QString::fromUtf8(file));
        ASSERT_NE(dialog, nullptr);
        TypeMappings(dialog, {"A"});
        Entries(dialog, {"2", "100", "1", ""});
        dialog->COM_Click(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(mf->R_Num.at(0)->text(), "3");
        for (int record = 1; record <= 3; ++record) {
            SCOPED_TRACE(record);
            mf->HS->setValue(record);
            EXPECT_EQ(Box(1), twoLines);
            const history::BillRows bill = mainwin::BillSnapshot();
            ASSERT_FALSE(bill.empty());
            EXPECT_EQ(bill.front().con, twoLines);
        }
    }
}

}  // namespace
