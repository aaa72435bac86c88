// Packs assembled from files: a map in a file of its own, parts written once and copied
// with a few fields set (also inside other parts), and lists that fill themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "content/ContentPack.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

using namespace Engine;

namespace {

// Loads small packs from disk and checks how nested parts, fields set on copies and filled lists
// come together, and how mistakes in them are reported. Pack files fill the fields of
// ComposeProbe, which the tests then read back. Loaded runs one load and keeps pack, scene and
// problems together; after a failed load the pack is null and the report tells why. Variant makes
// a temporary copy of the fixture pack with one file overwritten, so each mistake sits in an
// otherwise unchanged pack.
class ComposeProbe : public Component {
    BB_COMPONENT(ComposeProbe)
  public:
    std::string label;
    int count = 0;
    ObjectRef self;
    std::vector<Sprite*> pictures;
    std::vector<ObjectRef> games;
};
// The strings are the keys that pack files use. A key not listed here, such as "cuont" in the
// mistakes below, is reported as an error.
void ComposeProbe::Describe(TypeBuilder<ComposeProbe>& b) {
    b.Field("label", &ComposeProbe::label);
    b.Field("count", &ComposeProbe::count);
    b.Field("self", &ComposeProbe::self);
    b.Field("pictures", &ComposeProbe::pictures);
    b.Field("games", &ComposeProbe::games);
}

const std::filesystem::path kComposed =
    std::filesystem::path(BB_SOURCE_DIR) / "tests/fixtures/packs/composed";

struct Loaded {
    std::unique_ptr<Content::ContentPack> pack;  // outlives the scene
    Scene scene;
    Content::Problems problems;
    // The load runs in the body because scene and problems are declared after pack: in pack's own
    // initialiser they would not exist yet.
    explicit Loaded(const std::filesystem::path& dir) {
        pack = Content::LoadPack(dir, scene, problems);
    }
    // Gives null both when the path leads nowhere and when the object has no probe, so callers
    // check before they use it.
    ComposeProbe* Probe(const std::string& path) {
        SceneObject* o = scene.Find(path);
        return o ? o->GetComponent<ComposeProbe>() : nullptr;
    }
};

TEST(ComposeTest, AMapFileAndNestedPartsWithTheirFieldsSet) {
    Loaded game(kComposed);
    ASSERT_TRUE(game.pack) << game.problems.Report();
    SceneObject* deck = game.scene.Find("Maps/s01/Deck");
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(deck->localPosition, (Vec3{1, 2, 0}));
    // Reads the object's own flag. Find reaches First although it is switched off, and the lookup
    // of its Label below goes through it.
    EXPECT_FALSE(game.scene.Find("Maps/s01/Deck/First")->activeSelf());

    ComposeProbe* first = game.Probe("Maps/s01/Deck/First/Label");
    ComposeProbe* second = game.Probe("Maps/s01/Deck/Second/Label");
    ASSERT_TRUE(first && second);
    // Nothing is set on the first copy's label, so it shows the values to compare the second copy
    // with.
    EXPECT_EQ(first->label, "默认");
    EXPECT_EQ(first->count, 1);
    EXPECT_EQ(second->label, "第二张");  // set by the deck
    EXPECT_EQ(second->count, 5);         // set by the map, two copies up
    // Both labels come from the same part, yet each reference must lead to its own object. A path
    // resolved once for the part would give both the same one.
    EXPECT_EQ(first->self.Get(), first->Object()) << "a part's paths stay inside its copy";
    EXPECT_EQ(second->self.Get(), second->Object());
}

TEST(ComposeTest, ListsFillThemselvesInNameOrder) {
    Loaded game(kComposed);
    ASSERT_TRUE(game.pack) << game.problems.Report();
    ComposeProbe* lists = game.Probe("Lists");
    ASSERT_NE(lists, nullptr);
    // Compares pointers, so the list must hold the pack's own sprites, in this order and with no
    // others.
    EXPECT_EQ(lists->pictures, (std::vector<Sprite*>{game.pack->Find<Sprite>("icon_a"),
                                                     game.pack->Find<Sprite>("icon_b")}));
    // Fatal on failure, because the next lines index the list.
    ASSERT_EQ(lists->games.size(), 2u);
    EXPECT_EQ(lists->games[0].Get(), game.pack->Template("templates/game_a.json"));
    EXPECT_EQ(lists->games[1].Get(), game.pack->Template("templates/game_b.json"));
}

// The composed pack with one file replaced, in a folder of its own.
struct Variant {
    std::filesystem::path dir;
    // The process id and a running number keep folders apart: process 4711 gets bb-compose-4711-0,
    // then bb-compose-4711-1. The copy needs a fresh folder each time.
    Variant(const std::string& file, const std::string& text) {
        static int made = 0;
        dir = std::filesystem::temp_directory_path() /
              ("bb-compose-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
        std::filesystem::copy(kComposed, dir, std::filesystem::copy_options::recursive);
        // The stream is a temporary, so the file is written out and closed when this statement
        // ends, before a load reads it.
        std::ofstream(dir / file, std::ios::trunc) << text;
    }
    ~Variant() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

TEST(ComposeTest, MistakesNameTheFileAndThePlaceWhereTheyAre) {
    struct Case {
        const char* file;
        const char* text;
        // The pointer is a JSON Pointer, where "/" separates steps. A slash inside a key is
        // written "~1", so the key "First/Label#ComposeProbe" appears as
        // "First~1Label#ComposeProbe".
        const char* where;  // "file: pointer: ..."
        const char* reason;
    } cases[] = {
        {"maps/s01.json", R"({"name": "s01", "children": [{"template": "parts/gone.json"}]})",
         "maps/s01.json: /children/0/template", "parts/gone.json"},
        {"parts/card.json", R"({"name": "Card", "children": [{"template": "parts/card.json"}]})",
         "parts/card.json: /children/0/template", "the template uses itself"},
        {"maps/s01.json",
         R"({"name": "s01", "children": [{"template": "parts/deck.json", "set": {"Third": {"active": false}}}]})",
         "maps/s01.json: /children/0/set/Third", "the copy has no object \"Third\""},
        {"maps/s01.json",
         R"({"name": "s01", "children": [{"template": "parts/deck.json", "set": {"First#Text": {"text": "x"}}}]})",
         "maps/s01.json: /children/0/set/First#Text", "has no Text component"},
        {"maps/s01.json",
         R"({"name": "s01", "children": [{"template": "parts/deck.json", "set": {"First/Label#ComposeProbe": {"cuont": 2}}}]})",
         "maps/s01.json: /children/0/set/First~1Label#ComposeProbe/cuont", "cuont"},
        {"maps/s01.json", R"({"name": "s01", "components": [{"type": "NoSuchThing"}]})",
         "maps/s01.json: /components/0/type", "unknown component type"},
        {"scene.json",
         R"({"objects": [{"name": "Lists", "components": [{"type": "ComposeProbe", "pictures": {"fill": "nope_*"}}]}]})",
         "scene.json: /objects/0/components/0/pictures", "no Sprite matches \"nope_*\""},
        {"scene.json",
         R"({"objects": [{"name": "Lists", "components": [{"type": "ComposeProbe", "numbers": 1, "label": {"fill": "x*"}}]}]})",
         "scene.json: /objects/0/components/0/label", "expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Declared before the loaded game, so the folder is removed only after the game is
        // destroyed.
        Variant pack(c.file, c.text);
        Loaded game(pack.dir);
        EXPECT_FALSE(game.pack);
        const std::string report = game.problems.Report();
        // Place and reason are looked for separately in the report, and other problems listed
        // beside them do not fail the case.
        EXPECT_NE(report.find(std::string(c.where)), std::string::npos) << report;
        EXPECT_NE(report.find(c.reason), std::string::npos) << report;
    }
}

}  // namespace
