#!/usr/bin/env python3
"""Tests of scripts/check-layers on tiny source trees made for each case."""

import importlib.machinery
import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

SCRIPT = Path(__file__).resolve().parents[2] / "scripts" / "check-layers"

# The script as a module, so most cases need no process of their own.
_loader = importlib.machinery.SourceFileLoader("check_layers", str(SCRIPT))
_spec = importlib.util.spec_from_loader("check_layers", _loader)
check_layers = importlib.util.module_from_spec(_spec)
_loader.exec_module(check_layers)

# A tree whose includes all point down, with a file of every layer.
CLEAN = {
    "src/engine/core/Engine.h": "#include <vector>\n",
    "src/engine/core/Engine.cpp": '#include "engine/core/Engine.h"\n#include "Engine.h"\n',
    "src/common/Singleton.h": '#include "engine/core/Engine.h"\n',
    "src/records/GameVars.h": '#include "common/Singleton.h"\n',
    "src/match/Gameplay_Ctl.h": '#include "common/Singleton.h"\n#include "elevator/Elevator_Ctl.h"\n',
    "src/elevator/Elevator_Ctl.h": '#include "records/GameVars.h"\n',
    "src/scenes/GameplayScene.cpp": '#include "match/Gameplay_Ctl.h"\n',
    "src/platform/Front.h": '#include "engine/core/Engine.h"\n',
    "src/platform/sdl/WindowFront.cpp": (
        '#include <SDL.h>\n#include "platform/Front.h"\n#include "platform/desktop/Backend.h"\n'
    ),
    "src/platform/desktop/Backend.h": "#include <sqlite3.h>\n",
    "src/app/main.cpp": '#include "platform/sdl/WindowFront.h"\n#include "scenes/GameplayScene.h"\n',
    "src/platform/sdl/WindowFront.h": "",
    "src/scenes/GameplayScene.h": "",
    "tests/app/MainTest.cpp": '#include <SDL.h>\n#include "app/main.h"\n',
    "bench/Bench.cpp": '#include "platform/sdl/WindowFront.h"\n',
}


def written(tree, folder):
    root = Path(folder)
    for name, text in tree.items():
        (root / name).parent.mkdir(parents=True, exist_ok=True)
        (root / name).write_text(text)
    return root


def run(tree, *options):
    """The exit code and the lines the check gives for the tree."""
    with tempfile.TemporaryDirectory() as folder:
        problems = check_layers.problems_in(written(tree, folder), "--cycles" in options)
        return (1 if problems else 0), "\n".join(problems)


def planted(*lines):
    """The clean tree with (file, text) pairs added at the files' ends."""
    tree = dict(CLEAN)
    for name, text in lines:
        tree[name] = tree.get(name, "") + text
    return tree


class CheckLayersTest(unittest.TestCase):
    def test_the_command_names_what_fails_and_exits_one(self):
        tree = planted(("src/engine/core/Engine.cpp", '#include "app/main.cpp"\n'))
        with tempfile.TemporaryDirectory() as folder:
            root = written(tree, folder)
            for options, code in (([], 1), (["--cycles"], 1)):
                done = subprocess.run(
                    [sys.executable, str(SCRIPT), "--root", str(root), *options],
                    capture_output=True,
                    text=True,
                )
                self.assertEqual(done.returncode, code, done.stdout)
                self.assertIn('src/engine/core/Engine.cpp:3: includes "app/main.cpp"', done.stdout)
            (root / "src/engine/core/Engine.cpp").write_text("")
            done = subprocess.run(
                [sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True
            )
            self.assertEqual(done.returncode, 0, done.stdout)
            self.assertIn("every include points down", done.stdout)

    def test_a_tree_whose_includes_point_down_passes(self):
        for options in ([], ["--cycles"]):
            code, out = run(CLEAN, *options)
            self.assertEqual(code, 0, out)

    def test_an_upward_include_fails_naming_the_file_line_and_include(self):
        cases = [
            ("src/engine/core/Engine.cpp", '#include "common/Singleton.h"\n', 3, "records/common"),
            ("src/common/Singleton.h", '#include "match/Gameplay_Ctl.h"\n', 2, "subsystems"),
            ("src/records/GameVars.h", '#include "elevator/Elevator_Ctl.h"\n', 2, "subsystems"),
            ("src/elevator/Elevator_Ctl.h", '#include "scenes/GameplayScene.h"\n', 2, "scenes"),
            ("src/scenes/GameplayScene.cpp", '#include "platform/Front.h"\n', 2, "platform"),
            ("src/platform/Front.h", '  #  include "app/main.cpp"\n', 2, "app"),
        ]
        for name, include, line, layer in cases:
            with self.subTest(name=name, include=include):
                code, out = run(planted((name, include)))
                self.assertEqual(code, 1, out)
                lines = out.strip().splitlines()
                self.assertEqual(len(lines), 1, out)
                self.assertTrue(lines[0].startswith(f"{name}:{line}: includes "), out)
                self.assertIn(include.split('"')[1], lines[0])
                self.assertIn(f"layer {layer} is above", lines[0])

    def test_a_platform_library_outside_the_platform_fails(self):
        for name in ("src/app/main.cpp", "src/engine/core/Engine.h", "src/match/Gameplay_Ctl.h"):
            for header in ("SDL.h", "SDL_image.h", "SDL2/SDL.h", "sqlite3.h"):
                with self.subTest(name=name, header=header):
                    code, out = run(planted((name, f"#include <{header}>\n")))
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{name}:", out)
                    self.assertIn(f"<{header}>", out)

    def test_an_include_in_a_comment_or_outside_src_is_not_counted(self):
        code, out = run(
            planted(
                ("src/engine/core/Engine.cpp", '// #include "app/main.cpp"\n'),
                ("src/engine/core/Engine.h", '#include "app/Nowhere.h"\n'),
            )
        )
        self.assertEqual(code, 0, out)

    def test_a_folder_in_no_layer_fails(self):
        code, out = run(planted(("src/lobby/Lobby.h", '#include "engine/core/Engine.h"\n')))
        self.assertEqual(code, 1, out)
        self.assertIn("src/lobby", out)

    def test_cycles_between_game_folders_are_reported_only_when_asked(self):
        tree = planted(("src/elevator/Elevator_Ctl.h", '#include "match/Gameplay_Ctl.h"\n'))
        code, out = run(tree)
        self.assertEqual(code, 0, out)
        code, out = run(tree, "--cycles")
        self.assertEqual(code, 1, out)
        self.assertIn("include cycle between elevator, match", out)
        self.assertIn('src/elevator/Elevator_Ctl.h:2: "match/Gameplay_Ctl.h"', out)
        self.assertIn('src/match/Gameplay_Ctl.h:2: "elevator/Elevator_Ctl.h"', out)

    def test_classes_of_one_folder_may_know_each_other(self):
        tree = planted(
            ("src/match/Other.h", '#include "match/Gameplay_Ctl.h"\n'),
            ("src/match/Gameplay_Ctl.h", '#include "match/Other.h"\n'),
        )
        code, out = run(tree, "--cycles")
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
