// The content loader: the input is a small pack, its files separated by lines of
// "=====": the records, the scene, one script and one template. The pack is written
// to a folder of this process and loaded as the game loads its own; a pack with
// mistakes must be refused with its problems listed, never crash or hang.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentPack.h"
#include "content/Problems.h"
#include "core/GameEvents.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace fs = std::filesystem;

namespace {

const fs::path& Pack() {
    static const fs::path folder =
        fs::temp_directory_path() / ("bb-fuzz-pack-" + std::to_string(::getpid()));
    return folder;
}

void Write(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        std::size_t cut = input.find("\n=====\n", at);
        parts.push_back(input.substr(at, cut == std::string_view::npos ? cut : cut - at));
        if (cut == std::string_view::npos || parts.size() == 4) break;
        at = cut + 7;
    }
    std::error_code ec;
    fs::remove_all(Pack(), ec);
    const char* names[] = {"records/records.json", "scene.json", "texts/s01_e01.txt",
                           "templates/Game.json"};
    for (std::size_t i = 0; i < parts.size(); ++i) Write(Pack() / names[i], parts[i]);

    Engine::LogCapture quiet;
    System::GameEvents::ClearAll();
    {
        std::unique_ptr<Content::ContentPack> loaded;  // outlives the scene
        Engine::Scene scene;
        Content::Problems problems;
        loaded = Content::LoadPack(Pack(), scene, problems);
        (void)problems.Report();
    }
    System::GameEvents::ClearAll();
    return 0;
}
