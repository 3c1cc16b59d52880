/*
 * Runs the modeless chooser, tracked one at a time, whose answer travels through the global
 * SelResult. ShowSelFormat cancels a dialog still open, builds a new one, which loads its caption,
 * items and text and empties SelResult, then gives it an owner, centres it and shows it. Answer
 * fills SelResult and closes the window; ShowAndWait, registered as the asker, waits for that and
 * returns the global.
 */
#include "mainwin/store/sel_format.h"

#include "platform/windows/center_form.h"
#include "platform/windows/open_forms.h"
#include "platform/windows/window_helpers.h"
#include "platform/windows/window_owner.h"
#include "store/chooser_list.h"
#include "store/program_globals.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace store {
namespace {

// Tracks the open dialog weakly: the dialog deletes itself on close, and the pointer then turns
// null instead of dangling.
QPointer<SelFormat>& Instance() {
    static QPointer<SelFormat> instance;
    return instance;
}

}  // namespace

SelFormat::SelFormat(const QString& selContent, bool allowEdit, const QString& initialText)
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      allowEdit_(allowEdit),
      combo_(new QComboBox(this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      cancel_(new QPushButton(QStringLiteral("取消"), this)) {
    setObjectName(QStringLiteral("SelFormat"));
    setAttribute(Qt::WA_DeleteOnClose);
    combo_->setObjectName(QStringLiteral("CMB"));
    combo_->setToolTip(QStringLiteral("要选择的单据格式名称。"));
    // Editable in both cases, so that a text outside the list (a font the
    // printer lacks) still shows; without allowEdit the keys are dropped.
    combo_->setEditable(true);
    // Enter in an editable combo would otherwise add the typed text to the list.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The default completer would finish a typed text to a listed item, so the answer could differ
    // from what was typed.
    combo_->setCompleter(nullptr);
    combo_->setMinimumWidth(260);
    if (!allowEdit_) {
        combo_->lineEdit()->setReadOnly(true);
        combo_->lineEdit()->setAcceptDrops(false);
        // Both are watched, because the line edit is a widget of its own and its key events do not
        // pass through the combo's filter.
        combo_->installEventFilter(this);
        combo_->lineEdit()->installEventFilter(this);
    }
    ok_->setObjectName(QStringLiteral("COM0"));
    cancel_->setObjectName(QStringLiteral("COM1"));
    connect(ok_, &QPushButton::clicked, this, [this] { Answer(0); });
    connect(cancel_, &QPushButton::clicked, this, [this] { Answer(1); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(combo_);
    layout->addLayout(buttons);

    Load(selContent, initialText);
}

QPushButton* SelFormat::Button(int index) const { return index == 0 ? ok_ : cancel_; }

// `Form_Load`.
void SelFormat::Load(const QString& selContent, const QString& initialText) {
    platform::SetFormTopmost(this);
    const ChooserSetup setup = ChooserSetupFor(selContent, initialText);
    setWindowTitle(setup.caption);
    combo_->addItems(setup.items);
    const int listed = combo_->findText(setup.text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A text outside the list gives -1 here, which clears the edit field, so the text has to be
    // set after this call.
    combo_->setCurrentIndex(listed);
    combo_->setEditText(setup.text);
    // From here on, closing the window by its title bar is a cancel.
    SelResult.clear();
}

void SelFormat::Answer(int index) {
    // Set before close(), since whoever waits for the window reads the answer once it is gone.
    SelResult = index == 0 ? ChooserAnswer(combo_->currentText()) : QString();
    close();
}

// `CMB_KeyDown`, `CMB_KeyPress`: without allowEdit the text changes only
// by picking an item with the mouse. Escape goes on to the window, which
// cancels.
bool SelFormat::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Tab && key != Qt::Key_Backtab && key != Qt::Key_Escape)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

SelFormat* ShowSelFormat(const QString& selContent, bool allowEdit, const QString& initialText, QWidget* owner) {
    if (Instance())
        Instance()->Answer(1);
    auto* dialog = new SelFormat(selContent, allowEdit, initialText);
    platform::OwnWindow(dialog, owner != nullptr ? owner : platform::MainWindow());
    platform::CloseOnEscape(dialog, dialog->Button(1));
    Instance() = dialog;
    dialog->adjustSize();
    platform::CenterForm(dialog);
    dialog->show();
    return dialog;
}

namespace {

QString ShowAndWait(const QString& selContent, bool allowEdit, const QString& initialText, QObject* owner) {
    // The caption is copied before the wait, because the dialog deletes itself on closing and
    // cannot be asked afterwards.
    const QString caption =
        ShowSelFormat(selContent, allowEdit, initialText, qobject_cast<QWidget*>(owner))->windowTitle();
    platform::WaitWhileFormOpen(caption);
    return SelResult;
}

}  // namespace

void InstallSelFormat() { SetSelFormatAsker(ShowAndWait); }

}  // namespace store
