// `SaveFmtPara`, `LoadFmtPara`, `SaveLastFmt`, `LoadLastFmt`: the open
// format's page data and options between `MF`'s controls and the two
// special rows of table Fmt.
#include "document/open_format.h"
#include "mainwin/mf.h"
#include "printing/offset_caption.h"

#include "automation/cipher_settings.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/db_error.h"
#include "store/format_options.h"
#include "store/format_params.h"
#include "store/save_fmt.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

namespace mainwin {
namespace {

const QString kOptionTextBrokenMessage =
    QStringLiteral("货币符号或票据密码区参数中含有字符“|”，格式参数未能保存！");
const QString kNotSavedMessage = QStringLiteral("格式参数未能保存！");

// The eight option menus, the document's ticks they show and the stored
// `FormatOptions` items.
struct MenuOption {
    // Pointers to members, so one row can reach the same option in any MF, MenuOptions or
    // FormatOptions object.
    QAction* MF::*item;
    bool document::MenuOptions::*tick;
    bool store::FormatOptions::*stored;
};
// Saving, loading and the menu connections all loop over this table. An option without a row here
// would be neither stored nor restored, nor tied to its menu.
constexpr MenuOption kMenuOptions[] = {
    {&MF::mSetPaper, &document::MenuOptions::setPaper, &store::FormatOptions::setPaper},
    {&MF::mDiTuPrint, &document::MenuOptions::diTuPrint, &store::FormatOptions::diTuPrint},
    {&MF::mPrintRulers, &document::MenuOptions::printRulers, &store::FormatOptions::printRulers},
    {&MF::mMonthZero, &document::MenuOptions::monthZero, &store::FormatOptions::monthZero},
    {&MF::mPagesAutoJump, &document::MenuOptions::pagesAutoJump, &store::FormatOptions::pagesAutoJump},
    {&MF::mClearAfterPrint, &document::MenuOptions::clearAfterPrint, &store::FormatOptions::clearAfterPrint},
    {&MF::mForbidPicClear, &document::MenuOptions::forbidPicClear, &store::FormatOptions::forbidPicClear},
    {&MF::mAutoFontsize, &document::MenuOptions::autoFontsize, &store::FormatOptions::autoFontsize},
};

// An empty name stands for the open format. The name is filled in place, so callers that pass
// their own variable learn which format was meant.
void ResolveName(QString& name) {
    if (name.isEmpty())
        name = document::Open().Name();
}

double ScreenWidthTwips() { return platform::CurrentScreen().sizeTwips.width(); }

// Gathers the options from the document and the cipher settings, not from the controls; this works
// because the controls report each change to the document as it happens.
store::FormatOptions CurrentFormatOptions() {
    store::FormatOptions options;
    const document::MenuOptions& ticks = document::Open().Options();
    for (const MenuOption& menu : kMenuOptions)
        options.*menu.stored = ticks.*menu.tick;
    for (int i = 0; i < document::kOptionBoxCount; ++i)
        options.optionBoxes[i] = document::Open().OptionBox(i);
    options.currencyChr = document::Open().CurrencyChr();
    options.cipherSettings = automation::CipherSettingsString();
    options.curBarcodeStandard = document::Open().BarcodeStandard();
    return options;
}

// The reverse of CurrentFormatOptions: stored options go to the document, whose change signals
// bring the menus and boxes into line.
void ApplyFormatOptions(const store::FormatOptions& options) {
    document::MenuOptions ticks;
    for (const MenuOption& menu : kMenuOptions)
        ticks.*menu.tick = options.*menu.stored;
    document::Open().SetOptions(ticks);
    for (int i = 0; i < document::kOptionBoxCount; ++i) {
        // A box the stored text gives no value for keeps its present state instead of being
        // cleared.
        if (options.optionBoxes[i])
            document::Open().SetOptionBox(i, *options.optionBoxes[i]);
    }
    document::Open().SetCurrencyChr(options.currencyChr);
    automation::ParseCipherSettings(options.cipherSettings);
    document::Open().SetBarcodeStandard(qint16(options.curBarcodeStandard));
}

}  // namespace

void ShowMenuOptions(MF& mf) {
    document::OpenFormat& doc = document::Open();
    document::MenuOptions ticks;
    for (const MenuOption& menu : kMenuOptions)
        ticks.*menu.tick = (mf.*menu.item)->isChecked();
    // The document first takes over the ticks the menus start with. The connections are made only
    // afterwards, so this first step does not come back to the menus.
    doc.SetOptions(ticks);
    for (const MenuOption& menu : kMenuOptions) {
        QAction* item = mf.*menu.item;
        QObject::connect(item, &QAction::toggled, &mf, [&doc, tick = menu.tick](bool on) { doc.SetOption(tick, on); });
        // Together with the connection above this forms a circle, but it ends by itself:
        // setChecked with the state an action already has raises no toggled. The tick is captured
        // by value, as each connection needs its own.
        QObject::connect(&doc, &document::OpenFormat::OptionsChanged, item,
                         [item, &doc, tick = menu.tick] { item->setChecked(doc.Options().*tick); });
    }
}

// Ties each box of O2 to the document in both directions, after handing the document the box's
// starting value.
void ShowOptionBoxes(MF& mf) {
    document::OpenFormat& doc = document::Open();
    for (int i = 0; i < document::kOptionBoxCount; ++i) {
        QCheckBox* box = mf.O2.at(i);
        doc.SetOptionBox(i, CheckValue(box));
        // A tick toggles, a grey does not: both are told before the box's
        // own handler runs (`O2_Click` reads the document).
        const auto tell = [&doc, box, i] { doc.SetOptionBox(i, CheckValue(box)); };
        QObject::connect(box, &QCheckBox::toggled, &mf, tell);
        // Going from ticked to grey raises only this signal, because Qt still counts a grey box as
        // checked; toggled alone would leave the document at 1 instead of 2.
        QObject::connect(box, &QCheckBox::stateChanged, &mf, tell);
        // Only a box that differs is set: setting one also ends its third state.
        QObject::connect(&doc, &document::OpenFormat::OptionBoxesChanged, box, [&doc, box, i] {
            // The comparison also stops the echo: when the change came from the box itself, the
            // document already holds the same value.
            if (CheckValue(box) != doc.OptionBox(i))
                SetCheckValue(box, doc.OptionBox(i));
        });
    }
}

// The numbers are 0 for clear, 1 for ticked and 2 for grey, the same that SetCheckValue takes and
// the document holds.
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

// Reads the document, not the check box, so it needs no main window.
int FormatLockValue() { return document::Open().OptionBox(2); }

void SetCheckValue(QCheckBox* box, int value) {
    // A value outside 0 to 2 leaves the box as it is.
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

// Gathers everything the format's row needs before anything is written. When the options cannot be
// composed into one text, the user is told here and nullopt returned, so callers stay silent about
// it.
std::optional<store::WholeFormatValues> WholeFormatValuesOf(const QString& w, const QString& h, const QString& x,
                                                            const QString& y) {
    const std::optional<QString> options = CurrentFormatOptions().Compose();
    if (!options) {
        platform::MsgBox(kOptionTextBrokenMessage);
        return std::nullopt;
    }
    // The captions are numbers as far as they read as numbers; the columns
    // never receive the caption text itself.
    const store::PageParams page{platform::Val(w), platform::Val(h), printing::OffsetOfCaption(x), printing::OffsetOfCaption(y)};
    return store::WholeFormatValues{page, ScreenWidthTwips(), *options};
}

// Returns true only when the row was written. Each failure has shown its own message by then, so
// the caller need not report it again. The name is resolved first and stays filled in even when
// saving fails.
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
    // Set before anything is read, so a format without a row, or one that cannot be read, gets
    // this sign and does not inherit the previous format's. The other values do stay in those
    // cases.
    document::Open().SetCurrencyChr(QStringLiteral("￥"));
    ResolveName(name);
    std::optional<store::WholeFormatRow> row;
    try {
        row = store::ReadWholeFormatRow(name);
    } catch (const store::DbError&) {
        return;  // as for a format without the row: the previous values stay
    }
    if (!row)
        return;
    document::OpenFormat& doc = document::Open();
    // Each column falls back on its own: a row with a width but no height changes the width and
    // keeps the document's present height. The offsets below work the same way.
    doc.SetPageSize(row->w.value_or(doc.PageWidth()), row->h.value_or(doc.PageHeight()));
    doc.SetOffsets(row->x.value_or(doc.OffsetX()), row->y.value_or(doc.OffsetY()));
    // Worked out anew at each load from the width of the present screen and the row's color value,
    // so the same row can give another factor on another screen.
    document::Open().SetFontScaleFactor(store::FontScaleFactorFor(ScreenWidthTwips(), row->color));
    // Replaces the currency sign set at the start with the one parsed from the row.
    ApplyFormatOptions(store::FormatOptions::Parse(row->mem));
}

// Stores the name together with option boxes 0 to 2 only; their order in the list is the index
// LoadLastFmt uses to put them back.
void SaveLastFmt(const QString& name) {
    const document::OpenFormat& doc = document::Open();
    const QString options = store::ProgramStateOptionsText({doc.OptionBox(0), doc.OptionBox(1), doc.OptionBox(2)});
    // ResolveName writes to its argument, so it works on a copy of the caller's name.
    QString last = name;
    ResolveName(last);
    store::WriteProgramState(last, options);
}

// Restores the option boxes as a side effect but only returns the name; opening that format is
// left to the caller.
QString LoadLastFmt() {
    const store::ProgramState state = store::ReadProgramState();
    const std::vector<std::optional<int>> boxes = store::ParseProgramStateOptions(state.options);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // An entry without a value leaves its box unchanged, and the entries after it still go to
        // their own boxes.
        if (boxes[i])
            document::Open().SetOptionBox(int(i), *boxes[i]);
    }
    return state.lastFormat;
}

}  // namespace mainwin
