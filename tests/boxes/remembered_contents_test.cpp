// Remembered contents: a format's box values survive leaving it and coming
// back, and "S" boxes carry theirs to the later pages of a page group.
#include "boxes/remembered_contents.h"

#include "boxes/box_value_codec.h"
#include "canvas_fixture.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QStringList>

#include <map>

namespace {

using boxes::kCheckBox;
using boxes::kLabelBox;
using boxes::kLineBox;
using boxes::kPictureBox;
using boxes::kTextBox;

// Adds a database to the canvas fixture. The tests fill boxes, save them with SaveDefaults, and
// then read the table directly or empty the canvas and call LoadDefaults. Boxes and remembered
// rows are tied together by the box ID, so a test that wants a value back must keep that ID the
// same.
class RememberedContents : public boxtest::CanvasBoxes {
protected:
    void SetUp() override {
        CanvasBoxes::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs its SQL
        // without the tables.
        ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    }
    void TearDown() override {
        // The fill functions outlive a test, and those set here capture its local variables by
        // reference. Left in place, they would be called with dangling references by the next test
        // that loads contents.
        boxes::SetFillAutoNumberBoxes({});
        boxes::SetFillCipherBoxes({});
        CanvasBoxes::TearDown();
    }

    // The label goes into the box's grid row, not into the box. That cell is what decides whether
    // a value is passed on to later pages.
    QWidget* AddLabelledBox(int kind, qint64 id, const QString& label) {
        QWidget* box = AddBox(kind, platform::NumText(id));
        grid.SetTextMatrix(boxes::BoxParamGrid::RowOfBox(box), boxes::kColLBL, label);
        return box;
    }

    // Leaving and reopening the format: the boxes are made afresh from the
    // grid, empty.
    void RebuildCanvas() {
        arrays.UnloadAllCtl();
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            // The call gets a copy, so nothing it does to its argument can disturb the loop
            // counter.
            qint32 r = row;
            arrays.LoadNewCtl(grid.KindOfRow(row), r);
        }
    }

    QWidget* Box(qint32 id) const { return arrays.GetCtlByID(id); }

    // The insert leaves the ID to the database, and the highest ID is then taken as the new one.
    // This holds as long as IDs grow and nothing else inserts in between.
    static qint64 AddFmtRow(const QString& format, const QString& label) {
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) VALUES(?, ?)"), {format, label});
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT max(ID) FROM Fmt"));
        return rs.Field(0).toLongLong();
    }

    // Writes the table directly, without SaveDefaults, to set up rows left by an earlier session.
    static void Remember(const QString& format, qint64 id, const QString& value) {
        store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, ?, ?)"), {format, id, value});
    }

    // The remembered rows of a format, by box ID.
    static std::map<qint64, QString> Rows(const QString& format) {
        std::map<qint64, QString> rows;
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT ID, Con FROM 默认 WHERE Fmt = ?"), {format});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // A map keeps one value per key, so a second row for the same box would silently
            // replace the first. The check reports it before that happens.
            EXPECT_FALSE(rows.count(rs.Field(0).toLongLong())) << "two rows for box " << rs.Field(0).toLongLong();
            rows[rs.Field(0).toLongLong()] = rs.Field(1).toString();
        }
        return rows;
    }
};

// Covers each kind of box in one pass. Text, tick state and picture link are stored; an empty text
// and an unticked box leave no row, and neither do the line and the label.
TEST_F(RememberedContents, ContentsSurviveLeavingAndReopeningTheFormat) {
    // Quotes and wildcards in a name are plain characters of it.
    const QString format = QStringLiteral("收据'A%_1");
    auto* text = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 11, "付款人"));
    AddLabelledBox(kTextBox, 12, "备注");
    auto* ticked = static_cast<boxes::CheckBox*>(AddLabelledBox(kCheckBox, 13, "现金"));
    auto* greyed = static_cast<boxes::CheckBox*>(AddLabelledBox(kCheckBox, 14, "转账"));
    auto* unticked = static_cast<boxes::CheckBox*>(AddLabelledBox(kCheckBox, 15, "其他"));
    auto* picture = static_cast<boxes::PictureBox*>(AddLabelledBox(kPictureBox, 16, "条码"));
    AddLabelledBox(kLineBox, 17, "线条");
    AddLabelledBox(kLabelBox, 18, "标签");
    text->SetText(QStringLiteral("张三\r\n李四"));
    ticked->SetValue(1);
    greyed->SetValue(2);
    unticked->SetValue(0);
    picture->SetLinkItem(QStringLiteral("ABC123"));
    Remember(format, 12, QStringLiteral("上次的备注"));  // replaced: the box is empty now
    Remember(QStringLiteral("收据'A%_2"), 99, QStringLiteral("别的格式"));

    ASSERT_TRUE(boxes::SaveDefaults(format, arrays));
    // Boxes 12 and 15 are missing because their values are empty, 17 and 18 because they are a
    // line and a label. The old row of box 12 must be gone as well, or its former text would
    // return at the next load.
    const std::map<qint64, QString> expected{
        {11, QStringLiteral("张三\r\n李四")}, {13, "1"}, {14, "2"}, {16, "ABC123"}};
    EXPECT_EQ(Rows(format), expected) << "only non-empty values, one row per box";
    EXPECT_EQ(Rows(QStringLiteral("收据'A%_2")).size(), 1u) << "other formats keep theirs";

    // The new boxes start empty, so whatever they show after LoadDefaults can only come from the
    // table.
    RebuildCanvas();
    boxes::LoadDefaults(format, arrays);
    EXPECT_EQ(boxes::GetCtlValue(Box(11)), QStringLiteral("张三\r\n李四"));
    EXPECT_EQ(boxes::GetCtlValue(Box(12)), "");
    EXPECT_EQ(boxes::GetCtlValue(Box(13)), "1");
    EXPECT_EQ(boxes::GetCtlValue(Box(14)), "1") << "a greyed box comes back ticked";
    EXPECT_EQ(boxes::GetCtlValue(Box(15)), "");
    EXPECT_EQ(boxes::GetCtlValue(Box(16)), "ABC123");
}

// Nothing is written here, yet the old row has to go. A save that skipped its work when all values
// are empty would bring back a text the user had cleared.
TEST_F(RememberedContents, AllBoxesEmptyLeaveNoRow) {
    AddLabelledBox(kTextBox, 21, "甲");
    AddLabelledBox(kCheckBox, 22, "乙");
    Remember(QStringLiteral("单据"), 21, QStringLiteral("旧"));
    ASSERT_TRUE(boxes::SaveDefaults(QStringLiteral("单据"), arrays));
    EXPECT_TRUE(Rows(QStringLiteral("单据")).empty());
}

TEST_F(RememberedContents, LineBreakMarkerComesBackAsLineBreak) {
    auto* text = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 31, "网址"));
    text->SetText(QStringLiteral("http://example.cn"));
    ASSERT_TRUE(boxes::SaveDefaults(QStringLiteral("网址单"), arrays));
    RebuildCanvas();
    boxes::LoadDefaults(QStringLiteral("网址单"), arrays);
    EXPECT_EQ(boxes::GetCtlValue(Box(31)), QStringLiteral("http:\r\nexample.cn"));
}

// Page 2 is open, with page 1 before it and page 3 after it. A box whose label starts with a
// capital "S" writes its value for itself and for each box with the same label on later pages;
// other boxes write only for themselves.
TEST_F(RememberedContents, CapitalSBoxesPassTheirValueToTheSameAndLaterPages) {
    const QString page1 = QStringLiteral("单据_1"), page2 = QStringLiteral("单据_2"), page3 = QStringLiteral("单据_3");
    std::map<QString, std::map<QString, qint64>> ids;  // page -> label -> Fmt.ID
    for (const QString& page : {page1, page2, page3}) {
        for (const QString label : {"S付款人", "s收款人", "金额"})
            ids[page][label] = AddFmtRow(page, label);
    }
    const qint64 secondPayer = AddFmtRow(page3, QStringLiteral("S付款人"));  // two targets on one page
    for (const QString label : {"S付款人", "s收款人", "金额"}) {
        // The boxes take the IDs of page 2's own Fmt rows. Page 3 has other IDs for the same
        // labels, so its targets have to be found by label.
        auto* box = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, ids[page2][label], label));
        box->SetText(QStringLiteral("二:") + label);
    }
    // Page 3 already has a value of its own for the "S" label, which the save must replace, and
    // one for a plain label, which it must leave alone.
    Remember(page3, ids[page3]["S付款人"], QStringLiteral("第三页自己的"));
    Remember(page3, ids[page3]["金额"], QStringLiteral("100"));
    Remember(page1, ids[page1]["金额"], QStringLiteral("1"));
    // The first number is that of the open page; the list names the other pages with theirs.
    const boxes::PageGroup group{2, {{page1, 1}, {page3, 3}}};

    ASSERT_TRUE(boxes::SaveDefaults(page2, arrays, group));
    EXPECT_EQ(Rows(page1), (std::map<qint64, QString>{{ids[page1]["金额"], "1"}})) << "earlier pages untouched";
    EXPECT_EQ(Rows(page2).size(), 3u) << "every box of the open page writes for itself";
    EXPECT_EQ(Rows(page3), (std::map<qint64, QString>{{ids[page3]["S付款人"], "二:S付款人"},
                                                      {secondPayer, "二:S付款人"},
                                                      {ids[page3]["金额"], "100"}}))
        << "a lower-case \"s\" passes nothing on";

    // Saving again with a changed value leaves one row per target, newer.
    static_cast<boxes::TextBox*>(Box(qint32(ids[page2]["S付款人"])))->SetText(QStringLiteral("新值"));
    // The rows passed on by the first save are still there. They have to be replaced, since adding
    // to them would leave two rows per target, which Rows reports.
    ASSERT_TRUE(boxes::SaveDefaults(page2, arrays, group));
    EXPECT_EQ(Rows(page3), (std::map<qint64, QString>{{ids[page3]["S付款人"], "新值"},
                                                      {secondPayer, "新值"},
                                                      {ids[page3]["金额"], "100"}}));
}

// Compared as text, "10" sorts before "9" and page 10 would count as an earlier page. As numbers,
// 10 is later and gets the value, while page 1 gets nothing.
TEST_F(RememberedContents, PageNumbersAreComparedAsNumbers) {
    AddFmtRow(QStringLiteral("单_9"), QStringLiteral("S号"));
    const qint64 target10 = AddFmtRow(QStringLiteral("单_10"), QStringLiteral("S号"));
    AddFmtRow(QStringLiteral("单_1"), QStringLiteral("S号"));
    auto* box = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 500, "S号"));
    box->SetText(QStringLiteral("X"));
    const boxes::PageGroup group{9, {{QStringLiteral("单_1"), 1}, {QStringLiteral("单_10"), 10}}};
    ASSERT_TRUE(boxes::SaveDefaults(QStringLiteral("单_9"), arrays, group));
    EXPECT_TRUE(Rows(QStringLiteral("单_1")).empty());
    EXPECT_EQ(Rows(QStringLiteral("单_10")), (std::map<qint64, QString>{{target10, "X"}}));
}

TEST_F(RememberedContents, UnsavedBoxIsRememberedUnderItsTempIDOnly) {
    auto* box = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, -1, "新框"));
    box->SetText(QStringLiteral("临时"));
    ASSERT_TRUE(boxes::SaveDefaults(QStringLiteral("单据"), arrays));
    EXPECT_EQ(Rows(QStringLiteral("单据")), (std::map<qint64, QString>{{-1, QStringLiteral("临时")}}));

    // Saving the format gives the box its stored ID: the content is lost.
    grid.SetTextMatrix(boxes::BoxParamGrid::RowOfBox(box), boxes::kColID, QStringLiteral("57"));
    // The remembered row is still filed under -1, while the rebuilt box has ID 57. Loading goes by
    // ID, so the two no longer meet.
    RebuildCanvas();
    boxes::LoadDefaults(QStringLiteral("单据"), arrays);
    EXPECT_EQ(boxes::GetCtlValue(Box(57)), "");
}

TEST_F(RememberedContents, FailedWriteKeepsTheEarlierRows) {
    // The trigger refuses just the value "boom", so the two rows prepared below go in normally.
    // ABORT undoes only the failing statement; whatever the save did before it has to be rolled
    // back by the save itself.
    store::ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 默认 WHEN NEW.Con = 'boom' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 41, "甲"))->SetText(QStringLiteral("新甲"));
    static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 42, "乙"))->SetText(QStringLiteral("boom"));
    Remember(QStringLiteral("单据"), 41, QStringLiteral("旧甲"));
    Remember(QStringLiteral("单据"), 43, QStringLiteral("旧丙"));

    // Box 41 could be written, box 42 cannot. The save must be all or nothing: the old value of 41
    // is back and row 43, which has no box on the canvas, is still there.
    EXPECT_FALSE(boxes::SaveDefaults(QStringLiteral("单据"), arrays));
    EXPECT_EQ(Rows(QStringLiteral("单据")),
              (std::map<qint64, QString>{{41, QStringLiteral("旧甲")}, {43, QStringLiteral("旧丙")}}));
}

// Fixes the order of a load: remembered values first, then the automatic numbers, then the
// ciphers. The number fill sees "A0007" in the box and its "A0008" is what stays. Its exception
// must neither leave LoadDefaults nor keep the cipher fill from running.
TEST_F(RememberedContents, AutomaticContentsReplaceRememberedOnes) {
    auto* number = static_cast<boxes::TextBox*>(AddLabelledBox(kTextBox, 51, "编号"));
    Remember(QStringLiteral("单据"), 51, QStringLiteral("A0007"));
    Remember(QStringLiteral("单据"), 9999, QStringLiteral("已删除的框"));  // no such box: nothing happens
    QStringList order;
    boxes::SetFillAutoNumberBoxes([&] {
        order << QStringLiteral("numbers:") + number->Text();
        number->SetText(QStringLiteral("A0008"));
        throw std::runtime_error("a failing fill stops nothing");
    });
    boxes::SetFillCipherBoxes([&] { order << QStringLiteral("cipher"); });

    EXPECT_NO_THROW(boxes::LoadDefaults(QStringLiteral("单据"), arrays));
    EXPECT_EQ(order, (QStringList{QStringLiteral("numbers:A0007"), QStringLiteral("cipher")}));
    EXPECT_EQ(number->Text(), "A0008");
}

}  // namespace
