#!/usr/bin/env python3
"""Checks check_folder_layers.py on small source trees: a circle of folders fails naming its includes, layers pass."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parent / "check_folder_layers.py"


def run(files):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)
        return done.returncode, done.stdout


def main():
    failures = []
    layered = {"hub/Kit.h": "", "missions/Manager.cpp": '#include "hub/Kit.h"\n#include "objectives/Coin.h"\n',
               "objectives/Coin.h": '#include "hub/Kit.h"\n#include "objectives/Own.h"\n', "objectives/Own.h": ""}
    code, out = run(layered)
    if code != 0:
        failures.append(f"layered folders were refused:\n{out}")
    circle = dict(layered)
    circle["hub/Kit.cpp"] = '#include "hub/Kit.h"\n  #  include "missions/Manager.h"\n'
    code, out = run(circle)
    if code != 1:
        failures.append(f"a circle hub -> missions -> objectives -> hub passed (exit {code})")
    for expected in ("hub, missions, objectives", "src/hub/Kit.cpp:2: hub -> missions",
                     "src/missions/Manager.cpp:2: missions -> objectives", "src/objectives/Coin.h:1: objectives -> hub"):
        if expected not in out:
            failures.append(f"the report lacks {expected!r}:\n{out}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
