#pragma once
// A canvas with its box templates and an empty box parameter grid, the
// messages shown caught.
#include "boxes/box_arrays.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace boxtest {

class CanvasBoxes : public ::testing::Test {
protected:
    void SetUp() override {
        arrays.CreateTemplates(&canvas);
        platform::SetMsgBoxHandler([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    // A new row of that kind (and identity, when given), as a loaded format
    // has it.
    int AddRow(int kind, const QString& id = {}) {
        const int row = grid.AppendNewBoxRow();
        grid.SetTextMatrix(row, boxes::kColClas, platform::NumText(kind));
        if (!id.isEmpty())
            grid.SetTextMatrix(row, boxes::kColID, id);
        return row;
    }

    // A row and its box, as the rebuild makes them.
    QWidget* AddBox(int kind, const QString& id = {}) {
        qint32 row = AddRow(kind, id);
        return arrays.LoadNewCtl(kind, row);
    }

    QWidget canvas;
    boxes::BoxParamGrid grid;
    boxes::BoxArrays arrays{grid};
    QStringList messages;
};

}  // namespace boxtest
