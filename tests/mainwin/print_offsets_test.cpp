// The print offsets a bill takes from the open format's document: blank
// texts (nothing opened since the first start) are the neutral 10 mm,
// never 0, which would move the bill 10 mm.
#include "open_format_fixture.h"

#include "document/open_format.h"
#include "mainwin/printing/mf_print_data.h"

#include <QLabel>

namespace {

using namespace openfmt;

class PrintOffsetsTest : public OpenFormatTest {};

TEST_F(PrintOffsetsTest, BlankCaptionsAreTheNeutralOffset) {
    WriteFormat(QStringLiteral("付款单"), TextBoxes(1));
    store::WriteProgramState(QStringLiteral("付款单"), QString());
    Start();
    struct Case {
        QString x, y;
        double offX, offY;
    };
    const Case cases[] = {{"", "", 10, 10}, {" ", "8", 10, 8}, {"12", "8", 12, 8}, {"0", "", 0, 10}};
    for (const Case& c : cases) {
        document::Open().SetOffsets(c.x, c.y);
        const printing::BillPage page = mainwin::BillPageOfMF(*mf);
        EXPECT_EQ(page.offsetXMm, c.offX) << "\"" << c.x.toStdString() << "\"";
        EXPECT_EQ(page.offsetYMm, c.offY) << "\"" << c.y.toStdString() << "\"";
    }
}

}  // namespace
