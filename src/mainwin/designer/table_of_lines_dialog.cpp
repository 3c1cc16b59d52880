/*
 * Asks for two corners and a number of rows and columns, then draws the table as separate line
 * boxes on the open page. DrawTable does its checks in order: the entries, the main window, the
 * page scale and the room for new boxes. Only when they have passed does it add the lines through
 * AddTableLine and close, so a failed check leaves the dialog open with the entries intact.
 */
#include "mainwin/designer/table_of_lines_dialog.h"

#include "boxes/add_ctl.h"
#include "boxes/box_kind.h"
#include "boxes/canvas_scale.h"
#include "boxes/save_ctl_to_row.h"
#include "designer/table_lines.h"
#include "mainwin/designer/box_menu_commands.h"
#include "mainwin/mf.h"
#include "platform/tell/message_box.h"
#include "platform/windows/single_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <variant>

namespace mainwin {

TableOfLinesDialog* TableOfLinesDialog::ShowSingle() {
    return platform::ShowSingleDialog<TableOfLinesDialog>([] {
        auto* dialog = new TableOfLinesDialog;
        dialog->adjustSize();
        platform::CenterForm(dialog);
        return dialog;
    }, MainForm());
}

TableOfLinesDialog::TableOfLinesDialog() : QWidget(nullptr, Qt::Dialog) {
    setObjectName(QStringLiteral("AutoTable"));
    // Closing this window must not count towards ending the program, as it has no parent and would
    // otherwise be taken for a main window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("生成表格"));
    const designer::TableEntries defaults = designer::DefaultTableEntries();
    auto* grid = new QGridLayout(this);
    // T and TableEntries share one order: the X and Y of the top left corner, those of the bottom
    // right, then rows and columns. DrawTable copies the texts back by the same index.
    for (size_t i = 0; i < T.size(); ++i) {
        T[i] = new QLineEdit(defaults[i], this);
        T[i]->setObjectName(QStringLiteral("T%1").arg(i));
    }
    // Each corner on a row of its own: its caption, then X and Y.
    grid->addWidget(new QLabel(QStringLiteral("左上角坐标(毫米)："), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("X："), this), 0, 1);
    grid->addWidget(T[0], 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y："), this), 0, 3);
    grid->addWidget(T[1], 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("右下角坐标(毫米)："), this), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("X："), this), 1, 1);
    grid->addWidget(T[2], 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Y："), this), 1, 3);
    grid->addWidget(T[3], 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("行数："), this), 2, 1);
    grid->addWidget(T[4], 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("列数："), this), 2, 3);
    grid->addWidget(T[5], 2, 4);
    auto* buttons = new QHBoxLayout;
    const char* captions[2] = {"确  定", "取  消"};
    for (int i = 0; i < 2; ++i) {
        COM[size_t(i)] = new QPushButton(QString::fromUtf8(captions[i]), this);
        COM[size_t(i)]->setObjectName(QStringLiteral("COM%1").arg(i));
        // The index is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(COM[size_t(i)], &QPushButton::clicked, this, [this, i] { COM_Click(i); });
        buttons->addWidget(COM[size_t(i)]);
    }
    grid->addLayout(buttons, 3, 0, 1, 5);
}

void TableOfLinesDialog::COM_Click(int index) {
    if (index == 0)
        DrawTable();
    else
        close();
}

void TableOfLinesDialog::DrawTable() {
    designer::TableEntries entries;
    for (size_t i = 0; i < T.size(); ++i)
        entries[i] = T[i]->text();
    const std::variant<designer::TableSpec, QString> read = designer::ReadTableEntries(entries);
    if (const QString* message = std::get_if<QString>(&read)) {
        platform::MsgBox(*message);
        return;
    }
    const designer::TableSpec& table = std::get<designer::TableSpec>(read);
    MF* mf = MainForm();
    if (!mf)
        return;
    const std::optional<double> scale = boxes::CanvasScaleOf(mf->Boxes).screenScale;
    if (!scale)
        return;  // no page open to draw on
    // All lines or none: a table that does not fit is not begun.
    std::array<double, boxes::kBoxKindCount> wanted{};
    // The other kinds stay at 0, so they ask for no new room.
    wanted[boxes::kLineBox] = designer::TableLineCount(table);
    if (!RoomForNewBoxes(mf->Boxes, wanted))
        return;
    for (const designer::MmLine& line : designer::TableLines(table))
        AddTableLine(*mf, line.x1, line.y1, line.x2, line.y2, *scale);
    close();
}

// Takes the end points in mm and multiplies them by the screen scale: at a scale of 4, an X of 10
// mm becomes 40. If no box can be made, nothing is saved.
void AddTableLine(MF& mf, double x1, double y1, double x2, double y2, double screenScale) {
    qint16 kind = boxes::kLineBox;
    QWidget* line = boxes::AddCtl(mf.Boxes, kind, 0, 0);
    if (!line)
        return;
    line->setProperty("X1", x1 * screenScale);
    line->setProperty("Y1", y1 * screenScale);
    line->setProperty("X2", x2 * screenScale);
    line->setProperty("Y2", y2 * screenScale);
    // Saved last, so that the row is written from a box that already has its end points.
    boxes::SaveCtlToRow(mf.Boxes, line);
}

}  // namespace mainwin
