#pragma once
// `Analyse` ("数据统计分析"): the statistics window of the print history.
// For the format current in the main window it counts the bills, or adds up
// an amount box, per day or per month over a date range, optionally only
// for bills whose condition box held a value; the result shows as a table
// (`MSF`) and a line chart (`Pic`), with a splitter (`SplitLine`) between
// them whose place is kept per user. The run itself is history's
// `RunStatistics`; the window only reads its controls and shows the result.
#include "history/stat_settings.h"
#include "platform/grid/flex_grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QImage>
#include <QRadioButton>
#include <QToolButton>
#include <QWidget>

#include <array>
#include <functional>

namespace mainwin {

// A combo box the user picks from with the mouse only: no key reaches it
// (a read-only combo box still jumps to an entry on a letter or an arrow).
class KeylessComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

// `Pic`: the chart box. It draws the chart of its grid, and draws it again
// from the grid whenever its size changes.
class StatChartBox : public QFrame {
    Q_OBJECT
public:
    explicit StatChartBox(const platform::GridModel& grid, QWidget* parent = nullptr);
    // Draws the chart of the grid anew.
    void Redraw();
    const QImage& Picture() const { return picture_; }

signals:
    void MouseDown(int button, double x, double y);  // twips in the box

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const platform::GridModel& grid_;
    QImage picture_;
};

// `SplitLine`: reports the left button's drag in screen pixels.
class SplitLineBox : public QWidget {
    Q_OBJECT
public:
    explicit SplitLineBox(QWidget* parent = nullptr);

signals:
    void Dragged(double screenX);
    void Released();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class StatWindow : public QWidget {
    Q_OBJECT
public:
    // The window caption.
    static const QString kCaption;
    // Registry place of the splitter's left edge in twips.
    static const QString kSplitSection;
    static const QString kSplitKey;

    // Shows the one window, making it when none is open; currentFormat
    // names the main window's current format at each run.
    static StatWindow* ShowSingle(std::function<QString()> currentFormat);

    explicit StatWindow(std::function<QString()> currentFormat);

    // ---- Controls, named as the window's logic names them ----
    std::array<QRadioButton*, 8> OP{};
    std::array<KeylessComboBox*, 7> COM{};
    std::array<QDateEdit*, 2> DTP{};
    QToolButton* Comm = nullptr;
    platform::FlexGrid* MSF = nullptr;
    SplitLineBox* SplitLine = nullptr;
    StatChartBox* Pic = nullptr;

    // ---- Handlers ----
    void OP_Click(int index);
    void COM_Click(int index);
    void Comm_Click();
    // `SplitLine_MouseMove` with the left button at a screen x in pixels.
    void SplitLine_MouseMove(double screenX);
    void SplitLine_MouseUp();
    // The splitter's left edge in twips.
    double SplitLeft() const { return splitLeft_; }

    // The run's settings as the controls hold them now.
    history::StatSettings Settings() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void Form_Load();
    void Form_Resize();
    void MSF_MouseDown(int button, double x, double y);
    void Pic_MouseDown(int button, double x, double y);
    double FormWidth() const;
    double FormHeight() const;
    void PlaceLower(double msfHeight);

    std::function<QString()> currentFormat_;
    double splitLeft_ = 3960;  // twips
    QString loadedFormat_;
};

}  // namespace mainwin
