// `SST_Click`: a change of tab shows that page alone, fits its grid into
// it, reloads the history list only when it is stale, and reads the label
// settings from their stores on every entry.
#include "mainwin/mf.h"
#include "mainwin/mf_twips.h"

#include "main_window_fixture.h"

#include "mainwin/designer/popup_menu_form.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/grid/flex_grid.h"
#include "store/db_operate.h"
#include "store/registry_store.h"
#include "store/schema.h"
#include "store/settings_table.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <optional>

namespace {

using mainwin::MF;

class Tabs : public mainwintest::MainWindowTest {
protected:
    // 1920 x 1080 pixels, task bar 40: every page is 28720 x 14270 twips.
    Tabs() : MainWindowTest(QStringLiteral("票据A"), {{28800, 16200}, {0, 0, 28800, 15600}}) {}

    void SetUp() override {
        MainWindowTest::SetUp();
        MakeWindow();
        mf->LayoutMainForm();
    }

    void SelectTab(int tab) { mf->SST->setCurrentIndex(tab); }

    platform::GridModel& History() { return mf->MSF.at(2)->Model(); }

    // A bill the history grid shows, to see whether the grid was loaded again.
    void MarkHistoryGrid() {
        History().SetRows(History().FixedRows() + 1);
        History().SetTextMatrix(History().FixedRows(), 1, "已列出的单据");
    }
    bool HistoryGridMarked() {
        return History().Rows() > History().FixedRows() &&
               History().TextMatrix(History().FixedRows(), 1) == "已列出的单据";
    }

    QStringList LabelNumbers() {
        QStringList texts;
        for (int i = 0; i < 5; ++i)
            texts << mf->TNum.at(i)->text();
        return texts;
    }
};

TEST_F(Tabs, ExactlyTheSelectedPageShows) {
    for (int tab : {1, 2, 3, 0, 3, 1, 0}) {
        SelectTab(tab);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(mf->Pic.at(i)->isHidden(), i != tab) << "tab " << tab << ", page " << i;
    }
    // The history restore runs it directly after selecting the bill tab.
    for (auto [i, page] : mf->Pic)
        page->show();
    mf->SST_Click(2);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(mf->Pic.at(i)->isHidden(), i != 0) << "page " << i;
}

TEST_F(Tabs, BatchAndHistoryGridsFillTheirPages) {
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        platform::FlexGrid* grid = mf->MSF.at(tab);
        mainwin::twips::Place(grid, 300, 510, 5000, 3000);
        SelectTab(tab);
        // A little past the page's left edge, and below the grid's own top.
        EXPECT_EQ(mainwin::twips::Placement(grid), QRectF(-10, 510, 28720, 14270 - 510));
    }
}

TEST_F(Tabs, HistoryReloadsOnlyWhenStale) {
    MarkHistoryGrid();
    SelectTab(2);
    EXPECT_FALSE(HistoryGridMarked()) << "a new grid has no Tag: loaded on the first visit";
    EXPECT_EQ(History().Tag(), "票据A|300");

    MarkHistoryGrid();
    SelectTab(0);
    SelectTab(2);
    EXPECT_TRUE(HistoryGridMarked()) << "switching back and forth does not reload";

    History().SetTag(QString());  // as after a print
    SelectTab(0);
    SelectTab(2);
    EXPECT_FALSE(HistoryGridMarked()) << "a bill was printed meanwhile";

    MarkHistoryGrid();
    SelectTab(0);
    mf->LFMT.at(0)->setText("票据B");
    SelectTab(2);
    EXPECT_FALSE(HistoryGridMarked()) << "another format was opened";
    EXPECT_EQ(History().Tag(), "票据B|300");
}

TEST_F(Tabs, SeparatorLineBoxFollowsItsSetting) {
    const struct {
        const char* stored;  // nullptr: the key is missing
        bool tickedBefore;
        int valueAfter;
    } cases[] = {
        {nullptr, true, 1},  {nullptr, false, 0}, {"0", true, 0},   {"1", false, 1},
        {"abc", true, 1},    {"abc", false, 0},   {"", true, 1},
    };
    QCheckBox* box = mf->CK.at(6);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        SelectTab(0);
        // Ticking from code stores the option as a click does, so the
        // setting under test is written afterwards.
        box->setChecked(c.tickedBefore);
        store::ExecuteSQL(QStringLiteral("DELETE FROM 参数 WHERE Var=?"), {QStringLiteral("LabelArrayLine")});
        if (c.stored)
            store::SetParam("LabelArrayLine", c.stored);
        SelectTab(3);
        EXPECT_EQ(mainwin::CheckValue(box), c.valueAfter);
    }
}

TEST_F(Tabs, LabelNumbersComeFromTheRegistryOnEveryEntry) {
    SelectTab(3);
    EXPECT_EQ(LabelNumbers(), QStringList({"2", "4", "1.5", "205", "290"})) << "nothing stored yet";

    const char* const stored[] = {"3", "5", "2", "", "297"};
    for (int i = 0; i < 5; ++i)
        store::SetRegValue("KV01", "TagPrintSet", QStringLiteral("Index%1").arg(i), stored[i]);
    SelectTab(0);
    mf->TNum.at(3)->setText("210");
    // Each box takes its text while disabled, so its change handler neither
    // stores it again nor redraws.
    QStringList enabledWhileSet;
    for (auto [i, box] : mf->TNum)
        QObject::connect(box, &QLineEdit::textChanged, mf, [box, &enabledWhileSet] {
            enabledWhileSet << box->objectName() + (box->isEnabled() ? "+" : "-");
        });
    SelectTab(3);
    EXPECT_EQ(LabelNumbers(), QStringList({"3", "5", "2", "210", "297"})) << "an empty setting keeps the box";
    EXPECT_EQ(enabledWhileSet, QStringList({"TNum(0)-", "TNum(1)-", "TNum(2)-", "TNum(4)-"}));
    for (auto [i, box] : mf->TNum)
        EXPECT_TRUE(box->isEnabled()) << i;
}

}  // namespace
