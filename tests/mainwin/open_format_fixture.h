#pragma once
// Formats written straight into DATA.mdb as a saved format has them (its
// `WholeFormatRow` and one row per box), their remembered contents, the
// program state, and the main window made and loaded as the start-up does.
// The screen is fixed at 19200 x 14400 twips; the format list answers what
// the test says (nobody could pick in it offscreen).
#include "main_window_fixture.h"

#include "document/open_format.h"

#include "mainwin/batch/batch_navigation.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/mf.h"
#include "mainwin/format/mf_open_fmt.h"
#include "mainwin/format/ask_fmt_list.h"
#include "platform/grid/flex_grid.h"
#include "platform/tell/message_box.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/format_options.h"
#include "store/format_params.h"
#include "store/schema.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

namespace openfmt {

using mainwintest::kScreenWidth;

// One stored box: kind (`Clas`), label, side code (`Dir`), place in mm, font size.
struct BoxRecord {
    int clas = 0;
    QString lbl;
    int dir = 1;
    double x = 10, y = 10, w = 40, h = 8;
    double fSize = 10.5;
};

// A format's `WholeFormatRow`: page, stored screen width (`Color`) and options.
struct PageRecord {
    double w = 210, h = 148;
    double screenWidth = kScreenWidth;
    QString options;
};

// Records of the batch grid for the first box, the navigation reset.
inline void PutBatchRecords(mainwin::MF& mf, const QStringList& records) {
    platform::GridModel& grid = mf.MSF.at(1)->Model();
    grid.SetCols(2);
    grid.SetRows(2 + records.size());
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    grid.SetTextMatrix(0, 1, QStringLiteral("1"));
    grid.SetTextMatrix(1, 1, QStringLiteral("单位"));
    for (int r = 0; r < records.size(); ++r) grid.SetTextMatrix(r + 2, 1, records[r]);
    grid.SetColWidth(1, 900);
    batch::ResetBatchNav(grid, mf.BatchNavControls());
}

inline qint64 AddBox(const QString& format, const BoxRecord& box) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL, Dir, X, Y, W, H, S, L, Color, fName, fSize, Clas, "
                                     "Cash, RCtl, SumID, SumID1, RCtl1) "
                                     "VALUES(?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?, 0, 0, 0, 0, 0)"),
                      {format, box.lbl, box.dir, box.x, box.y, box.w, box.h, QStringLiteral("宋体"), box.fSize,
                       box.clas});
    return store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM Fmt")).Field(0).toLongLong();
}

// The format's rows; the IDs of its boxes in the order given.
inline std::vector<qint64> WriteFormat(const QString& format, const std::vector<BoxRecord>& boxes,
                                       const PageRecord& page = {}) {
    EXPECT_TRUE(store::WriteWholeFormatRow(format, {page.w, page.h, 10, 10}, page.screenWidth, page.options));
    std::vector<qint64> ids;
    for (const BoxRecord& box : boxes)
        ids.push_back(AddBox(format, box));
    return ids;
}

// count text boxes in rows of four, 45 x 8 mm each.
inline std::vector<BoxRecord> TextBoxes(int count, const QString& prefix = QStringLiteral("项目")) {
    std::vector<BoxRecord> boxes;
    for (int i = 0; i < count; ++i)
        boxes.push_back({0, prefix + QString::number(i + 1), 1, 5.0 + (i % 4) * 50, 5.0 + (i / 4) * 10, 45, 8});
    return boxes;
}

inline QString OptionsWithBoxes(std::array<int, 5> values) {
    store::FormatOptions options;
    for (int i = 0; i < 5; ++i)
        options.optionBoxes[i] = values[i];
    return *options.Compose();
}

inline void Remember(const QString& format, qint64 id, const QString& value) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, ?, ?)"), {format, id, value});
}

// The remembered value of a box; nullopt when none is stored.
inline std::optional<QString> Remembered(const QString& format, qint64 id) {
    store::Recordset rs = store::OpenRs(QStringLiteral("SELECT Con FROM 默认 WHERE Fmt=? AND ID=?"), {format, id});
    if (rs.Eof())
        return std::nullopt;
    return rs.Field(0).toString();
}

class OpenFormatTest : public mainwintest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        exchange::SetFmtListHandler([this] {
            ++listsShown;
            return listAnswer;
        });
        document::Open().SetFontScaleFactor(1.0);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        exchange::SetFmtListHandler({});
        mainwin::SetOpenFmtAutoFills({});
    }

    // The main window as the start-up shows it: made, then loaded.
    void Start() {
        mf = new mainwin::MF();
        mf->Form_Load();
    }
    // The user closes the window: it unloads and goes.
    void Close() {
        mf->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(mf.isNull());
    }

    QString OpenFormat() const { return mf->LFMT.at(0)->text(); }
    int BoxRows() const { return mf->BoxParamGrid.Rows() - mf->BoxParamGrid.FixedRows(); }

    QString listAnswer;
    int listsShown = 0;
};

}  // namespace openfmt
