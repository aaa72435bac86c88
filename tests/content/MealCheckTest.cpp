// `brave-bear check` refuses a meal game it could not play: a template missing a panel or a
// part its steps show and hide, or one that does not start on its dish panel, in a copy of
// the game's pack with the meal template changed.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "content/ContentPack.h"
#include "content/PackFiles.h"
#include "content/StoryCheck.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kSource = BB_SOURCE_DIR;
const std::string kMeal = "templates/MiniGame23_5Meal.json";

// The game's pack in a folder of its own, with the meal template as `edit` leaves it.
struct MealPackCopy {
    fs::path root;
    explicit MealPackCopy(const std::function<void(Json& meal, Json& component)>& edit) {
        static int counter = 0;
        root = fs::temp_directory_path() /
               ("bb-meal-check-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(root);
        fs::copy(kSource / "content", root, fs::copy_options::recursive);
        Json meal = Json::parse(std::ifstream(root / kMeal));
        for (Json& component : meal["components"])
            if (component["type"] == "MiniGame23_5Meal") edit(meal, component);
        std::ofstream(root / kMeal, std::ios::trunc) << meal.dump(1);
    }
    ~MealPackCopy() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Every error check reports about the meal template, a line each.
    std::string MealErrors() const {
        Content::Problems problems;
        Engine::Scene scene;
        std::unique_ptr<Content::ContentPack> pack = Content::LoadPack(root, scene, problems);
        if (pack) Content::CheckStory(*pack, scene, Content::PackFiles(root), problems);
        std::string errors;
        for (const Content::Problem& p : problems.List())
            if (p.severity == Content::Severity::Error)
                errors += (p.file == kMeal ? "" : "(elsewhere) ") + p.reason + "\n";
        return errors;
    }
};

// The object at `path` ("Panels/Panel2") under the template's root.
Json* ObjectAt(Json& root, const std::string& path) {
    Json* at = &root;
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash - from);
        Json* next = nullptr;
        for (Json& child : (*at)["children"])
            if (child.value("name", "") == name) next = &child;
        if (!next) return nullptr;
        at = next;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

TEST(MealCheck, TheShippedMealHasNothingToReport) {
    MealPackCopy pack([](Json&, Json&) {});
    EXPECT_EQ(pack.MealErrors(), "");
}

TEST(MealCheck, AMealTheGameCannotPlayIsRefusedWithWhatIsMissing) {
    struct Case {
        const char* name;
        std::function<void(Json& meal, Json& component)> edit;
        const char* because;
    };
    const Case cases[] = {
        {"a panel left out of the list",
         [](Json&, Json& c) { c["panels"].erase(c["panels"].size() - 1); },
         "needs its panels (4 of 5)"},
        {"a panel not set", [](Json&, Json& c) { c["panels"][2] = nullptr; },
         "needs its panels[2]"},
        {"the pot's fire not set", [](Json&, Json& c) { c["fireUpPot"] = nullptr; },
         "needs its fireUpPot"},
        {"two side-item marks", [](Json&, Json& c) { c["amountShow"].erase(2); },
         "needs its amountShow (3 marks)"},
        {"a later panel shown at the start",
         [](Json& meal, Json&) { (*ObjectAt(meal, "Panels/Panel2"))["active"] = true; },
         "panel 2 must start hidden"},
        {"the win sign shown at the start",
         [](Json& meal, Json&) { (*ObjectAt(meal, "WinSign"))["active"] = true; },
         "the win sign must start hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MealPackCopy pack(c.edit);
        const std::string errors = pack.MealErrors();
        EXPECT_NE(errors.find(c.because), std::string::npos) << errors;
        EXPECT_EQ(errors.find("(elsewhere)"), std::string::npos) << errors;
    }
}

}  // namespace
