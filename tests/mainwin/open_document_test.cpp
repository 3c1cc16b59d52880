// The open format's boxes as the document holds them, across the ways the
// main window makes, rebuilds and drops its canvas: the document holds
// what each box shows, with its row, and a content set in the document is
// what the box shows.
#include "open_format_fixture.h"

#include "boxes/box_kind.h"
#include "document/open_format.h"

#include <QCoreApplication>

namespace {

using namespace openfmt;

// Compares two views of the same boxes, the widgets of the window and the records behind
// document::Open(). ExpectDocumentHoldsTheCanvas walks the live boxes, and the tests change one
// side and then call it. OpenWithContents comes first in each test, storing the format and its
// remembered contents before the window starts. The document is reached without the window, so it
// can still be asked after the window has closed.
const QString kFormat = QStringLiteral("文档之单");

// What every live box shows, next to what the document holds of it.
void ExpectDocumentHoldsTheCanvas(const mainwin::MF& mf, const char* when) {
    SCOPED_TRACE(when);
    const document::OpenFormat& open = document::Open();
    // Compares addresses: the document points at the window's own grid and holds no copy.
    EXPECT_EQ(open.Rows(), &mf.BoxParamGrid);
    for (int kind = boxes::kTextBox; kind <= boxes::kLabelBox; ++kind) {
        ASSERT_EQ(open.Boxes().Count(kind), mf.Boxes.BoxCounts(kind)) << kind;
        for (int number = 1; number <= mf.Boxes.BoxCounts(kind); ++number) {
            // The kind sits in the thousands: text box 3 is 3, check box 1 is 1001, picture box 1
            // is 2001.
            const int index = kind * 1000 + number;
            const QWidget* box = mf.Boxes.GetCtlByIndex(index);
            const document::BoxContent* held = open.Boxes().Find(index);
            ASSERT_NE(box, nullptr) << index;
            ASSERT_NE(held, nullptr) << index;
            EXPECT_EQ(held->row, boxes::BoxParamGrid::RowOfBox(box)) << index;
            // Stays empty for kinds not named below, such as label boxes, and the document must
            // then hold an empty content too.
            QString shown;
            if (kind == boxes::kTextBox)
                shown = mf.TT.at(index)->Text();
            else if (kind == boxes::kCheckBox)
                shown = QString::number(mf.CC.at(index)->Value());
            else if (kind == boxes::kPictureBox)
                shown = mf.II.at(index)->LinkItem();
            EXPECT_EQ(held->content, shown) << index;
            if (mf.Boxes.NameLabelOf(box))
                EXPECT_EQ(held->label, mf.Boxes.NameLabelOf(box)->Caption()) << index;
        }
    }
}

class OpenDocument : public OpenFormatTest {
protected:
    void OpenWithContents() {
        std::vector<BoxRecord> boxes = TextBoxes(3);
        boxes.push_back({1, QStringLiteral("勾选"), 1, 10, 60, 5, 5});
        boxes.push_back({2, QStringLiteral("条码"), 1, 60, 60, 40, 15});
        boxes.push_back({4, QStringLiteral("标题"), 1, 10, 80, 30, 8});
        ids = WriteFormat(kFormat, boxes);
        // The IDs follow the order of the records: 0 to 2 are text boxes, 3 the check box, 4 the
        // picture box.
        Remember(kFormat, ids[0], QStringLiteral("甲\r\n乙"));
        Remember(kFormat, ids[3], QStringLiteral("1"));
        Remember(kFormat, ids[4], QStringLiteral("ABC123"));
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
    }
    std::vector<qint64> ids;
};

TEST_F(OpenDocument, HoldsWhatTheBoxesShowThroughOpeningZoomAndRebuild) {
    OpenWithContents();
    ExpectDocumentHoldsTheCanvas(*mf, "opened");
    // Literal values as well, since the comparison alone would pass if both sides were empty.
    EXPECT_EQ(document::Open().Boxes().Content(1), QStringLiteral("甲\r\n乙"));
    EXPECT_EQ(document::Open().Boxes().Content(1001), QStringLiteral("1"));
    EXPECT_EQ(document::Open().Boxes().Content(2001), QStringLiteral("ABC123"));

    mf->TT.at(2)->SetText(QStringLiteral("丙"));
    mf->Zm.at(0)->click();
    ExpectDocumentHoldsTheCanvas(*mf, "zoomed in");
    mf->ReloadFormatCtls();
    // Carries out pending deferred deletions first, so that the end of an old box cannot remove a
    // new one's record unnoticed after the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectDocumentHoldsTheCanvas(*mf, "rebuilt");
    EXPECT_EQ(document::Open().Boxes().Content(2), QStringLiteral("丙"));
}

TEST_F(OpenDocument, AContentSetInTheDocumentIsWhatTheBoxShowsAndRunsItsHandlers) {
    OpenWithContents();
    int changes = 0;
    QObject::connect(mf->TT.at(3), &boxes::TextBox::TextChanged, mf, [&] { ++changes; });
    document::Open().Boxes().SetContent(3, QStringLiteral("丁"));
    EXPECT_EQ(mf->TT.at(3)->Text(), QStringLiteral("丁"));
    // Exactly one: the count catches a missing signal as well as a second one from the change
    // echoing back.
    EXPECT_EQ(changes, 1);
    document::Open().Boxes().SetContent(1001, QStringLiteral("0"));
    EXPECT_EQ(mf->CC.at(1001)->Value(), 0);
    document::Open().Boxes().SetContent(2001, QStringLiteral("XYZ"));
    EXPECT_EQ(mf->II.at(2001)->LinkItem(), QStringLiteral("XYZ"));
    ExpectDocumentHoldsTheCanvas(*mf, "set through the document");
}

TEST_F(OpenDocument, AWindowThatGoesTakesItsBoxesAndRowsFromTheDocument) {
    OpenWithContents();
    Close();
    // The grid is a member of the window, so an address kept past its end would dangle.
    EXPECT_EQ(document::Open().Rows(), nullptr);
    for (int kind = boxes::kTextBox; kind <= boxes::kLabelBox; ++kind)
        EXPECT_EQ(document::Open().Boxes().Count(kind), 0) << kind;
}

}  // namespace
