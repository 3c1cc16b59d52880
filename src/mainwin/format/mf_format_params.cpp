// `SaveFmtPara`, `LoadFmtPara`, `SaveLastFmt`, `LoadLastFmt`: the open
// format's page data and options between `MF`'s controls and the two
// special rows of table Fmt.
#include "mainwin/mf.h"
#include "mainwin/printing/offset_caption.h"

#include "automation/cipher_settings.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/windows/message_box.h"
#include "store/db_error.h"
#include "store/format_options.h"
#include "store/format_params.h"
#include "store/program_globals.h"
#include "store/save_fmt.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace mainwin {
namespace {

const QString kOptionTextBrokenMessage =
    QStringLiteral("货币符号或票据密码区参数中含有字符“|”，格式参数未能保存！");
const QString kNotSavedMessage = QStringLiteral("格式参数未能保存！");

// The eight option menus and their `FormatOptions` items.
struct MenuOption {
    QAction* MF::*item;
    bool store::FormatOptions::*tick;
};
constexpr MenuOption kMenuOptions[] = {
    {&MF::mSetPaper, &store::FormatOptions::setPaper},
    {&MF::mDiTuPrint, &store::FormatOptions::diTuPrint},
    {&MF::mPrintRulers, &store::FormatOptions::printRulers},
    {&MF::mMonthZero, &store::FormatOptions::monthZero},
    {&MF::mPagesAutoJump, &store::FormatOptions::pagesAutoJump},
    {&MF::mClearAfterPrint, &store::FormatOptions::clearAfterPrint},
    {&MF::mForbidPicClear, &store::FormatOptions::forbidPicClear},
    {&MF::mAutoFontsize, &store::FormatOptions::autoFontsize},
};

void ResolveName(QString& name) {
    if (name.isEmpty())
        name = TheMF().LFMT.at(0)->text();
}

double ScreenWidthTwips() { return platform::CurrentScreen().sizeTwips.width(); }

store::FormatOptions CurrentFormatOptions(const MF& mf) {
    store::FormatOptions options;
    for (const MenuOption& menu : kMenuOptions)
        options.*menu.tick = (mf.*menu.item)->isChecked();
    for (int i = 0; i < 5; ++i)
        options.optionBoxes[i] = CheckValue(mf.O2.at(i));
    options.currencyChr = store::CurrencyChr;
    options.cipherSettings = automation::CipherSettingsString();
    options.curBarcodeStandard = store::CurBarcodeStandard;
    return options;
}

void ApplyFormatOptions(MF& mf, const store::FormatOptions& options) {
    for (const MenuOption& menu : kMenuOptions)
        (mf.*menu.item)->setChecked(options.*menu.tick);
    for (int i = 0; i < 5; ++i) {
        if (options.optionBoxes[i])
            SetCheckValue(mf.O2.at(i), *options.optionBoxes[i]);
    }
    store::CurrencyChr = options.currencyChr;
    automation::ParseCipherSettings(options.cipherSettings);
    store::CurBarcodeStandard = qint16(options.curBarcodeStandard);
}

void ShowCaption(QLabel* caption, const std::optional<QString>& text) {
    if (text)
        caption->setText(*text);
}

}  // namespace

int CheckValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

int FormatLockValue(const MF& mf) { return mf.O2.count(2) ? CheckValue(mf.O2.at(2)) : 0; }

void SetCheckValue(QCheckBox* box, int value) {
    if (value < 0 || value > 2)
        return;
    if (value == 2) {
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        return;
    }
    box->setCheckState(value == 1 ? Qt::Checked : Qt::Unchecked);
    // A click on a box that code greyed goes back to two states.
    box->setTristate(false);
}

std::optional<store::WholeFormatValues> WholeFormatValuesOf(const QString& w, const QString& h, const QString& x,
                                                            const QString& y) {
    const std::optional<QString> options = CurrentFormatOptions(TheMF()).Compose();
    if (!options) {
        platform::MsgBox(kOptionTextBrokenMessage);
        return std::nullopt;
    }
    // The captions are numbers as far as they read as numbers; the columns
    // never receive the caption text itself.
    const store::PageParams page{platform::Val(w), platform::Val(h), OffsetOfCaption(x), OffsetOfCaption(y)};
    return store::WholeFormatValues{page, ScreenWidthTwips(), *options};
}

bool SaveFmtPara(const QString& w, const QString& h, const QString& x, const QString& y, QString& name) {
    ResolveName(name);
    const std::optional<store::WholeFormatValues> values = WholeFormatValuesOf(w, h, x, y);
    if (!values)
        return false;
    if (!store::WriteWholeFormatRow(name, values->page, values->screenWidthTwips, values->formatOptions)) {
        platform::MsgBox(kNotSavedMessage);
        return false;
    }
    return true;
}

void LoadFmtPara(QString& name) {
    store::CurrencyChr = QStringLiteral("￥");
    ResolveName(name);
    std::optional<store::WholeFormatRow> row;
    try {
        row = store::ReadWholeFormatRow(name);
    } catch (const store::DbError&) {
        return;  // as for a format without the row: the previous values stay
    }
    if (!row)
        return;
    MF& mf = TheMF();
    ShowCaption(mf.Wid, row->w);
    ShowCaption(mf.Hie, row->h);
    ShowCaption(mf.M_X, row->x);
    ShowCaption(mf.M_Y, row->y);
    store::FontScaleFactor = store::FontScaleFactorFor(ScreenWidthTwips(), row->color);
    ApplyFormatOptions(mf, store::FormatOptions::Parse(row->mem));
}

void SaveLastFmt(const QString& name) {
    const MF& mf = TheMF();
    const QString options = store::ProgramStateOptionsText(
        {CheckValue(mf.O2.at(0)), CheckValue(mf.O2.at(1)), CheckValue(mf.O2.at(2))});
    QString last = name;
    ResolveName(last);
    store::WriteProgramState(last, options);
}

QString LoadLastFmt() {
    const store::ProgramState state = store::ReadProgramState();
    const std::vector<std::optional<int>> boxes = store::ParseProgramStateOptions(state.options);
    MF& mf = TheMF();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i])
            SetCheckValue(mf.O2.at(int(i)), *boxes[i]);
    }
    return state.lastFormat;
}

}  // namespace mainwin
