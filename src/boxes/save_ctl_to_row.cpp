#include "boxes/save_ctl_to_row.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_row_identity.h"
#include "boxes/fixed_text.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/page_geometry.h"
#include "designer/selected_look.h"
#include "platform/runtime/vb_runtime.h"
#include "store/check_mark.h"
#include "store/grid_colors.h"
#include "store/is_not_empty.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace boxes {

namespace {

const QString kLineCaption = QStringLiteral("线条");
const QString kLineFontName = QStringLiteral("宋体");

template <class F>
void Alone(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// Writes a control's values into one row: all of them into a new row, into
// an existing row only those the row does not already show.
class RowWriter {
public:
    RowWriter(BoxParamGrid& grid, int row, bool isNew, const CanvasScale& scale)
        : grid_(grid), row_(row), new_(isNew), scale_(scale) {}

    void Text(int col, const QString& text) {
        Alone([&] {
            if (new_ || grid_.TextMatrix(row_, col) != text)
                grid_.SetTextMatrix(row_, col, text);
        });
    }

    // A position in twips, stored in mm; kept when the row's mm are where
    // the control stands.
    void Position(int col, double twips) {
        Alone([&] {
            if (!scale_.screenScale)
                return;
            const double screenScale = *scale_.screenScale;
            const std::optional<double> mm = platform::TryCDbl(grid_.TextMatrix(row_, col));
            if (!new_ && mm && MmToTwips(*mm, screenScale) == twips)
                return;
            grid_.SetTextMatrix(row_, col, platform::NumText(TwipsToMm(twips, screenScale)));
        });
    }

    // A font size or line width on the screen, stored at zoom 1; kept when
    // the row's value, zoomed as shown (shown(stored x zoom)), is what the
    // control has.
    template <class Shown>
    void Zoomed(int col, double onScreen, Shown shown) {
        Alone([&] {
            if (!scale_.zoomRatio)
                return;
            const double zoom = *scale_.zoomRatio;
            const std::optional<double> stored = platform::TryCDbl(grid_.TextMatrix(row_, col));
            if (!new_ && stored && SameSize(shown(*stored * zoom), onScreen))
                return;
            grid_.SetTextMatrix(row_, col, platform::NumText(onScreen / zoom));
        });
    }

    void Style(int col, bool on) {
        Alone([&] {
            if (new_ || store::IsNotEmpty(grid_.TextMatrix(row_, col)) != on)
                grid_.SetTextMatrix(row_, col, store::BoolToCheckMark(on));
        });
    }

    void Color(qint32 color) {
        Alone([&] {
            if (new_ || store::GetGridCellColor(grid_, row_, kColColor, false) != color)
                store::SetGridCellColor(grid_, row_, kColColor, color, false);
        });
    }

    // A whole number (kind, line style); kept when the cell reads as it.
    void Whole(int col, int value) {
        Alone([&] {
            if (new_ || platform::TryCInt(grid_.TextMatrix(row_, col)) != value)
                grid_.SetTextMatrix(row_, col, platform::NumText(value));
        });
    }

    bool IsNew() const { return new_; }

private:
    static bool SameSize(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); }

    BoxParamGrid& grid_;
    int row_;
    bool new_;
    const CanvasScale& scale_;
};

// A selected line keeps its own colour (its selection is a flag of its
// own), so the colour is stored whether it is selected or not.
void WriteLine(RowWriter& out, const LineBox& line) {
    out.Text(kColLBL, kLineCaption);
    out.Position(kColX, line.X1());
    out.Position(kColY, line.Y1());
    out.Position(kColW, line.X2());
    out.Position(kColH, line.Y2());
    out.Text(kColFName, kLineFontName);
    // The control's width is whole pixels, at least 1.
    out.Zoomed(kColFSize, line.BorderWidth(),
               [](double zoomed) { return std::max<double>(1, platform::CInt(zoomed)); });
    out.Color(line.BorderColor());
    out.Whole(kColCash, line.BorderStyle());
}

// A check box shows its own size and font size, its template's, whatever
// its row says and at any zoom. Only once the designer gave it another one
// is that what it shows, and its row must hold it.
bool KeepsTemplateSize(const BoxArrays& boxes, const BoxFace& face) {
    const CheckBox* model = boxes.CC(kCheckBox * 1000);
    return model && model->Width() == face.Width() && model->Height() == face.Height() &&
           model->FontSize() == face.FontSize();
}

void WriteFace(RowWriter& out, const BoxFace& face, bool ownSize) {
    out.Position(kColX, face.Left());
    out.Position(kColY, face.Top());
    if (!ownSize) {
        out.Position(kColW, face.Width());
        out.Position(kColH, face.Height());
        out.Zoomed(kColFSize, face.FontSize(), [](double zoomed) { return zoomed; });
    }
    out.Text(kColFName, face.FontName());
    out.Color(face.ForeColor());
    out.Style(kColFBold, face.FontBold());
    out.Style(kColFItalic, face.FontItalic());
    out.Style(kColFUnderline, face.FontUnderline());
    out.Style(kColFStrikethru, face.FontStrikethru());
}

qint32 WriteCtlToRow(BoxArrays& boxes, QWidget* ctl, const CanvasScale& scale, bool moved);

}  // namespace

qint32 SaveCtlToRow(BoxArrays& boxes, QWidget* ctl) { return SaveCtlToRow(boxes, ctl, CanvasScaleOf(boxes)); }

qint32 SaveCtlToRow(BoxArrays& boxes, QWidget* ctl, const CanvasScale& scale) {
    return WriteCtlToRow(boxes, ctl, scale, false);
}

qint32 SaveMovedCtlToRow(BoxArrays& boxes, QWidget* ctl) {
    return WriteCtlToRow(boxes, ctl, CanvasScaleOf(boxes), true);
}

namespace {

qint32 WriteCtlToRow(BoxArrays& boxes, QWidget* ctl, const CanvasScale& scale, bool moved) {
    BoxParamGrid& grid = boxes.Grid();
    const int kind = GetCtlClas(ctl);
    qint32 row = 0;
    Alone([&] { row = BoxParamGrid::RowOfBox(ctl); });
    const bool isNew = row == 0;
    if (isNew)
        row = grid.AppendNewBoxRow();
    RowWriter out(grid, row, isNew, scale);

    if (const auto* line = qobject_cast<const LineBox*>(ctl)) {
        WriteLine(out, *line);
    } else if (const auto* face = AsBoxFace(ctl)) {
        if (const auto* label = qobject_cast<const LabelBox*>(ctl))
            out.Text(kColLBL, label->Caption());
        else if (const NameLabel* nameLabel = boxes.NameLabelOf(ctl))
            out.Text(kColLBL, nameLabel->Caption());
        // A move changes where a check box stands, never its size or font:
        // its row keeps them as stored, whatever the box shows.
        const bool ownSize = kind == kCheckBox && !isNew && (moved || KeepsTemplateSize(boxes, *face));
        WriteFace(out, *face, ownSize);
    }
    out.Whole(kColClas, kind);
    NoteBoxRow(grid, ctl);
    if (auto* text = qobject_cast<TextBox*>(ctl))
        Alone([&] { CaptureFixedText(grid, row, *text); });
    return row;
}

}  // namespace

void InstallSaveCtlToRow(BoxArrays& boxes) {
    boxes.SetSaveCtlToRow([&boxes](QWidget* box) { return SaveCtlToRow(boxes, box); });
}

}  // namespace boxes
