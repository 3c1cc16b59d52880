/*
 * Runs the single dialog that edits one row of the box parameter grid and writes the edited fields
 * back to grid rows. LoadRow fills the fields from the row, and the signal handlers mark what the
 * user touches. At OK, CheckMarkedFields tests the marked fields, PrepareApply copies the marks,
 * WriteMarkedFields writes them to a row and AfterApply converts that box's text again, in this
 * order. The sample box holds the font, colour and alignment being edited, not just a preview of
 * them. Several grid cells pack two or three settings into one number, so their controls are
 * loaded, marked and written together.
 */
#include "mainwin/designer/edit_ctl_dialog.h"

#include "automation/box_values.h"
#include "automation/capitals_to_number.h"
#include "automation/convert_box_text.h"
#include "boxes/apply_row_to_ctl.h"
#include "boxes/box_arrays.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_row_identity.h"
#include "boxes/label_side.h"
#include "boxes/pack_spacing_align.h"
#include "boxes/text_box.h"
#include "designer/edit_ctl_fields.h"
#include "designer/font_dialog.h"
#include "designer/property_protocol.h"
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "mainwin/designer/frame_fit.h"
#include "mainwin/designer/mf_control_factory.h"
#include "mainwin/mf_twips.h"
#include "platform/windows/window_helpers.h"
#include "platform/tell/input_box.h"
#include "platform/runtime/vb_color.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/spacing_align.h"
#include "store/format_value_limits.h"
#include "store/grid_colors.h"
#include "store/settings_table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <cmath>
#include <exception>

namespace mainwin {

namespace {

using boxes::BoxParamCol;
using designer::NumberFieldCheck;
using designer::NumberRule;

// Becomes null by itself when the dialog is deleted, which happens on closing; ShowSingle then
// builds a new one.
QPointer<EditCtl> g_editCtl;

// The bytes run blue, green, red as in a VB colour: blue 255, green 208, red 208, a pale blue. It
// has to pass through VbColorToQColor before Qt can use it.
constexpr qint32 kFormColor = 0xFFD0D0;  // &H00FFD0D0

// The fill flag is needed as well as the palette: without it a child widget lets its parent's
// background show through.
void PaintBack(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::VbColorToQColor(kFormColor));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The object name is built from the name and index, so the options of one set differ only in their
// index. The place is in twips.
QRadioButton* MakeOption(QWidget* parent, const char* name, int index, const QString& caption,
                         const ctl::Rect& place) {
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(ctl::ControlName(name, index));
    twips::Place(b, place.left, place.top, place.width, place.height);
    return b;
}

// The combo is editable so that code can read and set its text through a line edit. NoInsert keeps
// a typed text from becoming a new list item when Enter is pressed. Lists that must not be typed
// into are held back by eventFilter, not here.
QComboBox* MakeCombo(QWidget* parent, const QString& name, const ctl::Rect& place) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    twips::Place(c, place.left, place.top, place.width, place.height);
    return c;
}

// Options of a group exclusive among themselves only.
void Group(QWidget* owner, std::initializer_list<QRadioButton*> options) {
    // The group is a child of owner and is freed with it, so no pointer to it is kept.
    auto* group = new QButtonGroup(owner);
    for (QRadioButton* o : options)
        group->addButton(o);
}

// The drop-down is as wide as its widest item, so that an ID of more than
// six digits is never cut.
void WidenDropDown(QComboBox* combo) {
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 24);
}

// The four link lists of a loaded row hold the same items: measuring
// every item is most of the time a large format takes to load, so the
// width is measured once and reused while the items and the font are the
// same.
void WidenLinkDropDown(QComboBox* combo, const QStringList& items) {
    struct Measured {
        QStringList items;
        QString fontKey;  // a key, not a QFont: this outlives the application
        int width = 0;
    };
    static Measured last;
    QAbstractItemView* view = combo->view();
    const QString fontKey = view->font().key();
    // A change in either the items or the font makes the kept width stale. The four lists of one
    // row are filled from the same list, so the first fill measures and the other three reuse its
    // width.
    if (last.items != items || last.fontKey != fontKey) {
        last.width = view->sizeHintForColumn(0);
        last.items = items;
        last.fontKey = fontKey;
    }
    view->setMinimumWidth(last.width + 24);
}

// A link value of a row, read as loading reads it (CDbl; a cell that is no
// number leaves the field as it was).
std::optional<double> CellNumber(const boxes::BoxParamGrid& grid, int row, int col) {
    return platform::TryCDbl(grid.TextMatrix(row, col));
}

}  // namespace

// An already open dialog is reused and moved to the row, so there is never a second one editing
// the same grid.
void OpenEditCtl(int row) { EditCtl::ShowSingle()->OpenOnRow(row); }

// Null while no dialog is open; unlike ShowSingle it does not create one.
EditCtl* EditCtl::Instance() { return g_editCtl.data(); }

// The custom type texts are read once for each dialog created. Since closing deletes the dialog,
// the next opening reads them again for the format open by then.
EditCtl* EditCtl::ShowSingle() {
    if (!g_editCtl) {
        g_editCtl = new EditCtl;
        platform::OwnWindow(g_editCtl, MainForm());
        platform::CloseOnEscape(g_editCtl);
        g_editCtl->LoadUserFormat();
    }
    return g_editCtl.data();
}

EditCtl::EditCtl() : PropertyDialogBase(TheMF().Boxes, 0, QStringLiteral("添加/修改控件")) {
    setObjectName(QStringLiteral("EditCtl"));
    // Deletion on close is what empties g_editCtl and lets ShowSingle start afresh. No code may
    // use the dialog's members after an action that can close it.
    setAttribute(Qt::WA_DeleteOnClose, true);
    BuildForm();
    // Comes after BuildForm because it dereferences the controls made there, and so that the
    // default texts and checked options set while building do not mark fields as edited.
    Connect();
}

// ---- The form -------------------------------------------------------------

void EditCtl::BuildForm() {
    PaintBack(this);
    setFixedSize(twips::ToPixels(7320), twips::ToPixels(7230));
    BuildLabelFrame();
    BuildPlaceFrame();
    BuildLayoutFrame();
    BuildTypeFrame();
    BuildFontFrame();
    BuildLinkFrames();
    COM[0] = ctl::MakeButton(this, ctl::ControlName("COM", 0), QStringLiteral("✔ 确定"), {4800, 6690, 1140, 420});
    COM[1] = ctl::MakeButton(this, ctl::ControlName("COM", 1), QStringLiteral("✘ 取消"), {6060, 6690, 1140, 420});
    ctl::GrowFramesToFit(this);
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        PaintBack(frame);
}

void EditCtl::BuildLabelFrame() {
    QGroupBox* f = ctl::MakeFrame(this, QStringLiteral("Frame2"), QStringLiteral("标签内容/位置"), {120, 60, 3480, 1920});
    ctl::MakeLabel(f, ctl::ControlName("Label1", 0), QStringLiteral("内容："), {120, 330, 600, 255});
    TT[0] = ctl::MakeTextBox(f, ctl::ControlName("TT", 0), QString(), {720, 270, 2640, 315});
    TT[0]->setToolTip(QStringLiteral("输入框的提示标签内容。"));
    const QStringList sides = {QStringLiteral("控件上边"), QStringLiteral("控件左边"), QStringLiteral("控件右边"),
                               QStringLiteral("控件下边")};
    // The index k is also the side code that SelectedSide returns and the row's direction text is
    // converted from: 0 above, 1 left, 2 right, 3 below. Reordering the captions would change what
    // is stored. The tops are 285 twips apart: 700, 985, 1270, 1555.
    for (int k = 0; k < 4; ++k) {
        POS[k] = MakeOption(f, "POS", k, sides[k], {120, 700.0 + 285 * k, 1200, 270});
        POS[k]->setToolTip(QStringLiteral("输入框的提示标签所在位置。"));
    }
    Group(this, {POS[0], POS[1], POS[2], POS[3]});
    QFrame* pic = ctl::MakePanel(f, QStringLiteral("Picture1"), {1380, 660, 1980, 1140});
    pic->setToolTip(QStringLiteral("标签位置示例显示。"));
    pic->setFrameShape(QFrame::Box);
    TXT = ctl::MakeLabel(pic, QStringLiteral("TXT"), QStringLiteral("示例"), {660, 420, 660, 300});
    TXT->setFrameShape(QFrame::Box);
    TXT->setAlignment(Qt::AlignCenter);
    LBL = ctl::MakeLabel(pic, QStringLiteral("LBL"), QStringLiteral("标签"), {60, 440, 560, 255});
    POS[1]->setChecked(true);
}

void EditCtl::BuildPlaceFrame() {
    QGroupBox* f =
        ctl::MakeFrame(this, QStringLiteral("Frame1"), QStringLiteral("内容框位置/大小(毫米)"), {3720, 60, 3480, 1920});
    const QStringList captions = {QStringLiteral("横向坐标："), QStringLiteral("纵向坐标："), QStringLiteral("宽："),
                                  QStringLiteral("高：")};
    const QStringList tips = {QStringLiteral("输入框的横向位置。"), QStringLiteral("输入框的纵向位置。"),
                              QStringLiteral("输入框的横向宽度。"), QStringLiteral("输入框的纵向高度。")};
    // Fields 1 to 4 are x, y, width and height. The index starts at 1 because TT[0] is the label
    // text, and the same numbers choose the rules in CheckMarkedFields and the columns in
    // WriteMarkedFields.
    for (int k = 1; k <= 4; ++k) {
        const double top = 300.0 + 390 * (k - 1);
        ctl::MakeLabel(f, ctl::ControlName("Label1", k), captions[k - 1], {120, top + 30, 1200, 255});
        TT[k] = ctl::MakeTextBox(f, ctl::ControlName("TT", k), QString(), {1380, top, 1920, 315});
        TT[k]->setToolTip(tips[k - 1]);
    }
}

void EditCtl::BuildLayoutFrame() {
    QGroupBox* f = ctl::MakeFrame(this, QStringLiteral("Frame6"), QStringLiteral("排版方式"), {120, 2040, 3480, 1380});
    ctl::MakeLabel(f, ctl::ControlName("Label1", 5), QStringLiteral("字间距："), {120, 330, 900, 255});
    TT[5] = ctl::MakeTextBox(f, ctl::ControlName("TT", 5), QString(), {1080, 270, 2280, 315});
    TT[5]->setToolTip(QStringLiteral("输入框打印时的字间距。"));
    ctl::MakeLabel(f, ctl::ControlName("Label1", 6), QStringLiteral("行间距："), {120, 720, 900, 255});
    TT[6] = ctl::MakeTextBox(f, ctl::ControlName("TT", 6), QString(), {1080, 660, 2280, 315});
    TT[6]->setToolTip(QStringLiteral("输入框打印时的行间距。"));
    const QStringList aligns = {QStringLiteral("居左"), QStringLiteral("居右"), QStringLiteral("居中")};
    // The index is the alignment code handed to the sample box: 0 left, 1 right, 2 centre. Right
    // comes before centre, so the codes do not follow the usual left, centre, right order.
    for (int k = 0; k < 3; ++k)
        OpA[k] = MakeOption(f, "OpA", k, aligns[k], {120.0 + 1100 * k, 1040, 1000, 270});
    Group(this, {OpA[0], OpA[1], OpA[2]});
    OpA[0]->setChecked(true);
}

void EditCtl::BuildTypeFrame() {
    QGroupBox* f = ctl::MakeFrame(this, QStringLiteral("小写金额"), QStringLiteral("内容类别"), {3720, 2040, 3480, 1380});
    CMB = MakeCombo(f, QStringLiteral("CMB"), {120, 270, 3240, 315});
    CMB->addItems(designer::EditCtlTypeItems());
    CMB->setToolTip(QStringLiteral("选择输入框的数据类型。"));
    WidenDropDown(CMB);
    LCode = ctl::MakeLabel(f, QStringLiteral("LCode"), QStringLiteral("格数："), {120, 720, 1500, 255});
    CashNum = ctl::MakeTextBox(f, QStringLiteral("CashNum"), QStringLiteral("11"), {1680, 660, 1680, 315});
    CashNum->setToolTip(QStringLiteral("小写金额或数字数据类型分散打印时，总共的格数（例邮编为6）。"));
    COM[3] = ctl::MakeButton(f, ctl::ControlName("COM", 3), QStringLiteral("自定义"), {2160, 1000, 1200, 315});
    // Enabled only while the chosen type is a custom one; LoadRow and CMB_Click set it again.
    COM[3]->setEnabled(false);
}

void EditCtl::BuildFontFrame() {
    // As high as the two relation frames beside it.
    QGroupBox* f = ctl::MakeFrame(this, QStringLiteral("Frame3"), QStringLiteral("输入框"), {120, 3480, 3480, 1980});
    // A real box control and not a plain line edit, so that the row's font can be applied to it
    // and read back by the functions used for boxes. It is named as TT 7 but is not in the TT map,
    // so loops over TT do not reach it.
    Sample = new boxes::TextBox(f);
    Sample->setObjectName(ctl::ControlName("TT", 7));
    twips::Place(Sample, 120, 300, 3240, 1020);
    Sample->SetText(QStringLiteral("示例文字 123"));
    Sample->setToolTip(QStringLiteral("输入框字体/字号/颜色等示例显示。"));
    const QString tip = QStringLiteral("修改输入框内的字体/字号/颜色等。");
    COM[2] = ctl::MakeButton(f, ctl::ControlName("COM", 2), QStringLiteral("字体  设置"), {120, 1440, 1200, 360});
    COM[4] = ctl::MakeButton(f, ctl::ControlName("COM", 4), QStringLiteral("字体"), {1380, 1440, 900, 360});
    COM[5] = ctl::MakeButton(f, ctl::ControlName("COM", 5), QStringLiteral("颜色"), {2340, 1440, 1020, 360});
    for (int k : {2, 4, 5})
        COM[k]->setToolTip(tip);
    COM[3]->setToolTip(tip);
}

void EditCtl::BuildLinkFrames() {
    const QString relTip = QStringLiteral("本输入框与其他输入框的内容关联（此功能使用户减少重复输入）。");
    const QString sumTip = QStringLiteral("本输入框内容（数值）累加至其他输入框，实现自动累计。");
    // Each frame holds its caption with the options beside it, then the
    // list below them on the frame's whole width (an item is an ID of six
    // digits and a box's label) and as high as a list's text needs. The
    // first frame's title takes a line more; the second has none.
    for (int k = 0; k < 2; ++k) {
        const double top = k == 0 ? 300 : 105;
        QGroupBox* f = ctl::MakeFrame(this, k == 0 ? QStringLiteral("Frame4") : QStringLiteral("Frame8"),
                                      k == 0 ? QStringLiteral("相关联输入框") : QString(),
                                      {3720, k == 0 ? 3480.0 : 4590.0, 3480, k == 0 ? 1080.0 : 870.0});
        ctl::MakeLabel(f, ctl::ControlName("Label2", k), QStringLiteral("内容相同/相关："), {120, top, 1650, 270});
        RCtl[k] = MakeCombo(f, ctl::ControlName("RCtl", k), {120, top + 300, 3240, 360});
        RCtl[k]->setToolTip(relTip);
        Op2[2 * k] = MakeOption(f, "Op2", 2 * k, QStringLiteral("相同"), {1800, top, 750, 270});
        Op2[2 * k + 1] = MakeOption(f, "Op2", 2 * k + 1, QStringLiteral("相关"), {2610, top, 750, 270});
        Group(this, {Op2[2 * k], Op2[2 * k + 1]});
        Op2[2 * k]->setChecked(true);
        ctl::FitRowsInFrame(f, {{f->findChild<QLabel*>(ctl::ControlName("Label2", k)), Op2[2 * k], Op2[2 * k + 1]}, {RCtl[k]}});
    }
    for (int k = 0; k < 2; ++k) {
        QGroupBox* f = ctl::MakeFrame(this, k == 0 ? QStringLiteral("Frame5") : QStringLiteral("Frame7"),
                                      k == 0 ? QStringLiteral("累加/乘至输入框") : QString(),
                                      {120.0 + 3600 * k, 5520, 3480, 1080});
        QComboBox* combo = MakeCombo(f, k == 0 ? QStringLiteral("CSUM") : QStringLiteral("CSUM1"), {120, 300, 3240, 360});
        combo->setToolTip(sumTip);
        (k == 0 ? CSUM : CSUM1) = combo;
        // Numbered like the relation options: even adds, odd multiplies, so the second list uses
        // Op1[2] and Op1[3].
        Op1[2 * k] = MakeOption(f, "Op1", 2 * k, QStringLiteral("累加"), {120, 720, 1000, 270});
        Op1[2 * k + 1] = MakeOption(f, "Op1", 2 * k + 1, QStringLiteral("累乘"), {1200, 720, 1000, 270});
        Group(this, {Op1[2 * k], Op1[2 * k + 1]});
        Chk[k] = ctl::MakeCheckBox(f, ctl::ControlName("Chk", k), QStringLiteral("取负"), {2340, 720, 1000, 270});
        ctl::FitRowsInFrame(f, {{combo}, {Op1[2 * k], Op1[2 * k + 1], Chk[k]}});
    }
    Op1[2]->setChecked(true);
    Op1[0]->setChecked(true);
}

void EditCtl::Connect() {
    // The key and the pointer are copied to plain locals because a lambda cannot capture a
    // structured binding before C++20. Index 0 is the label text, the only field here that also
    // moves the preview.
    for (auto& [k, field] : TT) {
        QLineEdit* f = field;
        const int index = k;
        connect(f, &QLineEdit::textChanged, this, [this, f, index] {
            MarkEdited(f);
            if (index == 0)
                ShowLabelPreview();
        });
    }
    connect(Sample, &boxes::TextBox::TextChanged, this, [this] { MarkEdited(Sample); });
    for (int k = 0; k < 4; ++k)
        connect(POS[k], &QRadioButton::toggled, this, [this](bool on) {
            // A change of side toggles two buttons, one off and one on; only the one going on is
            // handled. The whole set is marked through POS[0], whichever button was pressed, and
            // WriteMarkedFields looks only there.
            if (!on)
                return;
            MarkEdited(POS[0]);
            ShowLabelPreview();
        });
    for (int k = 0; k < 3; ++k)
        connect(OpA[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on)
                return;
            // The sample box carries the alignment from here on: WriteMarkedFields reads it from
            // the sample, not from the buttons. The mark for the three buttons sits on OpA[0].
            Sample->SetAlignment(k);
            MarkEdited(OpA[0]);
        });
    // The activated signal comes from the user's choice only, so ShowDataTypeFields can set the
    // current item while loading without running CMB_Click.
    connect(CMB, &QComboBox::activated, this, [this] { CMB_Click(); });
    connect(CashNum, &QLineEdit::textChanged, this, [this] { MarkEdited(CashNum); });
    CashNum->installEventFilter(this);
    // An editable combo passes the keyboard focus to its inner line edit, so both objects need the
    // filter. CSUM and CSUM1 are left out because an ID may be typed there.
    for (QComboBox* pickOnly : {CMB, RCtl[0], RCtl[1]}) {
        pickOnly->installEventFilter(this);
        pickOnly->lineEdit()->installEventFilter(this);
    }
    for (int k = 0; k < 2; ++k)
        connect(RCtl[k], &QComboBox::activated, this, [this, k] {
            MarkEdited(RCtl[k]);
            EnableLinkOptions();
        });
    for (int k = 0; k < 4; ++k) {
        // The option is stored in the same cell as the linked ID, so it marks the list it belongs
        // to: Op2[0] and Op2[1] mark RCtl[0], Op2[2] and Op2[3] mark RCtl[1]. The clicked signal
        // is used because setChecked during loading does not send it.
        connect(Op2[k], &QRadioButton::clicked, this, [this, k] { MarkEdited(RCtl[k <= 1 ? 0 : 1]); });
        connect(Op1[k], &QRadioButton::clicked, this, [this, k] { MarkEdited(k <= 1 ? CSUM : CSUM1); });
    }
    for (int k = 0; k < 2; ++k)
        connect(Chk[k], &QCheckBox::clicked, this, [this, k] { MarkEdited(k == 0 ? CSUM : CSUM1); });
    for (QComboBox* sum : {CSUM, CSUM1}) {
        connect(sum, &QComboBox::activated, this, [this, sum] {
            MarkEdited(sum);
            EnableLinkOptions();
        });
        // Typed text counts through its Val at OK.
        connect(sum->lineEdit(), &QLineEdit::textEdited, this, [this, sum] { MarkEdited(sum); });
    }
    for (int k = 0; k < 6; ++k)
        connect(COM[k], &QPushButton::clicked, this, [this, k] { COM_Click(k); });
}

bool EditCtl::eventFilter(QObject* watched, QEvent* event) {
    // Leaving the field corrects the count, and the event then goes on to the base class, so the
    // line edit still gets its own focus handling.
    if (watched == CashNum && event->type() == QEvent::FocusOut)
        CashNum_LostFocus();
    // `CMB` and the two relation lists are pick-only: every key is
    // swallowed but the ones that open and move in the list.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        for (QComboBox* pickOnly : {CMB, RCtl[0], RCtl[1]}) {
            if (watched != pickOnly && watched != pickOnly->lineEdit())
                continue;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape)
                return false;
            return true;
        }
    }
    return PropertyDialogBase::eventFilter(watched, event);
}

// ---- Loading ---------------------------------------------------------------

QString EditCtl::FormatName() const { return document::Open().Name(); }

// Puts the content stored for the open format behind each custom type item. A setting that cannot
// be read leaves that item's text as it was and the loop goes on; the list is widened afterwards
// because the new texts may be longer.
void EditCtl::LoadUserFormat() {
    const QString format = FormatName();
    for (int i = 0; i < CMB->count(); ++i) {
        const QString item = CMB->itemText(i);
        if (!designer::IsCustomTypeItem(item))
            continue;
        try {
            CMB->setItemText(i, designer::CustomTypeItemText(item,
                                                             store::GetParam(designer::CustomTypeKey(format, item))));
        } catch (const std::exception&) {
        }
    }
    WidenDropDown(CMB);
}

// EditedRow must already name this row when the function runs, since the link lists are built from
// EditedRow and not from the argument. The kept link items are dropped first, so they are rebuilt
// from the grid as it is now.
void EditCtl::LoadRow(int row) {
    boxes::BoxParamGrid& grid = Grid();
    linkItems_.reset();
    // Each step stands alone: a cell that fails leaves its field as it was.
    const auto step = [](auto&& fn) {
        try {
            fn();
        } catch (const std::exception&) {
        }
    };
    step([&] { boxes::SetCtlFontFromRow(grid, row, Sample); });
    step([&] {
        const int cols[] = {boxes::kColLBL, boxes::kColX, boxes::kColY, boxes::kColW, boxes::kColH, boxes::kColS};
        // The column list follows the TT index: 0 is the label, 1 to 5 are x, y, width, height and
        // letter spacing. Line spacing is not among them because it shares a cell with the
        // alignment.
        for (int k = 0; k <= 5; ++k)
            TT[k]->setText(grid.TextMatrix(row, cols[k]));
    });
    step([&] {
        // One number holds both line spacing and alignment. If the cell is not a number, neither
        // field changes; if the alignment part is missing or outside 0 to 2, the spacing is still
        // shown and the alignment stays, which also keeps the index into OpA within its three
        // buttons.
        if (const auto l = CellNumber(grid, row, boxes::kColL)) {
            TT[6]->setText(platform::NumText(printing::GetLineSpacing(*l)));
            const std::optional<int> a = boxes::SpacingAlignAlignment(*l);
            if (a && *a >= 0 && *a <= 2) {
                Sample->SetAlignment(*a);
                OpA[*a]->setChecked(true);
            }
        }
    });
    step([&] { POS[boxes::DirTextToCode(grid.TextMatrix(row, boxes::kColDir))]->setChecked(true); });
    step([&] {
        if (const auto v = CellNumber(grid, row, boxes::kColCash))
            ShowDataTypeFields(*v);
    });
    for (int k = 0; k < 2; ++k) {
        step([&] {
            const int col = k == 0 ? boxes::kColRCtl : boxes::kColRCtl1;
            if (const auto v = CellNumber(grid, row, col)) {
                FillBoxIdList(*v, RCtl[k]);
                // The sign tells the kind of relation: 45 selects the same content, -45 related
                // content.
                Op2[2 * k + (*v < 0 ? 1 : 0)]->setChecked(true);
            }
        });
        step([&] {
            const int col = k == 0 ? boxes::kColSumID : boxes::kColSumID1;
            if (const auto s = CellNumber(grid, row, col)) {
                // The sum cell packs three things: the whole part is the ID, a negative sign means
                // multiply, and any fraction means the value is negated. Fix cuts toward zero, so
                // -123.5 gives -123 for the list, selects multiply and ticks the box because -0.5
                // remains.
                FillBoxIdList(platform::Fix(*s), k == 0 ? CSUM : CSUM1);
                Op1[2 * k + (*s >= 0 ? 0 : 1)]->setChecked(true);
                Chk[k]->setChecked(*s - platform::Fix(*s) != 0);
            }
        });
    }
    // These steps read the controls filled above, so they come last; run earlier they would set
    // the enabled states and the preview from the previous row.
    EnableLinkOptions();
    SetAlignOp();
    COM[3]->setEnabled(designer::IsCustomTypeItem(CMB->currentText()));
    ShowLabelPreview();
}

// Serves both loading and CMB_Click, so a picked type sets the caption, count and enabled fields
// just as a stored one does. Setting the count fires its change handler, so the marks of CashNum
// and CMB are cleared at the end; a caller acting for the user must mark CMB afterwards.
void EditCtl::ShowDataTypeFields(double stored) {
    const designer::DataTypeFields f = designer::DataTypeFieldsFor(stored);
    LCode->setText(f.caption);
    CashNum->setText(platform::NumText(f.count));
    CashNum->setEnabled(f.countEnabled);
    TT[5]->setEnabled(f.spacingEnabled);
    TT[6]->setEnabled(f.lineSpacingEnabled);
    for (int i = 0; i < CMB->count(); ++i) {
        // Items are matched by the number their text begins with, not by the whole text, because
        // custom items carry changing content behind it. The loop does not stop at a match, so the
        // last item with that number is selected.
        if (platform::Val(CMB->itemText(i)) == f.itemCode)
            CMB->setCurrentIndex(i);
    }
    designer::ClearChangedMarks({CashNum, CMB});
}

// Built on first use and kept until LoadRow resets it, so the four lists of a row cost one pass
// over the grid. The returned reference is valid only until that reset.
const QStringList& EditCtl::LinkItemsOfEditedRow() {
    if (!linkItems_) {
        const boxes::BoxParamGrid& grid = Grid();
        std::vector<designer::LinkCandidate> rows;
        // A grid with fewer rows than fixed ones would give a negative number, which as a size
        // would be huge; the bound makes it 0.
        rows.reserve(std::max(0, grid.Rows() - grid.FixedRows()));
        for (int r = grid.FixedRows(); r < grid.Rows(); ++r)
            rows.push_back({grid.TextMatrix(r, boxes::kColID), grid.TextMatrix(r, boxes::kColLBL),
                            grid.TextMatrix(r, boxes::kColClas)});
        const double own = platform::Val(grid.TextMatrix(EditedRow(), boxes::kColID));
        linkItems_ = designer::LinkListItems(rows, own);
    }
    return *linkItems_;
}

void EditCtl::FillBoxIdList(double id, QComboBox* combo) {
    const QStringList& items = LinkItemsOfEditedRow();
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(designer::LinkListIndexOf(items, id));
    // The ID at the front is what tells the boxes apart.
    combo->lineEdit()->setCursorPosition(0);
    WidenLinkDropDown(combo, items);
}

// A list whose text has the value 0, such as an empty one, names no box, so its options have
// nothing to act on. They are only disabled: their checked states stay as they are.
void EditCtl::EnableLinkOptions() {
    for (int k = 0; k < 2; ++k) {
        const bool rel = platform::Val(RCtl[k]->currentText()) != 0;
        Op2[2 * k]->setEnabled(rel);
        Op2[2 * k + 1]->setEnabled(rel);
        const bool sum = platform::Val((k == 0 ? CSUM : CSUM1)->currentText()) != 0;
        Op1[2 * k]->setEnabled(sum);
        Op1[2 * k + 1]->setEnabled(sum);
        Chk[k]->setEnabled(sum);
    }
}

void EditCtl::SetAlignOp() {
    const bool on = designer::AlignOptionsEnabled(static_cast<int>(platform::Val(CMB->currentText())));
    for (QRadioButton* o : OpA)
        o->setEnabled(on);
}

void EditCtl::ShowLabelPreview() {
    LBL->setText(TT[0]->text());
    // The label must take the size of its new text before its placement is read, since its
    // position beside the sample is worked out from that size. If no place results, the label
    // stays where it was.
    LBL->adjustSize();
    const QRectF box = twips::Placement(TXT);
    const QRectF label = twips::Placement(LBL);
    const auto place = boxes::NameLabelPlace(SelectedSide(), box.x(), box.y(), box.width(), box.height(),
                                             label.width(), label.height());
    if (place)
        twips::Place(LBL, place->left, place->top, label.width(), label.height());
}

int EditCtl::SelectedSide() const {
    for (int k = 0; k < 4; ++k)
        if (POS[k]->isChecked())
            return k;
    // With no side checked the answer is 0, above the box, so callers get a code within 0 to 3 in
    // every case.
    return 0;
}

// ---- The user's edits --------------------------------------------------------

void EditCtl::CMB_Click() {
    // Must come before MarkEdited, because it clears the mark of CMB; in the other order a picked
    // type would not be written at OK.
    ShowDataTypeFields(designer::PickedTypeValue(CMB->currentText()));
    MarkEdited(CMB);
    SetAlignOp();
    COM[3]->setEnabled(designer::IsCustomTypeItem(CMB->currentText()));
}

// A text without a leading number has the value 0, so an empty field, 0 and a negative count all
// become 11, as does a count above the limit. The reset goes through the text's change handler and
// marks the field too.
void EditCtl::CashNum_LostFocus() {
    const double v = platform::Val(CashNum->text());
    if (v > store::LimitOf(store::FormatValue::CellCount).high || v <= 0)
        CashNum->setText(QStringLiteral("11"));
}

void EditCtl::COM_Click(int index) {
    switch (index) {
    case 0:
        OkClicked();
        break;
    case 1:
        CancelClicked();
        break;
    case 2:
        ChooseSampleFont(Sample);
        break;
    case 3:
        CustomFormat();
        break;
    case 4:
        ChooseSampleFontName(Sample, COM[4]);  // the dialog may be gone now
        break;
    case 5:
        ChooseSampleColor(Sample, COM[5]);
        break;
    default:
        break;
    }
}

void EditCtl::CustomFormat() {
    const QString code = platform::NumText(platform::Val(CMB->currentText()));
    const QString key = designer::CustomTypeKey(FormatName(), CMB->currentText());
    const QString s = platform::InputBox(designer::CustomTypePrompt(code), QString(), store::GetParam(key));
    // Cancel and an empty answer look the same here, so the stored content cannot be cleared this
    // way: both leave it and the list unchanged.
    if (s.isEmpty())
        return;
    store::SetParam(key, s);
    // Every item of this type takes the content; the type itself is not
    // changed here, so `CMB` keeps its mark as it was.
    const bool cmbMarked = designer::IsChangeMarked(CMB);
    // The head is the item's text with empty content, which is the part shared by all items of
    // this type. It is taken before the loop, which may change the current item's text.
    const QString head = designer::CustomTypeItemText(CMB->currentText(), QString());
    const QString text = head + s;
    for (int i = 0; i < CMB->count(); ++i) {
        if (CMB->itemText(i).startsWith(head))
            CMB->setItemText(i, text);
    }
    CMB->setEditText(text);
    if (!cmbMarked)
        designer::ClearChangedMark(CMB);
    WidenDropDown(CMB);
}

// ---- OK ------------------------------------------------------------------------

QString EditCtl::CheckMarkedFields() const {
    using store::FormatValue;
    // Only marked fields are tested, so an odd value already in an untouched field does not block
    // OK. The first problem found is returned as its message; an empty string means that the
    // fields may be written.
    std::vector<NumberFieldCheck> checks;
    const QString captions[] = {QString(), QStringLiteral("横向坐标："), QStringLiteral("纵向坐标："),
                                QStringLiteral("宽："), QStringLiteral("高："), QStringLiteral("字间距："),
                                QStringLiteral("行间距：")};
    const NumberRule rules[] = {NumberRule::Any,      NumberRule::NotNegative, NumberRule::NotNegative,
                                NumberRule::Positive, NumberRule::Positive,    NumberRule::Any};
    const FormatValue limits[] = {FormatValue::BoxX,     FormatValue::BoxX,      FormatValue::BoxY,
                                  FormatValue::BoxWidth, FormatValue::BoxHeight, FormatValue::LetterSpacing};
    // Index 0 of the three arrays is only a filler that lets k number the TT fields directly. A
    // position may be 0, a width or height may not, and letter spacing may have either sign.
    for (int k = 1; k <= 5; ++k)
        if (designer::IsChangeMarked(TT.at(k)))
            checks.push_back({captions[k], TT.at(k)->text(), rules[k], limits[k]});
    // A new alignment rewrites the cell that also holds the line spacing, so the spacing text has
    // to be valid even if the user left it alone.
    if (designer::IsChangeMarked(TT.at(6)) || designer::IsChangeMarked(OpA[0]))
        checks.push_back({captions[6], TT.at(6)->text(), NumberRule::Any, FormatValue::LineSpacing});
    QString problem = designer::FirstNumberProblem(checks);
    if (!problem.isEmpty())
        return problem;
    for (int k = 0; k < 2; ++k) {
        if (!designer::IsChangeMarked(k == 0 ? CSUM : CSUM1))
            continue;
        problem = store::LimitProblem(QStringLiteral("累加/乘至输入框"), FormatValue::SumLink, SumLinkOf(k));
        if (!problem.isEmpty())
            return problem;
    }
    for (int k = 0; k < 2; ++k) {
        if (!designer::IsChangeMarked(RCtl[k]))
            continue;
        problem = store::LimitProblem(QStringLiteral("相关联输入框"), FormatValue::RelationLink, RelationLinkOf(k));
        if (!problem.isEmpty())
            return problem;
    }
    // The count matters only for types that have one. The caption is taken from LCode because
    // ShowDataTypeFields changes it with the type, so the message uses the words the user sees.
    const int code = static_cast<int>(platform::Val(CMB->currentText()));
    if ((designer::IsChangeMarked(CMB) || designer::IsChangeMarked(CashNum)) && designer::TypeHasCellCount(code))
        return designer::CellCountProblem(LCode->text(), CashNum->text());
    return {};
}

// The sum list is typed into as well as picked from: its text counts by its Val.
double EditCtl::SumLinkOf(int k) const {
    const QComboBox* sum = k == 0 ? CSUM : CSUM1;
    // The inverse of what LoadRow does with the sum cell. The last argument is true for multiply,
    // being read as the add option not checked.
    return designer::PackSumLink(platform::Val(sum->currentText()), Chk[k]->isChecked(), !Op1[2 * k]->isChecked());
}

// The relation list takes no keys, but a text pasted from its menu still
// counts by its Val.
double EditCtl::RelationLinkOf(int k) const {
    return designer::PackRelationLink(platform::Val(RCtl[k]->currentText()), !Op2[2 * k]->isChecked());
}

// Takes the marks and the sample's font once, before rows are written, so that each row gets the
// same set of fields. The font is read only when the sample is marked; otherwise applyFont_ is a
// default that WriteMarkedFields does not use.
void EditCtl::PrepareApply() {
    applyMarks_.clear();
    const QObject* fields[] = {COM[4], COM[5], TT[0], TT[1], TT[2], TT[3], TT[4], TT[5], TT[6], OpA[0],
                               Sample, POS[0], CSUM, CSUM1, CMB, CashNum, RCtl[0], RCtl[1]};
    for (const QObject* field : fields)
        if (designer::IsChangeMarked(field))
            applyMarks_.insert(field);
    applyFont_ = applyMarks_.contains(Sample) ? boxes::ReadSampleFont(Sample) : boxes::SampleFont{};
}

// Needs PrepareApply first for the marks and the font, and CheckMarkedFields passed, since the
// results of ReadWholeNumber are dereferenced without a test. Unmarked fields are not written, so
// a row keeps its own values there.
void EditCtl::WriteMarkedFields(int r) {
    boxes::BoxParamGrid& grid = Grid();
    const auto marked = [this](const QObject* c) { return applyMarks_.contains(c); };
    const auto num = [](double v) { return designer::NumberCell(v); };
    // Has to be read before the type cell is overwritten below; AfterApply needs the old type to
    // understand the text still in the box.
    oldTypeValue_[r] = platform::Val(grid.TextMatrix(r, boxes::kColCash));

    if (marked(COM[4]))
        grid.SetTextMatrix(r, boxes::kColFName, Sample->FontName());
    if (marked(COM[5])) {
        qint32 color = Sample->ForeColor();
        store::SetGridCellColor(grid, r, boxes::kColColor, color, false);
    }
    if (marked(TT[0]))
        grid.SetTextMatrix(r, boxes::kColLBL, TT[0]->text());
    // TT[1] goes to column 4 and TT[5] to column 8, so x, y, width, height and letter spacing must
    // stay adjacent and in this order in the grid, although LoadRow reads them by name.
    for (int j = 1; j <= 5; ++j)
        if (marked(TT[j]))
            grid.SetTextMatrix(r, j + 3, num(*designer::ReadWholeNumber(TT[j]->text())));
    // Both halves are written when either is marked. Changing only the alignment therefore also
    // gives the row the line spacing shown in the dialog.
    if (marked(TT[6]) || marked(OpA[0]))
        grid.SetTextMatrix(r, boxes::kColL,
                           num(boxes::PackSpacingAlign(*designer::ReadWholeNumber(TT[6]->text()),
                                                       static_cast<qint16>(Sample->Alignment()))));
    if (marked(Sample))
        boxes::SetRowFont(grid, r, applyFont_);
    if (marked(POS[0]))
        grid.SetTextMatrix(r, boxes::kColDir, boxes::DirCodeToText(SelectedSide()));
    if (marked(CSUM))
        grid.SetTextMatrix(r, boxes::kColSumID, num(SumLinkOf(0)));
    if (marked(CSUM1))
        grid.SetTextMatrix(r, boxes::kColSumID1, num(SumLinkOf(1)));
    // Type and cell count share one number, so a change of either packs both again from what the
    // dialog shows.
    if (marked(CMB) || marked(CashNum))
        grid.SetTextMatrix(r, boxes::kColCash,
                           num(designer::PackedTypeValue(static_cast<int>(platform::Val(CMB->currentText())),
                                                         platform::Val(CashNum->text()))));
    if (marked(RCtl[0]))
        grid.SetTextMatrix(r, boxes::kColRCtl, num(RelationLinkOf(0)));
    if (marked(RCtl[1]))
        grid.SetTextMatrix(r, boxes::kColRCtl1, num(RelationLinkOf(1)));
}

void EditCtl::AfterApply(QWidget* box) {
    // Boxes of other classes have no typed text to convert and are left alone.
    auto* textBox = qobject_cast<boxes::TextBox*>(box);
    if (!textBox)
        return;
    // A capital text is read back as its amount first, so that a box
    // turned from 103 to an amount type keeps its amount.
    const int row = boxes::BoxParamGrid::RowOfBox(box);
    const auto old = oldTypeValue_.find(row);
    QString text = automation::OpenBoxValue(textBox->Index());
    // The old type recorded for this row decides how the text is read back. Without a record the
    // current value is converted as it stands.
    if (old != oldTypeValue_.end())
        text = automation::CapitalsToNumber(text, old->second);
    textBox->SetText(automation::ConvertBoxText(textBox->Index(), text));
}

// ---- Closing -------------------------------------------------------------------

void EditCtl::closeEvent(QCloseEvent* event) {
    // The edited box's text is converted again by its type, its links and
    // sums recalculated; not when its row has moved since loading (the
    // boxes were rebuilt), since the row would name another box.
    if (EditedBoxStillThere()) {
        // An exception from the recalculation is dropped here so that it cannot keep the dialog
        // from closing; the base class handles the event in either case.
        try {
            TheMF().TT_LostFocus(Boxes().GetCtlIndexByRow(EditedRow()));
        } catch (const std::exception&) {
        }
    }
    PropertyDialogBase::closeEvent(event);
}

}  // namespace mainwin
