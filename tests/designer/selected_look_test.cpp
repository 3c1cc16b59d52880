/*
 * Gives bare QObjects the dynamic properties of a control and checks whether IsCtlSelected takes
 * them for selected. Each row of the table holds one set of properties and the expected answer,
 * and the single test walks the rows in order. The rows show that BoxKind picks which other
 * property counts, so a look that marks one kind says nothing of another.
 */
#include "designer/selected_look.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace designer {
namespace {

struct Row {
    const char* what;
    std::vector<std::pair<const char*, QVariant>> properties;
    bool selected;
};

// Appearance 0 marks a selected check box, which is why the row with the text "flat" matters:
// QVariant::toInt gives 0 for such text, and ignoring the failed conversion would read it as
// selected.
const Row kRows[] = {
    {"grey text box", {{"BoxKind", 0}, {"BackColor", 0xD0D0D0}}, true},
    {"white text box", {{"BoxKind", 0}, {"BackColor", 0xFFFFFF}}, false},
    {"text box framed like a label", {{"BoxKind", 0}, {"BackColor", 0xFFFFFF}, {"BorderStyle", 1}}, false},
    {"flat check box", {{"BoxKind", 1}, {"Appearance", 0}}, true},
    {"3-D check box", {{"BoxKind", 1}, {"Appearance", 1}}, false},
    {"check box with a grey back", {{"BoxKind", 1}, {"Appearance", 1}, {"BackColor", 0xD0D0D0}}, false},
    {"framed picture box", {{"BoxKind", 2}, {"BorderStyle", 1}}, true},
    {"plain picture box", {{"BoxKind", 2}, {"BorderStyle", 0}}, false},
    {"line flagged selected", {{"BoxKind", 3}, {"Selected", true}, {"BorderColor", 0x010101}}, true},
    {"black line", {{"BoxKind", 3}, {"Selected", false}, {"BorderColor", 0x010101}}, false},
    {"line whose own colour is the selection grey", {{"BoxKind", 3}, {"Selected", false}, {"BorderColor", 0xD0D0D0}}, false},
    {"line without the flag", {{"BoxKind", 3}, {"BorderColor", 0xD0D0D0}}, false},
    {"framed label", {{"BoxKind", 4}, {"BorderStyle", 1}}, true},
    {"plain label", {{"BoxKind", 4}, {"BorderStyle", 0}}, false},
    {"name label (no kind) framed", {{"BorderStyle", 1}}, false},
    {"grid with a grey back", {{"BackColor", 0xD0D0D0}}, false},
    {"unknown kind", {{"BoxKind", 7}, {"BorderStyle", 1}, {"BackColor", 0xD0D0D0}}, false},
    {"text box whose look cannot be read", {{"BoxKind", 0}}, false},
    {"flat check box whose look is no number", {{"BoxKind", 1}, {"Appearance", QStringLiteral("flat")}}, false},
};

TEST(SelectedLook, IsCtlSelectedByKind) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.what);
        // A new object for each row, as dynamic properties stay on their object and one row's
        // BackColor would otherwise reach the next.
        QObject ctl;
        for (const auto& [name, value] : row.properties) ctl.setProperty(name, value);
        EXPECT_EQ(IsCtlSelected(&ctl), row.selected);
    }
    EXPECT_FALSE(IsCtlSelected(nullptr));
}

}  // namespace
}  // namespace designer
