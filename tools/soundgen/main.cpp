// bellhop_soundgen: renders one of the game's sounds from its text under assets/Audio/ to
// an Ogg Vorbis file. The build runs it for every clip (see tools/CMakeLists.txt):
//
//     bellhop_soundgen ASSETS_DIR RESOURCE_PATH OUT.ogg SOUNDFONT.sf2
//
// A clip with "tracks" or "score" is music, played by FluidSynth; any other is an effect,
// played by the effect synthesiser. Exit code 1 with one line naming the file on any fault.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "EffectPatch.h"
#include "EffectSynth.h"
#include "OggWriter.h"
#include "Score.h"
#include "ScoreSynth.h"

namespace {

constexpr float musicQuality = 0.4f;
constexpr float effectQuality = 0.5f;

bool IsMusic(const std::string& text) {
    return text.find("\"tracks\"") != std::string::npos ||
           text.find("\"score\"") != std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: bellhop_soundgen ASSETS_DIR RESOURCE_PATH OUT.ogg SOUNDFONT.sf2\n";
        return 2;
    }
    std::filesystem::path assets = argv[1];
    std::string clip = argv[2];
    std::filesystem::path out = argv[3];
    std::filesystem::path file = assets / (clip + ".json");
    std::ifstream in(file);
    if (!in) {
        std::cerr << "bellhop_soundgen: cannot read " << file.string() << "\n";
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string source = file.string();

    std::optional<PcmBuffer> pcm;
    float quality = effectQuality;
    if (IsMusic(text.str())) {
        engine::Result<Score> score = Score::FromJson(text.str(), source, assets);
        if (!score) {
            std::cerr << "bellhop_soundgen: " << score.Error() << "\n";
            return 1;
        }
        engine::Result<PcmBuffer> rendered = ScoreSynth::Render(score.Value(), argv[4]);
        if (!rendered) {
            std::cerr << "bellhop_soundgen: " << source << ": " << rendered.Error() << "\n";
            return 1;
        }
        pcm.emplace(std::move(rendered).Value());
        quality = musicQuality;
    } else {
        engine::Result<EffectPatch> patch = EffectPatch::FromJson(text.str(), source);
        if (!patch) {
            std::cerr << "bellhop_soundgen: " << patch.Error() << "\n";
            return 1;
        }
        pcm.emplace(EffectSynth::Render(patch.Value()));
    }
    // Written beside and moved into place, so a failed render never leaves a file that
    // looks up to date.
    std::filesystem::path part = out;
    part += ".part";
    std::error_code error;
    std::filesystem::create_directories(out.parent_path(), error);
    if (std::optional<std::string> failed = OggWriter::Write(*pcm, part, quality)) {
        std::cerr << "bellhop_soundgen: " << *failed << "\n";
        return 1;
    }
    std::filesystem::rename(part, out, error);
    if (error) {
        std::cerr << "bellhop_soundgen: cannot write " << out.string() << ": " << error.message()
                  << "\n";
        return 1;
    }
    return 0;
}
