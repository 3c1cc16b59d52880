#pragma once
// `FmtDown`, "可供下载的格式模板": the catalogue of the catalogue server as
// last fetched (table `网站格式`), with a preview of the chosen entry; the
// user refreshes it, searches it and downloads and imports a format.
// Modeless, one at a time.
#include "mainwin/exchange/preview_picture.h"

#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace exchange {

inline const QString kFmtDownCaption = QStringLiteral("可供下载的格式模板");
inline const QString kFmtDownWindowName = QStringLiteral("网站格式模板列表");
inline const QString kFmtDownKeywordKey = QStringLiteral("格式搜索");

class FmtDown : public QWidget {
public:
    // `Form_Load`: placed, the list loaded from the table (fetched when the
    // table is empty), the keyword history read.
    FmtDown();

    // The buttons, `COM`(0) to `COM`(2).
    enum Command { kRefresh, kImport, kSearch, kCommands };
    QPushButton* Button(Command index) const { return com_[index]; }
    platform::FlexGrid* Grid() const { return msf_; }
    QComboBox* Keyword() const { return sKey_; }
    QLabel* Preview() const { return preview_.img; }
    QLabel* NoPreviewLabel() const { return preview_.noPreview; }

    // `COM_Click`(index).
    void COM_Click(int index);
    // `DownWebFmt`: the catalogue fetched again; a failure is told.
    void DownWebFmt();
    // `MSF_RowColChange`: the "√" follows the current row; its preview.
    void MSF_RowColChange();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    void LoadList();
    void DownInputFmt();
    class WaitScope;

    std::array<QPushButton*, kCommands> com_{};
    QComboBox* sKey_ = nullptr;
    platform::FlexGrid* msf_ = nullptr;
    PreviewArea preview_;
    bool loaded_ = false;
    bool unloaded_ = false;
    int waits_ = 0;                // network waits running in this window
    bool closeAfterWait_ = false;  // closed by the user during a wait
};

// Shows the one `FmtDown` window as owner's window (an open one comes
// forward) and returns it. Closed during its first fetch, it is on its way
// out (deleted at the next turn of the event loop).
FmtDown* ShowFmtDown(QWidget* owner);

}  // namespace exchange
