#pragma once
// The list of all dialog scripts. Authored only: each event reaches its own script.

#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace Model {

class DialogPoolSo : public Engine::Asset {
    BB_RECORD(DialogPoolSo)
    static constexpr std::string_view kTypeName = "DialogPoolSo";
    using Engine::Asset::Asset;

    std::vector<Engine::TextAsset*> dialogPool;
};

}  // namespace Model
