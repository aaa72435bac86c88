// Loading a generated content pack: 2,000 events, 200 maps and 100 templates (1x),
// and four times as much (4x), to show that loading grows linearly.
// Goal: the 1x pack in under 300 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "content/ContentPack.h"
#include "engine/Scene.h"
#include "model/EventData.h"

namespace fs = std::filesystem;

namespace {

// Stands in for an event object's components: a few fields of the common kinds.
class BenchEventObject : public Engine::Component {
    BB_COMPONENT(BenchEventObject)
public:
    Model::EventDataSo* eventData = nullptr;
    Engine::ObjectRef newHint;
    Engine::Color color;
    std::vector<int> steps;
    bool isMapBt = false;
};
// These names are the keys MakePack writes into its component JSON, so a renamed field must change
// in both places. The generated JSON leaves isMapBt out.
void BenchEventObject::Describe(Engine::TypeBuilder<BenchEventObject>& b) {
    b.Field("eventData", &BenchEventObject::eventData);
    b.Field("newHint", &BenchEventObject::newHint);
    b.Field("color", &BenchEventObject::color);
    b.Field("steps", &BenchEventObject::steps);
    b.Field("isMapBt", &BenchEventObject::isMapBt);
}

// Creates the parent folders on each call, so MakePack can write its files in any order. The
// temporary stream closes at the end of the statement, before anything loads the file.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// Builds the pack in a temporary folder named after the process and the scale, so the 1x and 4x
// packs never share one, and returns its root. The caller removes it.
fs::path MakePack(int scale) {
    fs::path root = fs::temp_directory_path() / ("bb-bench-pack-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(scale));
    fs::remove_all(root);
    const int events = 2000 * scale, maps = 200 * scale, templates = 100 * scale;
    std::string records = "[\n", objects;
    for (int e = 0; e < events; ++e) {
        // Event e goes to map e % maps as its number e / maps: at scale 1, event 403 becomes
        // "s3_e2". The same name ties together the text file, the record and the map object.
        std::string name = "s" + std::to_string(e % maps) + "_e" + std::to_string(e / maps);
        Write(root / "texts" / (name + ".txt"), "姓名_小熊\n你好，[小熊]！\n|>DH_0_结束\n");
        records += std::string(e ? ",\n" : "") + R"({"type":"EventDataSo","name":")" + name +
                   R"(","eventSaveData":{"isNew":true},"eventDefaultSet":{"dialog":")" + name + R"("}})";
    }
    records += "\n]\n";
    Write(root / "records" / "events.json", records);
    Write(root / "sprites" / "sprites.json", R"([{"name":"bear","emoji":"🧸","size":128}])");
    for (int m = 0; m < maps; ++m) {
        std::string children;
        // Visits the events that the first loop named for map m: at scale 1, map 3 takes 3, 203,
        // up to 1803. That is ten events a map at every scale, so a larger pack has more maps, not
        // fuller ones.
        for (int e = m; e < events; e += maps) {
            std::string name = "s" + std::to_string(m) + "_e" + std::to_string(e / maps);
            children += std::string(children.empty() ? "" : ",") + R"({"name":")" + name +
                        R"(","position":[1,2],"components":[{"type":"BenchEventObject","eventData":")" + name +
                        R"(","newHint":"New","color":"#FFCC00","steps":[1,2,3]}],"children":[{"name":"New"}]})";
        }
        objects += std::string(m ? ",\n" : "") + R"({"name":"map)" + std::to_string(m) + R"(","children":[)" +
                   children + "]}";
    }
    Write(root / "scene.json", R"({"layers":["InteractEvent"],"objects":[)" + objects + "]}");
    // Here the hint is a sibling of the object holding the component, hence "../Hint"; in the maps
    // it is a child, named directly.
    for (int t = 0; t < templates; ++t)
        Write(root / "templates" / ("game" + std::to_string(t) + ".json"),
              R"({"name":"Game","children":[{"name":"Hint"},{"name":"Tool","components":[{"type":"BenchEventObject","newHint":"../Hint"}]}]})");
    return root;
}

// The pack is written once before the timed loop and deleted after it, so neither is measured.
// Destroying the scene and the loaded pack happens inside each iteration and does count.
void BM_LoadPack(benchmark::State& state) {
    fs::path pack = MakePack(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::unique_ptr<Content::ContentPack> loaded;  // outlives the scene
        Engine::Scene scene;
        Content::Problems problems;
        loaded = Content::LoadPack(pack, scene, problems);
        if (!loaded) state.SkipWithError(problems.Report().c_str());
        benchmark::DoNotOptimize(loaded);
    }
    fs::remove_all(pack);
}
BENCHMARK(BM_LoadPack)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace
