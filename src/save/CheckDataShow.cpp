#include "save/CheckDataShow.h"

#include <filesystem>
#include <system_error>

#include "engine/SceneObject.h"
#include "save/SaveFiles.h"

void CheckDataShow::Describe(Engine::TypeBuilder<CheckDataShow>&) {}

void CheckDataShow::OnEnable() {
    // A save a crash interrupted after it was complete is finished first: the task file
    // is then there exactly when a whole save is.
    Utility::SaveFiles::Recover(false);
    std::error_code ec;
    if (!std::filesystem::exists(Utility::SaveFiles::InRoot("Task.json"), ec))
        Object()->SetActive(false);
}
