#pragma once
// A grid layout: every frame it sets its active children, in child order, into
// cells of `cellSize` with `spacing` between them, row by row from the top-left
// corner of its own box. `columns` fixes the count of a row; 0 fits as many as
// the box's width holds (at least one). Each child's box becomes the cell.

#include "engine/Component.h"

namespace Engine {

class GridLayout : public Component {
    BB_COMPONENT(GridLayout)
  public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    int columns = 0;
    Vec2 padding{0, 0};  // left and top

    // Places the children now (Update does it every frame).
    void Arrange();
    int ColumnCount() const;

  protected:
    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }
};

}  // namespace Engine
