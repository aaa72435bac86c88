/*
 * Places children by arithmetic on the box's present size and pivot, keeping nothing between
 * calls. Inactive children take no cell, so those after them move up.
 */
#include "engine/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/SceneObject.h"
#include "engine/UIRect.h"

namespace Engine {

void GridLayout::Describe(TypeBuilder<GridLayout>& b) {
    b.Field("cellSize", &GridLayout::cellSize);
    b.Field("spacing", &GridLayout::spacing);
    b.Field("columns", &GridLayout::columns);
    b.Field("padding", &GridLayout::padding);
    b.Operation("Arrange", &GridLayout::Arrange);
}

int GridLayout::ColumnCount() const {
    if (columns > 0) return columns;
    float width = WidgetSizeOf(*Object()).width - padding.x;
    float step = cellSize.x + spacing.x;
    if (step <= 0) return 1;
    // A row of n cells has n - 1 gaps, so one spacing is added before dividing: width 320, cells
    // 100 and spacing 10 give 330 / 110 = 3. The small addend keeps a quotient rounded just below
    // 3 from dropping a column.
    return std::max(1, int(std::floor((width + spacing.x) / step + 1e-4f)));
}

void GridLayout::Arrange() {
    WidgetSize box = WidgetSizeOf(*Object());
    int perRow = ColumnCount();
    // The box's top-left corner in the grid's own space (children's local positions).
    float left = -box.pivot.x * box.width + padding.x;
    float top = (1 - box.pivot.y) * box.height - padding.y;
    int index = 0;
    for (auto& child : Object()->Children()) {
        if (!child->activeSelf()) continue;
        int row = index / perRow, column = index % perRow;
        ++index;
        UIRect* r = child->GetComponent<UIRect>();
        if (!r) r = child->AddComponent<UIRect>();
        r->width = cellSize.x;
        r->height = cellSize.y;
        float x = left + float(column) * (cellSize.x + spacing.x) + r->pivot.x * cellSize.x;
        // Rows go down while y goes up; with pivot.y 0.5 and height 100, the first row's children
        // sit 50 below `top`.
        float y = top - float(row) * (cellSize.y + spacing.y) - (1 - r->pivot.y) * cellSize.y;
        child->localPosition = {x, y, child->localPosition.z};
    }
}

}  // namespace Engine
