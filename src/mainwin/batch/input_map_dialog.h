#pragma once
// `InputMap` ("导入数据映射"): between the choice of a data file and the
// filled batch grid. On the left a preview of the file's first rows and
// columns (`M0`), on the right one row per text, check and picture box of
// the open format (`M1`) whose last column takes the box's
// `ColumnMapping`; below, the rows to import, the lines per record and the
// flag column (`T`(0) .. `T`(3)). OK reads the data into `BatchGrid` and
// shows the first record. Every close stores the mappings in `映射` and
// the four settings. It is the main window's, which takes no input while
// it is open: disabled while the dialog loads, held by the dialog's
// modality once it shows. Escape cancels it.
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace mainwin {

inline const QString kInputMapCaption = QStringLiteral("导入数据映射");
inline const QString kUnsupportedImportFile = QStringLiteral("您选择的文件格式不支持导入，请选择CSV或XLS文件！");

class InputMap : public QWidget {
    Q_OBJECT
public:
    // Opens the dialog for `CurrentImport`() and the open format.
    static InputMap* ShowSingle();

    // `COM_Click`: 1 Cancel closes. 0 OK reads when a usable file is
    // chosen and closes; a refused entry keeps the dialog open with its
    // message, a source that cannot be read closes it with its message,
    // grid and boxes unchanged either way. OK while a read runs does
    // nothing.
    void COM_Click(int index);
    // `M1_Click`: the in-place editor `TT` over a mapping cell.
    void M1_Click();
    void TT_Change();
    void TT_LostFocus();

    platform::FlexGrid* M0 = nullptr;  // preview
    platform::FlexGrid* M1 = nullptr;  // mappings
    std::array<QLineEdit*, 4> T{};     // first row, last row, interval, flag column
    QLineEdit* TT = nullptr;           // editor of M1's mapping cells
    QPushButton* COM0 = nullptr;       // OK
    QPushButton* COM1 = nullptr;       // Cancel
    QLabel* LBL2 = nullptr;            // the mapping syntax

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    InputMap();
    void BuildControls();
    void Form_Load();
    void Form_Unload();
    void PreviewDataFile();
    void SetupMapGrid();
    void FillMapGrid();
    void LoadMapping();
    void SaveMapping();

    bool reading_ = false;
};

}  // namespace mainwin
