"""Dependencies run one way: hosts -> screens -> games -> overlay -> app -> engine,
and inside engine/ down its modules, director -> ... -> base.

A file may name its own layer (module) and the ones below it, never one
above: by an include, or by a forward declaration (`class X;`) of a class
that only a higher layer or module defines. Navigation goes through the route
table (app/routes.h) instead. Prints every dependency that runs back up and
every circle between layers or modules, and exits 1 if there is one.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "app", "overlay", "games", "screens", "hosts"]

# The engine's modules from the bottom up (docs/ARCHITECTURE.md). A module's
# subfolders (render/gl, audio/sdl, xml/web...) belong to it.
ENGINE_MODULES = [
    "base",
    "platform",
    "xml",
    "scheduler",
    "render",
    "scene",
    "action",
    "input",
    "ui",
    "text",
    "particle",
    "skeleton",
    "audio",
    "director",
]

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/(?:([a-z_]+)/)?')
FORWARD = re.compile(r"^\s*(?:class|struct)\s+([A-Za-z_]\w*)\s*;")
DEFINITION = re.compile(r"^\s*(?:template\s*<[^>]*>\s*)?(?:class|struct)\s+([A-Za-z_]\w*)\b[^;]*$")


def unit(path, root):
    """(layer, module) of a source file; module is None outside engine/."""
    parts = path.relative_to(root).parts
    if parts[0] == "engine" and len(parts) > 2:
        return "engine", parts[1]
    return parts[0], None


def rank(place):
    layer, module = place
    inner = ENGINE_MODULES.index(module) if module in ENGINE_MODULES else -1
    return LAYERS.index(layer), inner


def above(target, source):
    """True when `target` lies above `source` (another layer or module)."""
    if target[0] != source[0]:
        return LAYERS.index(target[0]) > LAYERS.index(source[0])
    if target[1] is None or source[1] is None or target[1] == source[1]:
        return False
    return rank(target) > rank(source)


def sources(root):
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in (".h", ".cpp"):
                yield path, path.read_text(errors="replace").splitlines()


def definitions(files, root):
    """Where each class name is defined: the set of (layer, module)."""
    found = {}
    for path, lines in files:
        for line in lines:
            m = DEFINITION.match(line)
            if m and ("{" in line or line.rstrip().endswith((":", ")")) or "final" in line):
                found.setdefault(m.group(1), set()).add(unit(path, root))
    return found


def dependencies(files, root, defined):
    """Every (file, line, source, target, what) a file depends on in another place."""
    for path, lines in files:
        source = unit(path, root)
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if m and m.group(1) in LAYERS:
                target = (m.group(1), m.group(2) if m.group(1) == "engine" else None)
                if target[0] == "engine" and target[1] not in ENGINE_MODULES:
                    target = ("engine", None)
                yield path, number, source, target, f"includes {m.group(1)}/" + (
                    f"{m.group(2)}/" if target[1] else "")
                continue
            m = FORWARD.match(line)
            if not m or m.group(1) not in defined:
                continue
            places = defined[m.group(1)]
            if source in places or any(not above(p, source) for p in places):
                continue
            for target in sorted(places, key=rank):
                yield path, number, source, target, f"declares {m.group(1)} of " + "/".join(
                    t for t in target if t)


def circles(edges):
    """Groups of modules that depend on each other round a circle (Tarjan)."""
    graph = {}
    for a, b in edges:
        graph.setdefault(a, set()).add(b)
        graph.setdefault(b, set())
    index, low, stack, on, out = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on.add(v)
        for w in sorted(graph[v]):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                out.append(sorted(group))

    for v in sorted(graph):
        if v not in index:
            visit(v)
    return out


def name(place):
    return "/".join(p for p in place if p)


def check(root):
    files = list(sources(root))
    defined = definitions(files, root)
    problems, edges = [], set()
    for folder in sorted((root / "engine").glob("*/")):
        if folder.is_dir() and folder.name not in ENGINE_MODULES:
            problems.append(f"engine/{folder.name}/ has no place in ENGINE_MODULES")
    for path, number, source, target, what in dependencies(files, root, defined):
        if above(target, source):
            problems.append(f"{path.relative_to(root)}:{number} {what}")
        if target[0] != source[0]:
            edges.add((source[0], target[0]))
        elif source[1] and target[1] and source[1] != target[1]:
            edges.add((name(source), name(target)))
    for group in circles(edges):
        problems.append("circle between " + ", ".join(group))
    return problems


def main():
    root = pathlib.Path(sys.argv[1])
    if not any((root / layer).is_dir() for layer in LAYERS):
        print(f"no source folders under {root}")
        return 1
    problems = check(root)
    for line in problems:
        print(line)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
