// "清空内容" of the canvas menu (`菜单.mClearCtl_Click`) on the bill shown:
// the selected text and picture boxes, or the whole bill when none of
// them is selected; fixed texts are part of the format and stay; the
// picture lock ("禁止图片清空") only guards a clear of the whole bill.
#include "open_format_fixture.h"

#include "boxes/pic_box_content.h"
#include "designer/selected_look.h"

#include <QAction>
#include <QImage>
#include <QTemporaryDir>

#include <map>
#include <set>

namespace {

using namespace openfmt;

// Runs the menu's clear action over a table of selections and checks what each one empties. The
// fixture stores a format with text, check, picture, line and label boxes, opens it, and keeps the
// boxes under short names in a map shared by the helpers and the test. Each row fills the bill,
// gives its boxes the selected look, sets the picture lock, triggers the action and compares every
// mapped box with the expected set. The look is taken away at the end of the row, because filling
// the bill does not reset it.
const QString kFormat = QStringLiteral("清空");
const QString kFixed = QStringLiteral("固定文字");

class ClearContentsTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        ASSERT_TRUE(pictures_.isValid());
        jpeg_ = pictures_.filePath(QStringLiteral("印章.jpg"));
        QImage stamp(16, 16, QImage::Format_RGB32);
        stamp.fill(Qt::red);
        ASSERT_TRUE(stamp.save(jpeg_, "JPG"));
        // The first number of a record is the box kind, and boxes are found later by 1000 × kind
        // plus their place within that kind: the second picture box (kind 2) is `II` 2002, the
        // fourth text box `TT` 4.
        WriteFormat(kFormat, {{0, QStringLiteral("项目1"), 1, 10, 10},
                              {0, QStringLiteral("项目2"), 1, 10, 20},
                              {0, QStringLiteral("项目3"), 1, 10, 30},
                              {0, QString(), 1, 10, 40},  // fixed text
                              {1, QStringLiteral("已付"), 1, 10, 50, 20, 8},
                              {2, QStringLiteral("条码"), 1, 100, 10, 60, 20},
                              {2, QStringLiteral("印章"), 1, 100, 40, 30, 30},
                              {3, QString(), 1, 10, 80, 100, 0},
                              {4, QStringLiteral("说明"), 1, 10, 90, 40, 8}});
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
        boxes_ = {{"t1", mf->TT.at(1)}, {"t2", mf->TT.at(2)},    {"t3", mf->TT.at(3)},
                  {"fixed", mf->TT.at(4)}, {"check", mf->CC.at(1001)}, {"code", mf->II.at(2001)},
                  {"jpeg", mf->II.at(2002)}};
        // A box that looked selected from the start would turn the "nothing selected" rows into a
        // different case.
        for (const auto& [name, box] : boxes_)
            ASSERT_FALSE(designer::IsCtlSelected(box)) << name << " looks selected as loaded";
        // The line and the label hold no user content, so their loaded look and caption are kept
        // for comparison after each clear.
        lineLook_ = mf->LN.at(3001)->property("BorderColor");
        labelText_ = mf->LB.at(4001)->property("Caption");
    }

    // The bill as the user filled it in, nothing selected.
    void FillBill() {
        for (int i = 1; i <= 3; ++i)
            mf->TT.at(i)->SetText(QStringLiteral("内容%1").arg(i));
        mf->TT.at(4)->SetText(kFixed);
        mf->CC.at(1001)->SetValue(1);
        boxes::SetPicBoxContent(*mf->II.at(2001), QStringLiteral("12345"));
        boxes::SetPicBoxContent(*mf->II.at(2002), jpeg_);
        // Both the link and the loaded image must be there first, or finding them gone later would
        // prove nothing.
        ASSERT_EQ(mf->II.at(2002)->LinkItem(), jpeg_);
        ASSERT_FALSE(mf->II.at(2002)->Picture().isNull());
    }
    // Gives box the selected look, or takes it away, as the designer does.
    void Select(const std::string& name, bool selected) {
        // The look sits in a different property for each kind of box; the check at the end proves
        // the designer reads it as intended.
        QWidget* box = boxes_.at(name);
        if (name == "check")
            box->setProperty("Appearance", selected ? designer::kFlatAppearance : 1);
        else if (name == "code" || name == "jpeg")
            box->setProperty("BorderStyle", selected ? designer::kFramedBorder : 0);
        else
            box->setProperty("BackColor", selected ? designer::kSelectedLookColor : 0xFFFFFF);
        ASSERT_EQ(designer::IsCtlSelected(box), selected) << name;
    }
    bool Cleared(const std::string& name) const {
        if (name == "check")
            return mf->CC.at(1001)->Value() == 0;
        if (name == "code" || name == "jpeg") {
            const auto* picture = static_cast<boxes::PictureBox*>(boxes_.at(name));
            // A picture box counts as cleared only when link and image are both gone.
            return picture->LinkItem().isEmpty() && picture->Picture().isNull();
        }
        return static_cast<boxes::TextBox*>(boxes_.at(name))->Text().isEmpty();
    }

    // Deletes its folder when destroyed, so the JPEG lasts as long as the fixture.
    QTemporaryDir pictures_;
    QString jpeg_;
    std::map<std::string, QWidget*> boxes_;
    QVariant lineLook_, labelText_;
};

TEST_F(ClearContentsTest, SelectedBoxesOrTheWholeBill) {
    const std::set<std::string> all = {"t1", "t2", "t3", "check", "code", "jpeg"};
    const std::set<std::string> allButPictures = {"t1", "t2", "t3", "check"};
    // A check box alone does not count as a selection, so the whole bill is cleared, itself
    // included. A fixed text does count, so its row expects an empty set.
    const struct {
        const char* name;
        std::set<std::string> selected;
        bool forbidPicClear;
        std::set<std::string> cleared;
    } rows[] = {
        {"nothing selected", {}, false, all},
        {"nothing selected, pictures locked", {}, true, allButPictures},
        {"two text boxes selected", {"t1", "t3"}, false, {"t1", "t3"}},
        {"only the check box selected counts as none", {"check"}, false, all},
        {"only the check box selected, pictures locked", {"check"}, true, allButPictures},
        {"a selected picture box despite the lock", {"jpeg"}, true, {"jpeg"}},
        {"a text and a picture box", {"t2", "code"}, false, {"t2", "code"}},
        {"the fixed text selected: it stays, nothing else is touched", {"fixed"}, false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FillBill();
        for (const std::string& name : row.selected)
            Select(name, true);
        // Set in every row, so a lock from the row before does not carry over.
        mf->mForbidPicClear->setChecked(row.forbidPicClear);

        designer::MenuForm().mClearCtl->trigger();

        // Compares both ways: with t1 and t3 selected, t2, the check box and both pictures must
        // still hold their content.
        for (const auto& [name, box] : boxes_)
            EXPECT_EQ(Cleared(name), row.cleared.count(name) == 1) << name;
        EXPECT_EQ(mf->TT.at(4)->Text(), kFixed);
        EXPECT_EQ(mf->LN.at(3001)->property("BorderColor"), lineLook_);
        EXPECT_EQ(mf->LB.at(4001)->property("Caption"), labelText_);
        for (const std::string& name : row.selected)
            Select(name, false);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

}  // namespace
