// The tools menu's "检查凭据外内容框" and the two settings items that ask for
// a text: the line-break marker and the currency symbol.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "boxes/move_boxes_onto_page.h"
#include "mainwin/run_alone.h"
#include "platform/tell/input_box.h"
#include "platform/tell/message_box.h"
#include "store/format_options.h"
#include "store/program_globals.h"
#include "store/registry_store.h"

namespace mainwin {
namespace {

const QString kCrlfChrSection = QStringLiteral("Para");
const QString kCrlfChrKey = QStringLiteral("CrlfChr");

}  // namespace

// "保存格式" and "另存格式" run index 0 before they save.
void MF::mTool_Click(qint16 index) {
    switch (index) {
    case 0:
        RunAlone("MoveBoxesOntoPage", [this] { boxes::MoveBoxesOntoPage(Boxes); });
        break;
    case 1:
        CleanUpAndCompact();
        break;
    default:
        break;
    }
}

// An empty answer, or Cancel, keeps the marker. A new one holds from now
// on and after the next start.
void MF::mSetCrlfChr_Click() {
    const QString app = QStringLiteral("MXV");
    const QString current = store::GetRegValue(app, kCrlfChrSection, kCrlfChrKey, QStringLiteral("//"));
    const QString answer = platform::InputBox(QStringLiteral("请输入表示回车的表示字符串"), QString(), current);
    if (answer.isEmpty())
        return;
    store::SetRegValue(app, kCrlfChrSection, kCrlfChrKey, answer);
    store::CrlfChr = answer;
}

// Cancel keeps the symbol; OK on an empty text takes the symbol away. A
// symbol with "|" would break the option list the format stores it in:
// it is refused and asked for again. The format stores the symbol when it
// is saved.
void MF::mSetCashChr_Click() {
    QString shown = document::Open().CurrencyChr();
    for (;;) {
        const std::optional<QString> answer =
            platform::InputBoxOrCancel(QStringLiteral("请输入本单据的货币符号："), QString(), shown);
        if (!answer)
            return;
        if (store::IsValidOptionText(*answer)) {
            document::Open().SetCurrencyChr(*answer);
            return;
        }
        platform::MsgBox(store::kInvalidOptionTextMessage);
        shown = *answer;
    }
}

}  // namespace mainwin
