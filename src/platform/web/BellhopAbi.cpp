// The module's C ABI: what the page (web/src/Core.ts) calls. One game at a time lives here
// between bellhop_start and the page's end; every call before a successful start does
// nothing (or answers empty). Texts and arrays handed out live until the next frame.

#include <emscripten.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "platform/web/WebGame.h"

namespace {

std::unique_ptr<WebGame> game;
std::string lastError;
std::string report;

// The keys the page sends, in the order of engine::Key.
constexpr int keyCount = 5;

}  // namespace

extern "C" {

// Starts the game with the page's options (WebOptions, a JSON text): 1, or 0 with the reason
// in bellhop_error.
EMSCRIPTEN_KEEPALIVE int bellhop_start(const char* optionsJson) {
    game.reset();
    engine::Result<WebOptions> options = WebOptions::Parse(optionsJson);
    if (!options) {
        lastError = options.Error();
        return 0;
    }
    game = WebGame::Start(options.Value(), lastError);
    return game ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* bellhop_error() {
    return lastError.c_str();
}

// One frame of `seconds` real time: 1, or 0 once the game has stopped on an exception.
EMSCRIPTEN_KEEPALIVE int bellhop_frame(double seconds) {
    return game && game->Frame(seconds) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void bellhop_set_screen(int width, int height, float safeX, float safeY,
                                             float safeWidth, float safeHeight) {
    if (game) {
        game->SetScreen(width, height, engine::Rect(safeX, safeY, safeWidth, safeHeight));
    }
}

EMSCRIPTEN_KEEPALIVE void bellhop_key(int key, int down) {
    if (game && key >= 0 && key < keyCount) {
        game->engine().input().QueueKey(static_cast<engine::Key>(key), down != 0);
    }
}

// phase: 0 down, 1 move, 2 up; x and y in the play area's pixels from its lower-left.
EMSCRIPTEN_KEEPALIVE void bellhop_pointer(int phase, int pointer, float x, float y) {
    if (!game) {
        return;
    }
    engine::Input& input = game->engine().input();
    engine::Vec2 at{x, y};
    switch (phase) {
        case 0:
            input.QueuePointerDown(at, pointer);
            break;
        case 1:
            input.QueuePointerMove(at, pointer);
            break;
        case 2:
            input.QueuePointerUp(at, pointer);
            break;
        default:
            break;
    }
}

EMSCRIPTEN_KEEPALIVE void bellhop_release_all() {
    if (game) {
        game->engine().input().QueueReleaseAll();
    }
}

EMSCRIPTEN_KEEPALIVE void bellhop_pause(int paused) {
    if (game) {
        game->Pause(paused != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void bellhop_quit() {
    if (game) {
        game->Quit();
    }
}

EMSCRIPTEN_KEEPALIVE int bellhop_draw_row_floats() {
    return DrawListExport::rowFloats;
}

EMSCRIPTEN_KEEPALIVE const float* bellhop_draw_rows() {
    return game ? game->drawList().rows() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int bellhop_draw_world_count() {
    return game ? game->drawList().worldCount() : 0;
}

EMSCRIPTEN_KEEPALIVE int bellhop_draw_ui_count() {
    return game ? game->drawList().uiCount() : 0;
}

EMSCRIPTEN_KEEPALIVE const char* bellhop_draw_texts() {
    return game ? game->drawList().texts().data() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int bellhop_draw_texts_size() {
    return game ? static_cast<int>(game->drawList().texts().size()) : 0;
}

EMSCRIPTEN_KEEPALIVE const float* bellhop_draw_view() {
    return game ? game->drawList().view() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int bellhop_sprite_count() {
    return game ? game->drawList().SpriteCount() : 0;
}

EMSCRIPTEN_KEEPALIVE const char* bellhop_sprite_file(int number) {
    return game ? game->drawList().SpriteFile(number).c_str() : "";
}

EMSCRIPTEN_KEEPALIVE int bellhop_sound_row_floats() {
    return WebAudioOutput::rowFloats;
}

EMSCRIPTEN_KEEPALIVE const float* bellhop_sound_commands() {
    return game ? game->sound().commands() : nullptr;
}

EMSCRIPTEN_KEEPALIVE int bellhop_sound_command_count() {
    return game ? game->sound().commandCount() : 0;
}

// The page has played every command so far.
EMSCRIPTEN_KEEPALIVE void bellhop_sound_clear() {
    if (game) {
        game->sound().Clear();
    }
}

EMSCRIPTEN_KEEPALIVE int bellhop_clip_count() {
    return game ? game->sound().ClipCount() : 0;
}

EMSCRIPTEN_KEEPALIVE const char* bellhop_clip_path(int number) {
    return game ? game->sound().ClipPath(number).c_str() : "";
}

// The run's report as `bellhop --report` writes it.
EMSCRIPTEN_KEEPALIVE const char* bellhop_report() {
    report = game ? game->ReportText() : std::string();
    return report.c_str();
}

}  // extern "C"
