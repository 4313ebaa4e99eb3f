// The designer records as the game loads them at start-up: the scene content (layouts and
// the animators they name), the object templates, the tuning records, then the sounds (the
// mixer and the clips' descriptions). An input replaces one
// JSON file of a copy of assets/: its first line names the file (a path such as
// "records/GameVars.json"; any other line picks a file by its bytes) and the rest is the
// file's new text. Loading either succeeds or stops with one line; it never crashes.

#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "audio/GameSounds.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextFile.h"
#include "records/TuningRecords.h"
#include "scenes/SceneContent.h"
#include "scenes/SceneRegistry.h"
#include "scenes/TemplateCatalog.h"

namespace {

namespace fs = std::filesystem;

// A copy of the game's assets in a temporary folder, removed when the fuzzer ends.
struct AssetsCopy {
    AssetsCopy() {
        std::string name = (fs::temp_directory_path() / "bellhop-fuzz-XXXXXX").string();
        FuzzCheck(mkdtemp(name.data()) != nullptr, "a temporary folder for the assets");
        root = name;
        fs::copy(BELLHOP_ASSETS_DIR, root, fs::copy_options::recursive);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json") {
                files.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
        std::sort(files.begin(), files.end());
        resources = std::make_unique<engine::Resources>(root.string());
    }
    ~AssetsCopy() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    fs::path root;
    std::vector<std::string> files;
    // Kept for the whole run: the pictures it loads once stay loaded.
    std::unique_ptr<engine::Resources> resources;
};

void Write(const fs::path& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void CheckOneLine(const std::string& error) {
    FuzzCheck(!error.empty(), "a failure says what failed");
    FuzzCheck(error.find('\n') == std::string::npos, "a failure is one line");
}

// The start-up loading of GameBoot; records load with placeholder templates when the scene
// content did not, so that every input reaches them. The sounds load through Resources of
// their own, since Resources keep a clip once read.
void LoadAsTheGameDoes(engine::Resources& resources) {
    engine::Log log;
    engine::Resources soundResources(resources.Root());
    engine::Result<std::unique_ptr<GameSounds>> sounds = GameSounds::Load(soundResources, log);
    if (!sounds) {
        CheckOneLine(sounds.Error());
    }
    engine::Templates templates;
    engine::Result<SceneContent> content = SceneContent::Load(resources);
    if (content) {
        if (std::optional<std::string> failed = SceneRegistry::RegisterTemplates(
                templates, resources, content.Value(), sounds ? sounds.Value().get() : nullptr)) {
            CheckOneLine(*failed);
            return;
        }
    } else {
        CheckOneLine(content.Error());
        TemplateCatalog::RegisterPlaceholders(templates);
    }
    engine::Result<TuningRecords> records = TuningRecords::Load(resources, templates);
    if (!records) {
        CheckOneLine(records.Error());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static AssetsCopy assets;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t end = input.find('\n');
    std::string_view name = input.substr(0, end);
    std::string_view text =
        end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    auto named = std::find(assets.files.begin(), assets.files.end(), name);
    const std::string& file =
        named != assets.files.end()
            ? *named
            : assets.files[std::hash<std::string_view>{}(name) % assets.files.size()];

    fs::path path = assets.root / file;
    engine::Result<std::string> original = engine::TextFile::Read(path, "the asset");
    FuzzCheck(original.Ok(), "the copied asset reads");
    Write(path, text);
    LoadAsTheGameDoes(*assets.resources);
    Write(path, original.Value());
    return 0;
}
