// "设置条码标准" redraws every picture box; the boxes whose contents the new
// standard cannot draw whole are named to the user in one message.
#include "open_format_fixture.h"

#include "document/open_format.h"
#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "symbols/barcode_standard.h"
#include "mainwin/symbols/str_code_stand.h"

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

namespace {

using namespace openfmt;

const QString kFormat = QStringLiteral("条码单");
// Code 39 has no Chinese characters; a QR symbol holds at most 7089 digits.
const QString kChinese = QStringLiteral("票据01");
const QString kLongDigits = QString(8000, QLatin1Char('7'));
const QString kPlain = QStringLiteral("AB-123");

class BarcodeRedrawTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        std::vector<BoxRecord> boxes;
        const QString names[4] = {QStringLiteral("条码甲"), QStringLiteral("条码乙"), QStringLiteral("条码丙"),
                                  QStringLiteral("条码丁")};
        for (int i = 0; i < 4; ++i)
            boxes.push_back({boxes::kPictureBox, names[i], 1, 10.0 + 45 * i, 20, 40, 30});
        WriteFormat(kFormat, boxes, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kPictureBox), 4);
        // Contents as the user set them under EAN-13, which takes any text;
        // the last box stays empty.
        document::Open().SetBarcodeStandard(symbols::kEan13);
        const QString contents[3] = {kChinese, kLongDigits, kPlain};
        for (int i = 0; i < 3; ++i)
            boxes::SetPicBoxContent(*mf->II.at(2001 + i), contents[i], boxes::PicContentNotice::Never);
        messages.clear();
    }
    void TearDown() override {
        document::Open().SetBarcodeStandard(0);
        OpenFormatTest::TearDown();
    }

    // The user picks a standard in the dialog of "设置条码标准" and confirms.
    void ApplyStandard(int standard) {
        mf->mStrBarCodeStand->trigger();
        symbols::StrCodeStand* dialog = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<symbols::StrCodeStand*>(w); d && d->isVisible())
                dialog = d;
        ASSERT_NE(dialog, nullptr);
        dialog->Option(standard)->setChecked(true);
        dialog->Command1()->click();
    }
};

TEST_F(BarcodeRedrawTest, BoxesTheNewStandardCannotDrawAreNamedOnce) {
    struct Case {
        int standard;
        QStringList named;  // empty: no message at all
    };
    const Case cases[] = {
        {symbols::kCode39, {QStringLiteral("条码甲")}},
        {symbols::kEan13, {}},
        {symbols::kQrCode, {QStringLiteral("条码乙")}},
        {symbols::kCode39, {QStringLiteral("条码甲")}},  // applied again: told again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.standard);
        messages.clear();
        ApplyStandard(c.standard);
        ASSERT_EQ(document::Open().BarcodeStandard(), c.standard);
        if (c.named.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').left(200).toStdString();
            continue;
        }
        ASSERT_EQ(messages.size(), 1) << "one message per redraw";
        for (const QString& name : {QStringLiteral("条码甲"), QStringLiteral("条码乙"), QStringLiteral("条码丙"),
                                    QStringLiteral("条码丁")})
            EXPECT_EQ(messages.front().contains(name), c.named.contains(name)) << name.toStdString();
        EXPECT_FALSE(messages.front().contains(kLongDigits.left(50))) << "names, not contents";
        // The contents stay as they were: the user decides what to change.
        EXPECT_EQ(mf->II.at(2001)->LinkItem(), kChinese);
        EXPECT_EQ(mf->II.at(2002)->LinkItem(), kLongDigits);
    }
}

}  // namespace
