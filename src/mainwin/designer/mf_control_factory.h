#pragma once
// Making the main window's controls with their design values: caption,
// hint and place (in twips of the container), the way a form file holds
// them. Each control is named as the program's code names it, "COM(5)" for
// an element of a control array, so a control can be found by its name.
#include <QString>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QWidget;

namespace platform {
class FlexGrid;
}

namespace mainwin::ctl {

struct Rect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// "COM(5)" for an array element, "COM" for index < 0.
QString ControlName(const char* name, int index = -1);

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& caption, const Rect& place);
QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const Rect& place);
QCheckBox* MakeCheckBox(QWidget* parent, const QString& name, const QString& caption, const Rect& place);
QLineEdit* MakeTextBox(QWidget* parent, const QString& name, const QString& text, const Rect& place);
// A frame with a caption (empty for a bare frame).
QGroupBox* MakeFrame(QWidget* parent, const QString& name, const QString& caption, const Rect& place);
// A plain container without border: picture boxes used as panels.
QFrame* MakePanel(QWidget* parent, const QString& name, const Rect& place);
QScrollBar* MakeScrollBar(QWidget* parent, const QString& name, bool horizontal, const Rect& place);
platform::FlexGrid* MakeGrid(QWidget* parent, const QString& name, const Rect& place);
// A grid's design shape; the grid functions give it its real one at run time.
void ShapeGrid(platform::FlexGrid* grid, int rows, int cols, int fixedRows, int fixedCols);

// Red text, as the page size, the offsets and the foot strip show it.
void SetRedText(QLabel* label);
// A white surface: the page canvas and the label preview.
void SetPaperBackground(QWidget* surface);

}  // namespace mainwin::ctl
