#pragma once
// `Sheets` ("选择要导入数据所在的工作表"): the worksheets of the chosen
// workbook, one row each, and a tick column; OK leaves the ticked names in
// `ImportSheetNames`. The workbook parsed here is kept for the mapping
// dialog's preview and the reading. It is the main window's and modal to
// it; the main window is disabled while the chooser lists the sheets,
// before it shows. Escape cancels it.
#include <QWidget>

class QPushButton;

namespace platform {
class FlexGrid;
}

namespace mainwin {

inline const QString kSheetsCaption = QStringLiteral("选择要导入数据所在的工作表");
inline const QString kCannotOpenXls = QStringLiteral("无法打开XLS文件！");

class Sheets : public QWidget {
    Q_OBJECT
public:
    // Opens the chooser for the workbook of `ImportFilePath` with a
    // selection mode: 1 one sheet; 2 or more several, with a tick-all
    // toggle on the tick column's header; any other independent ticks. A
    // workbook that cannot be listed says "无法打开XLS文件！" with the
    // file's path and the chooser closes itself at once (null).
    static Sheets* ShowSingle(int mode);

    // `SHL_MouseDown`: a press at (x, y) twips from the list's corner.
    void SHL_MouseDown(double x, double y);
    // `Img_Click`: 0 OK, 1 Cancel; the chooser closes either way.
    void Img_Click(int index);

    platform::FlexGrid* SHL = nullptr;
    QPushButton* Img0 = nullptr;
    QPushButton* Img1 = nullptr;

private:
    explicit Sheets(int mode);
    bool Form_Load();
    void ListSheets();
    void PressRow(int row);
    void PressHeader(int col);

    int mode_ = 1;
};

// `ChooseImportFile`(mode): asks for the data file (`CSave`, Excel
// workbooks and CSV files), and for a file that is not ".csv" shows the
// chooser and waits until it has gone. The result is only in
// `CurrentImport`(): the path as chosen, the ticked sheets, the workbook.
void ChooseImportFile(int mode);

// `OpenInputMap`: the mapping dialog, modeless, when the choice can be
// read (a ".csv" path, or a path with a sheet); nothing otherwise.
void OpenInputMap();

}  // namespace mainwin
