/*
 * Lets the user pick the program-wide barcode standard in a small window with one radio button per
 * standard. Opening it marks the current standard, and the confirm button stores the chosen index,
 * emits it and closes the window. Closing also deletes the window, so the next opening builds a
 * new one that reads the setting again.
 */
#include "symbols/str_code_stand.h"

#include "platform/center_form.h"
#include "store/program_globals.h"

#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace symbols {

namespace {

const QString kCaption = QStringLiteral("条码编码标准设置");

// The position is the stored value: 0, 1 and 2 in this order, so reordering the captions would
// change what a saved number means.
const std::array<QString, 3> kOptionCaptions = {
    QStringLiteral(" 39码"), QStringLiteral(" EAN-13码"), QStringLiteral(" 二维码")};

QPointer<StrCodeStand>& Instance() {
    // QPointer turns null by itself once the closed window is deleted, which is how
    // ShowStrCodeStand knows to build another.
    static QPointer<StrCodeStand> instance;
    return instance;
}

}  // namespace

StrCodeStand::StrCodeStand()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StrCodeStand"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);
    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < options_.size(); ++i) {
        options_[i] = new QRadioButton(kOptionCaptions[i], this);
        options_[i]->setObjectName(QStringLiteral("OP%1").arg(i));
        layout->addWidget(options_[i]);
    }
    command1_ = new QPushButton(QStringLiteral("确     定"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    layout->addWidget(command1_);
    connect(command1_, &QPushButton::clicked, this, &StrCodeStand::Apply);
    Load();
}

// `Form_Load`: a standard outside the three options leaves none selected.
void StrCodeStand::Load() {
    const int current = store::CurBarcodeStandard;
    if (current >= 0 && current < static_cast<int>(options_.size()))
        options_[static_cast<size_t>(current)]->setChecked(true);
}

void StrCodeStand::Apply() {
    // With no button checked the loop stores nothing, and the old value is emitted unchanged.
    for (size_t i = 0; i < options_.size(); ++i) {
        if (options_[i]->isChecked()) {
            store::CurBarcodeStandard = static_cast<qint16>(i);
            break;
        }
    }
    emit StandardApplied(store::CurBarcodeStandard);
    close();
}

StrCodeStand* ShowStrCodeStand() {
    if (!Instance()) {
        Instance() = new StrCodeStand;
        Instance()->adjustSize();
        platform::CenterForm(Instance());
    }
    Instance()->show();
    Instance()->raise();
    Instance()->activateWindow();
    return Instance();
}

}  // namespace symbols
