#pragma once
// `FormatOptions`: a format's sixteen options as its `WholeFormatRow`
// stores them in `Mem`: each item followed by "|", in this order, written
// as they are. Menu ticks are "True"/"False", option boxes their value (0
// unticked, 1 ticked, 2 greyed), numbers decimal. Older formats stored
// shorter lists; what they lack reads as the defaults below.
#include <QString>
#include <array>
#include <optional>

namespace store {

struct FormatOptions {
    bool setPaper = false;   // 0 `mSetPaper` "自动设置纸张"
    bool diTuPrint = false;  // 1 `mDiTuPrint` "连同底图打印"
    // 2-6 `O2`(0..4). Read back, an empty slot means "leave the box as it
    // is": the list lacks the item, or it holds no value a box can take.
    std::array<std::optional<int>, 5> optionBoxes;
    bool printRulers = false;             // 7 `mPrintRulers`
    bool monthZero = false;               // 8 `mMonthZero`
    QString currencyChr = QStringLiteral("￥");  // 9 `CurrencyChr`, empty allowed
    bool pagesAutoJump = false;           // 10 `mPagesAutoJump`
    bool clearAfterPrint = false;         // 11 `mClearAfterPrint`
    QString cipherSettings;               // 12 `CipherSettingsString`; "" = the defaults
    bool forbidPicClear = false;          // 13 `mForbidPicClear`
    bool autoFontsize = false;            // 14 `mAutoFontsize`
    int curBarcodeStandard = 0;           // 15 `CurBarcodeStandard`, 0 = Code 39

    // Reads a stored list. Items 0-8 need the list to reach past item 6
    // (the piece after the last "|" counts), items 9 and on need their own
    // closing "|"; older lists are taken exactly as they are.
    static FormatOptions Parse(const QString& text);

    // The stored list, or nothing when an item holds "|": that list would
    // read back with its items shifted, so it is never written.
    std::optional<QString> Compose() const;

    friend bool operator==(const FormatOptions&, const FormatOptions&) = default;
};

inline constexpr int kFormatOptionCount = 16;

// True when a text typed for an option (the currency symbol, the
// cipher-zone texts) can be stored in the option list and read back as
// typed: it holds neither "|" (ends an item) nor "{[]}" (ends a
// cipher-zone field). The dialogs that take these texts refuse others
// with kInvalidOptionTextMessage.
bool IsValidOptionText(const QString& text);

inline const QString kInvalidOptionTextMessage =
    QStringLiteral("不能含有字符“|”或“{[]}”，请重新输入！");

}  // namespace store
