#pragma once
// A page canvas 10000 twips wide for a page 200 mm wide (50 twips a
// millimetre at zoom 1) in its frame, with the box templates, an empty box
// parameter grid, `SaveCtlToRow` installed and the messages caught.
#include "boxes/box_arrays.h"
#include "document/open_format.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/canvas_scale.h"
#include "boxes/page_canvas.h"
#include "boxes/save_ctl_to_row.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace rowtest {

// A cell of a row: column and text.
using Cell = std::pair<int, QString>;

class RowCanvas : public ::testing::Test {
protected:
    void SetUp() override {
        frame.resize(700, 600);
        canvas->SetFrameSize(10000, 9000);
        document::Open().SetPageSize(QStringLiteral("200"), QStringLiteral("100"));
        canvas->SetPageSize(200, 100);
        arrays.CreateTemplates(canvas);
        boxes::InstallSaveCtlToRow(arrays);
        platform::SetMsgBoxHandler([this](const QString& text) { messages.append(text); });
    }
    void TearDown() override { platform::SetMsgBoxHandler({}); }

    // Zooms the canvas by (1 + factor), as the zoom buttons do.
    void Zoom(double factor) {
        const boxes::TwipsRect rect = canvas->Geometry().Canvas();
        canvas->SetCanvasSize(rect.width * (1 + factor), rect.height * (1 + factor));
    }
    boxes::CanvasScale Scale() const { return boxes::CanvasScaleOf(arrays); }

    // A row as a loaded format has it: the new-box defaults, the kind, then
    // the cells given.
    int AddRow(int kind, std::initializer_list<Cell> cells = {}) {
        const int row = grid.AppendNewBoxRow();
        grid.SetTextMatrix(row, boxes::kColClas, platform::NumText(kind));
        for (const auto& [col, text] : cells)
            grid.SetTextMatrix(row, col, text);
        return row;
    }

    // The box of a row, made as the rebuild makes it (without applying).
    QWidget* BoxOf(int row) {
        qint32 tag = row;
        return arrays.LoadNewCtl(grid.KindOfRow(row), tag);
    }

    // Every cell of a row, and the colour, for comparing rows.
    QStringList RowTexts(int row) const {
        QStringList texts;
        for (int col = 0; col < grid.Cols(); ++col)
            texts << grid.TextMatrix(row, col);
        texts << platform::NumText(grid.CellBackColor(row, boxes::kColColor));
        return texts;
    }

    QWidget frame;
    boxes::PageCanvas* canvas = new boxes::PageCanvas(&frame);
    boxes::BoxParamGrid grid;
    boxes::BoxArrays arrays{grid};
    QStringList messages;
};

}  // namespace rowtest
