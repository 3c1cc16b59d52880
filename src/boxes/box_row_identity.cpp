#include "boxes/box_row_identity.h"

#include "boxes/box_control.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"

#include <QObject>
#include <QVariant>

#include <exception>

namespace boxes {

namespace {

constexpr char kGenerationProperty[] = "rowGeneration";
const QString kCounterName = QStringLiteral("rowGeneration");

// Counts the changes of the grid that move or drop rows. It lives as a
// child of the grid, made when the first box notes its row, and so sees
// every change after it.
class RowGeneration : public QObject {
public:
    explicit RowGeneration(BoxParamGrid& grid) : QObject(&grid) {
        setObjectName(kCounterName);
        connect(&grid, &platform::GridModel::didReset, this, [this] { ++count_; });
        connect(&grid, &platform::GridModel::rowCountChanged, this, [this](int oldRows, int newRows) {
            if (newRows < oldRows)
                ++count_;
        });
    }
    int Count() const { return count_; }

private:
    int count_ = 1;
};

int GenerationOf(const BoxParamGrid& grid) {
    auto* found = dynamic_cast<RowGeneration*>(grid.findChild<QObject*>(kCounterName, Qt::FindDirectChildrenOnly));
    // Watching the grid changes none of its rows.
    if (!found)
        found = new RowGeneration(const_cast<BoxParamGrid&>(grid));
    return found->Count();
}

}  // namespace

// A box control keeps the generation itself (every rebuild asks each box
// several times); any other object as a dynamic property.
void NoteBoxRow(const BoxParamGrid& grid, QObject* box) {
    if (!box)
        return;
    if (BoxControl* control = AsBoxControl(box))
        control->SetRowGeneration(GenerationOf(grid));
    else
        box->setProperty(kGenerationProperty, GenerationOf(grid));
}

bool BoxKnowsItsRow(const BoxParamGrid& grid, const QObject* box) {
    if (!box)
        return false;
    if (const BoxControl* control = AsBoxControl(box))
        return control->RowGeneration() == GenerationOf(grid);
    const QVariant generation = box->property(kGenerationProperty);
    return generation.isValid() && generation.toInt() == GenerationOf(grid);
}

QString BoxRowID(const BoxParamGrid& grid, const QObject* box) {
    if (!BoxKnowsItsRow(grid, box))
        return {};
    try {
        const int row = BoxParamGrid::RowOfBox(box);
        if (row < grid.FixedRows() || row >= grid.Rows())
            return {};
        return grid.TextMatrix(row, kColID).trimmed();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace boxes
