/*
 * Loads a pack into a scene that is never stepped, then checks its story, and turns the collected
 * problems into output and an exit status. Both stages add to the same Problems, so the final
 * report covers loading as well as the story.
 */
#include "app/CheckCommand.h"

#include <ostream>

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/StoryCheck.h"
#include "engine/Scene.h"

namespace App {

namespace {
// Picks the word by number: 1 gives "1 error", while 0 and 2 give "0 errors" and "2 errors".
std::string Counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

int CheckPack(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) {
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Engine::Scene scene;
    Content::Problems problems;
    pack = Content::LoadPack(folder, scene, problems);
    // Without a pack there is no story to check, so this ends early.
    if (!pack) {
        err << problems.Report() << Counted(problems.Count(), "problem", "problems") << " in "
            << folder.string() << "\n";
        return 2;
    }
    // The pack loads: now the story it tells must hold together.
    Content::CheckStory(*pack, scene, Content::PackFiles(folder), problems);
    const std::size_t errors = problems.ErrorCount(), warnings = problems.WarningCount();
    if (errors > 0) {
        err << problems.Report() << Counted(errors, "error", "errors") << ", "
            << Counted(warnings, "warning", "warnings") << " in " << folder.string() << "\n";
        return 2;
    }
    // Warnings alone don't fail the check: they go to err, and the ok line still follows with
    // status 0.
    err << problems.Report();
    out << "ok: " << pack->RecordCount() << " records, " << pack->ObjectCount() << " objects, "
        << pack->TemplateCount() << " templates";
    if (warnings > 0) out << ", " << Counted(warnings, "warning", "warnings");
    out << "\n";
    return 0;
}

}  // namespace App
