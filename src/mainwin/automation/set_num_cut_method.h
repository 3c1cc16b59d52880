#pragma once
// `SetNumCutMethod`: the dialog "小数舍入方法" that chooses how amounts
// typed with more than two decimals are cut or rounded (`NumCutMethod`).
// The choice holds for the whole installation: it is stored under the
// settings key "NumCutMethod", not with a format. Modeless, one at a
// time, nobody waits for it; "确   定" applies the choice and closes it,
// the title bar closes it without a change. Texts already in the boxes
// keep their rounding until they are converted again.
#include <QWidget>

#include <array>

class QPushButton;
class QRadioButton;

namespace automation {

class SetNumCutMethod : public QWidget {
    Q_OBJECT
public:
    SetNumCutMethod();

    // `OP`(0..2): "舍去多余小数", "四舍五入", "有小数加整" (methods 0 to 2).
    QRadioButton* Option(int index) const { return options_.at(static_cast<size_t>(index)); }
    // `COM`: "确   定".
    QPushButton* Com() const { return com_; }

    // `COM_Click`: the checked option becomes `NumCutMethod` and is stored;
    // with none checked nothing changes. The window closes either way. A
    // setting that cannot be written is only reported on standard error:
    // the choice then holds until the program ends.
    void Apply();

private:
    void Load();

    std::array<QRadioButton*, 3> options_{};
    QPushButton* com_ = nullptr;
};

// Shows the dialog modeless as owner's window, created on first show; a
// dialog already open is raised and returned.
SetNumCutMethod* ShowSetNumCutMethod(QWidget* owner);

}  // namespace automation
