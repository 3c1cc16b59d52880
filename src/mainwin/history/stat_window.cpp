/*
 * Builds the statistics window and carries a run from its controls to a table and a chart.
 * Form_Load fills the lists and sets the defaults. Comm_Click gathers the controls into one
 * StatSettings, has it checked, runs it behind a progress window and writes the result into the
 * grid, from which the chart is then drawn. The splitter's place, splitLeft_ in twips, is shared
 * by the drag handlers and PlaceLower, which lays out the lower half after each drag step or
 * window resize. Qt works in pixels, so positions are converted where the two units meet.
 */
#include "mainwin/history/stat_window.h"
#include "mainwin/mf.h"

#include "designer/output_picture.h"
#include "designer/popup_menu.h"
#include "mainwin/designer/popup_menu_form.h"
#include "history/save_jpg.h"
#include "history/stat_chart.h"
#include "history/stat_grid.h"
#include "history/stat_lists.h"
#include "history/stat_run.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/disabled_while.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"
#include "store/db_error.h"
#include "store/grid_header_sort.h"
#include "store/grid_text_meter.h"
#include "store/progress.h"
#include "store/registry_store.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>

namespace mainwin {
namespace {

using platform::kTwipsPerPixel;
using platform::TwipsToWholePixels;
// The design: the client area, the grid's top, the splitter's width.
constexpr int kClientWidth = 15840;
constexpr int kClientHeight = 9825;
constexpr double kGridTop = 1080;
constexpr double kSplitWidth = 45;

QGroupBox* Frame(QWidget* parent, const QString& caption, QRect at) {
    auto* frame = new QGroupBox(caption, parent);
    frame->setGeometry(at);
    return frame;
}

void Caption(QWidget* parent, const QString& text, QPoint at) {
    auto* label = new QLabel(text, parent);
    label->move(at);
}

}  // namespace

// ---- KeylessComboBox ----------------------------------------------------

void KeylessComboBox::keyPressEvent(QKeyEvent* event) { event->accept(); }
// Accepting the key without calling the base class keeps it from the list and also stops Qt from
// passing it on to the parent widget.
void KeylessComboBox::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

// ---- StatChartBox ------------------------------------------------------

StatChartBox::StatChartBox(const platform::GridModel& grid, QWidget* parent) : QFrame(parent), grid_(grid) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAutoFillBackground(true);
}

// The chart is rendered once into picture_ at the size inside the frame; repaints only copy that
// image. After the grid's contents change this must be called, or the old chart stays.
void StatChartBox::Redraw() {
    picture_ = history::RenderStatChart(contentsRect().size(), grid_);
    update();
}

void StatChartBox::paintEvent(QPaintEvent* event) {
    // The base class paints the sunken frame; the picture starts at the contents corner and so
    // leaves the frame visible.
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), picture_);
}

void StatChartBox::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    Redraw();
}

void StatChartBox::mousePressEvent(QMouseEvent* event) {
    const int button = platform::FlexGrid::ButtonCode(event->button());
    emit MouseDown(button, event->position().x() * kTwipsPerPixel, event->position().y() * kTwipsPerPixel);
}

// ---- SplitLineBox ------------------------------------------------------

SplitLineBox::SplitLineBox(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::SplitHCursor);
    setAutoFillBackground(true);
}

// A move event names no single button, so the held ones are tested. The position is taken on the
// screen because this widget itself moves during the drag, which would shift local coordinates.
void SplitLineBox::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        emit Dragged(event->globalPosition().x());
}

void SplitLineBox::mouseReleaseEvent(QMouseEvent*) { emit Released(); }

// ---- StatWindow --------------------------------------------------------

const QString StatWindow::kCaption = QStringLiteral("数据统计分析");
// Form_Load reads the place and SplitLine_MouseUp writes it under this same section and key; a
// changed name leaves the places users have stored unread.
const QString StatWindow::kSplitSection = QStringLiteral("位置");
const QString StatWindow::kSplitKey = QStringLiteral("统计_分界线");

StatWindow* StatWindow::ShowSingle(std::function<QString()> currentFormat) {
    return platform::ShowSingleDialog<StatWindow>([&currentFormat] {
        auto* window = new StatWindow(currentFormat);
        platform::CenterForm(window);
        return window;
    }, MainForm());
}

StatWindow::StatWindow(std::function<QString()> currentFormat)
    : QWidget(nullptr, Qt::Window), currentFormat_(std::move(currentFormat)) {
    setWindowTitle(kCaption);
    // Qt holds back the resize event of a hidden widget until it is shown, so Form_Resize first
    // runs when the controls exist and splitLeft_ has been read.
    resize(TwipsToWholePixels(kClientWidth), TwipsToWholePixels(kClientHeight));
    BuildControls();
    // The chart's picture menu saves through the history's JPEG writer.
    designer::SetSavePictureCommand([](const QImage& picture, const QString& path) {
        return history::SaveJpg(picture, path, history::kChartJpegQuality);
    });
    Form_Load();
}

void StatWindow::BuildControls() {
    const char* const captions[8] = {"单据数量", "开具金额", "综合统计", "条件统计",
                                     "完整日期", "组合日期", "按天", "按月"};
    // The order must follow the captions, two to a frame: OP[5] goes to frames[2], in the lower
    // row. Radio buttons exclude each other within one parent, so the four frames make four
    // independent choices.
    QGroupBox* frames[4] = {Frame(this, QStringLiteral("统计内容"), {4, 2, 100, 68}),
                            Frame(this, QStringLiteral("统计对象"), {108, 2, 330, 68}),
                            Frame(this, QStringLiteral("日期内容框"), {442, 2, 330, 68}),
                            Frame(this, QStringLiteral("周期"), {776, 2, 76, 68})};
    for (int i = 0; i < 8; ++i) {
        OP[i] = new QRadioButton(QString::fromUtf8(captions[i]), frames[i / 2]);
        OP[i]->move(8, i % 2 == 0 ? 18 : 42);
        connect(OP[i], &QRadioButton::clicked, this, [this, i] { OP_Click(i); });
    }
    for (int i = 0; i < 7; ++i)
        COM[i] = new KeylessComboBox(i <= 2 ? frames[1] : frames[2]);
    Caption(frames[1], QStringLiteral("金额框："), {96, 20});
    COM[0]->setGeometry(150, 16, 172, 22);
    COM[1]->setGeometry(96, 42, 110, 22);
    Caption(frames[1], QStringLiteral("等于"), {212, 46});
    COM[2]->setGeometry(240, 42, 82, 22);
    COM[3]->setGeometry(96, 16, 226, 22);
    const char* const parts[3] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        Caption(frames[2], QString::fromUtf8(parts[i]), {96 + i * 78, 46});
        COM[4 + i]->setGeometry(110 + i * 78, 42, 62, 22);
    }
    // This signal comes only from a pick by the user, not from setCurrentIndex, so the condition
    // values stay empty after loading until a condition box is picked.
    connect(COM[1], &QComboBox::activated, this, [this] { COM_Click(1); });
    QGroupBox* range = Frame(this, QStringLiteral("日期范围"), {856, 2, 150, 68});
    for (int i = 0; i < 2; ++i) {
        Caption(range, i == 0 ? QStringLiteral("从") : QStringLiteral("至"), {6, i == 0 ? 20 : 46});
        DTP[i] = new QDateEdit(range);
        DTP[i]->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        DTP[i]->setCalendarPopup(true);
        DTP[i]->setGeometry(24, i == 0 ? 16 : 42, 118, 22);
    }
    Comm = new QToolButton(this);
    Comm->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Comm->setToolTip(QStringLiteral("统计"));
    Comm->setGeometry(1012, 20, 38, 38);
    connect(Comm, &QToolButton::clicked, this, &StatWindow::Comm_Click);

    // The grid's design shape: one header row over five columns.
    MSF = new platform::FlexGrid(this);
    platform::GridModel& grid = MSF->Model();
    grid.SetCols(5);
    grid.SetFixedCols(2);
    grid.SetRows(1);
    connect(MSF, &platform::FlexGrid::MouseDown, this,
            [this](int button, int, double x, double y) { MSF_MouseDown(button, x, y); });
    SplitLine = new SplitLineBox(this);
    connect(SplitLine, &SplitLineBox::Dragged, this, &StatWindow::SplitLine_MouseMove);
    connect(SplitLine, &SplitLineBox::Released, this, &StatWindow::SplitLine_MouseUp);
    // The chart box keeps a reference to the grid's model, so the grid has to be made first.
    Pic = new StatChartBox(grid, this);
    connect(Pic, &StatChartBox::MouseDown, this, &StatWindow::Pic_MouseDown);
}

void StatWindow::Form_Load() {
    // The box lists are read once, for the format current at opening; COM_Click and Settings ask
    // currentFormat_ again each time.
    loadedFormat_ = currentFormat_ ? currentFormat_() : QString();
    const history::StatBoxList lists[7] = {history::StatBoxList::kAmount, history::StatBoxList::kCondition,
                                           history::StatBoxList::kCondition, history::StatBoxList::kFullDate,
                                           history::StatBoxList::kYear,     history::StatBoxList::kMonth,
                                           history::StatBoxList::kDay};
    // Index 2 is left out because COM_Click fills it with the values of the box picked in COM[1];
    // its entry in lists only keeps the indexes aligned.
    for (int i : {0, 1, 3, 4, 5, 6}) {
        COM[i]->clear();
        try {
            const history::BoxListEntries entries = history::StatBoxEntries(loadedFormat_, lists[i]);
            COM[i]->addItems(entries.entries);
            // A preselected name that is not in the list gives index -1, which leaves the combo
            // box without a selection and its text empty.
            COM[i]->setCurrentIndex(int(entries.entries.indexOf(entries.preselected)));
        } catch (const store::DbError&) {
            // An unreadable format leaves its list empty; a run then says
            // which box is missing.
        }
    }
    OP[1]->setChecked(true);
    OP[2]->setChecked(true);
    // With no full date box selected, the date put together from year, month and day boxes is
    // chosen instead.
    OP[COM[3]->currentText().isEmpty() ? 5 : 4]->setChecked(true);
    OP[7]->setChecked(true);
    const QDate today = platform::Now().date();
    // The range starts on 1 January of the current year: opened on 17 May, it runs from 1 January
    // to 17 May.
    DTP[0]->setDate(QDate(today.year(), 1, 1));
    DTP[1]->setDate(today);
    // setChecked does not emit clicked, so the enabled states are set by hand here. Index 0 does
    // that without starting a run, which 6 or 7 would.
    OP_Click(0);
    const QString split = store::GetRegValue(QStringLiteral("MXV"), kSplitSection, kSplitKey, QString());
    if (!split.isEmpty())
        splitLeft_ = platform::Val(split);
}

void StatWindow::OP_Click(int index) {
    // States are taken from the buttons, not from index, so a call with any index brings all the
    // combo boxes into line.
    COM[3]->setEnabled(OP[4]->isChecked());
    for (int i : {4, 5, 6})
        COM[i]->setEnabled(OP[5]->isChecked());
    COM[1]->setEnabled(OP[3]->isChecked());
    COM[2]->setEnabled(OP[3]->isChecked());
    // Switching between days and months redraws at once.
    if (index > 5)
        Comm_Click();
}

void StatWindow::COM_Click(int index) {
    if (index != 1)
        return;
    // Cleared before the read, so that a failed read leaves no values of the previously picked box
    // behind.
    COM[2]->clear();
    try {
        COM[2]->addItems(history::StatValueList(currentFormat_ ? currentFormat_() : QString(), COM[1]->currentText()));
    } catch (const store::DbError&) {
        return;
    }
    if (COM[2]->count() > 0)
        COM[2]->setCurrentIndex(0);
}

history::StatSettings StatWindow::Settings() const {
    history::StatSettings s;
    s.fmt = currentFormat_ ? currentFormat_() : QString();
    // One button of each pair is enough, since its partner is the opposite. Texts of disabled
    // combo boxes are copied too, next to the flags that tell which choice is on.
    s.countBills = OP[0]->isChecked();
    s.amountBox = COM[0]->currentText();
    s.useCondition = OP[3]->isChecked();
    s.conditionBox = COM[1]->currentText();
    s.conditionValue = COM[2]->currentText();
    s.fullDate = OP[4]->isChecked();
    s.fullDateBox = COM[3]->currentText();
    s.yearBox = COM[4]->currentText();
    s.monthBox = COM[5]->currentText();
    s.dayBox = COM[6]->currentText();
    s.byMonth = OP[7]->isChecked();
    s.from = DTP[0]->date();
    s.to = DTP[1]->date();
    return s;
}

void StatWindow::Comm_Click() {
    // Taken once: the check, the run and the grid all use this copy.
    const history::StatSettings settings = Settings();
    if (const QString refused = history::CheckStatSettings(settings); !refused.isEmpty()) {
        platform::MsgBox(refused);
        return;
    }
    // Events run during the wait and may delete the window; this pointer then turns null, and no
    // member may be touched after that.
    const QPointer<StatWindow> self(this);
    std::optional<history::StatResult> run;
    {
        // The run reads off this thread while the window answers: nothing
        // here is clicked twice meanwhile, and closing the progress window
        // stops the run.
        const platform::DisabledWhile held(this);
        // Must come before the run: its stop test is that no progress window is shown, which would
        // otherwise hold from the start.
        store::ShowProgress(QStringLiteral("正在统计……"), 1, 0);
        try {
            run = history::RunStatisticsOffThread(settings, [] { return !store::ProgressShown(); });
        } catch (const store::DbError& e) {
            store::CloseProgress();
            platform::MsgBox(QStringLiteral("统计失败：") + e.Text());
            return;
        }
        store::CloseProgress();
    }
    if (!self || !run)
        return;  // the window went, or the clerk stopped the run
    const history::StatResult& result = *run;
    if (!result.message.isEmpty()) {
        platform::MsgBox(result.message);
        return;
    }
    // The grid is written before the redraw because the chart takes its figures from the grid, not
    // from result.
    history::WriteStatGrid(MSF->Model(), settings, result, store::FontTextMeter(MSF->font()));
    Pic->Redraw();
}

void StatWindow::MSF_MouseDown(int button, double x, double y) {
    if (button == 1) {
        // The press is in twips within the grid; any button other than 1 goes on to the menu
        // below.
        store::GridHeaderMouseDown(store::FontTextMeter(MSF->font()), MSF->Model(), x, y);
        return;
    }
    designer::PopupMenuForm& menu = designer::MenuForm();
    // The menu form is shared, so it is told which grid was pressed before it opens. The grid's
    // place in pixels becomes twips, and adding the press gives a point in this window, 20 twips
    // lower.
    menu.MSFCtl = MSF;
    designer::ShowPopupMenu(menu.mMSF, this, MSF->x() * kTwipsPerPixel + x, MSF->y() * kTwipsPerPixel + y + 20);
}

void StatWindow::Pic_MouseDown(int button, double x, double y) {
    if (button != 2)
        return;
    designer::PopupMenuForm& menu = designer::MenuForm();
    menu.PicCtl = Pic;
    designer::ShowPopupMenu(menu.mPic, this, Pic->x() * kTwipsPerPixel + x, Pic->y() * kTwipsPerPixel + y + 20);
}

// Width and height include the window's border and title bar, so they can exceed the client area
// the controls lie in.
double StatWindow::FormWidth() const { return frameGeometry().width() * kTwipsPerPixel; }
double StatWindow::FormHeight() const { return frameGeometry().height() * kTwipsPerPixel; }

// The three lower controls from the splitter's place; a size that would be
// negative (a very small window) leaves that control as it was.
void StatWindow::PlaceLower(double msfHeight) {
    const int top = TwipsToWholePixels(kGridTop);
    const int height = TwipsToWholePixels(msfHeight);
    // A negative height skips all three controls; a negative chart width skips only the chart, so
    // the grid and splitter still follow.
    if (msfHeight >= 0) {
        const int split = TwipsToWholePixels(splitLeft_);
        MSF->setGeometry(0, top, qMax(0, split), height);
        SplitLine->setGeometry(split, top, TwipsToWholePixels(kSplitWidth), height);
    }
    const double picLeft = splitLeft_ + kSplitWidth;
    const double picWidth = FormWidth() - picLeft;
    if (msfHeight >= 0 && picWidth >= 0)
        Pic->setGeometry(TwipsToWholePixels(picLeft), top, TwipsToWholePixels(picWidth), height);
}

void StatWindow::Form_Resize() {
    PlaceLower(FormHeight() - kGridTop - 500);
    // After a resize the chart keeps 120 twips from the right edge.
    const double picWidth = FormWidth() - (splitLeft_ + kSplitWidth) - 120;
    if (picWidth >= 0)
        Pic->resize(TwipsToWholePixels(picWidth), Pic->height());
}

void StatWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void StatWindow::SplitLine_MouseMove(double screenX) {
    // From screen pixels to twips from the frame's left edge: a frame at 100 and a pointer at 400
    // give 300 pixels' worth. The limits then keep the whole splitter within the window's width.
    double x = screenX * kTwipsPerPixel - frameGeometry().x() * kTwipsPerPixel;
    if (x < 0)
        x = 0;
    if (x > FormWidth() - kSplitWidth)
        x = FormWidth() - kSplitWidth;
    splitLeft_ = x;
    // The grid's present height is passed back in, so a drag changes widths only.
    PlaceLower(MSF->height() * kTwipsPerPixel);
}

void StatWindow::SplitLine_MouseUp() {
    // Stored on release rather than on each move, which spares a registry write per drag step;
    // Form_Load turns the text back into twips.
    store::SetRegValue(QStringLiteral("MXV"), kSplitSection, kSplitKey, platform::NumText(splitLeft_));
}

}  // namespace mainwin
