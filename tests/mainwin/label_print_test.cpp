// The label tab's print buttons on the PDF printer (a file per job):
// which records land in which cell of which page, where their texts land
// (pdftotext -bbox), whatever the print offsets and the screen zoom; the
// pages and copies each button sends, in order, with the preview moving
// along; an empty batch; a job that cannot start; and a click while a run
// is going on.
#include "pdf_printer_fixture.h"

#include "../printing/pdf_judge.h"
#include "automation/box_data_type.h"
#include "document/open_format.h"
#include "mainwin/batch/batch_navigation.h"
#include "boxes/check_box.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "boxes/text_box.h"
#include "mainwin/printing/mf_print_bill.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "printing/label_pages.h"
#include "mainwin/printing/sel_printer.h"
#include "store/db_operate.h"
#include "store/db_test_support.h"
#include "store/print_copies.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <map>
#include <set>

namespace {

using namespace openfmt;
using printing_test::PdfWord;

const QString kFormat = QStringLiteral("标签");
constexpr double kTpm = platform::kTwipsPerMm;
// The format: 180 × 50 mm, one text box at (20, 10) mm.
constexpr double kFormatW = 180, kFormatH = 50;
constexpr double kBoxX = 20, kBoxY = 10;

printing::SelPrinter* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = dynamic_cast<printing::SelPrinter*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Answers "选择" with the PDF printer and copies each time it shows, for
// as long as the answerer lives.
class DialogAnswerer {
public:
    explicit DialogAnswerer(int copies, bool confirm = true) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this, copies, confirm] {
            printing::SelPrinter* dialog = OpenDialog();
            if (!dialog) return;
            ++shown;
            dialog->Combo()->setCurrentIndex(dialog->Combo()->findText(platform::PdfPrinterName()));
            dialog->Copies()->setText(QString::number(copies));
            dialog->Button(confirm ? 0 : 1)->click();
        });
        timer_.start();
    }
    int shown = 0;

private:
    QTimer timer_;
};

// The record number a word of the form "货物<n>" carries; 0 for others.
int RecordOf(const QString& word) {
    static const QRegularExpression number(QStringLiteral(R"((\d+)$)"));
    const auto m = number.match(word);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

class LabelPrintTest : public PdfPrinterTest {
protected:
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        WriteFormat(kFormat, {{0, QStringLiteral("货物"), 1, kBoxX, kBoxY, 60, 8, 10.5}},
                    {kFormatW, kFormatH, kScreenWidth, QString()});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
    }

    // records batch rows "货物1" … for the text box, and the label tab at
    // across × down on a sheet of 205 × 290 mm, back on page 0.
    void FillSheet(int records, const char* across, const char* down) {
        platform::GridModel& grid = mf->MSF.at(1)->Model();
        grid.SetCols(2);
        grid.SetRows(2 + records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        grid.SetTextMatrix(0, 1, QStringLiteral("1"));  // `BoxIndex` of the text box
        grid.SetTextMatrix(1, 1, QStringLiteral("货物"));
        for (int r = 0; r < records; ++r) grid.SetTextMatrix(r + 2, 1, QStringLiteral("货物%1").arg(r + 1));
        grid.SetColWidth(1, 900);
        batch::ResetBatchNav(grid, mf->BatchNavControls());
        // The batch counter shows 1 over an empty grid (its scroll bar
        // keeps a maximum of 1); the label tab counts the records it holds.
        if (records == 0) mf->R_Num.at(0)->setText(QStringLiteral("0"));
        ASSERT_EQ(printing::LabelRecordCount(mf->R_Num.at(0)->text()), records);
        mf->TNum.at(0)->setText(QString::fromUtf8(across));
        mf->TNum.at(1)->setText(QString::fromUtf8(down));
        mf->TNum.at(3)->setText(QStringLiteral("205"));
        mf->TNum.at(4)->setText(QStringLiteral("290"));
        // The page state the tab's count boxes give (printing/label_pages.h).
        const qint64 perPage = printing::LabelsPerPage(mf->TNum.at(0)->text(), mf->TNum.at(1)->text());
        ShowPage(printing::FirstLabelPage(records, perPage), 0);
    }
    void ShowPage(printing::LabelPageState state, qint64 page) {
        mf->LabelPages = printing::WithLabelPage(state, page);
        mf->HS1->setMinimum(0);
        mf->HS1->setMaximum(int(printing::LabelPageScrollMax(mf->LabelPages)));
        mf->HS1->setEnabled(printing::LabelPageScrollEnabled(mf->LabelPages));
        mf->HS1->setValue(int(mf->LabelPages.page));
        mf->PPS->setText(printing::LabelPageCaption(mf->LabelPages));
    }

    // A slip of 200 × 60 mm with boxes whose second (金额, an amount) gives
    // its capital to the third (大写, a capital amount) by its link, opened;
    // the IDs of its boxes.
    std::vector<qint64> OpenSlip(const QString& slip, const std::vector<BoxRecord>& boxes) {
        const std::vector<qint64> ids = WriteFormat(slip, boxes, {200, 60, kScreenWidth, QString()});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=?, RCtl=? WHERE ID=?"),
                          {automation::kAmountWithSymbol, ids[2], ids[1]});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET Cash=? WHERE ID=?"), {automation::kCapitalYuan, ids[2]});
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        mainwin::OpenFmt(QString(slip), true);
        EXPECT_EQ(OpenFormat(), slip);
        return ids;
    }
    int IndexOf(qint64 id) const { return mf->Boxes.GetCtlIndexByID(qint32(id)); }
    // records batch rows of a column a box, cell(record, box) each; a
    // column no record fills is 50 twips wide, as an import leaves it.
    void FillSlipBatch(const std::vector<qint64>& ids, int records, const std::function<QString(int, int)>& cell) {
        platform::GridModel& grid = mf->MSF.at(1)->Model();
        grid.SetCols(1 + int(ids.size()));
        grid.SetRows(2 + records);
        grid.SetFixedRows(2);
        grid.SetFixedCols(1);
        for (int c = 1; c <= int(ids.size()); ++c) {
            grid.SetTextMatrix(0, c, QString::number(IndexOf(ids[c - 1])));
            grid.SetColWidth(c, 50);
            for (int r = 0; r < records; ++r) {
                grid.SetTextMatrix(r + 2, c, cell(r, c - 1));
                if (!grid.TextMatrix(r + 2, c).isEmpty()) grid.SetColWidth(c, 900);
            }
        }
        batch::ResetBatchNav(grid, mf->BatchNavControls());
    }
    // The label tab at across × down on 205 × 290 mm, on page 0.
    void SetSheet(int records, int across, int down) {
        mf->TNum.at(0)->setText(QString::number(across));
        mf->TNum.at(1)->setText(QString::number(down));
        mf->TNum.at(3)->setText(QStringLiteral("205"));
        mf->TNum.at(4)->setText(QStringLiteral("290"));
        ShowPage(printing::FirstLabelPage(records, across * down), 0);
    }

    // The PDF files in the order their jobs were sent: by the second in
    // the name, then by the number after it (none is the first).
    QStringList JobsInOrder() const {
        static const QRegularExpression name(QStringLiteral(R"(^Velmora-(\d{8}-\d{6})(?:-(\d+))?\.pdf$)"));
        std::vector<std::pair<std::pair<QString, int>, QString>> jobs;
        for (const QString& file : QDir(pdfDir_.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
            const auto m = name.match(file);
            EXPECT_TRUE(m.hasMatch()) << file.toStdString();
            jobs.push_back({{m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()},
                            pdfDir_.filePath(file)});
        }
        std::sort(jobs.begin(), jobs.end());
        QStringList files;
        for (const auto& job : jobs) files << job.second;
        return files;
    }
    // The records each job holds, in job order.
    std::vector<std::set<int>> RecordsByJob() const {
        std::vector<std::set<int>> jobs;
        for (const QString& pdf : JobsInOrder()) {
            EXPECT_EQ(printing_test::PdfPages(pdf), 1) << pdf.toStdString();
            std::set<int> records;
            for (const PdfWord& w : printing_test::ReadPdfWords(pdf))
                if (RecordOf(w.text) > 0) records.insert(RecordOf(w.text));
            jobs.push_back(records);
        }
        return jobs;
    }
    // The page each job holds, by its first record.
    std::vector<int> PagesByJob(int perPage) const {
        std::vector<int> pages;
        for (const std::set<int>& records : RecordsByJob())
            pages.push_back(records.empty() ? -1 : (*records.begin() - 1) / perPage);
        return pages;
    }
};

struct PlaceCase {
    const char* name;
    const char* mX;
    const char* mY;
    double zoomFactor;  // ZoomPage's factor: 1 doubles, −0.5 halves
};

class LabelPlaceTable : public LabelPrintTest, public ::testing::WithParamInterface<PlaceCase> {};

// 30 records on a 3 × 8 sheet from page 0: two jobs; cell (r, c) of page
// p holds record 24p + 3(r − 1) + c, its text at the cell's corner plus
// (sx, sy) times the box's place, the cell's corner shifted by the
// offsets; the screen's zoom plays no part on paper.
TEST_P(LabelPlaceTable, RecordsLandInTheirCells) {
    const PlaceCase& c = GetParam();
    document::Open().SetOffsets(QString::fromUtf8(c.mX), QString::fromUtf8(c.mY));
    if (c.zoomFactor != 0) mf->ZoomPage(c.zoomFactor);
    FillSheet(30, "3", "8");
    {
        DialogAnswerer answer(1);
        mf->CB_Click(15);
        ASSERT_EQ(answer.shown, 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    const QStringList jobs = JobsInOrder();
    ASSERT_EQ(jobs.size(), 2);

    const double offX = QString::fromUtf8(c.mX).toDouble() - 10, offY = QString::fromUtf8(c.mY).toDouble() - 10;
    const double cw = 205.0 / 3, ch = 290.0 / 8;
    const double sx = cw / kFormatW, sy = ch / kFormatH;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        std::set<int> seen;
        for (const PdfWord& w : printing_test::ReadPdfWords(jobs[page])) {
            const int record = RecordOf(w.text);
            if (record == 0) continue;
            seen.insert(record);
            const int j = record - 1 - 24 * page;
            ASSERT_GE(j, 0) << record;
            const int r = j / 3, col = j % 3;
            EXPECT_NEAR(w.left / kTpm, -offX + col * cw + sx * kBoxX, 0.1) << record;
            EXPECT_NEAR(w.top / kTpm, -offY + r * ch + sy * kBoxY, 0.1) << record;
        }
        std::set<int> want;
        for (int record = 24 * page + 1; record <= std::min(30, 24 * page + 24); ++record) want.insert(record);
        EXPECT_EQ(seen, want);
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, LabelPlaceTable,
                         ::testing::Values(PlaceCase{"NeutralOffsets", "10", "10", 0},
                                           PlaceCase{"OffsetsTwelveEight", "12", "8", 0},
                                           PlaceCase{"ZoomHalf", "10", "10", -0.5},
                                           PlaceCase{"ZoomTwice", "12", "8", 1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RunCase {
    const char* name;
    int button;
    int records;
    const char* across;
    const char* down;
    int startPage;
    int copies;
    std::vector<int> jobPages;
    QString caption;  // `PPS` afterwards
};

class LabelRunTable : public LabelPrintTest, public ::testing::WithParamInterface<RunCase> {};

// "打  印  当 前 标 签" sends the page shown, copy by copy; "当 前 页 开 始
// 打 印" every page from it to the last, each page's copies together, the
// preview ending on the last page.
TEST_P(LabelRunTable, PagesAndCopiesInOrder) {
    const RunCase& c = GetParam();
    FillSheet(c.records, c.across, c.down);
    ShowPage(mf->LabelPages, c.startPage);
    {
        DialogAnswerer answer(c.copies);
        mf->CB_Click(qint16(c.button));
        ASSERT_EQ(answer.shown, 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    const int perPage = int(printing::LabelsPerPage(mf->TNum.at(0)->text(), mf->TNum.at(1)->text()));
    EXPECT_EQ(PagesByJob(perPage), c.jobPages);
    EXPECT_EQ(mf->PPS->text(), c.caption);
    EXPECT_EQ(mf->LabelPages.page, c.jobPages.back());
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, LabelRunTable,
    ::testing::Values(RunCase{"FromPageOneTwoCopies", 15, 30, "2", "4", 1, 2, {1, 1, 2, 2, 3, 3}, "4/4"},
                      RunCase{"FromPageZeroAll", 15, 30, "2", "4", 0, 1, {0, 1, 2, 3}, "4/4"},
                      RunCase{"ShownPageThreeCopies", 14, 30, "2", "4", 2, 3, {2, 2, 2}, "3/4"},
                      RunCase{"OnePageBatch", 15, 8, "2", "4", 0, 1, {0}, "1/1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SheetOptionCase {
    const char* name;
    bool separators;  // `CK`(6)
    bool landscape;   // `TagDir`
};

class LabelSheetOptionTable : public LabelPrintTest, public ::testing::WithParamInterface<SheetOptionCase> {};

// The tab's options reach the paper: magenta separators only with
// "打印 标签分隔线" ticked, a landscape page only with "横向排列标签 ".
TEST_P(LabelSheetOptionTable, TabOptionsReachThePaper) {
    const SheetOptionCase& c = GetParam();
    FillSheet(6, "2", "4");
    mf->CK.at(6)->setChecked(c.separators);
    mf->TagDir->setChecked(c.landscape);
    {
        DialogAnswerer answer(1);
        mf->CB_Click(14);
    }
    const QStringList jobs = JobsInOrder();
    ASSERT_EQ(jobs.size(), 1);
    const QString stem = pdfDir_.filePath(QStringLiteral("page"));
    printing_test::RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                                        QStringLiteral("-singlefile"), jobs.first(), stem});
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page.width() > page.height(), c.landscape);
    int magenta = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            magenta += qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < qRed(p) - 60;
        }
    if (c.separators)
        EXPECT_GT(magenta, 200);
    else
        EXPECT_EQ(magenta, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, LabelSheetOptionTable,
                         ::testing::Values(SheetOptionCase{"SeparatorsOn", true, false},
                                           SheetOptionCase{"SeparatorsOff", false, false},
                                           SheetOptionCase{"LandscapeWithSeparators", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each label's text takes its box's colour, page after page and copy
// after copy, with the magenta separators drawn on the same sheets: the
// ink inside every record's word on the rendered pages is the box's blue,
// neither magenta nor black.
TEST_F(LabelPrintTest, LabelTextTakesTheBoxColourBesideMagentaSeparators) {
    FillSheet(8, "2", "2");
    mf->TT.at(1)->SetForeColor(0xC00000);  // &HBBGGRR: a deep blue
    mf->CK.at(6)->setChecked(true);
    {
        DialogAnswerer answer(2);
        mf->CB_Click(15);
    }
    const QStringList jobs = JobsInOrder();
    ASSERT_EQ(jobs.size(), 4);
    for (const QString& job : jobs) {
    constexpr double kDpi = 150;
    const QString stem = pdfDir_.filePath(QStringLiteral("colour"));
    printing_test::RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                                        QStringLiteral("-singlefile"), job, stem});
    const QImage page = QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(page.isNull());
    const double perTwip = kDpi / 1440.0;
    int words = 0;
    for (const PdfWord& w : printing_test::ReadPdfWords(job)) {
        if (RecordOf(w.text) == 0) continue;
        ++words;
        int blue = 0, magenta = 0, grey = 0;
        for (int y = int(w.top * perTwip); y <= int(w.bottom * perTwip); ++y)
            for (int x = int(w.left * perTwip); x <= int(w.right * perTwip); ++x) {
                const QRgb p = page.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200) continue;  // paper
                if (qBlue(p) > qRed(p) + 60 && std::abs(qRed(p) - qGreen(p)) < 40)
                    ++blue;
                else if (qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < qRed(p) - 60)
                    ++magenta;
                else if (std::abs(qRed(p) - qBlue(p)) < 30 && std::abs(qRed(p) - qGreen(p)) < 30)
                    ++grey;
            }
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_GT(blue, 20);
        EXPECT_EQ(magenta, 0);
        EXPECT_EQ(grey, 0);
    }
    EXPECT_EQ(words, 4);
  }
}

// A batch with no record prints page 0, never page −1: one job whose one
// label shows the text box's own text.
TEST_F(LabelPrintTest, EmptyBatchPrintsPageZeroWithTheBoxesOwnText) {
    FillSheet(0, "3", "8");
    mf->TT.at(1)->SetText(QStringLiteral("货物999"));
    ASSERT_EQ(mf->PPS->text(), QStringLiteral("1/1"));
    {
        DialogAnswerer answer(1);
        mf->CB_Click(15);
    }
    const std::vector<std::set<int>> jobs = RecordsByJob();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0], std::set<int>{999});
    EXPECT_EQ(mf->PPS->text(), QStringLiteral("1/1"));
    EXPECT_EQ(mf->LabelPages.page, 0);
}

// A job that cannot start: told once, no further page tried, the buttons
// and the number boxes usable again.
TEST_F(LabelPrintTest, JobThatCannotStartStopsTheRun) {
    FillSheet(30, "2", "4");
    const QString blocker = pdfDir_.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    platform::SetPdfFolder(blocker + QStringLiteral("/sub"));
    {
        DialogAnswerer answer(2);
        mf->CB_Click(15);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(messages.size(), 1) << messages.join(' ').toStdString();
    EXPECT_EQ(mf->LabelPages.page, 0) << "stopped on the first page";
    EXPECT_FALSE(mf->LabelPrintRunning);
    for (int i : {14, 15}) EXPECT_TRUE(mf->CB.at(i)->isEnabled()) << i;
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(mf->TNum.at(i)->isEnabled()) << i;
    EXPECT_TRUE(JobsInOrder().isEmpty());
}

// While the pages go out the window takes events: the buttons and the
// number boxes are disabled, and a click that still arrives starts no
// second run (a dialog it opened would be answered and print more jobs).
TEST_F(LabelPrintTest, ClickDuringTheRunDoesNothing) {
    FillSheet(30, "2", "4");
    int checks = 0;
    QObject::connect(mf->HS1, &QScrollBar::valueChanged, mf, [&] {
        ++checks;
        EXPECT_TRUE(mf->LabelPrintRunning);
        for (int i : {14, 15}) EXPECT_FALSE(mf->CB.at(i)->isEnabled()) << i;
        for (int i = 0; i <= 4; ++i) EXPECT_FALSE(mf->TNum.at(i)->isEnabled()) << i;
        mf->CB.at(15)->click();
        mf->CB_Click(14);
    });
    {
        DialogAnswerer answer(1);
        mf->CB_Click(15);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(checks, 3);  // pages 1, 2 and 3
    EXPECT_EQ(PagesByJob(8), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(mf->LabelPrintRunning);
    for (int i : {14, 15}) EXPECT_TRUE(mf->CB.at(i)->isEnabled()) << i;
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(mf->TNum.at(i)->isEnabled()) << i;
}

// Entering the label tab again while the pages go out (the run lets events
// run) puts the stored texts back in without handing the number boxes to
// the user or sending the page selector back to page 0.
TEST_F(LabelPrintTest, TabEnteredDuringTheRunKeepsTheBoxesDisabled) {
    FillSheet(30, "2", "4");
    bool entered = false;
    std::vector<int> shown;
    QObject::connect(mf->HS1, &QScrollBar::valueChanged, mf, [&](int value) {
        shown.push_back(value);
        if (!entered) {
            entered = true;
            mf->SST->setCurrentIndex(3);
        }
        for (int i = 0; i <= 4; ++i) EXPECT_FALSE(mf->TNum.at(i)->isEnabled()) << i;
    });
    {
        DialogAnswerer answer(1);
        mf->CB_Click(15);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PagesByJob(8), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mf->PPS->text(), QStringLiteral("4/4"));
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(mf->TNum.at(i)->isEnabled()) << i;
}

// A cancelled printer choice prints nothing and leaves the page shown.
TEST_F(LabelPrintTest, CancelledPrinterChoicePrintsNothing) {
    FillSheet(30, "2", "4");
    ShowPage(mf->LabelPages, 1);
    {
        DialogAnswerer answer(1, false);
        mf->CB_Click(15);
        EXPECT_EQ(answer.shown, 1);
    }
    EXPECT_TRUE(JobsInOrder().isEmpty());
    EXPECT_EQ(mf->LabelPages.page, 1);
    EXPECT_TRUE(mf->CB.at(15)->isEnabled());
}

// Capitals of the amounts, written out by hand: the judge of the capital
// box on each label.
struct AmountCase {
    const char* amount;
    const char* capital;
};
const AmountCase kAmounts[] = {
    {"1234.57", "壹仟贰佰叁拾肆元伍角柒分"}, {"2345.68", "贰仟叁佰肆拾伍元陆角捌分"},
    {"3456.79", "叁仟肆佰伍拾陆元柒角玖分"}, {"4567.81", "肆仟伍佰陆拾柒元捌角壹分"},
    {"5678.92", "伍仟陆佰柒拾捌元玖角贰分"}, {"6789.13", "陆仟柒佰捌拾玖元壹角叁分"},
    {"7891.24", "柒仟捌佰玖拾壹元贰角肆分"}, {"8912.35", "捌仟玖佰壹拾贰元叁角伍分"},
    {"9123.46", "玖仟壹佰贰拾叁元肆角陆分"}, {"123.45", "壹佰贰拾叁元肆角伍分"},
    {"56.78", "伍拾陆元柒角捌分"},          {"9.99", "玖元玖角玖分"},
    {"21.11", "贰拾壹元壹角壹分"},          {"98765.43", "玖万捌仟柒佰陆拾伍元肆角叁分"},
    {"4321.98", "肆仟叁佰贰拾壹元玖角捌分"}, {"777.77", "柒佰柒拾柒元柒角柒分"},
    {"8642.13", "捌仟陆佰肆拾贰元壹角叁分"}, {"135.79", "壹佰叁拾伍元柒角玖分"},
    {"2468.24", "贰仟肆佰陆拾捌元贰角肆分"}, {"3579.51", "叁仟伍佰柒拾玖元伍角壹分"},
};
constexpr int kAmountRecords = int(std::size(kAmounts));

// The words of one band of a label cell (mm of the page), in reading
// order, run together.
QString BandText(const std::vector<PdfWord>& words, double left, double right, double top, double bottom) {
    std::vector<PdfWord> band;
    for (const PdfWord& w : words) {
        const double x = w.left / kTpm, y = w.top / kTpm;
        if (x >= left && x < right && y >= top && y < bottom) band.push_back(w);
    }
    std::sort(band.begin(), band.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.top - b.top) > 20 ? a.top < b.top : a.left < b.left;
    });
    QString text;
    for (const PdfWord& w : band) text += w.text;
    return text;
}

// A deposit slip of 200 × 60 mm: 户名 and 金额 (an amount, copied by its
// link into 大写, a capital amount) on top, 大写 below, 日期 and 备注 at
// the foot. The batch fills 户名, 金额 and 日期; 大写 and 备注 keep the
// empty columns an import gives boxes nobody mapped.
TEST_F(LabelPrintTest, DerivedBoxShowsWhatItsOwnRecordGivesIt) {
    const std::vector<qint64> ids = OpenSlip(
        QStringLiteral("存单"),
        {{0, QStringLiteral("户名"), 1, 10, 5, 80, 8}, {0, QStringLiteral("金额"), 1, 110, 5, 80, 8},
         {0, QStringLiteral("大写"), 1, 10, 20, 180, 8}, {0, QStringLiteral("日期"), 1, 10, 40, 80, 8},
         {0, QStringLiteral("备注"), 1, 110, 40, 80, 8}});
    const qint64 capital = ids[2];
    mf->TT(IndexOf(ids[4]))->SetText(QStringLiteral("加急"));
    FillSlipBatch(ids, kAmountRecords, [](int r, int box) {
        switch (box) {
        case 0: return QStringLiteral("客户%1").arg(r + 1);
        case 1: return QString::fromUtf8(kAmounts[r].amount);
        case 3: return QStringLiteral("2026-12-%1").arg(r + 1, 2, 10, QLatin1Char('0'));
        default: return QString();
        }
    });
    mf->HS->setValue(5);  // the bill tab shows record 5
    ASSERT_EQ(mf->TT(IndexOf(capital))->Text(), QString::fromUtf8(kAmounts[4].capital));

    SetSheet(kAmountRecords, 2, 10);
    {
        DialogAnswerer answer(1);
        mf->CB_Click(14);
        ASSERT_EQ(answer.shown, 1);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(' ').toStdString();
    const QStringList jobs = JobsInOrder();
    ASSERT_EQ(jobs.size(), 1);
    const std::vector<PdfWord> words = printing_test::ReadPdfWords(jobs.first());

    const double cw = 205.0 / 2, ch = 290.0 / 10, sy = ch / 60;
    for (int record = 1; record <= kAmountRecords; ++record) {
        SCOPED_TRACE(record);
        const double left = ((record - 1) % 2) * cw, top = ((record - 1) / 2) * ch;
        EXPECT_EQ(BandText(words, left, left + cw, top + sy * 18, top + sy * 30),
                  QString::fromUtf8(kAmounts[record - 1].capital));
        EXPECT_EQ(BandText(words, left + cw / 2, left + cw, top + sy * 38, top + ch), QStringLiteral("加急"));
    }
    // The bill tab shows its record again.
    EXPECT_EQ(mf->R_Num.at(1)->text(), QStringLiteral("5"));
    EXPECT_EQ(mf->TT(IndexOf(capital))->Text(), QString::fromUtf8(kAmounts[4].capital));
}

// The ways the label tab runs the records of a page through the bill's
// boxes: entering the tab, a count typed, an option clicked, the next page
// scrolled to, and "打  印  当 前 标 签".
struct GatherCase {
    const char* name;
    void (*act)(mainwin::MF& mf);
};
const GatherCase kGatherCases[] = {
    {"TabEntered",
     [](mainwin::MF& mf) {
         mf.SST->setCurrentIndex(3);
         mf.SST->setCurrentIndex(0);
     }},
    {"AcrossTyped", [](mainwin::MF& mf) { mf.TNum.at(0)->setText(QStringLiteral("3")); }},
    {"SeparatorsClicked", [](mainwin::MF& mf) { mf.CK.at(6)->click(); }},
    {"NextPageScrolled", [](mainwin::MF& mf) { mf.HS1->setValue(1); }},
    {"LabelsPrinted",
     [](mainwin::MF& mf) {
         DialogAnswerer answer(1);
         mf.CB_Click(14);
         EXPECT_EQ(answer.shown, 1);
     }},
};

class LabelGatherTable : public LabelPrintTest, public ::testing::WithParamInterface<GatherCase> {};
INSTANTIATE_TEST_SUITE_P(Ways, LabelGatherTable, ::testing::ValuesIn(kGatherCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A slip whose 大写 takes the capital of 金额 by its link, with a tick and a
// code; ten records fill all but 大写, record 2's code one Code 39 cannot
// draw. The clerk shows record 5 and corrects it over the record: name,
// amount (and so its capital), tick and code. Whatever way the label tab
// gathers its records, the bill shows the corrections afterwards, says
// nothing meanwhile, and the next print files them.
TEST_P(LabelGatherTable, BillKeepsTheClerksCorrections) {
    const std::vector<qint64> ids = OpenSlip(
        QStringLiteral("更正"),
        {{0, QStringLiteral("户名"), 1, 10, 5, 80, 8}, {0, QStringLiteral("金额"), 1, 110, 5, 80, 8},
         {0, QStringLiteral("大写"), 1, 10, 20, 180, 8}, {1, QStringLiteral("加急"), 1, 10, 40, 30, 8},
         {2, QStringLiteral("条码"), 1, 110, 35, 80, 20}});
    const qint64 name = ids[0], amount = ids[1], capital = ids[2];
    constexpr int kRecords = 10;
    FillSlipBatch(ids, kRecords, [](int r, int box) {
        switch (box) {
        case 0: return QStringLiteral("客户%1").arg(r + 1);
        case 1: return QString::fromUtf8(kAmounts[r].amount);
        case 3: return QStringLiteral("1");
        case 4: return r == 1 ? QStringLiteral("编号2") : QStringLiteral("NO-%1").arg(r + 1);
        default: return QString();
        }
    });
    SetSheet(kRecords, 2, 3);
    mf->HS->setValue(5);

    boxes::TextBox* nameBox = mf->TT(IndexOf(name));
    boxes::TextBox* amountBox = mf->TT(IndexOf(amount));
    nameBox->SetText(QStringLiteral("客户5（已更正）"));
    mf->TT_LostFocus(qint16(IndexOf(name)));
    amountBox->SetText(QStringLiteral("100"));
    mf->TT_LostFocus(qint16(IndexOf(amount)));
    ASSERT_EQ(mf->TT(IndexOf(capital))->Text(), QStringLiteral("壹佰元整"));
    boxes::CheckBox* tick = mf->CC.at(IndexOf(ids[3]));
    tick->SetValue(0);
    boxes::PictureBox* code = mf->II.at(IndexOf(ids[4]));
    boxes::SetPicBoxContent(*code, QStringLiteral("NO-CLERK"));
    const QImage codeDrawn = code->Surface().copy();
    const QString amountShown = amountBox->Text();
    messages.clear();

    GetParam().act(*mf);

    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
    EXPECT_EQ(nameBox->Text(), QStringLiteral("客户5（已更正）"));
    EXPECT_EQ(amountBox->Text(), amountShown);
    EXPECT_EQ(mf->TT(IndexOf(capital))->Text(), QStringLiteral("壹佰元整"));
    EXPECT_EQ(tick->Value(), 0);
    EXPECT_EQ(code->LinkItem(), QStringLiteral("NO-CLERK"));
    EXPECT_TRUE(code->Surface() == codeDrawn);
    EXPECT_EQ(mf->R_Num.at(1)->text(), QStringLiteral("5"));

    {
        DialogAnswerer answer(1);
        ASSERT_EQ(mainwin::PrintBill(true, true), mainwin::PrintOutcome::kPrinted);
    }
    const auto filed = [&](qint64 id) {
        return dbtest::Shell(QStringLiteral("SELECT Con FROM 历史 WHERE Fmt='更正' AND CID=%1").arg(id));
    };
    EXPECT_EQ(filed(name), QStringLiteral("客户5（已更正）"));
    EXPECT_EQ(filed(capital), QStringLiteral("壹佰元整"));
    EXPECT_EQ(filed(ids[4]), QStringLiteral("NO-CLERK"));
    EXPECT_EQ(filed(ids[3]), QString()) << "the tick the clerk took away is filed as none";
    const QStringList jobs = JobsInOrder();
    ASSERT_FALSE(jobs.isEmpty());
    for (const PdfWord& word : printing_test::ReadPdfWords(jobs.last()))
        EXPECT_NE(word.text, QStringLiteral("√")) << "the bill prints the tick the clerk took away";
}

}  // namespace
