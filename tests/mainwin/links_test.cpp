// Leaving a box of the open format on the main window carries its text
// along its links: the recall searches the history of the format the window
// has open, and the sums follow.
#include "boxes/text_box.h"
#include "open_format_fixture.h"

namespace {

using openfmt::BoxRecord;

const QString kDelivery = QStringLiteral("送货单");

class LinksOnMainWindow : public openfmt::OpenFormatTest {
protected:
    boxes::TextBox* Box(qint64 id) const { return mf->TT(mf->Boxes.GetCtlIndexByID(qint32(id))); }
    void Leave(qint64 id, const QString& text) {
        boxes::TextBox* box = Box(id);
        ASSERT_NE(box, nullptr);
        box->SetText(text);
        mf->TT_LostFocus(mf->Boxes.GetCtlIndexByID(qint32(id)));
    }
};

TEST_F(LinksOnMainWindow, LeavingABoxRecallsFromTheOpenFormatAndSums) {
    // 客户 recalls 地址 and 单价; 数量 x 单价 make 金额.
    const std::vector<qint64> ids = openfmt::WriteFormat(
        kDelivery, {{0, "客户", 1, 10, 10}, {0, "地址", 1, 60, 10}, {0, "单价", 1, 10, 30}, {0, "数量", 1, 60, 30},
                    {0, "金额", 1, 110, 30}});
    const qint64 customer = ids[0], address = ids[1], price = ids[2], count = ids[3], amount = ids[4];
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET RCtl=? WHERE ID=?"), {-address, customer});
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET RCtl=? WHERE ID=?"), {-price, address});
    for (const qint64 factor : {price, count})
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET SumID=? WHERE ID=?"), {-amount, factor});
    const struct {
        QString format;
        qint64 bill;
        qint64 cid;
        QString con;
    } history[] = {
        {kDelivery, 1, customer, "甲公司"}, {kDelivery, 1, address, "北京路1号"}, {kDelivery, 1, price, "2.5"},
        {kDelivery, 2, customer, "乙公司"}, {kDelivery, 2, address, "上海路2号"}, {kDelivery, 2, price, "9"},
        // A newer bill of another format names the same boxes: not ours.
        {QStringLiteral("别的单"), 3, customer, "甲公司"}, {QStringLiteral("别的单"), 3, address, "别处"},
    };
    for (const auto& row : history)
        store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, ?, ?, ?)"),
                          {row.format, row.bill, row.cid, row.con});
    Start();
    mainwin::OpenFmt(QString(kDelivery), false);
    ASSERT_EQ(OpenFormat(), kDelivery);

    Leave(count, QStringLiteral("4"));
    Leave(customer, QStringLiteral("甲公司"));
    EXPECT_EQ(Box(address)->Text(), QStringLiteral("北京路1号"));
    EXPECT_EQ(Box(price)->Text(), QStringLiteral("2.5"));
    EXPECT_EQ(Box(amount)->Text(), QStringLiteral("10"));
}

}  // namespace
