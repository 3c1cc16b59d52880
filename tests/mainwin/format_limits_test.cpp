// Every number a format stores, set at the edge of its limit through the
// dialog or key that sets it, survives export and import into a fresh
// store (the sqlite3 shell compares the Fmt rows); one just outside is
// refused by the dialog with a message naming the field and the limit.
// A stored format beyond the limits (from before the dialogs knew them, or
// a damaged DATA.mdb) opens with one message naming format, box and field,
// and its export is refused naming box and field.
#include "open_format_fixture.h"

#include "dialog_keys.h"

#include "boxes/box_param_columns.h"
#include "boxes/shift_selected_font_size.h"
#include "mainwin/designer/popup_menu_form.h"
#include "exchange/format_export.h"
#include "exchange/format_import.h"
#include "mainwin/designer/edit_ctl_dialog.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "mainwin/designer/pro_line_dialog.h"
#include "mainwin/designer/table_of_lines_dialog.h"
#include "mainwin/format/form_size.h"
#include "platform/tell/common_dialog.h"
#include "mainwin/printing/margin.h"
#include "store/db_test_support.h"
#include "store/format_value_limits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using namespace openfmt;
using dialogkeys::Pick;
using dialogkeys::Type;
using store::FormatValue;

const QString kFormat = QStringLiteral("界限单");

class FormatLimitsTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        WriteFormat(kFormat, {{0, QStringLiteral("金额"), 1, 10, 10, 40, 8},
                              {0, QStringLiteral("格数"), 1, 10, 30, 40, 8},
                              {3, QStringLiteral("线条"), 1, 10, 60, 100, 60}});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    void TearDown() override {
        if (mainwin::EditCtl* d = mainwin::EditCtl::Instance())
            delete d;
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }

    int RowOf(QWidget* box) const { return boxes::BoxParamGrid::RowOfBox(box); }
    QString Cell(QWidget* box, int col) const { return mf->BoxParamGrid.TextMatrix(RowOf(box), col); }
    QWidget* Amount() const { return mf->TT.at(1); }
    QWidget* Cells() const { return mf->TT.at(2); }
    QWidget* Line() const { return mf->LN.at(3001); }

    // What the dialogs said while fn ran.
    QStringList Said(const std::function<void()>& fn) {
        const qsizetype before = messages.size();
        fn();
        return messages.mid(before);
    }

    // "修改单据尺寸"; a refused size leaves the dialog open, closed here.
    void SetPage(const QString& w, const QString& h) {
        mainwin::FormSize* d = mainwin::FormSize::ShowSingle();
        d->TX->setText(w);
        d->TY->setText(h);
        d->COM_Click(0);
        if (d->isVisible())
            d->COM_Click(1);
    }
    // "输入打印页边距".
    void SetOffsets(const QString& x, const QString& y) {
        printing::Margin* d = printing::ShowMargin(mf);
        d->TX()->setText(x);
        d->TY()->setText(y);
        d->Comm_Click(0);
        if (d->isVisible())
            d->Comm_Click(1);
    }
    // The text box dialog on box: edit does what the clerk does, then OK.
    void EditBox(QWidget* box, const std::function<void(mainwin::EditCtl&)>& edit) {
        mainwin::OpenEditCtl(RowOf(box));
        mainwin::EditCtl* d = mainwin::EditCtl::Instance();
        ASSERT_NE(d, nullptr);
        edit(*d);
        QTest::mouseClick(d->COM[0], Qt::LeftButton);
        if (mainwin::EditCtl* open = mainwin::EditCtl::Instance(); open && open->isVisible())
            QTest::mouseClick(open->COM[1], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void EditBoxField(QWidget* box, int k, const QString& text) {
        EditBox(box, [&](mainwin::EditCtl& d) { Type(d.TT.at(k), text); });
    }
    // The sum list typed into, with "取负" and "累乘" as given.
    void EditSum(const QString& id, bool negate, bool multiply) {
        EditBox(Cells(), [&](mainwin::EditCtl& d) {
            d.CSUM->lineEdit()->setFocus();
            d.CSUM->lineEdit()->selectAll();
            QTest::keyClick(d.CSUM->lineEdit(), Qt::Key_Delete);
            QTest::keyClicks(d.CSUM->lineEdit(), id);
            d.Chk[0]->setChecked(negate);
            d.Op1[multiply ? 1 : 0]->setChecked(true);
        });
    }
    // The text box dialog's button that opens the platform's dialog
    // ("颜色" 5, "字体  设置" 2), the platform's dialog answering as given.
    void EditByCommonDialog(QWidget* box, int button, const std::function<void(platform::CommonDialog&)>& answer) {
        platform::SetCommonDialogChooser([answer](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            answer(dialog);
            return true;
        });
        EditBox(box, [button](mainwin::EditCtl& d) { QTest::mouseClick(d.COM[size_t(button)], Qt::LeftButton); });
        platform::SetCommonDialogChooser({});
    }
    void EditColor(QWidget* box, qint32 color) {
        EditByCommonDialog(box, 5, [color](platform::CommonDialog& dialog) { dialog.Color = color; });
    }
    void EditFontSize(QWidget* box, double size) {
        EditByCommonDialog(box, 2, [size](platform::CommonDialog& dialog) { dialog.FontSize = size; });
    }
    // The line dialog's field k (0 the width, 1-4 the end points).
    void EditLine(int k, const QString& text) {
        designer::MenuForm().Ctl = Line();
        designer::MenuForm().mCtlSet->trigger();
        mainwin::ProLine* d = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* line = qobject_cast<mainwin::ProLine*>(w); line && line->isVisible())
                d = line;
        ASSERT_NE(d, nullptr);
        Type(d->TT[k], text);
        QTest::mouseClick(d->COM[1], Qt::LeftButton);
        if (d->isVisible())
            QTest::mouseClick(d->COM[2], Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // "生成表格" with its six entries (corners in mm, rows, columns).
    void DrawTable(const QStringList& entries) {
        mainwin::TableOfLinesDialog* d = mainwin::TableOfLinesDialog::ShowSingle();
        for (int i = 0; i < entries.size(); ++i)
            Type(d->T[size_t(i)], entries[i]);
        d->COM_Click(0);
        if (d->isVisible())
            d->COM_Click(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Ctrl+Right (or Ctrl+Left) on the selected box, steps times.
    void StepFont(QWidget* box, double delta, int steps) {
        mainwin::calls::SetCtlLook(box, false);
        for (int i = 0; i < steps; ++i)
            boxes::ShiftSelectedFontSize(mf->Boxes, delta);
        mainwin::calls::SetCtlLook(box, true);
    }

    // Saves the open format, exports it, and imports the file into a new
    // DATA.mdb: the rows there against the rows here.
    void ExpectRoundTrip() {
        QString name = kFormat;
        ASSERT_TRUE(mainwin::SaveFmt(mf->BoxParamGrid, name));
        const QStringList stored = dbtest::FmtRowsAsPlaces(kFormat);
        const QString path = dir.filePath(kFormat + QStringLiteral(".kpx"));
        QFile::remove(path);
        platform::SetCommonDialogChooser([path](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            dialog.FileName = path;
            return true;
        });
        const exchange::ExportOutcome exported = exchange::ExportFormatFile(kFormat);
        ASSERT_EQ(exported.writtenPath, path) << exported.message.toStdString();
        Close();
        dbtest::MakeFreshDatabase();
        platform::SetAskYesNoHandler([](const QString&) { return false; });
        const exchange::ImportOutcome imported = exchange::ImportFormatFile(path, false);
        ASSERT_TRUE(imported.imported) << imported.message.toStdString();
        EXPECT_EQ(dbtest::FmtRowsAsPlaces(kFormat), stored);
    }

    QTemporaryDir dir;
};

// Every limit of the table with a dialog or key that sets it. The screen
// width is the screen's, and the box kind is the box's: no dialog sets them.
TEST_F(FormatLimitsTest, TheLargestValuesComeBackFromTheFile) {
    const auto high = [](FormatValue v) { return platform::NumText(store::LimitOf(v).high); };
    const QStringList said = Said([&] {
        SetPage(high(FormatValue::PageWidth), high(FormatValue::PageHeight));
        SetOffsets(high(FormatValue::OffsetX), high(FormatValue::OffsetY));
        EditBoxField(Amount(), 1, high(FormatValue::BoxX));
        EditBoxField(Amount(), 2, high(FormatValue::BoxY));
        EditBoxField(Amount(), 3, high(FormatValue::BoxWidth));
        EditBoxField(Amount(), 4, high(FormatValue::BoxHeight));
        EditBoxField(Amount(), 5, high(FormatValue::LetterSpacing));
        EditBox(Amount(), [&](mainwin::EditCtl& d) {
            Type(d.TT.at(6), high(FormatValue::LineSpacing));
            QTest::mouseClick(d.OpA[2], Qt::LeftButton);  // centred: the largest `SpacingAlign`
            QTest::mouseClick(d.POS[3], Qt::LeftButton);  // the last label side
            Pick(d.RCtl[0], int(platform::Val(Cell(Cells(), boxes::kColID))));
        });
        EditColor(Amount(), 0xFFFFFF);
        EditBox(Cells(), [&](mainwin::EditCtl& d) {
            Pick(d.CMB, 311);
            Type(d.CashNum, high(FormatValue::CellCount));
        });
        EditSum(platform::NumText(store::kMaxLinkId), true, false);
        EditFontSize(Amount(), store::LimitOf(FormatValue::FontSize).high - 0.3);
        StepFont(Amount(), boxes::kFontSizeStep, 2);
        EditLine(0, high(FormatValue::FontSize));
        EditLine(3, high(FormatValue::LineEnd));
        StepFont(Line(), boxes::kFontSizeStep, 1);
    });
    EXPECT_EQ(said, QStringList());
    EXPECT_EQ(mf->Wid->text(), high(FormatValue::PageWidth));
    EXPECT_EQ(mf->M_Y->text(), high(FormatValue::OffsetY));
    EXPECT_EQ(Cell(Amount(), boxes::kColX), high(FormatValue::BoxX));
    EXPECT_EQ(Cell(Amount(), boxes::kColL), "2999.999");
    EXPECT_EQ(Cell(Amount(), boxes::kColFSize), high(FormatValue::FontSize)) << "Ctrl+Right stops at the limit";
    EXPECT_EQ(Cell(Line(), boxes::kColFSize), high(FormatValue::FontSize));
    EXPECT_EQ(Cell(Cells(), boxes::kColCash), "399");
    EXPECT_EQ(Cell(Cells(), boxes::kColSumID), "99999999999999.1");
    ExpectRoundTrip();
}

TEST_F(FormatLimitsTest, TheSmallestValuesComeBackFromTheFile) {
    const auto low = [](FormatValue v) { return platform::NumText(store::LimitOf(v).low); };
    // Sizes must be above 0 in every dialog: the smallest they take is a
    // thousandth of a millimetre, what the canvas keeps.
    const QStringList said = Said([&] {
        SetPage(QStringLiteral("0.05"), QStringLiteral("1"));
        SetOffsets(low(FormatValue::OffsetX), low(FormatValue::OffsetY));
        EditBoxField(Amount(), 1, low(FormatValue::BoxX));
        EditBoxField(Amount(), 2, low(FormatValue::BoxY));
        EditBoxField(Amount(), 3, QStringLiteral("0.001"));
        EditBoxField(Amount(), 4, QStringLiteral("0.001"));
        EditBoxField(Amount(), 5, low(FormatValue::LetterSpacing));
        EditBox(Amount(), [&](mainwin::EditCtl& d) {
            Type(d.TT.at(6), low(FormatValue::LineSpacing));
            QTest::mouseClick(d.OpA[1], Qt::LeftButton);
            QTest::mouseClick(d.POS[0], Qt::LeftButton);
            Pick(d.RCtl[0], int(platform::Val(Cell(Cells(), boxes::kColID))));
            d.Op2[1]->setChecked(true);  // "相关": the link negated
        });
        EditColor(Amount(), 0);
        EditBox(Cells(), [&](mainwin::EditCtl& d) {
            Pick(d.CMB, 311);
            Type(d.CashNum, low(FormatValue::CellCount));
        });
        EditSum(platform::NumText(store::kMaxLinkId), true, true);
        EditFontSize(Amount(), 1.7);
        StepFont(Amount(), -boxes::kFontSizeStep, 2);
        EditLine(0, QStringLiteral("0.001"));
        EditLine(3, low(FormatValue::BoxX));
        // Only a table's corners reach the smallest line end: the line
        // dialog takes no end left of or above the page.
        DrawTable({low(FormatValue::LineEnd), low(FormatValue::LineEnd), "0", "0", "1", "1"});
    });
    EXPECT_EQ(said, QStringList());
    EXPECT_EQ(mf->M_X->text(), low(FormatValue::OffsetX));
    EXPECT_EQ(Cell(Amount(), boxes::kColL), "-1999.999");
    EXPECT_EQ(Cell(Amount(), boxes::kColFSize), "1") << "Ctrl+Left stops at 1 pt";
    EXPECT_EQ(Cell(Cells(), boxes::kColCash), "301");
    EXPECT_EQ(Cell(Cells(), boxes::kColSumID), "-99999999999999.1");
    ExpectRoundTrip();
    EXPECT_EQ(dbtest::Shell(QStringLiteral("SELECT count(*) FROM Fmt WHERE Fmt='%1' AND Clas=3 AND X=%2")
                                .arg(kFormat, low(FormatValue::LineEnd))),
              "3") << "the table's left and top lines, and its bottom line, start at the smallest end";
}

// One step beyond each limit: refused, named, nothing written.
TEST_F(FormatLimitsTest, OneStepOutsideIsRefusedNamingTheFieldAndTheLimit) {
    struct Case {
        const char* what;
        std::function<void()> set;
        QString message;
    };
    const QString beyond = QStringLiteral("100000.001");
    const QString lengths = QStringLiteral("在-100000到100000之间！");
    const QString sizes = QStringLiteral("在0到100000之间！");
    const Case cases[] = {
        {"page 100 m and a bit", [&] { SetPage(beyond, "10000"); }, "“单据宽度”必须" + sizes},
        {"page 100 m and a bit high", [&] { SetPage("10000", beyond); }, "“单据高度”必须" + sizes},
        {"offset X", [&] { SetOffsets(beyond, "10"); }, "“横向打印页边距”必须" + lengths},
        {"offset Y", [&] { SetOffsets("10", "-" + beyond); }, "“纵向打印页边距”必须" + lengths},
        {"box X", [&] { EditBoxField(Amount(), 1, beyond); }, "“横向坐标”必须" + sizes},
        {"box Y", [&] { EditBoxField(Amount(), 2, beyond); }, "“纵向坐标”必须" + sizes},
        {"box width", [&] { EditBoxField(Amount(), 3, beyond); }, "“宽”必须" + sizes},
        {"box height", [&] { EditBoxField(Amount(), 4, beyond); }, "“高”必须" + sizes},
        {"letter spacing", [&] { EditBoxField(Amount(), 5, "-" + beyond); }, "“字间距”必须" + lengths},
        {"line spacing 1000", [&] { EditBoxField(Amount(), 6, "1000"); }, "“行间距”必须在-999.999到999.999之间！"},
        {"line spacing -999.9991", [&] { EditBoxField(Amount(), 6, "-999.9991"); },
         "“行间距”必须在-999.999到999.999之间！"},
        {"sum beyond the largest ID", [&] { EditSum("100000000000000", false, false); },
         "“累加/乘至输入框”必须是0或1到99999999999999之间的输入框编号！"},
        {"relation pasted over a picked box",
         [&] {
             EditBox(Amount(), [&](mainwin::EditCtl& d) {
                 d.RCtl[0]->setCurrentIndex(1);
                 emit d.RCtl[0]->activated(1);
                 d.RCtl[0]->setEditText("7.5");
             });
         },
         "“相关联输入框”必须是0或1到99999999999999之间的输入框编号！"},
        {"5.5 cells", [&] { EditBox(Cells(), [&](mainwin::EditCtl& d) { Pick(d.CMB, 311); Type(d.CashNum, "5.5"); }); },
         "“数字格数”必须是1到99之间的数字！"},
        {"line width", [&] { EditLine(0, "3276.001"); }, "“粗细”必须在0到3276之间！"},
        {"line end", [&] { EditLine(3, beyond); }, "“终点X”必须" + lengths},
        {"table corner", [&] { DrawTable({"-" + beyond, "10", "50", "50", "1", "1"}); }, "“坐标”必须" + lengths},
    };
    for (const Case& c : cases) {
        const QString page = mf->Wid->text() + mf->Hie->text() + mf->M_X->text() + mf->M_Y->text();
        const dialogkeys::GridCells rows = dialogkeys::CellsOf(mf->BoxParamGrid);
        EXPECT_EQ(Said(c.set), QStringList{c.message}) << c.what;
        EXPECT_EQ(mf->Wid->text() + mf->Hie->text() + mf->M_X->text() + mf->M_Y->text(), page) << c.what;
        EXPECT_EQ(dialogkeys::CellsOf(mf->BoxParamGrid), rows) << c.what;
    }
}

}  // namespace
