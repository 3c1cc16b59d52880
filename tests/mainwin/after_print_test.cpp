// After a bill is printed from the bill tab: the history grid is marked
// stale, a multi-page format moves on to its next page, and after the last
// page (or a single one) the bill is made anew when "打印后自动清空" asks
// for it. Only the cipher zone's refill is watched here: the opening's own
// automatic fills are stood down, and the cipher text an opening makes
// over the remembered contents is told apart from the one made over a
// bill cleared after printing.
#include "open_format_fixture.h"

#include "automation/box_data_type.h"
#include "automation/cipher_text.h"
#include "mainwin/printing/mf_after_print.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>

namespace {

using namespace openfmt;

const QString kRemembered = QStringLiteral("记住的");

// The cipher texts the injected source draws: its last character over the
// remembered contents, its first over a cleared box.
QString CipherText(QChar drawn) {
    const QString segment = QString(21, drawn);
    return (segment + QStringLiteral("\r\n")).repeated(3) + segment;
}
const QString kOverRemembered = CipherText(u'<');
const QString kFresh = CipherText(u'0');

QString Options(bool pagesAutoJump, bool clearAfterPrint) {
    store::FormatOptions options;
    options.pagesAutoJump = pagesAutoJump;
    options.clearAfterPrint = clearAfterPrint;
    return *options.Compose();
}

class AfterPrintTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        automation::SetCipherRandomSource(
            {[](int) {}, [] { return document::Open().Boxes().Content(1) == kRemembered ? 1.0 : 0.0; }});
    }
    void TearDown() override {
        automation::SetCipherRandomSource({});
        OpenFormatTest::TearDown();
    }

    // A format of one cipher-zone box that remembers kRemembered.
    void WritePage(const QString& name, const QString& options) {
        const std::vector<qint64> ids = WriteFormat(name, TextBoxes(1), {210, 148, kScreenWidth, options});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {automation::kCipherZone, ids[0]});
        Remember(name, ids[0], kRemembered);
    }

    // The window with no automatic fill of its own.
    void StartWithoutFills() {
        Start();
        const auto none = [] {};
        mainwin::SetOpenFmtAutoFills({none, none, none});
    }
};

TEST_F(AfterPrintTest, NextPageOrAFreshBill) {
    const struct {
        const char* name;
        QStringList pages;  // the group; the first is printed
        bool autoJump, clear;
        const char* openAfter;  // index into pages
        bool refilled;
    } rows[] = {
        {"page 1 of 2 moves on and clears nothing", {"甲_1", "甲_2"}, true, true, "甲_2", false},
        {"the last page goes back to the first and clears it", {"乙_2", "乙_1"}, true, true, "乙_1", true},
        {"10 follows 9", {"丙_9", "丙_10", "丙_1"}, true, true, "丙_10", false},
        {"the last page without clearing", {"丁_2", "丁_1"}, true, false, "丁_1", false},
        {"no jumping: the same page, cleared", {"戊_1", "戊_2"}, false, true, "戊_1", true},
        {"no jumping, no clearing", {"己_1", "己_2"}, false, false, "己_1", false},
        {"a page alone is the last", {"庚"}, true, true, "庚", true},
        {"pages without numbers never move", {"辛_A", "辛_B"}, true, true, "辛_A", true},
    };
    for (const auto& row : rows)
        for (const QString& page : row.pages)
            WritePage(page, Options(row.autoJump, row.clear));
    StartWithoutFills();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mainwin::OpenFmt(QString(row.pages.front()), false);
        ASSERT_EQ(OpenFormat(), row.pages.front());
        ASSERT_EQ(mf->TT.at(1)->Text(), kOverRemembered) << "the cipher zone is filled over what was remembered";
        mf->MSF.at(2)->Model().SetTag(QStringLiteral("loaded"));

        mainwin::AfterBillPrinted();

        EXPECT_EQ(OpenFormat(), QString::fromUtf8(row.openAfter));
        EXPECT_EQ(mf->TT.at(1)->Text(), row.refilled ? kFresh : kOverRemembered);
        EXPECT_EQ(mf->MSF.at(2)->Model().Tag(), QString()) << "the history reloads when next shown";
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
}

}  // namespace
