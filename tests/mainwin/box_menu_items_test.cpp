// Which command each item of the box menu runs, for a box of each kind.
#include "mainwin/designer/popup_menu_form.h"

#include "designer/fake_box.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <stdexcept>

namespace designer {
namespace {

// Runs the menu form's actions on a fake box, with no main window. The commands are replaced by
// recorders, so a test reads from the log which command an item ran and whether it was handed the
// right box.
class BoxMenuItems : public ::testing::Test {
protected:
    void SetUp() override {
        // Builds a recorder for one command. It logs the name, then 1 if the box passed in is the
        // fixture's own and 0 if not, as in "ring@1". The parameter hides the member of the same
        // name, hence this->box.
        auto log = [this](const char* name) {
            return [this, name](QObject* box) { calls << QString::fromLatin1(name) + QLatin1Char('@') +
                                                          QString::number(box == &this->box); };
        };
        // The three commands left empty belong to items that no case here picks.
        SetBoxMenuCommands({.addCtl = {},
                            .deleteSelectedCtl = {},
                            .setCtl = {},
                            .copyText = log("copyText"),
                            .pasteText = log("pasteText"),
                            .addPic = log("addPic"),
                            .inputBarCode = log("inputBarCode"),
                            .copyCtl = log("copyCtl"),
                            .ring = log("ring"),
                            .chain = log("chain")});
    }
    // The recorders hold a pointer to this fixture, so they are taken out before it is destroyed.
    void TearDown() override { SetBoxMenuCommands({}); }

    // Sets the kind and the target box before the trigger, then returns the log of this pick
    // alone. An empty list means that the item ran none of the recorded commands.
    QStringList Pick(const char* item, int kind) {
        calls.clear();
        box.boxKind = kind;
        form.Ctl = &box;
        form.m_CtlSet->findChild<QAction*>(QLatin1String(item))->trigger();
        return calls;
    }

    PopupMenuForm form;
    testsupport::FakeBox box;
    QStringList calls;
};

TEST_F(BoxMenuItems, RingsAndChainsOnlyForTheirKinds) {
    struct Case {
        const char* item;
        int kind;
        QStringList expected;
    };
    // Kinds 0 and 1 both run ring, while chain runs for kind 0 only; an empty list stands for a
    // pick that must do nothing. The other items are tried with one kind each.
    const Case cases[] = {
        {"mRtlCtl", 0, {"ring@1"}}, {"mRtlCtl", 1, {"ring@1"}}, {"mRtlCtl", 2, {}},
        {"mRtlCtl", 3, {}},         {"mRtlCtl", 4, {}},         {"mReCtlList", 0, {"chain@1"}},
        {"mReCtlList", 1, {}},      {"mReCtlList", 2, {}},
        {"mCopy", 0, {"copyText@1"}}, {"mPaste", 0, {"pasteText@1"}}, {"mAddPic", 2, {"addPic@1"}},
        {"mInputBarCode", 2, {"inputBarCode@1"}}, {"mCopyCtl", 3, {"copyCtl@1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pick(c.item, c.kind), c.expected) << c.item << " kind " << c.kind;
}

TEST_F(BoxMenuItems, AFailingCheckBoxRingReachesTheCallerOfRtlCheckBoxOnly) {
    BoxMenuCommands commands;
    commands.ring = [](QObject*) { throw std::runtime_error("no row"); };
    SetBoxMenuCommands(commands);
    box.boxKind = 1;
    form.Ctl = &box;
    EXPECT_THROW(form.RtlCheckBox(), std::runtime_error);
    // The same failing command is run through the action this time. Qt does not support exceptions
    // leaving a slot, so the error has to be stopped before it gets back to trigger().
    EXPECT_NO_THROW(form.mRtlCtl->trigger());
}

}  // namespace
}  // namespace designer
