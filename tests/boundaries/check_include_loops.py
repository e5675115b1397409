#!/usr/bin/env python3
"""check_include_loops.py SOURCE_DIR [FOLDER...]

Fails when the files of one folder include each other in a loop (a .cpp with its own .h counts
as one file). Each loop is printed as its files, sorted, one line: "loop: a b c". Without FOLDER
arguments every folder of the layer map is checked, and the plug-ins, the tools and the
benchmarks; the tests are not (their fixture holds a loop on purpose).
"""
import os
import re
import sys

MODULES = ['platform', 'calendar', 'swf', 'xml', 'plugin-api', 'model', 'protocol', 'comm',
           'controls', 'player', 'lxedit', 'lxbackground', 'editor', 'params', 'service', 'shell',
           'plugins', 'tools', 'bench']
INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*"([^"]+)"', re.M)


def same_folder_includes(source_dir, folders):
    """The edges between the files of one folder, by file without its extension."""
    edges = {}
    for top in folders:
        for folder, _, names in os.walk(os.path.join(source_dir, top)):
            for name in names:
                if not name.endswith(('.h', '.cpp')):
                    continue
                path = os.path.join(folder, name)
                unit = os.path.splitext(os.path.relpath(path, source_dir))[0]
                with open(path, encoding='utf-8', errors='replace') as text:
                    headers = INCLUDE.findall(text.read())
                targets = edges.setdefault(unit, set())
                for header in headers:
                    target = os.path.splitext(header)[0]
                    if os.path.dirname(target) == os.path.dirname(unit) and target != unit:
                        targets.add(target)
    return edges


def loops(edges):
    """The strongly connected groups of two files or more (Tarjan's algorithm, iterative)."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(edges):
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            unit, successors = work[-1]
            advanced = False
            for target in successors:
                if target not in index:
                    index[target] = low[target] = counter
                    counter += 1
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, ())))))
                    advanced = True
                    break
                if target in on_stack:
                    low[unit] = min(low[unit], index[target])
            if advanced:
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[unit])
            if low[unit] == index[unit]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == unit:
                        break
                if len(group) > 1:
                    found.append(' '.join(sorted(group)))
    return sorted(found)


def main():
    source_dir = sys.argv[1]
    folders = sys.argv[2:] or [m for m in MODULES if os.path.isdir(os.path.join(source_dir, m))]
    present = loops(same_folder_includes(source_dir, folders))
    for loop in present:
        print('loop: ' + loop)
    return 1 if present else 0


if __name__ == '__main__':
    sys.exit(main())
