#!/usr/bin/env python3
"""Checks the include layering of the sources and compiles every header on its own.

Usage: python3 tools/check_includes.py [--build DIR] [--jobs N] [--layers-only]

1. Every #include of one of the repository's folders must point down the layering below (or
   stay inside its own folder). Tests and benchmarks sit with what they test.
2. Every header compiles alone, as a translation unit holding nothing but its #include, with
   the flags of the library that owns it (taken from DIR/compile_commands.json; DIR is
   configured first when it has none).
Exits 1 on the first kind of failure found, after listing every case of it.
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

# The layering, lowest first. A folder may include its own headers and those of folders on
# lower rows; folders on one row are peers and do not include each other. A new folder gets a
# row (or joins one) here and a deflect_module line in its CMakeLists.txt.
LAYERS = [
    ["engine/math", "engine/heap"],
    ["engine/core"],
    ["engine/platform"],
    ["engine/physics", "engine/input", "engine/audio"],
    ["engine/render"],
    ["engine/ui"],
    ["engine/debug", "engine/animation"],
    ["toolkit/core"],
    ["toolkit/device"],
    ["toolkit/ui"],
    ["sdk"],
    ["game/config", "game/ambiance"],
    ["game/level"],
    ["game/flow/run"],
    ["game/flow/touch", "game/flow/shell"],
    ["game/combat"],
    ["game/enemies"],
    ["game/screens"],
    ["game/registration"],
    # Development tools over the whole game: the bot, the content validator, section previews.
    ["game/autoplay", "game/validation", "game/preview"],
    ["app"],
]
# The shared test helpers sit on the row of what they link.
TEST_SUPPORT_ROW = "engine/core"
SOURCE_ROOTS = ["engine", "toolkit", "sdk", "game", "app", "tests", "bench"]
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]((?:%s)/[^>"]+)[>"]' % "|".join(SOURCE_ROOTS))

ROW = {folder: row for row, folders in enumerate(LAYERS) for folder in folders}
TOP_ROW = len(LAYERS)


def folder_of(path):
    """The layering entry holding `path` (longest matching folder), or None."""
    best = None
    for folder in ROW:
        if path == folder or path.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def folders_under(path):
    """Entries at or below `path` ("game" gives every game folder), or the one holding it."""
    inside = [f for f in ROW if f == path or f.startswith(path + "/")]
    if inside:
        return inside
    holder = folder_of(path)
    return [holder] if holder else []


class Scope:
    """What one source file may include: its own folders and every row below `floor`."""

    def __init__(self, own_prefixes, own_folders, floor, helper_dirs=()):
        self.own_prefixes = own_prefixes
        self.own_folders = set(own_folders)
        self.floor = floor
        self.helper_dirs = set(helper_dirs)

    def allows(self, included):
        if any(included == p or included.startswith(p + "/") for p in self.own_prefixes):
            return True
        if included.startswith("tests/"):
            return self.allows_test_helper(included)
        if included.startswith("bench/"):
            return False
        target = folder_of(included)
        if target is None:
            return False
        return target in self.own_folders or ROW[target] < self.floor


    def allows_test_helper(self, included):
        """A test may use the helpers of the tests of the layers below it."""
        tested = os.path.dirname(included)[len("tests/"):]
        folders = folders_under(tested)
        return bool(folders) and self.floor is not None and all(ROW[f] < self.floor for f in folders)


def scope_of(path):
    """The scope of a source file, or an error text when the table does not place it."""
    parts = path.split("/")
    if parts[0] == "bench":
        return Scope(["bench", "tests/support"], [], TOP_ROW), None
    if parts[0] == "tests":
        tested = "/".join(parts[1:-1])
        if tested == "support" or tested.startswith("support/"):
            return Scope(["tests/support"], [], ROW[TEST_SUPPORT_ROW] + 1), None
        own = folders_under(tested)
        if not own:
            return None, f"tests/{tested} tests a folder that has no row in LAYERS"
        floor = min(ROW[f] for f in own)
        # The helpers of the test folders above it build into the same test program.
        above = ["tests/" + "/".join(parts[1:k]) for k in range(2, len(parts) - 1)]
        return Scope([f"tests/{tested}", "tests/support"] + above, own, floor), None
    folder = folder_of(path)
    if folder is None:
        return None, f"{os.path.dirname(path) or path} has no row in LAYERS"
    return Scope([folder], [folder], ROW[folder]), None


def source_files(repo):
    for root in SOURCE_ROOTS:
        for file in sorted((repo / root).rglob("*")):
            if file.suffix in (".h", ".cpp") and file.is_file():
                yield file.relative_to(repo).as_posix()


def check_layering(repo):
    problems = []
    for path in source_files(repo):
        scope, error = scope_of(path)
        if error:
            problems.append(f"{path}: {error} (tools/check_includes.py)")
            continue
        for number, line in enumerate((repo / path).read_text().splitlines(), 1):
            match = OWN_INCLUDE.match(line)
            if not match:
                continue
            included = match.group(1)
            if scope.allows(included):
                continue
            target = folder_of(included)
            if target is None and not included.startswith(("tests/", "bench/")):
                why = f"{os.path.dirname(included)} has no row in LAYERS"
            elif target is not None and folder_of(path) and ROW[target] == ROW[folder_of(path)]:
                why = f"{target} is a peer of {folder_of(path)}, not below it"
            else:
                why = f"{target or os.path.dirname(included)} is not below {path.rsplit('/', 1)[0]}"
            problems.append(f"{path}:{number}: includes {included}: {why}")
    return problems


def compile_commands(repo, build):
    database = build / "compile_commands.json"
    if not database.exists():
        subprocess.run(["cmake", "-S", str(repo), "-B", str(build)], check=True,
                       stdout=subprocess.DEVNULL)
    return json.loads(database.read_text())


def argument_units(args):
    """The arguments one by one, an -Xclang with the front-end argument it passes (clang hands
    its precompiled headers over as -Xclang -include-pch -Xclang FILE) counting as one."""
    i = 0
    while i < len(args):
        size = 2 if args[i] == "-Xclang" and i + 1 < len(args) else 1
        yield args[i:i + size]
        i += size


def header_flags(repo, build, commands):
    """For each folder exposed through an include root, the compile flags of its library."""
    flags_of_target = {}
    for entry in commands:
        args = shlex.split(entry["command"]) if "command" in entry else entry["arguments"]
        output = args[args.index("-o") + 1] if "-o" in args else entry.get("output", "")
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", output)
        if not match or match.group(1) in flags_of_target or output.endswith((".gch", ".pch")):
            continue
        kept, skip = [], False
        for unit in argument_units(args):
            arg = unit[-1]
            if skip:
                skip = False
            elif arg in ("-o", "-MT", "-MF", "-MQ", "-include", "-include-pch"):
                skip = True  # the output, and the precompiled headers a header must not lean on
            elif arg in ("-c", "-MD", "-MMD", "-Winvalid-pch") or arg == entry["file"]:
                continue
            else:
                kept.extend(unit)
        flags_of_target[match.group(1)] = (entry["directory"], kept)

    exposed = {}
    roots = build / "include"
    for target_root in sorted(roots.iterdir()) if roots.is_dir() else []:
        if target_root.name not in flags_of_target:
            continue
        for dirpath, dirnames, _ in os.walk(target_root):
            for name in dirnames:
                link = Path(dirpath) / name
                if link.is_symlink():
                    exposed.setdefault(link.resolve(), flags_of_target[target_root.name])
    return exposed


def compile_headers(repo, build, jobs):
    exposed = header_flags(repo, build, compile_commands(repo, build))
    headers = [p for p in source_files(repo) if p.endswith(".h")]

    def flags_for(header):
        folder = (repo / header).resolve().parent
        while folder != repo.resolve() and folder not in exposed:
            folder = folder.parent
        return exposed.get(folder)

    def compile_one(header):
        found = flags_for(header)
        if found is None:
            return header, "no library exposes this folder (no include root in the build tree)"
        directory, flags = found
        result = subprocess.run(flags + ["-fsyntax-only", "-x", "c++", "-"],
                                input=f'#include "{header}"\n', cwd=directory,
                                capture_output=True, text=True)
        # Name the sources, not their links under the include roots.
        error = re.sub(re.escape(str(build / "include")) + r"/[^/]+/", str(repo) + "/",
                       result.stderr.strip())
        return header, error if result.returncode else None

    failures = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for header, error in pool.map(compile_one, headers):
            if error:
                failures.append(f"{header}: does not compile on its own:\n{error}")
    return len(headers), failures


def main():
    repo = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=str(repo / "build"))
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--layers-only", action="store_true")
    options = parser.parse_args()

    problems = check_layering(repo)
    if problems:
        print("\n".join(problems))
        print(f"check_includes: {len(problems)} include(s) against the layering")
        return 1
    if options.layers_only:
        print("check_includes: layering ok")
        return 0
    count, failures = compile_headers(repo, Path(options.build).resolve(), options.jobs)
    if failures:
        print("\n".join(failures))
        print(f"check_includes: {len(failures)} of {count} headers do not compile on their own")
        return 1
    print(f"check_includes: layering ok, {count} headers compile on their own")
    return 0


if __name__ == "__main__":
    sys.exit(main())
