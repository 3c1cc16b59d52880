#pragma once
// Small dialogs that choose one of a few settings: radio options one under
// another, named "OP0", "OP1", ..., and one button below them that applies
// the choice.
#include <QString>

#include <span>

class QPushButton;
class QRadioButton;
class QWidget;

namespace platform {

// Makes the options of `captions` into `options` (as many as captions)
// and the button, lays them out in `form` and returns the button.
QPushButton* LayOutOptionColumn(QWidget* form, std::span<const QString> captions,
                                std::span<QRadioButton*> options, const QString& buttonCaption,
                                const QString& buttonName);

// Checks option `index`; an index outside the options checks none, so a
// setting no option stands for shows as no choice.
void CheckOption(std::span<QRadioButton* const> options, int index);

// The first checked option; -1 with none checked.
int CheckedOption(std::span<QRadioButton* const> options);

}  // namespace platform
