/*
 * Lets the user pick the open format's barcode standard from three radio buttons. A button's index
 * is the standard's number, so the order of the captions must match the stored values.
 * Construction checks the button of the current standard; Apply writes the checked one back, emits
 * StandardApplied and closes.
 */
#include "mainwin/symbols/str_code_stand.h"

#include "document/open_format.h"
#include "platform/windows/option_column.h"
#include "platform/windows/single_dialog.h"

#include <QPushButton>

namespace symbols {

namespace {

const QString kCaption = QStringLiteral("条码编码标准设置");

const std::array<QString, 3> kOptionCaptions = {
    QStringLiteral(" 39码"), QStringLiteral(" EAN-13码"), QStringLiteral(" 二维码")};

}  // namespace

StrCodeStand::StrCodeStand()
    : QWidget(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("StrCodeStand"));
    setWindowTitle(kCaption);
    // Fills options_ as well, so it must run before Load, which checks one of them.
    command1_ = platform::LayOutOptionColumn(this, kOptionCaptions, options_, QStringLiteral("确     定"),
                                             QStringLiteral("Command1"));
    connect(command1_, &QPushButton::clicked, this, &StrCodeStand::Apply);
    Load();
}

// `Form_Load`: a standard outside the three options leaves none selected.
void StrCodeStand::Load() { platform::CheckOption(options_, document::Open().BarcodeStandard()); }

void StrCodeStand::Apply() {
    const int chosen = platform::CheckedOption(options_);
    if (chosen >= 0)
        document::Open().SetBarcodeStandard(static_cast<qint16>(chosen));
    // Read back from the format, as chosen is negative when no button is checked.
    emit StandardApplied(document::Open().BarcodeStandard());
    close();
}

StrCodeStand* ShowStrCodeStand(QWidget* owner) { return platform::ShowSingleDialog<StrCodeStand>(owner); }

}  // namespace symbols
