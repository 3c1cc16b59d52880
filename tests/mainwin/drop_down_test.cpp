// The drop-down of earlier values: what the list offers for a box (its
// custom list or the gender pair, then the distinct earlier contents of the
// box or of its label group), and `COMB` on the main window: opened over a
// box by a double-click, every text it takes written into the box through
// the box's leave handling, hidden by a pick, by losing the focus and by a
// click on any text or check box.
#include "open_format_fixture.h"

#include "automation/convert_box_text.h"
#include "boxes/box_kind.h"
#include "mainwin/typing/box_drop_down.h"
#include "mainwin/mf_twips.h"
#include "store/settings_table.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("O'Neil%_单");
const QString kOther = QStringLiteral("别的_单%");

void SetType(qint64 id, double type) {
    store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {type, id});
}

void AddHistory(qint64 cid, const QString& content, const QString& format = kFormat) {
    store::ExecuteSQL(QStringLiteral("INSERT INTO 历史(Fmt, ID, CID, Con) VALUES(?, 1, ?, ?)"),
                      {format, cid, content});
}

void SetCustomList(const QString& format, int type, const QString& value) {
    store::SetParam(format + QStringLiteral("=>自定义类型") + QString::number(type), value);
}

QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// ---- The list, without the combo ------------------------------------------

class DropDownItemsTest : public OpenFormatTest {};

// The box's own earlier contents and the custom list: each custom text
// once, a trailing ";" one empty item, history texts equal to a custom
// item not again, texts differing only in letter case as items of their own.
TEST_F(DropDownItemsTest, CustomItemsThenOwnEarlierContents) {
    struct Case {
        const char* what;
        double type;
        QString customList;  // stored under the box's type
        QStringList history;
        QStringList expected;
        int customCount;
    };
    const Case cases[] = {
        {"repeated custom item once", 124, "A;B;A", {}, {"A", "B"}, 2},
        {"trailing semicolon", 125, "A;B;", {}, {"A", "B", ""}, 3},
        {"empty pieces once", 126, ";A;;B", {}, {"", "A", "B"}, 3},
        {"history after custom, case apart", 127, "A;b", {"c", "A", "a", "B", "b"}, {"A", "b", "B", "a", "c"}, 2},
        {"empty custom list", 130, "", {"y", "x"}, {"x", "y"}, 0},
        {"gender pair", 131, "", {"男", "未知"}, {"男", "女", "未知"}, 2},
        {"plain text ignores a custom list", 0, "Z", {"x", "x", "X"}, {"X", "x"}, 0},
        {"wildcard characters are plain", 0, "", {"50%", "a_b", "O'Neil"}, {"50%", "O'Neil", "a_b"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store::ExecuteSQL(QStringLiteral("DELETE FROM 历史"));
        store::ExecuteSQL(QStringLiteral("DELETE FROM 参数"));
        const qint64 id = WriteFormat(kFormat, {{0, QStringLiteral("项目")}})[0];
        const qint64 stranger = AddBox(kFormat, {0, QStringLiteral("别的")});
        if (c.type >= 124 && c.type <= 130)
            SetCustomList(kFormat, int(c.type), c.customList);
        else
            SetCustomList(kFormat, 124, c.customList);
        for (const QString& content : c.history)
            AddHistory(id, content);
        AddHistory(stranger, QStringLiteral("不是这个框的"));
        int customCount = -1;
        EXPECT_EQ(mainwin::DropDownItems(kFormat, qint32(id), c.type, QStringLiteral("项目"), &customCount),
                  c.expected);
        EXPECT_EQ(customCount, c.customCount);
    }
}

// A label prefix + "_" + number (1 or more) shares the earlier contents of
// every box, in any format, whose stored label begins with prefix + "_",
// compared as plain characters, letter case included.
TEST_F(DropDownItemsTest, LabelGroupSharesEarlierContents) {
    struct Box {
        QString format;
        QString lbl;
        QString content;
    };
    const Box boxes[] = {
        {kFormat, "金额_1", "一"},        {kOther, "金额_3", "三"},     {kFormat, "金额合计", "合计"},
        {kFormat, "金额_", "空号"},       {kFormat, "金额_0", "零号"},  {kFormat, "金额", "无号"},
        {kFormat, "x%_'_1", "百分一"},    {kOther, "x%_'_2", "百分二"}, {kFormat, "xAB'_9", "通配"},
        {kFormat, "X%_'_5", "大写"},      {kFormat, "x%_'", "无下划"},  {kFormat, "a_b_2", "双甲"},
        {kFormat, "a_b_7", "双乙"},       {kFormat, "a_c_2", "双丙"},
    };
    std::map<QString, qint64> ids;
    for (const Box& b : boxes) {
        ids[b.lbl] = AddBox(b.format, {0, b.lbl});
        AddHistory(ids[b.lbl], b.content, b.format);
    }
    struct Case {
        QString label;
        QStringList expected;
    };
    const Case cases[] = {
        {"金额_1", {"一", "三", "空号", "零号"}},  // ordered by character code
        {"金额_3", {"一", "三", "空号", "零号"}},
        {"金额_", {"空号"}},
        {"金额_0", {"零号"}},
        {"金额", {"无号"}},
        {"金额合计", {"合计"}},
        {"x%_'_1", {"百分一", "百分二"}},
        {"a_b_2", {"双乙", "双甲"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label.toStdString());
        QStringList expected = c.expected;
        std::sort(expected.begin(), expected.end());  // by UTF-16 code, as BINARY orders these
        EXPECT_EQ(mainwin::DropDownItems(kFormat, qint32(ids.at(c.label)), 0, c.label), expected);
    }
}

// A box added since the last save has a negative stand-in ID and no stored
// label: only its custom items, whatever the history holds under that ID.
TEST_F(DropDownItemsTest, UnsavedBoxListsNoEarlierContents) {
    SetCustomList(kFormat, 124, QStringLiteral("甲;乙"));
    AddHistory(-1, QStringLiteral("别的未存框"));
    EXPECT_EQ(mainwin::DropDownItems(kFormat, -1, 124, QString()), QStringList({"甲", "乙"}));
    EXPECT_EQ(mainwin::DropDownItems(kFormat, -1, 0, QString()), QStringList());
}

TEST_F(DropDownItemsTest, TextAfterFillingIsKeptOrFirstCustomItem) {
    struct Case {
        QString kept;
        double type;
        QStringList items;
        int customCount;
        QString expected;
    };
    const Case cases[] = {
        {"", 131, {"男", "女"}, 2, "男"},
        {"", 124, {"甲", "乙", "旧"}, 2, "甲"},
        {"", 124, {"旧"}, 0, ""},  // no custom items: stays empty
        {"", 0, {"旧"}, 0, ""},    // plain text never takes an item
        {"女", 131, {"男", "女"}, 2, "女"},
        {"", 132, {}, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainwin::DropDownText(c.kept, c.type, c.items, c.customCount), c.expected) << c.type;
}

// ---- `COMB` on the main window ----------------------------------------------

class DropDownOnMF : public OpenFormatTest {
protected:
    // The format with text boxes and one check box, opened.
    void OpenWith(const std::vector<double>& types) {
        std::vector<BoxRecord> records = TextBoxes(int(types.size()));
        records.push_back({boxes::kCheckBox, QStringLiteral("勾"), 1, 5, 100, 20, 8});
        ids = WriteFormat(kFormat, records);
        for (size_t i = 0; i < types.size(); ++i)
            SetType(ids[i], types[i]);
        Start();
        mainwin::OpenFmt(QString(kFormat), false);
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    boxes::TextBox* Box(int i) const { return mf->TT(mf->Boxes.GetCtlIndexByID(qint32(ids[i]))); }
    qint16 IndexOf(int i) const { return mf->Boxes.GetCtlIndexByID(qint32(ids[i])); }
    QComboBox& Comb() const { return *mf->COMB; }
    void DoubleClick(int i) { QTest::mouseDClick(Box(i), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Arms the completion for box i: the box's leave handling stops it.
    void ArmCompletion(int i) {
        mf->AutoFindBox = IndexOf(i);
        mf->AutoFind->start();
    }

    std::vector<qint64> ids;
};

// A double-click on an empty gender box puts "男" into it at once; the
// combo lies over the box, 300 twips wider, serving it.
TEST_F(DropDownOnMF, DoubleClickOpensOverTheBoxAndFillsAnEmptyListBox) {
    OpenWith({131, 0});
    boxes::TextBox* box = Box(0);
    DoubleClick(0);
    EXPECT_TRUE(Comb().isVisible());
    EXPECT_EQ(Items(Comb()), QStringList({"男", "女"}));
    EXPECT_EQ(Comb().currentText(), QStringLiteral("男"));
    EXPECT_EQ(box->Text(), QStringLiteral("男"));
    EXPECT_EQ(Comb().property("Tag").toString(), QString::number(IndexOf(0)));
    EXPECT_EQ(Comb().geometry().topLeft(), box->geometry().topLeft());
    EXPECT_NEAR(mainwin::twips::W(&Comb()), box->Width() + 300, 1);
}

// The combo shows the box's text; a box of another type gets its custom
// list and earlier contents, and opening over another box leaves the
// first box's text alone.
TEST_F(DropDownOnMF, ShowsTheBoxTextAndLeavesTheBoxServedBefore) {
    OpenWith({124, 0});
    SetCustomList(kFormat, 124, QStringLiteral("甲;乙;甲"));
    AddHistory(ids[0], QStringLiteral("乙"));
    AddHistory(ids[0], QStringLiteral("旧"));
    AddHistory(ids[1], QStringLiteral("旁"));
    Box(0)->SetText(QStringLiteral("现"));
    Box(1)->SetText(QStringLiteral("二"));

    mf->TT_DblClick(IndexOf(0));
    EXPECT_EQ(Items(Comb()), QStringList({"甲", "乙", "旧"}));
    EXPECT_EQ(Comb().currentText(), QStringLiteral("现"));
    EXPECT_EQ(Box(0)->Text(), QStringLiteral("现"));

    mf->TT_DblClick(IndexOf(1));
    EXPECT_EQ(Items(Comb()), QStringList({"旁"}));
    EXPECT_EQ(Comb().currentText(), QStringLiteral("二"));
    EXPECT_EQ(Box(0)->Text(), QStringLiteral("现"));
    EXPECT_EQ(Box(1)->Text(), QStringLiteral("二"));
}

// Every key typed into the combo reaches the box at once, through the
// box's leave handling (conversion and links): the capital box gets the
// conversion of "1", then of "12".
TEST_F(DropDownOnMF, TypingWritesEachKeyThroughTheLeaveHandling) {
    OpenWith({103});
    DoubleClick(0);
    ASSERT_TRUE(Comb().isVisible());
    for (const QString& typed : {QStringLiteral("1"), QStringLiteral("12")}) {
        SCOPED_TRACE(typed.toStdString());
        ArmCompletion(0);
        QTest::keyClick(Comb().lineEdit(), typed.back().toLatin1());
        EXPECT_EQ(Comb().currentText(), typed);
        EXPECT_FALSE(mf->AutoFind->isActive()) << "the box's leave handling did not run";
        EXPECT_EQ(Box(0)->Text(), automation::ConvertBoxText(Box(0)->Index(), typed));
    }
}

// Opening the list keeps the combo; picking an item writes it and hides
// the combo.
TEST_F(DropDownOnMF, PickWritesTheItemAndHides) {
    OpenWith({131});
    Box(0)->SetText(QStringLiteral("男"));
    mf->TT_DblClick(IndexOf(0));
    // Made active at once: while a hidden window of its own (the progress
    // window offscreen) still has the focus, the window counts as active
    // already and the wait would not wait for an activation on its way.
    QApplication::setActiveWindow(mf);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
    Comb().setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(Comb().hasFocus());
    ArmCompletion(0);
    Comb().showPopup();
    ASSERT_TRUE(Comb().view()->isVisible());
    EXPECT_TRUE(Comb().isVisible()) << "the list taking the focus closed the combo";
    Comb().view()->setCurrentIndex(Comb().model()->index(1, 0));
    QTest::keyClick(Comb().view(), Qt::Key_Return);
    EXPECT_EQ(Box(0)->Text(), QStringLiteral("女"));
    EXPECT_FALSE(mf->AutoFind->isActive());
    EXPECT_FALSE(Comb().isVisible());
}

// The combo hides when it loses the focus, but not for its own list; a
// click on a text box or a check box hides it as well.
TEST_F(DropDownOnMF, HidesOnFocusLossAndOnBoxClicks) {
    OpenWith({0, 0});
    auto reopen = [&] {
        mf->TT_DblClick(IndexOf(0));
        ASSERT_TRUE(Comb().isVisible());
    };
    reopen();
    QFocusEvent toList(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(&Comb(), &toList);
    EXPECT_TRUE(Comb().isVisible());
    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&Comb(), &away);
    EXPECT_FALSE(Comb().isVisible());

    reopen();
    QApplication::setActiveWindow(mf);
    ASSERT_TRUE(QTest::qWaitForWindowActive(mf));
    Comb().setFocus(Qt::MouseFocusReason);
    Box(1)->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(Comb().isVisible());

    reopen();
    QTest::mouseClick(Box(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(Comb().isVisible());

    reopen();
    QTest::mouseClick(mf->CC(1001), Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(Comb().isVisible());
    EXPECT_EQ(mf->CC(1001)->Value(), 1);
}

}  // namespace
