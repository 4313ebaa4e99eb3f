/*
 * Runs the Gameplay scene for 2700 steps with a fixed seed, then adds up the area drawn per sprite
 * path, text or rectangle and prints the large ones. It asserts nothing; the printout is its
 * result.
 */
#include <gtest/gtest.h>
#include <iostream>
#include <map>
#include "app/GameBoot.h"
#include "engine/DrawList.h"
#include "engine/Sprite.h"
TEST(ZzDebug, Dump) {
    RunOptions o; o.scene = "Gameplay"; o.dataDir = "/tmp/e2e/d9"; o.seed = 5;
    auto boot = GameBoot::Start(o, std::cerr);
    auto& e = boot->engine();
    e.screen().SetSize(540, 960);
    for (int i = 0; i < 2700; ++i) e.Step();
    const auto& v = *e.drawList().view();
    // Pixels per world unit, from half the view's height: a half height of 5 gives 96, so a 1 x 1
    // sprite covers 96 * 96 = 9216 pixels.
    float ppu = 960 / (2 * v.orthographicSize);
    std::map<std::string, std::pair<int,double>> area;
    for (auto& c : e.drawList().world()) {
        std::string name = c.sprite ? c.sprite->Path() : (c.kind == engine::DrawKind::Text ? "text" : "rect");
        double a = std::abs(c.size.x * c.scale.x * c.size.y * c.scale.y) * ppu * ppu;
        area["W " + name].first++; area["W " + name].second += a;
    }
    for (auto& c : e.drawList().ui()) {
        std::string name = c.sprite ? c.sprite->Path() : (c.kind == engine::DrawKind::Text ? "text" : "rect");
        double a = std::abs(c.size.x * c.scale.x * c.size.y * c.scale.y);
        area["U " + name].first++; area["U " + name].second += a;
    }
    for (auto& [n, p] : area) if (p.second > 8000) std::cout << n << " x" << p.first << " px " << (int)p.second << "\n";
}
