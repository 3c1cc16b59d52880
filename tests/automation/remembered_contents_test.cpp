// Remembered contents: the open format's box values survive leaving it and
// coming back, and "S" boxes carry theirs to the later pages of a page
// group.
#include "automation/remembered_contents.h"

#include "link_canvas_fixture.h"

#include "automation/box_data_type.h"
#include "automation/box_values.h"
#include "automation/cipher_text.h"
#include "automation/custom_type_key.h"
#include "automation/leave_text_box.h"
#include "boxes/check_box.h"
#include "store/settings_table.h"

#include <map>
#include <stdexcept>

namespace {

using namespace linktest;
using boxes::kCheckBox;
using boxes::kLabelBox;
using boxes::kLineBox;
using boxes::kPictureBox;
using boxes::kTextBox;

// Takes a 64-bit ID because AddFmtRow returns one, and narrows it to the 32 bits a LinkBox holds.
// Fields not named here keep their defaults, so the box has plain type "0" and no links unless a
// test sets them.
LinkBox Labelled(int kind, qint64 id, const QString& label, const QString& text = {}) {
    return {.id = qint32(id), .lbl = label, .kind = kind, .text = text};
}

// The tests build boxes with Make(..., false), which fills the grid and canvas but writes nothing
// to Fmt. A test that needs stored boxes adds them with AddFmtRow, and Remember and Rows reach the
// 默认 table directly, so what SaveDefaults wrote is judged without LoadDefaults.
class RememberedContents : public LinkCanvas {
protected:
    // Both hooks are set outside the fixture and would outlast a test. The leave hook captures a
    // test's local list by reference, so it has to be gone before another test can trigger it.
    void TearDown() override {
        automation::SetLeaveTextBox({});
        automation::SetCipherRandomSource({});
        LinkCanvas::TearDown();
    }

    // Leaving and reopening the format: the boxes are made afresh from the
    // grid, empty.
    void RebuildCanvas() {
        // Only the controls go. The grid rows keep ID, label and kind, so the new controls answer
        // to the same IDs but have lost their contents.
        arrays.UnloadAllCtl();
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            qint32 r = row;
            arrays.LoadNewCtl(grid.KindOfRow(row), r);
        }
    }

    // The stored value of the box of that ID ("" when there is none).
    QString Value(qint32 id) const { return automation::OpenBoxValue(arrays.GetCtlIndexByID(id)); }

    // Returns the new row's ID, read back as the largest in Fmt. This relies on IDs growing with
    // each insert.
    static qint64 AddFmtRow(const QString& format, const QString& label) {
        store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt, LBL) VALUES(?, ?)"), {format, label});
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT max(ID) FROM Fmt"));
        return rs.Field(0).toLongLong();
    }

    // Adds a row without removing an earlier one for the same box, and does not ask whether the
    // box exists, so tests can plant outdated rows and rows of deleted boxes.
    static void Remember(const QString& format, qint64 id, const QString& value) {
        store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt, ID, Con) VALUES(?, ?, ?)"), {format, id, value});
    }

    // The remembered rows of a format, by box ID.
    static std::map<qint64, QString> Rows(const QString& format) {
        std::map<qint64, QString> rows;
        store::Recordset rs = store::OpenRs(QStringLiteral("SELECT ID, Con FROM 默认 WHERE Fmt = ?"), {format});
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            // The map would silently merge two rows of one box, the later one winning, so a
            // duplicate is reported before it is stored.
            EXPECT_FALSE(rows.count(rs.Field(0).toLongLong())) << "two rows for box " << rs.Field(0).toLongLong();
            rows[rs.Field(0).toLongLong()] = rs.Field(1).toString();
        }
        return rows;
    }
};

TEST_F(RememberedContents, ContentsSurviveLeavingAndReopeningTheFormat) {
    // Quotes and wildcards in a name are plain characters of it.
    const QString format = QStringLiteral("收据'A%_1");
    Make({Labelled(kTextBox, 11, "付款人", QStringLiteral("张三\r\n李四")), Labelled(kTextBox, 12, "备注"),
          Labelled(kCheckBox, 13, "现金"), Labelled(kCheckBox, 14, "转账"), Labelled(kCheckBox, 15, "其他"),
          Labelled(kPictureBox, 16, "条码", QStringLiteral("ABC123")), Labelled(kLineBox, 17, "线条"),
          Labelled(kLabelBox, 18, "标签")},
         false);
    qobject_cast<boxes::CheckBox*>(Box(13))->SetValue(1);
    qobject_cast<boxes::CheckBox*>(Box(14))->SetValue(2);
    // An unticked box counts as empty: 13 and 14 leave the rows "1" and "2", while 15 leaves none.
    qobject_cast<boxes::CheckBox*>(Box(15))->SetValue(0);
    Remember(format, 12, QStringLiteral("上次的备注"));  // replaced: the box is empty now
    // This name differs from the saved one only in its last character, so the row survives only if
    // the old rows are removed by the exact name.
    Remember(QStringLiteral("收据'A%_2"), 99, QStringLiteral("别的格式"));

    ASSERT_TRUE(automation::SaveDefaults(format));
    const std::map<qint64, QString> expected{
        {11, QStringLiteral("张三\r\n李四")}, {13, "1"}, {14, "2"}, {16, "ABC123"}};
    EXPECT_EQ(Rows(format), expected) << "only non-empty values, one row per box";
    EXPECT_EQ(Rows(QStringLiteral("收据'A%_2")).size(), 1u) << "other formats keep theirs";

    // With fresh, empty controls, the values read below can only come from the table.
    RebuildCanvas();
    automation::LoadDefaults(format);
    EXPECT_EQ(Value(11), QStringLiteral("张三\r\n李四"));
    EXPECT_EQ(Value(12), "");
    EXPECT_EQ(Value(13), "1");
    EXPECT_EQ(Value(14), "1") << "a greyed box comes back ticked";
    EXPECT_EQ(Value(15), "");
    EXPECT_EQ(Value(16), "ABC123");
}

TEST_F(RememberedContents, AllBoxesEmptyLeaveNoRow) {
    Make({Labelled(kTextBox, 21, "甲"), Labelled(kCheckBox, 22, "乙")}, false);
    // The old row must go even though there is no new value to write in its place.
    Remember(QStringLiteral("单据"), 21, QStringLiteral("旧"));
    ASSERT_TRUE(automation::SaveDefaults(QStringLiteral("单据")));
    EXPECT_TRUE(Rows(QStringLiteral("单据")).empty());
}

// The two slashes act as the line break marker, so the text comes back as "http:", a line break
// and the rest. Only the round trip is checked, not the form in which the row is stored.
TEST_F(RememberedContents, LineBreakMarkerComesBackAsLineBreak) {
    Make({Labelled(kTextBox, 31, "网址", QStringLiteral("http://example.cn"))}, false);
    ASSERT_TRUE(automation::SaveDefaults(QStringLiteral("网址单")));
    RebuildCanvas();
    automation::LoadDefaults(QStringLiteral("网址单"));
    EXPECT_EQ(Value(31), QStringLiteral("http:\r\nexample.cn"));
}

TEST_F(RememberedContents, CapitalSBoxesPassTheirValueToTheSameAndLaterPages) {
    const QString page1 = QStringLiteral("单据_1"), page2 = QStringLiteral("单据_2"), page3 = QStringLiteral("单据_3");
    // The same label has a different ID on each page, so a value passed on must be written under
    // the target page's ID, not the open box's.
    std::map<QString, std::map<QString, qint64>> ids;  // page -> label -> Fmt.ID
    for (const QString& page : {page1, page2, page3}) {
        for (const QString label : {"S付款人", "s收款人", "金额"})
            ids[page][label] = AddFmtRow(page, label);
    }
    const qint64 secondPayer = AddFmtRow(page3, QStringLiteral("S付款人"));  // two targets on one page
    std::vector<LinkBox> page2Boxes;
    for (const QString label : {"S付款人", "s收款人", "金额"})
        page2Boxes.push_back(Labelled(kTextBox, ids[page2][label], label, QStringLiteral("二:") + label));
    Make(page2Boxes, false);
    // Three rows with different fates: the "S" box's own value on page 3 is replaced, while the 金额
    // rows on pages 3 and 1 stay, as that label does not start with "S".
    Remember(page3, ids[page3]["S付款人"], QStringLiteral("第三页自己的"));
    Remember(page3, ids[page3]["金额"], QStringLiteral("100"));
    Remember(page1, ids[page1]["金额"], QStringLiteral("1"));
    // The open page's number comes first, then the other pages with theirs. With 2 open, page 3 is
    // later and receives values, page 1 does not.
    const automation::PageGroup group{2, {{page1, 1}, {page3, 3}}};

    ASSERT_TRUE(automation::SaveDefaults(page2, group));
    EXPECT_EQ(Rows(page1), (std::map<qint64, QString>{{ids[page1]["金额"], "1"}})) << "earlier pages untouched";
    EXPECT_EQ(Rows(page2).size(), 3u) << "every box of the open page writes for itself";
    EXPECT_EQ(Rows(page3), (std::map<qint64, QString>{{ids[page3]["S付款人"], "二:S付款人"},
                                                      {secondPayer, "二:S付款人"},
                                                      {ids[page3]["金额"], "100"}}))
        << "a lower-case \"s\" passes nothing on";

    // Saving again with a changed value leaves one row per target, newer.
    TT(qint32(ids[page2]["S付款人"]))->SetText(QStringLiteral("新值"));
    ASSERT_TRUE(automation::SaveDefaults(page2, group));
    EXPECT_EQ(Rows(page3), (std::map<qint64, QString>{{ids[page3]["S付款人"], "新值"},
                                                      {secondPayer, "新值"},
                                                      {ids[page3]["金额"], "100"}}));
}

TEST_F(RememberedContents, PageNumbersAreComparedAsNumbers) {
    AddFmtRow(QStringLiteral("单_9"), QStringLiteral("S号"));
    const qint64 target10 = AddFmtRow(QStringLiteral("单_10"), QStringLiteral("S号"));
    AddFmtRow(QStringLiteral("单_1"), QStringLiteral("S号"));
    Make({Labelled(kTextBox, 500, "S号", QStringLiteral("X"))}, false);
    // As numbers 10 is above 9 and receives the value; compared as text, "10" would sort before
    // "9" and be left out. The target row has its own ID, not the canvas box's 500, so the label
    // "S号" links them.
    const automation::PageGroup group{9, {{QStringLiteral("单_1"), 1}, {QStringLiteral("单_10"), 10}}};
    ASSERT_TRUE(automation::SaveDefaults(QStringLiteral("单_9"), group));
    EXPECT_TRUE(Rows(QStringLiteral("单_1")).empty());
    EXPECT_EQ(Rows(QStringLiteral("单_10")), (std::map<qint64, QString>{{target10, "X"}}));
}

TEST_F(RememberedContents, UnsavedBoxIsRememberedUnderItsTempIDOnly) {
    Make({Labelled(kTextBox, -1, "新框", QStringLiteral("临时"))}, false);
    ASSERT_TRUE(automation::SaveDefaults(QStringLiteral("单据")));
    EXPECT_EQ(Rows(QStringLiteral("单据")), (std::map<qint64, QString>{{-1, QStringLiteral("临时")}}));

    // Saving the format gives the box its stored ID: the content is lost.
    grid.SetTextMatrix(grid.FixedRows(), boxes::kColID, QStringLiteral("57"));
    // The control is made again under ID 57, but the remembered row still says -1, so the load
    // finds nothing for it.
    RebuildCanvas();
    automation::LoadDefaults(QStringLiteral("单据"));
    EXPECT_EQ(Value(57), "");
}

TEST_F(RememberedContents, FailedWriteKeepsTheEarlierRows) {
    // The trigger lets box 41's new value through and refuses only box 42's, so a save can fail
    // after part of its work is done. It disappears with the database file, which SetUp creates
    // anew for each test.
    store::ExecuteSQL(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON 默认 WHEN NEW.Con = 'boom' "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Make({Labelled(kTextBox, 41, "甲", QStringLiteral("新甲")), Labelled(kTextBox, 42, "乙", QStringLiteral("boom"))},
         false);
    Remember(QStringLiteral("单据"), 41, QStringLiteral("旧甲"));
    Remember(QStringLiteral("单据"), 43, QStringLiteral("旧丙"));

    EXPECT_FALSE(automation::SaveDefaults(QStringLiteral("单据")));
    // Box 43 is not on the canvas, so its row can only be there if the removal of the old rows was
    // undone together with any insert already made.
    EXPECT_EQ(Rows(QStringLiteral("单据")),
              (std::map<qint64, QString>{{41, QStringLiteral("旧甲")}, {43, QStringLiteral("旧丙")}}));
}

// The automatic fills run after the remembered contents are back, in their
// order (the lists' first items with the numbers, then the cipher zones),
// and replace them; a failing fill stops nothing.
TEST_F(RememberedContents, AutomaticContentsReplaceRememberedOnes) {
    LinkBox list = Labelled(kTextBox, 51, "付款方式");
    list.cash = QString::number(automation::kFirstCustomList);
    LinkBox cipher = Labelled(kTextBox, 52, "密码区");
    cipher.cash = QString::number(automation::kCipherZone);
    Make({list, cipher}, false);
    // The key uses kFormat, the name SetUp gave the open document. The items are separated by ";",
    // so the first one is 现金, which differs from the remembered 转账.
    store::SetParam(automation::CustomTypeKey(kFormat, automation::kFirstCustomList), QStringLiteral("现金;转账"));
    Remember(kFormat, 51, QStringLiteral("转账"));
    Remember(kFormat, 52, QStringLiteral("旧密码"));
    Remember(kFormat, 9999, QStringLiteral("已删除的框"));  // no such box: nothing happens
    // A constant random source makes the cipher text repeatable, so the text made here can be
    // compared with the one the load puts into box 52.
    automation::SetCipherRandomSource({[](int) {}, [] { return 0.0; }});
    const QString cipherText = automation::MakeCipherText();
    QStringList order;
    // Notes both texts at the moment of the call. "1:现金:旧密码" shows the list already filled and the
    // cipher zone still holding its remembered text.
    automation::SetLeaveTextBox([&](int index) {
        order << QStringLiteral("%1:%2:%3").arg(index).arg(TT(51)->Text(), TT(52)->Text());
        throw std::runtime_error("a failing fill stops nothing");
    });

    EXPECT_NO_THROW(automation::LoadDefaults(kFormat));
    EXPECT_EQ(order, QStringList{QStringLiteral("1:现金:旧密码")});
    EXPECT_EQ(TT(51)->Text(), QStringLiteral("现金"));
    // The cipher zone is filled after the hook has thrown, so the exception neither leaves
    // LoadDefaults nor skips the later fill.
    EXPECT_EQ(TT(52)->Text(), cipherText);
}

}  // namespace
