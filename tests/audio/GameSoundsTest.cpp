/*
 * Loads the game's sounds from the asset folder named by BELLHOP_ASSETS_DIR, once as it stands and
 * then from copies whose mixer file is deleted or overwritten. Both tests go through
 * GameSounds::Load, which hands back either the loaded object or an error text, and the second
 * test inspects that text. Each damaged copy sits in its own temporary folder, so the shared
 * assets are not touched.
 */
#include "audio/GameSounds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/TempFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace {

TEST(GameSoundsTest, TheGamesMixerHasEveryChannelAndBothVolumes) {
    engine::Log log;
    engine::Resources resources(BELLHOP_ASSETS_DIR);
    engine::Result<std::unique_ptr<GameSounds>> sounds = GameSounds::Load(resources, log);
    ASSERT_TRUE(sounds) << sounds.Error();
    ASSERT_NE(sounds.Value()->mixer(), nullptr);
    EXPECT_NE(sounds.Value()->mixer()->FindGroup("AmbMenu"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0);
}

// A mixer the game cannot use stops the start with one line naming the file and member.
TEST(GameSoundsTest, ADamagedOrMissingMixerIsRefusedNamingTheFileAndMember) {
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: the file is gone
        const char* mentions;
    };
    // A row without text deletes the mixer file, the others replace its whole content. The last
    // two rows are well-formed and correctly typed, so they get as far as the checks on required
    // names: one lacks the AmbMenu group, the other has all four groups but exposes only Music.
    const Case cases[] = {
        {"missing", std::nullopt, "missing file"},
        {"malformed", R"({"groups": [)", "Mixer.json: malformed JSON"},
        {"wrong type", R"({"groups": [{"name": "Music", "volume": "loud"}]})",
         "Mixer.json: groups[0].volume: expected a number"},
        {"a channel without its group",
         R"({"groups": [{"name": "Music", "exposedAs": "Music"}, {"name": "AmbInGame"},
                        {"name": "SndFx", "exposedAs": "SndFx"}]})",
         "Mixer.json: groups: no group named 'AmbMenu'"},
        {"a volume without its parameter",
         R"({"groups": [{"name": "Music", "exposedAs": "Music"}, {"name": "AmbInGame"},
                        {"name": "AmbMenu"}, {"name": "SndFx"}]})",
         "Mixer.json: groups: no group is exposed as 'SndFx'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::test::TempFolder folder;
        std::filesystem::copy(BELLHOP_ASSETS_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::path file = folder.Path() / "Audio" / "Mixer.json";
        if (c.text) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before Load reads it.
            std::ofstream(file, std::ios::trunc) << *c.text;
        } else {
            std::filesystem::remove(file);
        }

        engine::Log log;
        engine::Resources resources(folder.Path().string());
        engine::Result<std::unique_ptr<GameSounds>> sounds = GameSounds::Load(resources, log);
        // Fatal, because the checks below read an error that exists only after a refusal.
        ASSERT_FALSE(sounds);
        EXPECT_NE(sounds.Error().find(c.mentions), std::string::npos) << sounds.Error();
        EXPECT_NE(sounds.Error().find(file.string()), std::string::npos) << sounds.Error();
        EXPECT_EQ(sounds.Error().find('\n'), std::string::npos) << sounds.Error();
    }
}

}  // namespace
