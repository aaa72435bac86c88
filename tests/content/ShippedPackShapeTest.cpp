// The shipped pack is written from parts (maps, panels, a slot, a tool card, the games'
// shared pieces) and lists that fill themselves. Written out as one file a template,
// with every part copied in by hand, it must load the very same tree; and the lists
// that fill themselves must still pair each game with its own icon.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "../support/TestWorld.h"
#include "TreeDump.h"
#include "engine/Sprite.h"
#include "minigames/MiniGameChoiceCtrl.h"
#include "minigames/MiniGameCtrl.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kShipped = fs::path(BB_SOURCE_DIR) / "content";

std::vector<std::string> TemplateFiles(const fs::path& pack) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(pack / "templates"))
        if (e.path().extension() == ".json")
            files.push_back(fs::relative(e.path(), pack).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}

// The pack's objects with every used file written out in place, as an author would have
// to write them without files that compose: the file's object, then the copy's keys
// (its own name, activity, layer and transform replace the file's; its components and
// children come after the file's), then "set" inside the copy.
class OneFileForm {
  public:
    explicit OneFileForm(fs::path pack) : pack_(std::move(pack)) {}

    Json Object(const Json& written) {
        if (!written.contains("template")) {
            Json object = written;
            if (object.contains("children")) object["children"] = Children(object["children"]);
            return object;
        }
        Json object = Object(Read(pack_ / written["template"].get<std::string>()));
        for (auto& [key, value] : written.items())
            if (key != "template" && key != "set") Apply(object, key, value);
        if (written.contains("set"))
            for (auto& [key, value] : written["set"].items()) Set(object, key, value);
        return object;
    }

  private:
    Json Children(const Json& children) {
        Json out = Json::array();
        for (const Json& child : children) out.push_back(Object(child));
        return out;
    }

    void Apply(Json& object, const std::string& key, const Json& value) {
        if (key == "components") {
            for (const Json& c : value) object["components"].push_back(c);
        } else if (key == "children") {
            for (const Json& c : Children(value)) object["children"].push_back(c);
        } else {
            object[key] = value;
        }
    }

    static Json* Child(Json& object, const std::string& name) {
        if (!object.contains("children")) return nullptr;
        for (Json& child : object["children"])
            if (child["name"] == name) return &child;
        return nullptr;
    }

    void Set(Json& root, const std::string& key, const Json& value) {
        std::string path = key, type;
        if (auto hash = key.rfind('#'); hash != std::string::npos) {
            type = key.substr(hash + 1);
            path = key.substr(0, hash);
        }
        Json* target = &root;
        std::stringstream parts(path);
        for (std::string part; target && std::getline(parts, part, '/');)
            if (!part.empty() && part != ".") target = Child(*target, part);
        ASSERT_NE(target, nullptr) << key;
        if (type.empty()) {
            for (auto& [k, v] : value.items()) Apply(*target, k, v);
            return;
        }
        for (Json& component : (*target)["components"])
            if (component["type"] == type) {
                for (auto& [field, fieldValue] : value.items()) component[field] = fieldValue;
                return;
            }
        ADD_FAILURE() << key << ": no " << type;
    }

    fs::path pack_;
};

// A copy of the shipped pack in which the scene and every template are one file each,
// and the folders of parts, maps and panels are gone.
struct OneFilePack {
    fs::path dir = fs::temp_directory_path() / ("bb-one-file-" + std::to_string(::getpid()));
    OneFilePack() {
        fs::remove_all(dir);
        fs::copy(kShipped, dir, fs::copy_options::recursive);
        OneFileForm form(kShipped);
        Json scene = Read(kShipped / "scene.json");
        for (Json& object : scene["objects"]) object = form.Object(object);
        std::ofstream(dir / "scene.json", std::ios::trunc) << scene.dump(2);
        for (const std::string& file : TemplateFiles(kShipped))
            std::ofstream(dir / file, std::ios::trunc)
                << form.Object(Read(kShipped / file)).dump(2);
        for (const char* folder : {"parts", "maps", "ui"}) fs::remove_all(dir / folder);
    }
    ~OneFilePack() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Dump(TestWorld& world, const fs::path& pack) {
    return TreeDump::Dumper(world.Pack(), TemplateFiles(pack)).Scene(world.Scene());
}

TEST(ShippedPackShape, LoadsTheSameTreeAsItsOneFileForm) {
    OneFilePack oneFile;
    ASSERT_FALSE(fs::exists(oneFile.dir / "parts"));
    std::string expected, got;
    {  // one world at a time: the game's single instances belong to one scene
        TestWorld written(oneFile.dir.string());
        ASSERT_TRUE(written.Loaded());
        expected = Dump(written, oneFile.dir);
    }
    {
        TestWorld composed(kShipped.string());
        ASSERT_TRUE(composed.Loaded());
        got = Dump(composed, kShipped);
    }
    // The first line that differs: the whole dump is thousands of lines.
    const std::vector<std::string> want = Lines(expected), have = Lines(got);
    for (std::size_t i = 0; i < std::min(want.size(), have.size()); ++i)
        ASSERT_EQ(have[i], want[i]) << "first difference at line " << i + 1;
    ASSERT_EQ(have.size(), want.size());
    EXPECT_GT(std::count(got.begin(), got.end(), '\n'), 1000) << "the dump holds the whole tree";
}

// The number a game or an icon is named with: "MiniGame03Fluid" and "game_icon_03" give 3.
int NumberIn(const std::string& name) {
    std::smatch m;
    return std::regex_search(name, m, std::regex("[0-9]+")) ? std::stoi(m.str()) : -1;
}

TEST(ShippedPackShape, EveryMenuGameHasTheIconOfItsNumberAndIsInThePool) {
    TestWorld game(kShipped.string());
    ASSERT_TRUE(game.Loaded());
    auto* menu = game.Find("Canvas/MiniGameChoiceUI")
                     ->GetComponent<ViewCtrl::MiniGames::MiniGameChoiceCtrl>();
    auto* pool = game.Find("Controllers")->GetComponent<ViewCtrl::MiniGames::MiniGameCtrl>();
    ASSERT_TRUE(menu && pool);
    ASSERT_EQ(menu->spriteInOrder.size(), menu->prefabInOrder.size());
    ASSERT_FALSE(menu->prefabInOrder.empty());
    for (std::size_t i = 0; i < menu->prefabInOrder.size(); ++i) {
        Engine::SceneObject* template_ = menu->prefabInOrder[i].Get();
        ASSERT_NE(template_, nullptr) << i;
        ASSERT_NE(menu->spriteInOrder[i], nullptr) << i;
        EXPECT_EQ(NumberIn(menu->spriteInOrder[i]->name), NumberIn(template_->name))
            << "an icon without its game, or a game without its icon, shifts every icon after it";
        EXPECT_NE(std::find(pool->miniGamePool.begin(), pool->miniGamePool.end(), template_),
                  pool->miniGamePool.end())
            << template_->name << " is offered by the menu but no script can start it";
    }
}

}  // namespace
