#pragma once
// `AutoTable` ("生成表格"): draws a ruled table as line boxes in one step,
// from its top-left and bottom-right corners in millimetres and its
// numbers of rows and columns. Opened modeless from "添加表格"; made anew
// at each opening, so it always shows the defaults.
#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mainwin {

class MF;

class TableOfLinesDialog : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog, making it when none is open.
    static TableOfLinesDialog* ShowSingle();

    // 0 "确  定": draws the table on the main window's canvas and closes;
    // an entry that cannot make a table, or a table beyond the lines a
    // format can hold, is refused with a message and the dialog stays.
    // 1 "取  消": closes without reading a field.
    void COM_Click(int index);

    // x0, y0, x1, y1 (mm), rows, columns.
    std::array<QLineEdit*, 6> T{};
    std::array<QPushButton*, 2> COM{};

private:
    TableOfLinesDialog();
    void DrawTable();
};

// `AddTableLine`: a new line box from (x1, y1) to (x2, y2) mm of the page,
// its row written from what the canvas shows.
void AddTableLine(MF& mf, double x1, double y1, double x2, double y2, double screenScale);

}  // namespace mainwin
