#pragma once
// `FmtList`, "选择/管理格式模板": every format with its paper size and a
// preview of its background picture; the user opens, imports, exports,
// deletes and searches formats here, or goes on to the web catalogue. The
// window answers only through `SelResult`; `OpenFmt` shows it modeless and
// waits until it is gone (AskFmtList).
#include "mainwin/exchange/preview_picture.h"
#include "mainwin/exchange/keyword_combo.h"  // kClearKeywordsQuestion

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace platform {
class FlexGrid;
}

namespace exchange {

inline const QString kFmtListCaption = QStringLiteral("选择/管理格式模板");
inline const QString kFmtListWindowName = QStringLiteral("格式模板列表");
inline const QString kDeleteDone = QStringLiteral("删除完成！");

class FmtList : public QWidget {
public:
    // `Form_Load`: placed, loaded and centred; shown by the caller.
    FmtList();

    // The buttons, `COM`(0) to `COM`(6).
    enum Command { kChoose, kExit, kDownloadMore, kImport, kDelete, kExport, kSearch, kCommands };
    QPushButton* Button(Command index) const { return com_[index]; }
    platform::FlexGrid* Grid() const { return msf_; }
    QComboBox* Keyword() const { return sKey_; }
    QLabel* Preview() const { return preview_.img; }
    QLabel* NoPreviewLabel() const { return preview_.noPreview; }
    QScrollBar* PreviewScroll() const { return preview_.scrollBar; }

    // `COM_Click`(index).
    void COM_Click(int index);
    // `MSF_RowColChange`: the "√" follows the current row; its preview.
    void MSF_RowColChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void DeleteSelected();

    std::array<QPushButton*, kCommands> com_{};
    QComboBox* sKey_ = nullptr;
    platform::FlexGrid* msf_ = nullptr;
    PreviewArea preview_;
    bool gridActive_ = false;  // `MSF.Enabled`: row changes pause while rows are deleted
    bool unloaded_ = false;
};

// Shows a fresh `FmtList` (an open one is closed first) and returns it.
FmtList* ShowFmtList(QWidget* owner);

// `OpenFmt`'s wait: `SelResult` emptied, the list shown, waited for until
// it is gone; the answer in `SelResult`.
QString WaitForFmtList(QWidget* owner);

}  // namespace exchange
