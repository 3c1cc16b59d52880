/*
 * Builds a column of radio buttons with a push button below, all children of the form, and
 * translates between a checked option and its index. The span filled while building is the one the
 * other two functions take.
 */
#include "platform/windows/option_column.h"

#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace platform {

QPushButton* LayOutOptionColumn(QWidget* form, std::span<const QString> captions,
                                std::span<QRadioButton*> options, const QString& buttonCaption,
                                const QString& buttonName) {
    // The loop counts by options and indexes both spans, so shorter captions would be read past
    // their end.
    Q_ASSERT(captions.size() == options.size());
    auto* layout = new QVBoxLayout(form);
    for (size_t i = 0; i < options.size(); ++i) {
        options[i] = new QRadioButton(captions[i], form);
        options[i]->setObjectName(QStringLiteral("OP%1").arg(i));
        layout->addWidget(options[i]);
    }
    auto* button = new QPushButton(buttonCaption, form);
    button->setObjectName(buttonName);
    layout->addWidget(button);
    return button;
}

void CheckOption(std::span<QRadioButton* const> options, int index) {
    // The -1 of CheckedOption ends here too and leaves the buttons as they are.
    if (index >= 0 && index < static_cast<int>(options.size()))
        options[static_cast<size_t>(index)]->setChecked(true);
}

int CheckedOption(std::span<QRadioButton* const> options) {
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace platform
