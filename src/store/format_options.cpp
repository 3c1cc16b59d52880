#include "store/format_options.h"

#include "platform/runtime/vb_runtime.h"

#include <QStringList>

namespace store {
namespace {

const QString kItemEnd = QStringLiteral("|");

bool MenuTick(const QString& piece) { return piece.toLower() == QLatin1String("true"); }

// A box takes 0, 1 or 2; anything else leaves it as it is.
std::optional<int> BoxValue(const QString& piece) {
    const std::optional<qint16> value = platform::TryCInt(piece);
    if (!value || *value < 0 || *value > 2)
        return std::nullopt;
    return *value;
}

// The number at the start of the text, halves to even; 0 when there is
// none or it overflows.
int LeadingWholeNumber(const QString& piece) {
    return platform::TryCInt(platform::Val(piece)).value_or(0);
}

}  // namespace

FormatOptions FormatOptions::Parse(const QString& text) {
    FormatOptions options;
    if (text.isEmpty())
        return options;
    const QStringList pieces = text.split(kItemEnd);
    const qsizetype last = pieces.size() - 1;
    // Items 0-8 are tested one lower than the rest: a list that stops after
    // item 6 or 7 reads its empty last piece as the next menu, unticked.
    if (last >= 7) {
        options.setPaper = MenuTick(pieces[0]);
        options.diTuPrint = MenuTick(pieces[1]);
        for (int box = 0; box < 5; ++box)
            options.optionBoxes[box] = BoxValue(pieces[2 + box]);
        options.printRulers = MenuTick(pieces[7]);
    }
    if (last >= 8)
        options.monthZero = MenuTick(pieces[8]);
    if (last > 9)
        options.currencyChr = pieces[9];
    if (last > 10)
        options.pagesAutoJump = MenuTick(pieces[10]);
    if (last > 11)
        options.clearAfterPrint = MenuTick(pieces[11]);
    if (last > 12)
        options.cipherSettings = pieces[12];
    if (last > 13)
        options.forbidPicClear = MenuTick(pieces[13]);
    if (last > 14)
        options.autoFontsize = MenuTick(pieces[14]);
    if (last > 15)
        options.curBarcodeStandard = LeadingWholeNumber(pieces[15]);
    return options;
}

std::optional<QString> FormatOptions::Compose() const {
    QStringList items{platform::BoolText(setPaper), platform::BoolText(diTuPrint)};
    for (const std::optional<int>& box : optionBoxes)
        items << platform::NumText(box.value_or(0));
    items << platform::BoolText(printRulers) << platform::BoolText(monthZero) << currencyChr << platform::BoolText(pagesAutoJump)
          << platform::BoolText(clearAfterPrint) << cipherSettings << platform::BoolText(forbidPicClear) << platform::BoolText(autoFontsize)
          << platform::NumText(curBarcodeStandard);
    QString text;
    for (const QString& item : items) {
        if (item.contains(kItemEnd))
            return std::nullopt;
        text += item + kItemEnd;
    }
    return text;
}

bool IsValidOptionText(const QString& text) {
    return !text.contains(QLatin1Char('|')) && !text.contains(QLatin1String("{[]}"));
}

}  // namespace store
