// The document's record of the boxes and the canvas's widgets kept in step
// both ways, on real boxes: what a box comes to show is in the document
// before any handler of the box runs, and what the document is given the
// box shows, running its own handlers as a typed change would.
#include "boxes/box_arrays.h"
#include "boxes/box_control.h"
#include "boxes/box_kind.h"
#include "boxes/pic_box_content.h"
#include "boxes/reload_format_ctls.h"
#include "boxes/shown_contents.h"
#include "document/open_format.h"
#include "platform/tell/message_box.h"
#include "row_canvas_fixture.h"
#include "support/document_rows.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using boxes::CheckBox;
using boxes::PictureBox;
using boxes::TextBox;

document::BoxContents& Contents() { return document::Open().Boxes(); }

// A canvas whose boxes show the open format's contents, its rows the
// document's, as the main window's canvas.
class ContentsMirrorCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        arrays.CreateTemplates(&canvas);
        arrays.ShowContents(&Contents());
        platform::SetMsgBoxHandler([this](const QString& text) { messages << text; });
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    template <class Box>
    Box* Add(int kind, boxes::BoxArrays& on) {
        qint32 row = 0;
        return static_cast<Box*>(on.LoadNewCtl(kind, row));
    }
    TextBox* AddText() { return Add<TextBox>(boxes::kTextBox, arrays); }

    // What the boxes' handlers read in the document; outlives the boxes.
    QStringList seen;
    QWidget canvas;
    testsupport::DocumentRows rows;
    boxes::BoxArrays arrays{rows.grid};
    QStringList messages;
};

// A handler the main window wires when the box is made reads the document
// as the box shows it, whether the clerk typed or the program set the text.
TEST_F(ContentsMirrorCanvas, ABoxsOwnHandlersFindTheDocumentAsTheBoxShowsIt) {
    arrays.SetBoxLoaded([this](QWidget* box, int) {
        EXPECT_NE(Contents().Find(boxes::AsBoxControl(box)->Index()), nullptr) << "registered before";
        QObject::connect(static_cast<TextBox*>(box), &TextBox::TextChanged, [this] { seen << Contents().Content(1); });
    });
    TextBox* box = AddText();
    canvas.show();
    QApplication::setActiveWindow(&canvas);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas)) << "the canvas active, to be typed into";
    box->setFocus(Qt::MouseFocusReason);
    ASSERT_NE(box->Editor(), nullptr);
    QTest::keyClicks(box->Editor(), "ab");
    box->SetText(QStringLiteral("丙\n丁"));
    EXPECT_EQ(seen, QStringList({"a", "ab", "丙\r\n丁"}));
    EXPECT_EQ(Contents().Content(1), QStringLiteral("丙\r\n丁"));
}

// A text given to the document shows in its box and runs the box's
// handler once; the document then holds the text as the box holds it.
TEST_F(ContentsMirrorCanvas, ATextGivenToTheDocumentShowsInItsBox) {
    TextBox* box = AddText();
    QObject::connect(box, &TextBox::TextChanged, [this] { seen << Contents().Content(1); });
    struct Case {
        QString given;
        QString held;
        int handlerRuns;
    };
    const Case cases[] = {
        {"甲乙", "甲乙", 1},
        {"甲\n乙", "甲\r\n乙", 1},
        {"甲\n乙", "甲\r\n乙", 0},  // the box shows it already
        {"\n", "\r\n", 1},
        {"丙\r丁", "丙\r\n丁", 1},
        {"", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        seen.clear();
        Contents().SetContent(1, c.given);
        EXPECT_EQ(box->Text(), c.held);
        EXPECT_EQ(Contents().Content(1), c.held);
        EXPECT_EQ(seen, QStringList(c.handlerRuns, c.held));
    }
}

TEST_F(ContentsMirrorCanvas, ATickGoesBothWays) {
    auto* box = Add<CheckBox>(boxes::kCheckBox, arrays);
    box->click();
    EXPECT_EQ(Contents().Content(1001), "1");
    box->click();
    EXPECT_EQ(Contents().Content(1001), "0");
    box->SetValue(2);
    EXPECT_EQ(Contents().Content(1001), "2");

    struct Case {
        const char* given;
        int shown;
        const char* held;
    };
    const Case cases[] = {{"1", 1, "1"}, {"7", 1, "1"}, {"2", 2, "2"}, {"0", 0, "0"}, {"是", 0, "0"}};
    for (const Case& c : cases) {
        Contents().SetContent(1001, QString::fromUtf8(c.given));
        EXPECT_EQ(box->Value(), c.shown) << c.given;
        EXPECT_EQ(Contents().Content(1001), c.held) << c.given;
    }
}

// A picture path naming no file is not kept by the box, and the document
// holds what the box kept, as it would have after the clerk chose it.
TEST_F(ContentsMirrorCanvas, APictureBoxKeepsWhatItCanShow) {
    auto* box = Add<PictureBox>(boxes::kPictureBox, arrays);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString jpeg = QDir(QDir::tempPath()).filePath(QStringLiteral("底图.JPG"));
    ASSERT_TRUE(picture.save(jpeg, "JPG"));
    const QString missing = QDir(QDir::tempPath()).filePath(QStringLiteral("没有.JPG"));

    boxes::SetPicBoxContent(*box, QStringLiteral("B9"));
    EXPECT_EQ(Contents().Content(2001), "B9");
    struct Case {
        QString given;
        QString held;
    };
    const Case cases[] = {{"A123", "A123"}, {jpeg, jpeg}, {missing, ""}, {missing, ""}, {"A123", "A123"}, {missing, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        Contents().SetContent(2001, c.given);
        EXPECT_EQ(box->LinkItem(), c.held);
        EXPECT_EQ(Contents().Content(2001), c.held);
    }
    EXPECT_EQ(messages, QStringList());
}

TEST_F(ContentsMirrorCanvas, LinesAndLabelsHoldNoContent) {
    for (int kind : {boxes::kLineBox, boxes::kLabelBox}) {
        const int index = boxes::AsBoxControl(Add<QWidget>(kind, arrays))->Index();
        Contents().SetContent(index, QStringLiteral("甲"));
        EXPECT_EQ(Contents().Content(index), QString()) << index;
    }
}

TEST_F(ContentsMirrorCanvas, PromptCaptionsReachTheDocument) {
    for (int kind : {boxes::kTextBox, boxes::kCheckBox, boxes::kPictureBox}) {
        QWidget* box = Add<QWidget>(kind, arrays);
        const int index = boxes::AsBoxControl(box)->Index();
        EXPECT_EQ(Contents().Label(index), arrays.NameLabelOf(box)->Caption()) << "as made";
        arrays.NameLabelOf(box)->SetCaption(QStringLiteral("金额"));
        EXPECT_EQ(Contents().Label(index), QStringLiteral("金额")) << index;
    }
}

TEST_F(ContentsMirrorCanvas, TheDocumentsRowFollowsTheBoxsTag) {
    TextBox* first = AddText();
    AddText();
    EXPECT_EQ(Contents().Find(1)->row, 2);
    EXPECT_EQ(Contents().IndexOfRow(boxes::kTextBox, 3), 2);
    first->SetTag(QStringLiteral("3"));
    EXPECT_EQ(Contents().IndexOfRow(boxes::kTextBox, 3), 1) << "the lower index first";
    EXPECT_EQ(Contents().IndexOfRow(boxes::kTextBox, 2), std::nullopt);
    first->SetTag(QString());
    EXPECT_EQ(Contents().Find(1)->row, 0);
    EXPECT_EQ(Contents().IndexOfRow(boxes::kTextBox, 3), 2);
}

// Unloaded boxes go only between events: until then what they do is no
// longer the document's, even where a new box took the index.
TEST_F(ContentsMirrorCanvas, UnloadingClearsTheRecordAndSilencesTheOldBoxes) {
    const std::pair<const char*, std::function<void(boxes::BoxArrays&)>> unloads[] = {
        {"UnloadAllCtl", [](boxes::BoxArrays& a) { a.UnloadAllCtl(); }},
        {"ResetCtlCount", [](boxes::BoxArrays& a) { a.ResetCtlCount(); }},
    };
    for (const auto& [what, unload] : unloads) {
        SCOPED_TRACE(what);
        arrays.UnloadAllCtl();
        QPointer<TextBox> old = AddText();
        old->SetText(QStringLiteral("旧"));
        unload(arrays);
        EXPECT_EQ(Contents().Count(boxes::kTextBox), 0);
        EXPECT_EQ(Contents().Find(1), nullptr);
        old->SetText(QStringLiteral("改"));
        EXPECT_EQ(Contents().Find(1), nullptr);
    }
    arrays.UnloadAllCtl();
    QPointer<TextBox> old = AddText();
    QPointer<boxes::NameLabel> oldLabel = arrays.NameLabelOf(old);
    arrays.UnloadAllCtl();
    TextBox* fresh = AddText();
    old->SetText(QStringLiteral("改"));
    old->SetTag(QStringLiteral("99"));
    oldLabel->SetCaption(QStringLiteral("旧的"));
    EXPECT_EQ(Contents().Content(1), QString());
    EXPECT_EQ(Contents().IndexOfRow(boxes::kTextBox, 99), std::nullopt);
    EXPECT_EQ(Contents().Label(1), arrays.NameLabelOf(fresh)->Caption());
    Contents().SetContent(1, QStringLiteral("新"));
    EXPECT_EQ(fresh->Text(), QStringLiteral("新"));
    EXPECT_EQ(old->Text(), QStringLiteral("改"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull()) << "gone with its layer";
}

// A window made anew shows the document while the old one is on its way
// out: the old boxes no longer write, and the old window going leaves the
// new one's record alone.
TEST_F(ContentsMirrorCanvas, TheNewestCanvasShowsTheDocument) {
    QWidget olderCanvas, newerCanvas;
    auto older = std::make_unique<boxes::BoxArrays>(rows.grid);
    older->CreateTemplates(&olderCanvas);
    older->ShowContents(&Contents());
    auto* oldBox = Add<TextBox>(boxes::kTextBox, *older);
    oldBox->SetText(QStringLiteral("旧"));
    auto newer = std::make_unique<boxes::BoxArrays>(rows.grid);
    newer->CreateTemplates(&newerCanvas);
    newer->ShowContents(&Contents());
    EXPECT_EQ(Contents().Count(boxes::kTextBox), 0) << "the record is the newer canvas's";
    auto* newBox = Add<TextBox>(boxes::kTextBox, *newer);
    newBox->SetText(QStringLiteral("新"));

    oldBox->SetText(QStringLiteral("改"));
    EXPECT_EQ(Contents().Content(1), QStringLiteral("新"));
    Contents().SetContent(1, QStringLiteral("填"));
    EXPECT_EQ(newBox->Text(), QStringLiteral("填"));
    EXPECT_EQ(oldBox->Text(), QStringLiteral("改"));

    older.reset();
    EXPECT_EQ(Contents().Count(boxes::kTextBox), 1);
    EXPECT_EQ(Contents().Content(1), QStringLiteral("填"));
    newBox->SetText(QStringLiteral("再"));
    EXPECT_EQ(Contents().Content(1), QStringLiteral("再"));
    newer.reset();
    EXPECT_EQ(Contents().Find(1), nullptr) << "the canvas showing it went";
}

// The bill put back after a label sheet's records passed through its boxes:
// the document holds again what each box shows, and the next record given
// to the document shows in full.
TEST_F(ContentsMirrorCanvas, TheBillPutBackIsTheDocumentsAgain) {
    TextBox* text = AddText();
    auto* tick = Add<CheckBox>(boxes::kCheckBox, arrays);
    auto* picture = Add<PictureBox>(boxes::kPictureBox, arrays);
    text->SetText(QStringLiteral("账单"));
    tick->SetValue(1);
    boxes::SetPicBoxContent(*picture, QStringLiteral("A1"));
    text->SetBorderStyle(0);
    const boxes::ShownContents bill(arrays);
    Contents().SetFrame(1, 1);
    Contents().SetContent(1, QStringLiteral("记录"));
    Contents().SetContent(1001, QStringLiteral("0"));
    Contents().SetContent(2001, QStringLiteral("B2"));

    bill.Restore();
    EXPECT_EQ(Contents().Content(1), QStringLiteral("账单"));
    EXPECT_EQ(Contents().Content(1001), QStringLiteral("1"));
    EXPECT_EQ(Contents().Content(2001), QStringLiteral("A1"));
    EXPECT_EQ(Contents().Frame(1), 0);
    Contents().SetContent(1001, QStringLiteral("0"));
    EXPECT_EQ(tick->Value(), 0) << "the next record's tick";
}

// A text box's frame goes both ways, as its text does.
TEST_F(ContentsMirrorCanvas, AFrameGoesBothWays) {
    TextBox* box = AddText();
    Add<CheckBox>(boxes::kCheckBox, arrays);
    EXPECT_EQ(Contents().Frame(1), box->BorderStyle()) << "as made";
    Contents().SetFrame(1, 1);
    EXPECT_EQ(box->BorderStyle(), 1);
    box->SetBorderStyle(0);
    EXPECT_EQ(Contents().Frame(1), 0);
    Contents().SetFrame(1, 1);
    EXPECT_EQ(box->BorderStyle(), 1);
    Contents().SetFrame(1, 0);
    EXPECT_EQ(box->BorderStyle(), 0);
    Contents().SetFrame(1001, 1);
    EXPECT_EQ(box->BorderStyle(), 0) << "a check box has no frame";
}

// The canvas made anew from its rows (a zoom, a row added): the record is
// made anew with it and holds what the new boxes were given back.
class ContentsMirrorRebuild : public rowtest::RowCanvas {
protected:
    void SetUp() override {
        RowCanvas::SetUp();
        arrays.ShowContents(&Contents());
        AddRow(boxes::kTextBox, {{boxes::kColID, "11"}, {boxes::kColLBL, "甲"}});
        AddRow(boxes::kCheckBox, {{boxes::kColID, "13"}});
        AddRow(boxes::kPictureBox, {{boxes::kColID, "14"}, {boxes::kColW, "20"}, {boxes::kColH, "20"}});
        boxes::ReloadFormatCtls(arrays, false);
    }
};

TEST_F(ContentsMirrorRebuild, TheNewBoxesRecordWhatTheyWereGivenBack) {
    Contents().SetContent(1, QStringLiteral("甲\n乙"));
    Contents().SetContent(1001, QStringLiteral("1"));
    Contents().SetContent(2001, QStringLiteral("HELLO"));
    Zoom(0.1);
    boxes::ReloadFormatCtls(arrays, false);
    EXPECT_EQ(Contents().Content(1), QStringLiteral("甲\r\n乙"));
    EXPECT_EQ(Contents().Content(1001), QStringLiteral("1"));
    EXPECT_EQ(Contents().Content(2001), QStringLiteral("HELLO"));
    EXPECT_EQ(Contents().IndexOfRow(boxes::kPictureBox, 4), 2001);
    EXPECT_EQ(Contents().Label(1), QStringLiteral("甲"));
    EXPECT_EQ(Contents().Frame(1), arrays.TT(1)->BorderStyle()) << "the row's frame, not the template's";
    Contents().SetContent(1, QStringLiteral("丙"));
    EXPECT_EQ(arrays.TT(1)->Text(), QStringLiteral("丙")) << "the new box shows the document";
}

// A handler of the box, run by a content the document gave it, makes the
// canvas anew: the new box shows the content and the record is the new
// canvas's.
TEST_F(ContentsMirrorRebuild, ABoxsHandlerMayRebuildTheCanvas) {
    QPointer<TextBox> box = arrays.TT(1);
    QObject::connect(box, &TextBox::TextChanged, box, [this] {
        AddRow(boxes::kLabelBox);
        boxes::ReloadFormatCtls(arrays, false);
    });
    Contents().SetContent(1, QStringLiteral("x"));
    EXPECT_NE(arrays.TT(1), box.data());
    EXPECT_EQ(arrays.TT(1)->Text(), QStringLiteral("x"));
    EXPECT_EQ(Contents().Content(1), QStringLiteral("x"));
    EXPECT_EQ(Contents().Count(boxes::kLabelBox), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(box.isNull());
}

}  // namespace
