/*
 * Holds one link table in a function-local static for as long as the scope count is above zero.
 * LinkTableFor fills it, and Watch ties it to the grid's signals. A change drops only the table,
 * so the next call rebuilds it over the same connections; the last scope's end or the grid's
 * destruction clears everything.
 */
#include "automation/link_table_scope.h"

#include "automation/box_link_table.h"
#include "boxes/box_param_grid.h"

#include <QObject>

#include <memory>
#include <optional>

namespace automation {
namespace {

struct SharedTable {
    int scopes = 0;
    const boxes::BoxParamGrid* grid = nullptr;
    const document::BoxContents* boxes = nullptr;
    std::optional<BoxLinkTable> table;
    // The context of the connections to the grid: they end with it.
    std::unique_ptr<QObject> watch;
};

SharedTable& Shared() {
    static SharedTable shared;
    return shared;
}

void Forget(SharedTable& shared) {
    // Destroying the context cuts its connections, so a grid given up here cannot drop a table
    // read later from another.
    shared.watch.reset();
    shared.table.reset();
    shared.grid = nullptr;
    shared.boxes = nullptr;
}

// Any announced change of the grid, or its end, throws the table away.
void Watch(SharedTable& shared, const boxes::BoxParamGrid& grid) {
    shared.watch = std::make_unique<QObject>();
    QObject* context = shared.watch.get();
    auto* model = const_cast<boxes::BoxParamGrid*>(&grid);
    const auto drop = [] { Shared().table.reset(); };
    QObject::connect(model, &platform::GridModel::aboutToReset, context, drop);
    QObject::connect(model, &platform::GridModel::didReset, context, drop);
    QObject::connect(model, &platform::GridModel::rowCountAboutToChange, context, drop);
    QObject::connect(model, &platform::GridModel::rowCountChanged, context, drop);
    QObject::connect(model, &platform::GridModel::cellsChanged, context, drop);
    // Without this, a new grid at the same address could pass for the old one.
    QObject::connect(model, &QObject::destroyed, context, [] { Forget(Shared()); });
}

}  // namespace

LinkTableScope::LinkTableScope() { ++Shared().scopes; }

LinkTableScope::~LinkTableScope() {
    SharedTable& shared = Shared();
    // With two scopes nested, the inner one's end takes the count from 2 to 1 and the table stays.
    if (--shared.scopes == 0)
        Forget(shared);
}

BoxLinkTable LinkTableFor(const boxes::BoxParamGrid& grid, const document::BoxContents& boxes) {
    SharedTable& shared = Shared();
    if (shared.scopes == 0 || grid.InBatch())
        return BoxLinkTable::Build(grid, boxes);
    if (shared.table && shared.grid == &grid && shared.boxes == &boxes)
        return *shared.table;
    if (shared.grid != &grid) {
        Forget(shared);
        Watch(shared, grid);
    }
    shared.grid = &grid;
    shared.boxes = &boxes;
    shared.table = BoxLinkTable::Build(grid, boxes);
    return *shared.table;
}

}  // namespace automation
