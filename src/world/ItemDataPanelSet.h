#pragma once
// ItemDataPanelSet: marks the item data panel in the scene. It has no behaviour: the
// panel's widgets are driven by the backpack (ItemViewCtrl) and by bindings.

#include "engine/Component.h"

namespace ViewCtrl {

class ItemDataPanelSet : public Engine::Component {
    BB_COMPONENT(ItemDataPanelSet)
};

}  // namespace ViewCtrl
