// The label tab driven as the user drives it: numbers typed into `TNum`,
// the page selector moved, the check boxes ticked. Judged by what the tab
// shows (`PPS`, `HS1`, `VS1`, the preview's pixels and the QR codes a
// reader finds in it) and by what it stored (registry, the sqlite3 shell).
#include "open_format_fixture.h"
#include "document/open_format.h"
#include "store/db_test_support.h"

#include "mainwin/batch/batch_navigation.h"
#include "boxes/pic_box_content.h"
#include "mainwin/mf_twips.h"
#include "platform/grid/flex_grid.h"
#include "store/registry_store.h"
#include "symbols/barcode_standard.h"

#include <cstdlib>

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>

#include <functional>
#include <optional>

namespace {

using openfmt::BoxRecord;

constexpr int kLabelTab = 3;
const QString kFormat = QStringLiteral("标签");
const QRgb kSeparatorGrey = qRgb(0xAA, 0xAA, 0xAA);

// A column or row of the picture that a dotted grey line runs along: at
// least a quarter of its pixels are the separators' grey. Text and symbols
// in the labels never come near that.
bool GreyLineAlongColumn(const QImage& image, int x) {
    int grey = 0;
    for (int y = 0; y < image.height(); ++y)
        grey += image.pixel(x, y) == kSeparatorGrey;
    return grey * 4 >= image.height();
}
bool GreyLineAlongRow(const QImage& image, int y) {
    int grey = 0;
    for (int x = 0; x < image.width(); ++x)
        grey += image.pixel(x, y) == kSeparatorGrey;
    return grey * 4 >= image.width();
}

// Separate lines: runs of neighbouring line pixels count once.
int CountRuns(int length, const std::function<bool(int)>& onLine) {
    int runs = 0;
    bool previous = false;
    for (int i = 0; i < length; ++i) {
        const bool now = onLine(i);
        runs += now && !previous;
        previous = now;
    }
    return runs;
}
int VerticalLines(const QImage& image) {
    return CountRuns(image.width(), [&](int x) { return GreyLineAlongColumn(image, x); });
}
int HorizontalLines(const QImage& image) {
    return CountRuns(image.height(), [&](int y) { return GreyLineAlongRow(image, y); });
}

// Every text zbarimg reads in the picture, sorted; nullopt when it is not installed.
std::optional<QStringList> ZbarReadAll(const QImage& image, const QString& name) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    const QString path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", "-Sdisable", "-Sqrcode.enable", path});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    QStringList texts = QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (QString& text : texts)
        text = text.trimmed();
    texts.sort();
    return texts;
}

QStringList QrTexts(int first, int last) {
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << QStringLiteral("QR-%1").arg(i);
    texts.sort();
    return texts;
}

class LabelTab : public openfmt::OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        // A 100 × 60 mm label: a QR code and a text box.
        openfmt::PageRecord page;
        page.w = 100;
        page.h = 60;
        openfmt::WriteFormat(kFormat,
                             {BoxRecord{0, QStringLiteral("货物"), 1, 50, 5, 45, 8},
                              BoxRecord{2, QStringLiteral("二维码"), 1, 5, 5, 40, 40}},
                             page);
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        document::Open().SetBarcodeStandard(symbols::kQrCode);
    }
    void TearDown() override {
        document::Open().SetBarcodeStandard(0);
        OpenFormatTest::TearDown();
    }

    // The batch as an import leaves it: row 0 names each column's box,
    // record i holds "货物i" and "QR-i".
    void FillBatch(int records) {
        platform::GridModel& grid = mf->MSF.at(1)->Model();
        grid.SetCols(3);
        grid.SetRows(2 + records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("1"));
        grid.SetTextMatrix(0, 2, QStringLiteral("2001"));
        for (int r = 0; r < records; ++r) {
            grid.SetTextMatrix(r + 2, 1, QStringLiteral("货物%1").arg(r + 1));
            grid.SetTextMatrix(r + 2, 2, QStringLiteral("QR-%1").arg(r + 1));
        }
        grid.SetColWidth(1, 900);
        grid.SetColWidth(2, 900);
        batch::ResetBatchNav(grid, mf->BatchNavControls());
    }

    void EnterLabelTab() { mf->SST->setCurrentIndex(kLabelTab); }
    void Type(int box, const QString& text) { mf->TNum.at(box)->setText(text); }
    QString Stored(int box) {
        return store::GetRegValue("KV01", "TagPrintSet", QStringLiteral("Index%1").arg(box), "<none>");
    }
    qint64 PreviewKey() const { return mf->LabelSheetImage.cacheKey(); }
};

// `TNum_Change` for the counts: the page state from the record count and
// the labels a page holds, `HS1` back on page 0, the first page drawn with
// its separators; counts out of range keep the picture shown.
TEST_F(LabelTab, CountsSetThePagesAndDrawTheFirst) {
    const struct {
        const char* name;
        int records;
        const char* across;
        const char* down;
        const char* caption;
        bool selector;  // `HS1` enabled
        int lastPage;   // `HS1`.Max
        bool drawn;
        int vertical, horizontal;  // separator lines in the new picture
    } rows[] = {
        {"10 records on 2 x 4", 10, "2", "4", "1/2", true, 1, true, 1, 3},
        {"8 records fill one page", 8, "2", "4", "1/1", false, 0, true, 1, 3},
        {"no records", 0, "2", "4", "1/1", false, 0, true, 1, 3},
        {"2.5 across is 2", 10, "2.5", "4", "1/2", true, 1, true, 1, 3},
        {"3.5 across is 4", 10, "3.5", "4", "1/1", false, 0, true, 3, 3},
        {"one cell, no line", 3, "1", "1", "1/3", true, 2, true, 0, 0},
        // The preview takes printing's limits: what it shows can be printed.
        {"150 down previews", 10, "1", "150", "1/1", false, 0, true, 0, 149},
        {"150 across is refused", 10, "150", "1", "1/1", false, 0, false, 0, 0},
        {"no number across", 10, "横", "4", "1/3", true, 2, false, 0, 0},
    };
    EnterLabelTab();
    Type(3, "205");
    Type(4, "290");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FillBatch(row.records);
        mf->HS1->setValue(mf->HS1->maximum());  // the page from before
        Type(0, QString());
        Type(1, QString());
        Type(1, row.down);
        const qint64 before = PreviewKey();
        Type(0, row.across);

        EXPECT_EQ(mf->PPS->text(), row.caption);
        EXPECT_EQ(mf->HS1->isEnabled(), row.selector);
        EXPECT_EQ(mf->HS1->minimum(), 0);
        EXPECT_EQ(mf->HS1->maximum(), row.lastPage);
        EXPECT_EQ(mf->HS1->value(), 0);
        EXPECT_EQ(mf->LabelPages.page, 0);
        EXPECT_EQ(PreviewKey() != before, row.drawn);
        EXPECT_EQ(Stored(0), row.across);
        EXPECT_EQ(Stored(1), row.down);
        if (!row.drawn)
            continue;
        const QImage preview = mf->PTag->pixmap().toImage();
        EXPECT_EQ(preview.size(), mf->PTag->size());
        EXPECT_EQ(VerticalLines(preview), row.vertical);
        EXPECT_EQ(HorizontalLines(preview), row.horizontal);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// The sheet's size shapes the preview: its height follows the sheet's
// proportions, `VS1` scrolls an overflow in fifths; a size of 0 keeps the
// height. The reduction factor is stored and nothing else happens. Every
// text is stored as typed.
TEST_F(LabelTab, SheetSizeShapesThePreviewAndTextsAreStoredAsTyped) {
    FillBatch(3);
    EnterLabelTab();
    Type(3, "100");
    const double frameWidth = mainwin::twips::W(mf->LFrm);
    const double frameHeight = mainwin::twips::H(mf->LFrm);
    const struct {
        const char* name;
        double overflow;  // of the preview's height
        bool scrolls;
        int max;
    } rows[] = {
        {"fits the frame", -0.2, false, 0},
        {"40 % overflow", 0.40, true, 5},
        {"60 % overflow", 0.60, true, 10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double previewHeight = frameHeight / (1 - row.overflow);
        const QString height = platform::NumText(100 * previewHeight / frameWidth);
        Type(4, height);
        EXPECT_EQ(Stored(4), height);
        EXPECT_NEAR(mainwin::twips::H(mf->PTag), previewHeight, 0.01);
        EXPECT_EQ(mainwin::twips::W(mf->PTag), frameWidth);
        EXPECT_EQ(mf->VS1->isEnabled(), row.scrolls);
        if (row.scrolls) {
            EXPECT_EQ(mf->VS1->maximum(), row.max);
            mf->VS1->setValue(2);
            EXPECT_NEAR(mainwin::twips::T(mf->PTag), -(previewHeight - frameHeight) / 5 * 2, 0.01);
            mf->VS1->setValue(0);
            EXPECT_EQ(mainwin::twips::T(mf->PTag), 0);
        }
    }

    const double heightBefore = mainwin::twips::H(mf->PTag);
    const qint64 drawnBefore = PreviewKey();
    Type(3, "0");
    EXPECT_EQ(mainwin::twips::H(mf->PTag), heightBefore) << "a sheet width of 0 keeps the height";
    EXPECT_NE(PreviewKey(), drawnBefore) << "and the sheet is still drawn";

    const QRect placed = mf->PTag->geometry();
    const qint64 beforeReduction = PreviewKey();
    Type(2, " 3倍 ");
    EXPECT_EQ(Stored(2), " 3倍 ");
    EXPECT_EQ(PreviewKey(), beforeReduction) << "the reduction factor draws nothing";
    EXPECT_EQ(mf->PTag->geometry(), placed);

    Type(3, "205.50");
    EXPECT_EQ(Stored(3), "205.50");

    // A roll far taller than wide: the preview stops at 16384 pixels
    // rather than asking for a picture of gigabytes.
    Type(3, "1");
    Type(4, "100000");
    EXPECT_EQ(mf->PTag->height(), 16384);
    EXPECT_EQ(mf->LabelSheetImage.height(), 16384);
    EXPECT_TRUE(mf->VS1->isEnabled());
}

// The tab's entry puts the stored texts in without storing or drawing them
// again box by box: a disabled box's change does nothing.
TEST_F(LabelTab, DisabledBoxChangesNothing) {
    FillBatch(10);
    EnterLabelTab();
    Type(0, "2");
    Type(1, "4");
    ASSERT_EQ(mf->PPS->text(), "1/2");
    const qint64 before = PreviewKey();
    mf->TNum.at(1)->setEnabled(false);
    Type(1, "8");
    EXPECT_NE(Stored(1), "8");
    EXPECT_EQ(mf->PPS->text(), "1/2");
    EXPECT_EQ(PreviewKey(), before);
}

// Either check box stores the separators' state in `参数` and draws again;
// without separators the picture holds no grey line.
TEST_F(LabelTab, CheckBoxesStoreTheSeparatorOptionAndRedraw) {
    FillBatch(5);
    EnterLabelTab();
    Type(3, "205");
    Type(4, "290");
    Type(0, "2");
    Type(1, "2");
    const auto stored = [] { return dbtest::Shell("SELECT Con FROM 参数 WHERE Var='LabelArrayLine'"); };
    const struct {
        const char* name;
        int box;
        bool tick;
        const char* value;
        int lines;
    } rows[] = {
        {"separators off", 6, false, "0", 0},
        {"background on keeps them off", 1, true, "0", 0},
        {"separators on", 6, true, "1", 2},
        {"background off keeps them on", 1, false, "1", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const qint64 before = PreviewKey();
        mf->CK.at(row.box)->setChecked(row.tick);
        EXPECT_EQ(stored(), row.value);
        EXPECT_NE(PreviewKey(), before);
        const QImage preview = mf->LabelSheetImage;
        EXPECT_EQ(VerticalLines(preview) + HorizontalLines(preview), row.lines);
    }
}

// The judge of what the user sees: a reader finds exactly the QR codes of
// the records on the page shown, and those of the next page after `HS1`
// moves there.
TEST_F(LabelTab, PreviewShowsTheRecordsOfThePageShown) {
    FillBatch(10);
    EnterLabelTab();
    // Cells of 100 x 60 mm, the format's own proportions: the codes stay square.
    Type(3, "200");
    Type(4, "120");
    Type(0, "2");
    Type(1, "2");
    ASSERT_EQ(mf->PPS->text(), "1/3");
    const struct {
        int page;
        const char* caption;
        int first, last;
    } rows[] = {
        {0, "1/3", 1, 4},
        {1, "2/3", 5, 8},
        {2, "3/3", 9, 10},
        {0, "1/3", 1, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption);
        mf->HS1->setValue(row.page);
        EXPECT_EQ(mf->PPS->text(), row.caption);
        const auto read = ZbarReadAll(mf->PTag->grab().toImage(), QStringLiteral("label_page_%1").arg(row.page));
        if (!read)
            GTEST_SKIP() << "zbarimg is not installed";
        EXPECT_EQ(*read, QrTexts(row.first, row.last));
    }
}

// Without a batch the preview still shows page 0's first label, with the
// boxes' own contents, and no other.
TEST_F(LabelTab, EmptyBatchShowsTheFirstLabelWithTheBoxesOwnContents) {
    boxes::SetPicBoxContent(*mf->II.at(2001), QStringLiteral("OWN-1"));
    FillBatch(0);
    EnterLabelTab();
    Type(3, "200");
    Type(4, "120");
    Type(0, "2");
    Type(1, "2");
    EXPECT_EQ(mf->PPS->text(), "1/1");
    EXPECT_FALSE(mf->HS1->isEnabled());
    if (const char* shots = std::getenv("VELMORA_SHOT_DIR"))
        mf->PPS->window()->grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/label_tab_empty_batch.png"));
    const auto read = ZbarReadAll(mf->PTag->grab().toImage(), QStringLiteral("label_empty_batch"));
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*read, QStringList{"OWN-1"});
}

}  // namespace
