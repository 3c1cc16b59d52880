#include "boxes/apply_row_to_ctl.h"

#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/box_row_identity.h"
#include "boxes/fixed_text.h"
#include "boxes/get_ctl_clas.h"
#include "boxes/pack_spacing_align.h"
#include "boxes/page_geometry.h"
#include "designer/box_properties.h"
#include "platform/runtime/vb_runtime.h"
#include "store/check_mark.h"
#include "store/grid_colors.h"
#include "store/is_not_empty.h"

#include <QFont>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <exception>

namespace boxes {

namespace {

// Runs one step of the apply; a step that fails leaves its property as it
// was and the next step runs.
template <class F>
void Alone(F&& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

// The cells of one row, read as the apply needs them.
class RowCells {
public:
    RowCells(const BoxParamGrid& grid, int row) : grid_(grid), row_(row) {}

    QString Text(int col) const { return grid_.TextMatrix(row_, col); }
    // The cell as a number by the conversion rules; nullopt for no number.
    std::optional<double> Number(int col) const { return platform::TryCDbl(Text(col)); }
    bool On(int col) const { return store::IsNotEmpty(Text(col)); }
    qint32 Color() const { return store::GetGridCellColor(grid_, row_, kColColor, false); }

private:
    const BoxParamGrid& grid_;
    int row_;
};

// Millimetres of a cell as canvas twips; nullopt when the cell is no number
// or the scale is unknown.
std::optional<double> CellTwips(const RowCells& cells, int col, const CanvasScale& scale) {
    const std::optional<double> mm = cells.Number(col);
    if (!mm || !scale.screenScale)
        return std::nullopt;
    try {
        return MmToTwips(*mm, *scale.screenScale);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A size of the row at the current zoom; nullopt when either is unknown.
std::optional<double> ZoomedSize(const RowCells& cells, int col, const CanvasScale& scale) {
    const std::optional<double> size = cells.Number(col);
    if (!size || !scale.zoomRatio)
        return std::nullopt;
    return *size * *scale.zoomRatio;
}

void ApplyLine(LineBox& line, const RowCells& cells, const CanvasScale& scale) {
    Alone([&] {
        const auto at = [&](int col, double now) { return CellTwips(cells, col, scale).value_or(now); };
        line.SetEnds(at(kColX, line.X1()), at(kColY, line.Y1()), at(kColW, line.X2()), at(kColH, line.Y2()));
    });
    Alone([&] {
        if (const std::optional<double> width = ZoomedSize(cells, kColFSize, scale))
            line.SetBorderWidth(platform::CInt(*width));
    });
    // The style is the leading number of the cell, 0 when there is none.
    Alone([&] { line.SetBorderStyle(platform::CInt(platform::Val(cells.Text(kColCash)))); });
    Alone([&] { line.SetBorderColor(cells.Color()); });
}

// The font of the row in one change of the widget's font: the rebuild
// applies hundreds of rows, and each change of a widget's font is a
// relayout of the widget. (The boxes have no use for the face's own font
// hook, which only an auto-sized name label needs.)
void ApplyFont(BoxFace& face, int kind, const RowCells& cells, const CanvasScale& scale) {
    QFont font = face.Widget()->font();
    Alone([&] {
        // Setting a family rebuilds the font's family list even when it
        // is the same name; an OK on a large selection mostly is.
        const QString name = cells.Text(kColFName);
        if (!name.isEmpty() && font.families() != QStringList{name})
            font.setFamily(name);
    });
    if (kind != kCheckBox) {
        Alone([&] {
            const std::optional<double> size = ZoomedSize(cells, kColFSize, scale);
            if (size && *size > 0)
                font.setPointSizeF(*size);
        });
    }
    Alone([&] {
        font.setBold(cells.On(kColFBold));
        font.setItalic(cells.On(kColFItalic));
        font.setUnderline(cells.On(kColFUnderline));
        font.setStrikeOut(cells.On(kColFStrikethru));
    });
    if (font != face.Widget()->font())
        face.Widget()->setFont(font);
}

void ApplyFace(BoxFace& face, int kind, const RowCells& cells, const CanvasScale& scale) {
    Alone([&] {
        const auto at = [&](int col, double now) { return CellTwips(cells, col, scale).value_or(now); };
        // A check box keeps its size whatever its row says.
        const bool keepsSize = kind == kCheckBox;
        face.Move(at(kColX, face.Left()), at(kColY, face.Top()), keepsSize ? face.Width() : at(kColW, face.Width()),
                  keepsSize ? face.Height() : at(kColH, face.Height()));
    });
    Alone([&] {
        const qint32 color = cells.Color();
        if (face.ForeColor() != color)
            face.SetForeColor(color);
    });
    ApplyFont(face, kind, cells, scale);
}

void ApplyAlignment(QWidget* ctl, const RowCells& cells) {
    const std::optional<int> alignment = RowAlignment(cells.Text(kColL));
    if (!alignment)
        return;
    // A text box lays its text out again for every alignment set.
    if (auto* text = qobject_cast<TextBox*>(ctl)) {
        if (text->Alignment() != *alignment)
            text->SetAlignment(*alignment);
    } else if (auto* check = qobject_cast<CheckBox*>(ctl)) {
        check->SetAlignment(*alignment);
    } else if (auto* label = qobject_cast<LabelBase*>(ctl)) {
        label->SetAlignment(*alignment);
    }
}

void ApplyTextBoxDataType(TextBox& box, const RowCells& cells) {
    const QString cash = cells.Text(kColCash);
    Alone([&] {
        const int border = DataTypeBorderStyle(cash);
        if (box.BorderStyle() != border)
            box.SetBorderStyle(border);
    });
    Alone([&] {
        if (DataTypeAlignsRight(cash) && box.Alignment() != 1)
            box.SetAlignment(1);
    });
}

// The control of the row: the one given, or the box whose Tag is the row.
QWidget* ControlOfRow(const BoxArrays& boxes, qint32 row, QWidget* ctl, int& kind) {
    if (ctl) {
        kind = GetCtlClas(ctl);
        return ctl;
    }
    try {
        kind = platform::CInt(boxes.Grid().TextMatrix(row, kColClas));
        return boxes.GetCtlByRow(row);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

std::optional<int> RowAlignment(const QString& cellL) {
    const std::optional<double> packed = platform::TryCDbl(cellL);
    if (!packed)
        return std::nullopt;
    return SpacingAlignAlignment(*packed);
}

int DataTypeBorderStyle(const QString& cellCash) {
    const qint32 code = platform::TryCLng(cellCash).value_or(0);
    return (code > 0 && code < 100) || (code > 200 && code < 400) ? 1 : 0;
}

bool DataTypeAlignsRight(const QString& cellCash) {
    const double t = platform::Fix(platform::Val(cellCash));
    return (t >= 1 && t <= 99) || (t >= 301 && t <= 399) || t == 114 || t == 121;
}

QWidget* ApplyRowToCtl(BoxArrays& boxes, qint32 row, QWidget* ctl) {
    return ApplyRowToCtl(boxes, row, ctl, CanvasScaleOf(boxes));
}

QWidget* ApplyRowToCtl(BoxArrays& boxes, qint32 row, QWidget* ctl, const CanvasScale& scale) {
    BoxParamGrid& grid = boxes.Grid();
    if (row < grid.FixedRows() || row >= grid.Rows())
        return nullptr;
    int kind = kTextBox;
    ctl = ControlOfRow(boxes, row, ctl, kind);
    if (!ctl)
        return nullptr;
    NoteBoxRow(grid, ctl);
    const RowCells cells(grid, row);

    if (auto* line = qobject_cast<LineBox*>(ctl)) {
        ApplyLine(*line, cells, scale);
    } else if (auto* face = AsBoxFace(ctl)) {
        ApplyFace(*face, kind, cells, scale);
        // A text box whose data type puts it on the right is not aligned
        // twice (each is a layout of its text).
        auto* text = qobject_cast<TextBox*>(ctl);
        if (!text || !DataTypeAlignsRight(cells.Text(kColCash)))
            Alone([&] { ApplyAlignment(ctl, cells); });
    }
    if (auto* label = qobject_cast<LabelBox*>(ctl))
        Alone([&] { label->SetCaption(cells.Text(kColLBL)); });
    NameLabel* nameLabel = HasNameLabel(kind) ? boxes.NameLabelOf(ctl) : nullptr;
    if (nameLabel)
        Alone([&] { nameLabel->SetCaption(cells.Text(kColLBL)); });
    if (auto* text = qobject_cast<TextBox*>(ctl)) {
        ApplyTextBoxDataType(*text, cells);
        Alone([&] { ShowFixedText(grid, row, *text); });
    }
    if (nameLabel) {
        // The label is known already: no second look-up of it by row.
        Alone([&] {
            qint16 side = -1;
            boxes.SetCtlLabelPos(ctl, nameLabel, side);
        });
    }
    return ctl;
}

const QSet<QByteArray>& RowGivenProperties(const QObject* ctl) {
    static const QSet<QByteArray> place = {"Left", "Top", "Width", "Height"};
    static const QSet<QByteArray> font = {"FontName",   "FontSize",      "FontBold",
                                          "FontItalic", "FontUnderline", "FontStrikethru"};
    static const QSet<QByteArray> face = place + font + QSet<QByteArray>{"ForeColor"};
    static const QSet<QByteArray> text = face + QSet<QByteArray>{"Alignment", "BorderStyle"};
    // A check box keeps its size and its font size whatever its row says.
    static const QSet<QByteArray> check =
        face - QSet<QByteArray>{"Width", "Height", "FontSize"} + QSet<QByteArray>{"Alignment"};
    static const QSet<QByteArray> label = face + QSet<QByteArray>{"Alignment", "Caption"};
    static const QSet<QByteArray> nameLabel = place + QSet<QByteArray>{"Caption"};
    static const QSet<QByteArray> line = {"X1", "Y1", "X2", "Y2", "BorderColor", "BorderWidth", "BorderStyle"};
    static const QSet<QByteArray> none;
    if (qobject_cast<const LineBox*>(ctl))
        return line;
    if (qobject_cast<const NameLabel*>(ctl))
        return nameLabel;
    if (qobject_cast<const LabelBox*>(ctl))
        return label;
    if (qobject_cast<const TextBox*>(ctl))
        return text;
    if (qobject_cast<const CheckBox*>(ctl))
        return check;
    if (qobject_cast<const PictureBox*>(ctl))
        return face;
    return none;
}

// ---- The property dialogs' sample ----------------------------------------

void SetCtlFontFromRow(const BoxParamGrid& grid, qint32 row, QObject* sample) {
    using namespace designer;
    const RowCells cells(grid, row);
    Alone([&] { WriteBoxProperty(sample, prop::kFontName, cells.Text(kColFName)); });
    Alone([&] {
        if (const std::optional<double> size = cells.Number(kColFSize))
            WriteBoxProperty(sample, prop::kFontSize, *size);
    });
    Alone([&] { WriteBoxProperty(sample, prop::kForeColor, cells.Color()); });
    Alone([&] { WriteBoxProperty(sample, prop::kFontBold, cells.On(kColFBold)); });
    Alone([&] { WriteBoxProperty(sample, prop::kFontItalic, cells.On(kColFItalic)); });
    Alone([&] { WriteBoxProperty(sample, prop::kFontStrikethru, cells.On(kColFStrikethru)); });
    Alone([&] { WriteBoxProperty(sample, prop::kFontUnderline, cells.On(kColFUnderline)); });
}

SampleFont ReadSampleFont(const QObject* sample) {
    using namespace designer;
    const auto read = [&](const char* name) {
        QVariant value;
        Alone([&] { value = ReadBoxProperty(sample, name); });
        return value;
    };
    SampleFont font;
    font.name = read(prop::kFontName);
    font.size = read(prop::kFontSize);
    font.color = read(prop::kForeColor);
    font.bold = read(prop::kFontBold);
    font.italic = read(prop::kFontItalic);
    font.strikethru = read(prop::kFontStrikethru);
    font.underline = read(prop::kFontUnderline);
    return font;
}

void SetRowFont(BoxParamGrid& grid, qint32 row, const SampleFont& font) {
    const auto write = [&](int col, const QVariant& value, auto convert) {
        Alone([&] {
            if (value.isValid())
                grid.SetTextMatrix(row, col, convert(value));
        });
    };
    write(kColFName, font.name, [](const QVariant& v) { return v.toString(); });
    write(kColFSize, font.size, [](const QVariant& v) { return platform::NumText(v.toDouble()); });
    Alone([&] {
        if (!font.color.isValid())
            return;
        qint32 color = font.color.toInt();
        store::SetGridCellColor(grid, row, kColColor, color, false);
    });
    const auto mark = [](const QVariant& v) { return store::BoolToCheckMark(v.toBool()); };
    write(kColFBold, font.bold, mark);
    write(kColFItalic, font.italic, mark);
    write(kColFStrikethru, font.strikethru, mark);
    write(kColFUnderline, font.underline, mark);
}

void SetRowFontFromCtl(BoxParamGrid& grid, qint32 row, const QObject* sample) {
    SetRowFont(grid, row, ReadSampleFont(sample));
}

}  // namespace boxes
