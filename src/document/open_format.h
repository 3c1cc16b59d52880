#pragma once
// The open format as a document: the one place its state is kept. The main
// window and the boxes show it and observe its signals; the rooms that
// read or change the open format (automation, printing, history, batch,
// exchange) do it here, never through a widget.
#include "document/box_contents.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace boxes {
class BoxParamGrid;
}  // namespace boxes

namespace document {

// The open format's options that the settings menu ticks.
struct MenuOptions {
    bool setPaper = false;         // "自动设置纸张"
    bool diTuPrint = false;        // "连同底图打印"
    bool printRulers = false;      // "打印标尺坐标"
    bool monthZero = false;        // "中文月加“零”"
    bool pagesAutoJump = false;    // "多页自动跳转"
    bool clearAfterPrint = false;  // "打印后自动清空"
    bool forbidPicClear = false;   // "禁止图片清空"
    bool autoFontsize = false;     // "自动缩小字体"
    bool operator==(const MenuOptions&) const = default;
};

// The format's option boxes (`O2`(0..4)).
inline constexpr int kOptionBoxCount = 5;

class OpenFormat : public QObject {
    Q_OBJECT

public:
    OpenFormat() = default;
    OpenFormat(const OpenFormat&) = delete;
    OpenFormat& operator=(const OpenFormat&) = delete;

    // The open format's name ("" when none is open); letter case counts.
    const QString& Name() const { return name_; }
    // Emits NameChanged when the name differs from the one held; true then.
    bool SetName(const QString& name);

    const MenuOptions& Options() const { return options_; }
    // Emits OptionsChanged when the ticks differ from the ones held.
    void SetOptions(const MenuOptions& options);
    void SetOption(bool MenuOptions::*tick, bool on);

    // Option box index (0..4): 0 unticked, 1 ticked, 2 greyed; 0 for an
    // index outside 0..4.
    int OptionBox(int index) const;
    // A value other than 0, 1 and 2, or an index outside 0..4, changes
    // nothing; emits OptionBoxesChanged when the value differs.
    void SetOptionBox(int index, int value);

    // The page's width and height in mm as the format gives them: texts,
    // read as numbers as far as they read as numbers.
    const QString& PageWidth() const { return pageWidth_; }
    const QString& PageHeight() const { return pageHeight_; }
    // Emits PageSizeChanged when either text differs from the one held.
    void SetPageSize(const QString& width, const QString& height);

    // The print offsets in mm as the format gives them (`M_X`, `M_Y`):
    // texts, read as numbers as far as they read as numbers; 10 moves
    // nothing, and blank texts (no format given them yet) are read as 10.
    const QString& OffsetX() const { return offsetX_; }
    const QString& OffsetY() const { return offsetY_; }
    // Emits OffsetsChanged when either text differs from the one held.
    void SetOffsets(const QString& x, const QString& y);

    // `CurBarcodeStandard`: the open format's symbology (0 Code 39,
    // 1 EAN-13, 2 QR Code), which symbol boxes draw and printing prints.
    qint16 BarcodeStandard() const { return barcodeStandard_; }
    void SetBarcodeStandard(qint16 standard) { barcodeStandard_ = standard; }

    // The currency symbol of the open format; typed amounts drop it.
    const QString& CurrencyChr() const { return currencyChr_; }
    void SetCurrencyChr(const QString& symbol) { currencyChr_ = symbol; }

    // `FontScaleFactor`: what the box loader multiplies the open format's
    // font sizes by, so that text keeps its size against the screen's
    // width. Set only by `LoadFmtPara`; 1.0 at start.
    double FontScaleFactor() const { return fontScaleFactor_; }
    void SetFontScaleFactor(double factor) { fontScaleFactor_ = factor; }

    // What the boxes of the canvas hold (box_contents.h).
    BoxContents& Boxes() { return boxes_; }
    const BoxContents& Boxes() const { return boxes_; }

    // `BoxParamGrid`: the rows of the open format's boxes, the working copy
    // the format is loaded into and saved from. The document owns them: the
    // main window adopts the rows it shows when it is made and drops them
    // when it goes. Rows() is the rows adopted last and not dropped; null
    // while there are none.
    boxes::BoxParamGrid* Rows() const { return adopted_.empty() ? nullptr : adopted_.back().rows; }
    template <class Rows>
    Rows& AdoptRows(std::unique_ptr<Rows> rows) {
        Rows& adopted = *rows;
        adopted_.push_back({&adopted, std::unique_ptr<QObject>(rows.release())});
        return adopted;
    }
    // Deletes rows the document adopted; other rows change nothing.
    void DropRows(const boxes::BoxParamGrid* rows);

signals:
    void NameChanged(const QString& name);
    void PageSizeChanged();
    void OffsetsChanged();
    void OptionsChanged();
    void OptionBoxesChanged();

private:
    QString name_;
    QString pageWidth_, pageHeight_;
    QString offsetX_, offsetY_;
    QString currencyChr_ = QStringLiteral("￥");
    double fontScaleFactor_ = 1.0;
    qint16 barcodeStandard_ = 0;
    MenuOptions options_;
    std::array<int, kOptionBoxCount> optionBoxes_{};
    BoxContents boxes_;
    struct AdoptedRows {
        boxes::BoxParamGrid* rows;
        std::unique_ptr<QObject> owner;
    };
    std::vector<AdoptedRows> adopted_;
};

// The program's open document: one for the process, made on first use.
OpenFormat& Open();

}  // namespace document
