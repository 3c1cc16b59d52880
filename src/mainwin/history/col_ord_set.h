#pragma once
// `ColOrdSet` ("列排序"): which boxes of the open format the history grid
// shows as columns, and in which order. The user ticks boxes in the list
// and moves rows up and down; OK stores the ticked boxes as the format's
// column order and loads the history grid anew; close stores nothing.
// Modeless, one at a time; each opening lists the boxes afresh.
#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class FlexGrid;
}

namespace mainwin {

class ColOrdSet : public QWidget {
    Q_OBJECT
public:
    // Shows the dialog (`MF.COM_Click`(27)), making it when none is open.
    static ColOrdSet* ShowSingle();

    // `COM_Click`: 0 up, 1 down, 2 OK, 3 close.
    void COM_Click(int index);

    QLabel* Label1 = nullptr;
    platform::FlexGrid* MSF = nullptr;
    QPushButton* COM[4] = {};

private:
    ColOrdSet();
    void Form_Load();
    void MSF_MouseDown(int button, int shift, double x, double y);
};

}  // namespace mainwin
