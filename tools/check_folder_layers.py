#!/usr/bin/env python3
"""Fails when two folders under src/ depend on each other, directly or round a longer circle.

A folder depends on another when one of its files includes a header of the other ("missions/Timer.h").
Folders must form layers that depend downward only; for every circle found, the includes that make it are
named with their file and line, so the one that is new is easy to see.
Usage: check_folder_layers.py [SOURCE_ROOT]   (default: the src folder beside this script's folder)
"""
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/[^"]+"')


def includes_by_folder(src):
    """{folder: {other folder: [(file, line number, include line)]}} for includes that cross folders."""
    folders = {p.name for p in src.iterdir() if p.is_dir()}
    edges = {f: {} for f in folders}
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".hpp", ".cpp", ".cc") or not path.is_file():
            continue
        folder = path.relative_to(src).parts[0]
        if folder not in folders:
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if match and match.group(1) in folders and match.group(1) != folder:
                edges[folder].setdefault(match.group(1), []).append((path, number, line.strip()))
    return edges


def circles(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in edges[node]:
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            group = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                group.append(top)
                if top == node:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent / "src"
    if not src.is_dir():
        print(f"{src}: not a folder; expected the source root (src)", file=sys.stderr)
        return 2
    edges = includes_by_folder(src)
    groups = circles(edges)
    for group in groups:
        print(f"folders that depend on each other: {', '.join(group)}")
        for folder in group:
            for other in sorted(edges[folder]):
                if other in group:
                    for path, number, line in edges[folder][other]:
                        print(f"  {path.relative_to(src.parent)}:{number}: {folder} -> {other}: {line}")
    if groups:
        print("Folders must depend downward only (docs/architecture.md, Layers): move the code or reach the "
              "higher folder through the game kit, a singleton or a hook.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
