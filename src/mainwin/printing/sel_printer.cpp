#include "mainwin/printing/sel_printer.h"

#include "platform/tell/message_box.h"
#include "platform/windows/center_form.h"
#include "platform/windows/open_forms.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/windows/single_dialog.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/program/warn.h"
#include "platform/windows/window_helpers.h"
#include "platform/windows/window_owner.h"
#include "platform/windows/wrap_anywhere_label.h"
#include "printing/copies_entry.h"
#include "store/print_copies.h"
#include "store/program_globals.h"
#include "store/registry_store.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace printing {
namespace {

const QString kRegApp = QStringLiteral("MXV");
const QString kRegSection = QStringLiteral("Validate");
const QString kRegKey = QStringLiteral("Printer");

constexpr double kNarrowComboTwips = 3120;
constexpr double kWideComboTwips = 4440;
constexpr double kNoteShareOfScreen = 0.5;

QString RememberedPrinter() {
    return store::GetRegValue(kRegApp, kRegSection, kRegKey, QString());
}

}  // namespace

QString SelPrinterCaption() { return QStringLiteral("选择"); }
QString SelectPrinterTag() { return QStringLiteral("选择打印机"); }

SelPrinter::SelPrinter()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      comb_(new QComboBox(this)),
      lbl_(new QLabel(QStringLiteral("打印份数："), this)),
      folderNote_(new platform::WrapAnywhereLabel(this)),
      tt_(new QLineEdit(QStringLiteral("1"), this)),
      ok_(new QPushButton(this)),
      cancel_(new QPushButton(this)) {
    setObjectName(QStringLiteral("SelPrinter"));
    setWindowTitle(SelPrinterCaption());
    comb_->setObjectName(QStringLiteral("COMB"));
    comb_->setToolTip(QStringLiteral("要选择的打印机名称。"));
    // Editable only so that it can show the current printer's name when
    // that printer is no longer listed; every key is dropped.
    comb_->setEditable(true);
    comb_->setInsertPolicy(QComboBox::NoInsert);
    comb_->setCompleter(nullptr);
    comb_->lineEdit()->setReadOnly(true);
    comb_->lineEdit()->setAcceptDrops(false);
    comb_->installEventFilter(this);
    comb_->lineEdit()->installEventFilter(this);
    lbl_->setObjectName(QStringLiteral("LBL"));
    folderNote_->setObjectName(QStringLiteral("PdfFolder"));
    folderNote_->hide();
    connect(comb_, &QComboBox::currentTextChanged, this, [this](const QString& text) { ShowPdfFolder(text); });
    tt_->setObjectName(QStringLiteral("TT"));
    // Picture buttons, as the program's other small dialogs have.
    ok_->setObjectName(QStringLiteral("COM0"));
    ok_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ok_->setAccessibleName(QStringLiteral("确定"));
    cancel_->setObjectName(QStringLiteral("COM1"));
    cancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    cancel_->setAccessibleName(QStringLiteral("取消"));
    connect(ok_, &QPushButton::clicked, this, [this] { Answer(0); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Answer(1); });

    auto* copies = new QHBoxLayout;
    copies->addWidget(lbl_);
    copies->addWidget(tt_);
    copies->addStretch();
    copies->addWidget(ok_);
    copies->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(comb_);
    layout->addWidget(folderNote_);
    layout->addLayout(copies);

    Load();
    connect(tt_, &QLineEdit::textChanged, this, [this](const QString& text) { CopiesChanged(text); });
}

// `Form_Load`; the centring is done by whoever shows the form, once its
// size is known.
void SelPrinter::Load() {
    platform::SetFormTopmost(this);
    // From here on, closing the window by its title bar is a cancel.
    store::SelResult.clear();
    tt_->setText(platform::NumText(store::PrintCopies));
}

void SelPrinter::SetComboWidth(bool narrow) {
    comb_->setFixedWidth(platform::TwipsToWholePixels(narrow ? kNarrowComboTwips : kWideComboTwips));
}

bool SelPrinter::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate) Activate();
    return handled;
}

void SelPrinter::Activate() {
    if (tag_ == SelectPrinterTag()) FillPrinterList();
}

// Lists the printers and preselects the remembered one, else the current
// printer, else the first.
void SelPrinter::FillPrinterList() {
    comb_->clear();
    comb_->setEditText(platform::CurrentPrinter().DeviceName());
    const QString remembered = RememberedPrinter();
    const QStringList names = platform::PrinterNames();
    comb_->addItems(names);
    const int rememberedAt = remembered.isEmpty() ? -1 : names.indexOf(remembered);
    if (rememberedAt >= 0) {
        comb_->setCurrentIndex(rememberedAt);
    } else {
        const QString current = platform::CurrentPrinter().DeviceName();
        comb_->setCurrentIndex(names.indexOf(current));
        comb_->setEditText(current);
    }
    if (comb_->currentText().isEmpty() && !names.isEmpty()) comb_->setCurrentIndex(0);
}

void SelPrinter::Answer(int index) {
    if (index == 0) Confirm();
    close();
}

void SelPrinter::Confirm() {
    const QString chosen = comb_->currentText();
    store::SelResult = chosen;
    if (platform::PrinterNames().contains(chosen)) {
        store::SetRegValue(kRegApp, kRegSection, kRegKey, chosen);
        platform::MakeCurrentPrinter(chosen);
    }
    // The connection test: the empty document of the printer.
    platform::PrintJob& printer = platform::CurrentPrinter();
    if (!printer.EndDoc()) {
        platform::Warn(printer.LastError());
        // The reason (a queue that refuses jobs, with CUPS's words) tells
        // the user what to mend.
        platform::MsgBox(QStringLiteral("没有正常连接打印机！\n") + printer.LastError());
        store::SelResult.clear();
    }
}

void SelPrinter::ShowPdfFolder(const QString& printer) {
    const bool pdf = printer == platform::PdfPrinterName();
    if (pdf)
        folderNote_->setText(QStringLiteral("PDF文件将存入文件夹：%1")
                                 .arg(QDir::toNativeSeparators(platform::PdfFolder())));
    folderNote_->setVisible(pdf);
    // A long path takes lines of half the screen's width at most, broken
    // anywhere, rather than widen the window past the screen.
    folderNote_->SetWidestLine(
        platform::TwipsToWholePixels(platform::CurrentScreen().workAreaTwips.width() * kNoteShareOfScreen));
    // The window is already shown when the list is filled: it grows for
    // the note's lines, or gives their room back, and stays on the screen.
    // Its height is that of its lines at the width it takes (adjustSize
    // would narrow it to the screen after measuring them wider).
    const int width = sizeHint().width();
    resize(width, layout()->totalHeightForWidth(width));
    platform::KeepFormOnScreen(this);
}

// `TT_Change`.
void SelPrinter::CopiesChanged(const QString& text) {
    store::PrintCopies = CopiesFromText(text);
    if (CopiesAboveLimit(text)) tt_->setText(platform::NumText(store::PrintCopies));
}

// `COMB_KeyDown`, `COMB_KeyPress`: the printer is picked with the mouse.
// Escape goes on to the window, which cancels.
bool SelPrinter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape) return true;
    }
    return QWidget::eventFilter(watched, event);
}

QString SelectPrinter(bool narrow) {
    SelPrinter* dialog = platform::ShowSingleDialog<SelPrinter>(platform::MainWindow());
    dialog->SetTag(SelectPrinterTag());
    dialog->SetComboWidth(narrow);
    // The window system may not activate a window it did not see clicked;
    // the list must be there all the same.
    dialog->Activate();
    platform::WaitWhileFormOpen(SelPrinterCaption());
    return store::SelResult;
}

}  // namespace printing
