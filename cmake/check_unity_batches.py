#!/usr/bin/env python3
"""Fails when a unity batch could change which function a call reaches.

A unity batch compiles several .cpp files as one translation unit, so each file also sees what the
files before it in the batch declared. A call may then reach another function than it reaches when
the file is compiled alone, without a word from the compiler. Refused here, before the batch is
compiled:
- two files of one batch that define a file-local name (in an unnamed namespace, `static`, or a
  namespace-level constant) alike;
- a file-local name of one file that a project header included by another file of the batch
  declares too (the header's function and the helper would meet in one overload set);
- a macro that a file defines and does not #undef: it reaches every file after it.

    check_unity_batches.py SOURCE_DIR STAMP BATCH_FILE...

Each batch file holds `#include "path/relative/to/SOURCE_DIR.cpp"` lines. On success STAMP is
touched, and STAMP.d lists every file read, for the build to run the check again when one changes;
on a clash every clash is printed and the exit code is 1.
"""

import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
IDENTIFIER = re.compile(r"[A-Za-z_]\w*")
MACRO_CALL = re.compile(r"[A-Z][A-Z0-9_]*$")
DECLARATION_ENDS = {"(", "=", "{", "[", ";"}


def tokens(text):
    """The code's tokens without comments and preprocessor lines (string literals become one
    token each), the macros the file leaves defined, and its quoted includes."""
    out = []
    macros = set()
    includes = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if c == "\n":
            line_start = True
            i += 1
            continue
        if c in " \t\r\f\v":
            i += 1
            continue
        if line_start and c == "#":
            end = i
            while True:
                end = text.find("\n", end)
                if end == -1:
                    end = n
                    break
                if text[end - 1] != "\\":
                    break
                end += 1
            directive = text[i + 1:end].split()
            quoted = re.match(r'\s*include\s*"([^"]+)"', text[i + 1:end])
            if quoted:
                includes.append(quoted.group(1))
            if len(directive) >= 2 and directive[0] == "define":
                macros.add(IDENTIFIER.match(directive[1]).group(0))
            elif len(directive) >= 2 and directive[0] == "undef":
                macros.discard(directive[1])
            i = end
            continue
        line_start = False
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end == -1 else end
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end == -1 else end + 2
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 24])
        if raw:
            end = text.find(")" + raw.group(1) + '"', i + raw.end())
            i = n if end == -1 else end + len(raw.group(1)) + 2
            out.append('"')
            continue
        if c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append('"')
            continue
        if c.isdigit():
            match = re.match(r"[0-9][0-9A-Za-z_.']*", text[i:])
            i += match.end()
            out.append("0")
            continue
        match = IDENTIFIER.match(text, i)
        if match:
            out.append(match.group(0))
            i = match.end()
            continue
        if text.startswith("::", i):
            out.append("::")
            i += 2
            continue
        out.append(c)
        i += 1
    return out, macros, includes


def skip_group(toks, i, opening, closing):
    """The index after the group that opens at toks[i]."""
    depth = 0
    while i < len(toks):
        if toks[i] == opening:
            depth += 1
        elif toks[i] == closing:
            depth -= 1
            if depth == 0:
                return i + 1
        i += 1
    return i


def split_prefix(stmt):
    """The keywords before a declaration (`static`, `constexpr`, ...) and the declaration
    without them, its template header and its attributes."""
    keywords = []
    i = 0
    while i < len(stmt):
        if stmt[i] == "template" and i + 1 < len(stmt) and stmt[i + 1] == "<":
            i = skip_group(stmt, i + 1, "<", ">")
        elif stmt[i] == "[" and i + 1 < len(stmt) and stmt[i + 1] == "[":
            i = skip_group(stmt, i, "[", "]")
        elif stmt[i] in ("static", "inline", "constexpr", "consteval", "constinit", "const"):
            keywords.append(stmt[i])
            i += 1
        else:
            break
    return keywords, stmt[i:]


def first_declaration_end(stmt):
    """The token that ends a declaration's name: "(" for a function, "=" or "{" for a variable."""
    angle = 0
    for token in stmt:
        if token == "<":
            angle += 1
        elif token == ">":
            angle = max(0, angle - 1)
        elif token in DECLARATION_ENDS and angle == 0:
            return token
    return None


def declared_name(stmt):
    """The name a namespace-level declaration introduces, or None."""
    stmt = split_prefix(stmt)[1]
    if not stmt or stmt[0] in ("using", "static_assert", "friend") and "=" not in stmt:
        return None
    if stmt[0] == "using":
        return stmt[1] if len(stmt) > 1 else None
    if stmt[0] in ("struct", "class", "union", "enum"):
        rest = stmt[1:]
        if rest and rest[0] in ("class", "struct"):
            rest = rest[1:]
        for token in rest:
            if IDENTIFIER.fullmatch(token) and token not in ("final", "alignas"):
                return token
            if token in (":", "{"):
                break
        return None
    angle = 0
    for index, token in enumerate(stmt):
        if token == "<":
            angle += 1
        elif token == ">":
            angle = max(0, angle - 1)
        elif token == "operator" and angle == 0:
            end = index + 1
            if stmt[end:end + 2] == ["(", ")"]:
                end += 2
            while end < len(stmt) and stmt[end] != "(":
                end += 1
            return "operator" + "".join(stmt[index + 1:end])
        elif token in DECLARATION_ENDS and angle == 0:
            if index == 0:
                return None
            name = stmt[index - 1]
            if index >= 2 and stmt[index - 2] in ("::", "~"):
                return None  # a member of a class, defined outside it
            if not IDENTIFIER.fullmatch(name):
                return None
            if token == "(" and MACRO_CALL.match(name):
                return None
            return name
    # A variable initialised in braces: `const Keys kKeys{...}` (the braces are not in `stmt`).
    if len(stmt) >= 2 and IDENTIFIER.fullmatch(stmt[-1]):
        return stmt[-1]
    return None


def enumerators(toks):
    """The names an enum's body (without its braces) declares."""
    names = []
    expect_name = True
    depth = 0
    for token in toks:
        if token in ("(", "{", "<"):
            depth += 1
        elif token in (")", "}", ">"):
            depth -= 1
        elif token == "," and depth == 0:
            expect_name = True
        elif expect_name and IDENTIFIER.fullmatch(token):
            names.append(token)
            expect_name = False
    return names


def file_local_names(toks, every_name=False, constants=None, imported=None):
    """Names the file defines in an unnamed namespace, or with `static` or as a constant at
    namespace level; with `every_name`, every name it declares at namespace level. The constants
    outside an unnamed namespace are added to `constants` too; what a using-declaration in an
    unnamed namespace brings in is added to `imported`, as its name and what it names."""
    names = set()
    scopes = []  # "anon", "named" or "extern", innermost last
    stmt = []
    paren = 0
    i = 0

    def record():
        keywords, body = split_prefix(stmt)
        if "anon" in scopes and imported is not None and len(body) >= 2 and body[0] == "using" \
                and body[1] != "namespace" and "=" not in body:
            imported[body[-1]] = "".join(body[1:])
            return
        # A constant at namespace level is file-local; a function returning a constant is not.
        constant = ("const" in keywords or "constexpr" in keywords) and \
            first_declaration_end(body) != "("
        if every_name or "anon" in scopes or "static" in keywords or constant:
            name = declared_name(stmt)
            if name:
                names.add(name)
                if constant and "anon" not in scopes and constants is not None:
                    constants.add(name)

    while i < len(toks):
        tok = toks[i]
        if paren == 0 and not stmt and tok == "namespace":
            j = i + 1
            while j < len(toks) and toks[j] not in ("{", ";", "="):
                j += 1
            if j < len(toks) and toks[j] == "{":
                scopes.append("anon" if j == i + 1 else "named")
                i = j + 1
                continue
        if paren == 0 and stmt == ["extern", '"'] and tok == "{":
            scopes.append("extern")
            stmt = []
            i += 1
            continue
        if tok == "(":
            paren += 1
        elif tok == ")":
            paren = max(0, paren - 1)
            macro = (paren == 0 and len(stmt) >= 2 and MACRO_CALL.match(stmt[0])
                     and stmt[1] == "(" and "(" not in stmt[2:])
            if macro and i + 1 < len(toks) and IDENTIFIER.fullmatch(toks[i + 1]):
                stmt = []  # a macro's invocation without a semicolon, and a declaration after it
                i += 1
                continue
        if tok == "{":
            if paren > 0:
                i = skip_group(toks, i, "{", "}")
                stmt.append("{...}")  # a default argument or an initializer inside parentheses
                continue
            body = split_prefix(stmt)[1]
            is_type = bool(body) and body[0] in ("struct", "class", "union", "enum")
            is_function = not is_type and first_declaration_end(body) == "("
            record()
            end = skip_group(toks, i, "{", "}")
            if body and body[0] == "enum" and (len(body) < 2 or body[1] not in ("class", "struct")):
                # The enumerators of a plain enum are names of the enclosing namespace.
                if every_name or "anon" in scopes:
                    names.update(enumerators(toks[i + 1:end - 1]))
            i = end
            if is_function:
                stmt = []
            else:
                stmt.append("{}")
            continue
        if tok == "}" and paren == 0:
            if scopes:
                scopes.pop()
            stmt = []
            i += 1
            continue
        if tok == ";" and paren == 0:
            if not any(t == "{}" for t in stmt):
                record()
            stmt = []
            i += 1
            continue
        stmt.append(tok)
        i += 1
    return names


class SourceTree:
    """The project's files as the check reads them, each read once."""

    def __init__(self, source_dir):
        self.source_dir = source_dir.resolve()
        self.read = set()
        self._parsed = {}
        self._header_names = {}

    def parsed(self, path):
        if path not in self._parsed:
            self.read.add(path)
            text = path.read_text(encoding="utf-8", errors="replace")
            self._parsed[path] = tokens(text)
        return self._parsed[path]

    def resolve(self, including, name):
        """The project file that `#include "name"` in `including` reads, or None."""
        for folder in (including.parent, self.source_dir):
            path = (folder / name).resolve()
            if path.is_file() and self.source_dir in path.parents:
                return path
        return None

    def header_names(self, path, seen=None):
        """Every name declared at namespace level by the project headers `path` includes,
        directly or through other headers, and by `path` itself when it is a header."""
        if path in self._header_names:
            return self._header_names[path]
        seen = set() if seen is None else seen
        seen.add(path)
        toks, _, includes = self.parsed(path)
        names = set(file_local_names(toks, every_name=True)) if path.suffix != ".cpp" else set()
        for name in includes:
            header = self.resolve(path, name)
            if header and header not in seen:
                names |= self.header_names(header, seen)
        self._header_names[path] = names
        return names


def batch_problems(tree, batch):
    problems = []
    files = [tree.source_dir / name for name in INCLUDE.findall(batch.read_text(encoding="utf-8"))]
    local = {}
    declared = {}
    imports = {}  # what the using-declarations in an unnamed namespace bring in
    for path in files:
        toks, macros, _ = tree.parsed(path)
        shown = path.relative_to(tree.source_dir)
        for macro in sorted(macros):
            problems.append(f"{shown}: defines the macro {macro} and does not #undef it, so it "
                            f"reaches the files after it in {batch.name}")
        declared[path] = tree.header_names(path)
        # A constant its own header declares `extern` is the program's, not the file's.
        constants = set()
        imports[path] = {}
        local[path] = file_local_names(toks, constants=constants, imported=imports[path]) - (
            constants & declared[path])
    owners = {}
    for path in files:
        for name in local[path]:
            owners.setdefault(name, []).append(str(path.relative_to(tree.source_dir)))
    # The unnamed namespaces of a batch are one namespace: a name brought in by a
    # using-declaration there meets every other file's name alike, unless both bring in the same.
    for path in files:
        for name, target in imports[path].items():
            owners.setdefault(name, []).append(f"{path.relative_to(tree.source_dir)} ({target})")
    for name, names in sorted(owners.items()):
        if len(names) > 1 and len(set(n.split(" ", 1)[-1] for n in names)) > 1:
            problems.append(f"{batch.name}: the file-local name {name} is defined in "
                            f"{' and '.join(names)}; give each a name of its own")
    # A later file sees an earlier one's helpers and headers.
    for index, earlier in enumerate(files):
        for later in files[index + 1:]:
            clashes = (local[earlier] & declared[later]) | (
                (declared[earlier] - declared[later]) & local[later])
            for name in sorted(clashes):
                problems.append(
                    f"{batch.name}: {name} is file-local in "
                    f"{(earlier if name in local[earlier] else later).relative_to(tree.source_dir)}"
                    f" and declared by a header that "
                    f"{(later if name in local[earlier] else earlier).relative_to(tree.source_dir)}"
                    f" includes; give the file-local one a name of its own")
    return problems


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    tree = SourceTree(Path(argv[0]))
    stamp = Path(argv[1])
    problems = []
    for batch in argv[2:]:
        problems += batch_problems(tree, Path(batch))
    if problems:
        print("Unity batches that could change which function a call reaches:", file=sys.stderr)
        for problem in problems:
            print("  " + problem, file=sys.stderr)
        return 1
    stamp.parent.mkdir(parents=True, exist_ok=True)
    stamp.touch()
    depfile = stamp.with_name(stamp.name + ".d")
    read = " ".join(str(path).replace(" ", "\\ ") for path in sorted(tree.read))
    depfile.write_text(f"{stamp}: {read}\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
