#pragma once
// The operations every window with a grid uses, in one include: positions
// of cells, deleting rows, fitting columns, sorting by a header click,
// cell colours, the largest value of a block and tick columns.
#include "store/grid_autofit.h"
#include "store/grid_cell_pos.h"
#include "store/grid_check_column.h"
#include "store/grid_colors.h"
#include "store/grid_header_sort.h"
#include "store/grid_max_value.h"
#include "store/grid_rows.h"
#include "store/grid_text_meter.h"
#include "store/order_pair.h"
