#include "save/CheckDataShow.h"

#include <filesystem>
#include <system_error>

#include "engine/SceneObject.h"
#include "save/SaveFiles.h"

void CheckDataShow::Describe(Engine::TypeBuilder<CheckDataShow>&) {}

void CheckDataShow::OnEnable() {
    std::error_code ec;
    if (!std::filesystem::exists(Utility::SaveFiles::InRoot("Task.json"), ec))
        Object()->SetActive(false);
}
