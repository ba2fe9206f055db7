#!/usr/bin/env python3
"""Checks that the engine layer's modules include only what they may use.

Each folder under Platform/ is one module. A module may include headers of
the modules below it in ALLOWED and of nothing else in the tree: never the
game (Scripts/, Scenes/, App/) nor the tests. Of the libraries, it includes
only those LIBRARIES gives it (their headers sit on the system's include path,
so the compiler alone would not stop it). When the root holds a
CMakeLists.txt, its platform_module() lines must not link a module that the
table forbids either, so the build and this table cannot drift apart, and no
line links a library of LOADED_AT_FIRST_USE: those are opened at run time
(Platform/Core/SharedLibrary.h), so that start-up never maps them.

Usage: check_layers.py [ROOT]   (ROOT defaults to the repository root)
Exit status 0 when every line is allowed, 1 otherwise (each fault printed).
"""

import pathlib
import re
import sys

ALLOWED = {
    "Core": set(),
    "Io": {"Core"},
    "Net": {"Core"},
    "Render": {"Core", "Io"},
    "Ui": {"Core", "Render"},
    "Frame": {"Core", "Render", "Ui"},
    "Sdk": {"Core", "Io", "Net", "Render", "Ui", "Sdl"},
    "Sdl": {"Core", "Io", "Render", "Frame"},
    "Headless": {"Core", "Io", "Render", "Frame"},
    "Web": {"Core", "Io", "Net", "Render", "Ui", "Frame", "Sdk", "Sdl", "Headless"},
    "Host": {"Core", "Io", "Net", "Render", "Ui", "Frame", "Sdk", "Sdl", "Headless", "Web"},
}

# The libraries' headers, and the modules that may include them.
LIBRARIES = {
    "SDL2": (r"SDL2?/SDL\.h|SDL\.h|SDL2?/SDL_(?!ttf|mixer|image)\w+\.h|SDL_(?!ttf|mixer|image)\w+\.h",
             {"Io", "Render", "Ui", "Frame", "Sdk", "Sdl", "Headless", "Web", "Host"}),
    "SDL2_ttf": (r"(SDL2/)?SDL_ttf\.h", {"Render"}),
    "SDL2_mixer": (r"(SDL2/)?SDL_mixer\.h", {"Sdl"}),
    "SDL2_image": (r"(SDL2/)?SDL_image\.h", set()),
    "libcurl": (r"curl/.*", {"Net"}),
    "libdeflate": (r"libdeflate\.h", {"Headless"}),
    "nlohmann-json": (r"nlohmann/.*", {"Io", "Frame", "Sdk"}),
    # Every library opened at run time goes through the one wrapper.
    "libdl": (r"dlfcn\.h", {"Core"}),
}

# The libraries whose headers their modules use but which nothing links, by
# the CMake target that would link them.
LOADED_AT_FIRST_USE = {
    "libcurl": "CURL::libcurl",
    "SDL2_mixer": "SDL2_mixer::SDL2_mixer",
}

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
        for match in INCLUDE.finditer(text):
            line = text.count("\n", 0, match.start()) + 1
            target = include_target(root, source, match.group(1))
            if target is None:
                continue
            where = f"{relative}:{line}: includes \"{match.group(1)}\""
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
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    faults = check_includes(root) + check_cmake(root)
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
