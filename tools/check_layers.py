#!/usr/bin/env python3
"""Checks that the engine layer's modules and the game's layers include only
what they may use.

Each folder under Platform/ is one module. A module may include headers of
the modules below it in ALLOWED and of nothing else in the tree: never the
game (Scripts/, Scenes/, App/) nor the tests. Of the libraries, it includes
only those LIBRARIES gives it (their headers sit on the system's include path,
so the compiler alone would not stop it). When the root holds a
CMakeLists.txt, its platform_module() lines must not link a module that the
table forbids either, so the build and this table cannot drift apart, and no
line links a library of LOADED_AT_FIRST_USE: those are opened at run time
(Platform/Core/SharedLibrary.h), so that start-up never maps them.

The game's files (Scripts/, Scenes/, App/) fall into the layers of
GAME_LAYERS, and each includes only its own layer, the layers below it that
the table gives it, and the engine layer; never the tests, and of the
libraries only GAME_LIBRARIES (the rest it reaches through Platform/). The
build takes its libraries of the game from the same table (--cmake).

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository root)
Exit status 0 when every line is allowed, 1 otherwise (each fault printed).
       check_layers.py --cmake FILE [ROOT]
Writes the game's layers as CMake lists (GAME_LAYERS, and per layer its
target, sources and the targets it links) for CMakeLists.txt to include.
"""

import pathlib
import re
import sys

ALLOWED = {
    "Core": set(),
    "Io": {"Core"},
    "Net": {"Core"},
    "Render": {"Core", "Io"},
    "Widgets": {"Core", "Render"},
    "Frame": {"Core", "Render", "Widgets"},
    "Services": {"Core", "Io", "Widgets"},
    "Sdl": {"Core", "Io", "Render", "Frame"},
    "Headless": {"Core", "Io", "Render", "Frame"},
    "Web": {"Core", "Io", "Frame", "Services", "Sdl", "Headless"},
    "Host": {"Core", "Io", "Sdl", "Headless", "Web"},
}

# The libraries' headers, and the modules that may include them.
LIBRARIES = {
    "SDL2": (r"SDL2?/SDL\.h|SDL\.h|SDL2?/SDL_(?!ttf|mixer|image)\w+\.h|SDL_(?!ttf|mixer|image)\w+\.h",
             {"Io", "Render", "Widgets", "Frame", "Sdl", "Headless", "Web", "Host"}),
    "SDL2_ttf": (r"(SDL2/)?SDL_ttf\.h", {"Render"}),
    "SDL2_mixer": (r"(SDL2/)?SDL_mixer\.h", {"Sdl"}),
    "SDL2_image": (r"(SDL2/)?SDL_image\.h", {"Sdl"}),
    "libcurl": (r"curl/.*", {"Net"}),
    "libdeflate": (r"libdeflate\.h", {"Headless"}),
    "nlohmann-json": (r"nlohmann/.*", {"Io", "Frame"}),
    # Every library opened at run time goes through the one wrapper.
    "libdl": (r"dlfcn\.h", {"Core"}),
}

# The libraries whose headers their modules use but which nothing links, by
# the CMake target that would link them.
LOADED_AT_FIRST_USE = {
    "libcurl": "CURL::libcurl",
    "SDL2_mixer": "SDL2_mixer::SDL2_mixer",
}
# SDL2_image is opened at run time too (the window's icon,
# Platform/Sdl/Picture.h), but the tests and benchmarks that read
# screenshots back link it, so no link line can be refused for it here.

# The game's layers, lowest first: its places, the layers below it that it
# may include, and its library target (App is the program itself). A place is
# a folder (ending in "/") or one class's files (its path without ".h" or
# ".cpp"), and a file belongs to the layer of the longest place that holds
# it: where one folder of the game's layout holds two layers, the table names
# the classes that sit in the upper one.
GAME_LAYERS = {
    # The puzzle model and the player's progress, free of presentation, and
    # the static helpers that every layer uses.
    "Model": ({"Scripts/Extensions/", "Scripts/Game/Level/", "Scripts/Game/PixelFont/", "Scripts/Game/Dictionary/",
               "Scripts/Game/Results/", "Scripts/Game/Statistics/", "Scripts/Game/GameSaver/", "Scripts/Game/Utils/"},
              set(), "game_model"),
    "StatsClient": ({"Scripts/StatsClient/"}, {"Model"}, "game_statsclient"),
    # The application frame: start-up, the scene switch, audio, dialogs,
    # colours, adverts and consent.
    "Engine": ({"Scripts/Engine/"}, {"Model", "StatsClient"}, "game_engine"),
    # The game screen: the board and its play, the keyboard, header, help
    # and statistics panel, and their scene's controller.
    "GameScreen": ({"Scripts/Game/", "Scripts/Game/GameSaver/GameSaver", "Scripts/Game/GameSaver/DailyGameRecovery",
                    "Scripts/Game/Results/SaveFailureReporter",
                    "Scripts/Game/Statistics/StatisticsPanel", "Scripts/Game/Statistics/StatisticsPanelButton",
                    "Scripts/Game/Statistics/GuessDistribution", "Scripts/Game/Statistics/GuessDistributionRow",
                    "Scripts/Game/Utils/LayoutRefresher"},
                   {"Model", "StatsClient", "Engine"}, "game_screen"),
    # Beside the game screen, not above it: the two know each other only
    # through the engine's scene switch.
    "MainMenu": ({"Scripts/MainMenu/"}, {"Model", "StatsClient", "Engine"}, "game_mainmenu"),
    # The one place that knows every component at once.
    "Scenes": ({"Scenes/"}, {"Model", "StatsClient", "Engine", "GameScreen", "MainMenu"}, "game"),
    "App": ({"App/"}, {"Scenes"}, None),
}

# The engine layer's modules that only the program itself uses: the game's
# components run on whatever backend the composition root picked.
PLATFORM_FOR_APP_ONLY = {"Host", "Headless"}

# The libraries whose headers the game includes itself.
GAME_LIBRARIES = {"nlohmann-json"}

GAME_FOLDERS = ("Scripts", "Scenes", "App")
GAME_SUFFIXES = (".h", ".cpp", ".in")
OUTSIDE = ("Scripts/", "Scenes/", "App/", "tests/", "bench/")
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<([^>]+)>", re.MULTILINE)
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
MODULE_CALL = re.compile(r"platform_module\(\s*(\w+)([^)]*)\)", re.DOTALL)
LINK_CALL = re.compile(r"(?:target_link_libraries|platform_module)\(([^)]*)\)", re.DOTALL)
LINKED_MODULE = re.compile(r"\bplatform_(\w+)\b")


def module_of(relative):
    parts = pathlib.PurePosixPath(relative).parts
    if len(parts) >= 3 and parts[0] == "Platform":
        return parts[1]
    return None


def include_target(root, source, included):
    """The included file's path from the root, as the compiler finds it."""
    if included.startswith("Platform/") or included.startswith(OUTSIDE):
        return included
    beside = source.parent / included
    if beside.exists():
        return beside.resolve().relative_to(root.resolve()).as_posix()
    return None


def tree_includes(root, source, relative, text):
    """Each include of a file of the tree, as (where it stands, its path from the root)."""
    for match in INCLUDE.finditer(text):
        target = include_target(root, source, match.group(1))
        if target is not None:
            line = text.count("\n", 0, match.start()) + 1
            yield f"{relative}:{line}: includes \"{match.group(1)}\"", target


def check_includes(root):
    faults = []
    platform = root / "Platform"
    for source in sorted(platform.rglob("*")):
        if source.suffix not in (".h", ".cpp", ".in") or not source.is_file():
            continue
        relative = source.relative_to(root).as_posix()
        module = module_of(relative)
        if module not in ALLOWED:
            faults.append(f"{relative}: module Platform/{module} is not in the table of tools/check_layers.py")
            continue
        text = source.read_text(encoding="utf-8", errors="replace")
        for where, target in tree_includes(root, source, relative, text):
            if target.startswith(OUTSIDE):
                faults.append(f"{where}: the engine layer never includes the game or its tests")
                continue
            used = module_of(target)
            if used is None or used == module:
                continue
            if used not in ALLOWED:
                faults.append(f"{where}: module Platform/{used} is not in the table")
            elif used not in ALLOWED[module]:
                faults.append(f"{where}: Platform/{module} may not use Platform/{used} "
                              f"(allowed: {', '.join(sorted(ALLOWED[module])) or 'nothing'})")
        for match in SYSTEM_INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            for library, (pattern, users) in LIBRARIES.items():
                if re.fullmatch(pattern, match.group(1)) and module not in users:
                    faults.append(f"{relative}:{line}: includes <{match.group(1)}>: Platform/{module} may not use "
                                  f"{library} (used by: {', '.join(sorted(users))})")
    return faults


def game_layer_of(relative):
    """The layer of a game file, by the longest place that holds it."""
    stem = relative
    for suffix in GAME_SUFFIXES:
        if stem.endswith(suffix):
            stem = stem[: -len(suffix)]
            break
    stem = stem.removesuffix(".h")  # Version.h.in
    best, length = None, -1
    for layer, (places, _, _) in GAME_LAYERS.items():
        for place in places:
            holds = relative.startswith(place) if place.endswith("/") else stem == place
            if holds and len(place) > length:
                best, length = layer, len(place)
    return best


def game_files(root):
    for folder in GAME_FOLDERS:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix in GAME_SUFFIXES and source.is_file():
                yield source, source.relative_to(root).as_posix()


def check_game_includes(root):
    faults = []
    for source, relative in game_files(root):
        layer = game_layer_of(relative)
        if layer is None:
            faults.append(f"{relative}: in no layer of the game's table in tools/check_layers.py")
            continue
        allowed = GAME_LAYERS[layer][1]
        text = source.read_text(encoding="utf-8", errors="replace")
        for where, target in tree_includes(root, source, relative, text):
            if target.startswith(("tests/", "bench/")):
                faults.append(f"{where}: the game never includes its tests")
                continue
            module = module_of(target)
            if module is not None:
                if module in PLATFORM_FOR_APP_ONLY and layer != "App":
                    faults.append(f"{where}: only App uses Platform/{module}")
                continue
            used = game_layer_of(target)
            if used is None or used == layer:
                continue
            if used not in allowed:
                faults.append(f"{where}: {layer} may not use {used} "
                              f"(allowed: {', '.join(sorted(allowed)) or 'only Platform/'})")
        for match in SYSTEM_INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            for library, (pattern, _) in LIBRARIES.items():
                if re.fullmatch(pattern, match.group(1)) and library not in GAME_LIBRARIES:
                    faults.append(f"{relative}:{line}: includes <{match.group(1)}>: the game reaches {library} "
                                  "only through Platform/")
    return faults


def write_cmake(root, path):
    """The game's layers as CMake lists; the sources are absolute paths."""
    sources = {layer: [] for layer in GAME_LAYERS}
    unplaced = []
    for source, relative in game_files(root):
        layer = game_layer_of(relative)
        if layer is None:
            unplaced.append(relative)
        elif source.suffix == ".cpp":
            sources[layer].append(source.resolve().as_posix())
    if unplaced:
        for relative in unplaced:
            print(f"{relative}: in no layer of the game's table in tools/check_layers.py", file=sys.stderr)
        return 1
    libraries = [layer for layer, (_, _, target) in GAME_LAYERS.items() if target]
    lines = ["# Written by tools/check_layers.py from its table of the game's layers.",
             f"set(GAME_LAYERS {' '.join(libraries)})"]
    for layer in libraries:
        _, allowed, target = GAME_LAYERS[layer]
        links = [GAME_LAYERS[used][2] for used in GAME_LAYERS if used in allowed]
        lines.append(f"set(GAME_LAYER_{layer}_TARGET {target})")
        lines.append(f"set(GAME_LAYER_{layer}_LINKS {' '.join(links)})")
        lines.append(f"set(GAME_LAYER_{layer}_SOURCES")
        lines.extend(f'    "{source}"' for source in sources[layer])
        lines.append(")")
    text = "\n".join(lines) + "\n"
    path = pathlib.Path(path)
    # Written only when it changes, so that the build does not start over.
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")
    return 0


def check_cmake(root):
    cmake = root / "CMakeLists.txt"
    if not cmake.exists():
        return []
    faults = []
    text = cmake.read_text(encoding="utf-8")
    for match in LINK_CALL.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        for library, target in LOADED_AT_FIRST_USE.items():
            if re.search(re.escape(target) + r"(?![\w:])", match.group(1)):
                faults.append(f"CMakeLists.txt:{line}: links {target}: {library} is loaded at first use, "
                              "never linked")
    for match in MODULE_CALL.finditer(text):
        module = match.group(1)
        if module not in ALLOWED:
            faults.append(f"CMakeLists.txt: platform_module({module}) is not in the table")
            continue
        by_lower = {name.lower(): name for name in ALLOWED}
        for linked in LINKED_MODULE.findall(match.group(2)):
            used = by_lower.get(linked)
            if used is None:
                faults.append(f"CMakeLists.txt: platform_module({module}) links unknown platform_{linked}")
            elif used not in ALLOWED[module]:
                faults.append(f"CMakeLists.txt: platform_module({module}) links platform_{linked}, "
                              f"which Platform/{module} may not use")
    return faults


def main():
    arguments = sys.argv[1:]
    cmake_file = None
    if arguments[:1] == ["--cmake"] and len(arguments) >= 2:
        cmake_file = arguments[1]
        arguments = arguments[2:]
    root = pathlib.Path(arguments[0] if arguments else pathlib.Path(__file__).resolve().parent.parent)
    if cmake_file:
        return write_cmake(root, cmake_file)
    faults = check_includes(root) + check_game_includes(root) + check_cmake(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
