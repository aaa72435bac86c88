#include "app/CheckCommand.h"

#include <ostream>

#include "content/ContentPack.h"
#include "engine/Scene.h"

namespace App {

int CheckPack(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Engine::Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(folder, scene, problems);
    if (!pack) {
        err << problems.Report() << problems.Count()
            << (problems.Count() == 1 ? " problem" : " problems") << " in " << folder.string()
            << "\n";
        return 2;
    }
    out << "ok: " << pack->RecordCount() << " records, " << pack->ObjectCount() << " objects, "
        << pack->TemplateCount() << " templates\n";
    return 0;
}

}  // namespace App
