"""The unity batch check (cmake/check_unity_batches.py) on small trees: what it refuses, and what
it lets through."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "cmake" / "check_unity_batches.py"


class UnityBatchCheck(unittest.TestCase):
    def check(self, files, batch):
        """Writes `files` (name: text) into a tree, checks one batch of `batch` (names in order)
        and returns the exit code and what the check printed."""
        with tempfile.TemporaryDirectory() as folder:
            tree = Path(folder)
            for name, text in files.items():
                (tree / name).parent.mkdir(parents=True, exist_ok=True)
                (tree / name).write_text(textwrap.dedent(text), encoding="utf-8")
            batch_file = tree / "build" / "unity_1.cpp"
            batch_file.parent.mkdir()
            batch_file.write_text("".join(f'#include "{name}"\n' for name in batch))
            stamp = tree / "build" / "checked"
            run = subprocess.run([sys.executable, str(CHECK), str(tree), str(stamp),
                                  str(batch_file)], capture_output=True, text=True)
            if run.returncode == 0:
                self.assertTrue(stamp.exists())
                depends = Path(str(stamp) + ".d").read_text()
                for name in batch:
                    self.assertIn(str((tree / name).resolve()), depends)
            return run.returncode, run.stderr

    def test_clashes_are_refused(self):
        cases = {
            "helpers of one name, other parameters": (
                {"a.cpp": "namespace {\nint scale(int v) { return v; }\n}\n",
                 "b.cpp": "namespace {\ndouble scale(double v) { return v; }\n}\n"},
                "the file-local name scale"),
            "a static function and a helper": (
                {"a.cpp": "static int twice(int v) { return 2 * v; }\n",
                 "b.cpp": "namespace {\ntemplate <class T> T twice(T v) { return v + v; }\n}\n"},
                "the file-local name twice"),
            "constants, one braced": (
                {"a.cpp": "constexpr int kLimit = 3;\n",
                 "b.cpp": "namespace {\nconst Limits kLimit{4};\n}\n"},
                "the file-local name kLimit"),
            "a helper after a default argument in braces": (
                {"a.cpp": "namespace {\nint first(Options o = {}) { return 0; }\n"
                          "int second() { return 1; }\n}\n",
                 "b.cpp": "static int second() { return 2; }\n"},
                "the file-local name second"),
            "a helper named as a header's function that the other file includes": (
                {"a.cpp": "namespace {\nint run(const char* text) { return 0; }\n}\n",
                 "support.h": "#pragma once\nint run(const QString& text, int flags = {});\n",
                 "b.cpp": '#include "support.h"\nint use() { return run("x"); }\n'},
                "run is file-local in a.cpp and declared by a header that b.cpp includes"),
            "a helper named as an enumerator of an earlier file's header": (
                {"kinds.h": "#pragma once\nenum Kind : int { kText = 1, kClock = 4 };\n",
                 "a.cpp": '#include "kinds.h"\n',
                 "b.cpp": "namespace {\nconstexpr int kClock = 4;\n}\n"},
                "kClock is file-local in b.cpp"),
            "using-declarations of two things under one name": (
                {"a.cpp": "namespace {\nusing one::Item;\n}\n",
                 "b.cpp": "namespace {\nusing two::Item;\n}\n"},
                "the file-local name Item"),
            "a macro left defined": (
                {"a.cpp": "#define LIMIT 3\n", "b.cpp": "int limit() { return 3; }\n"},
                "defines the macro LIMIT"),
        }
        for what, (files, report) in cases.items():
            with self.subTest(what):
                code, printed = self.check(files, sorted(n for n in files if n.endswith(".cpp")))
                self.assertEqual(code, 1, printed)
                self.assertIn(report, printed)

    def test_what_cannot_change_a_call_passes(self):
        cases = {
            "helpers of other names, members and test macros": {
                "a.cpp": """\
                    namespace {
                    int scale(int v) { return v; }
                    struct Box { static int scale(); };
                    } // namespace
                    int Box::scale() { return 1; }
                    TEST(Suite, Name) { EXPECT_EQ(scale(1), 1); }
                    """,
                "b.cpp": """\
                    namespace {
                    int shift(int v) { return v; }
                    } // namespace
                    TEST(Suite, Other) { EXPECT_EQ(shift(1), 1); }
                    """},
            "the same using-declaration twice": {
                "a.cpp": "namespace {\nusing support::readFile;\n}\n",
                "b.cpp": "namespace {\nusing support::readFile;\n}\n"},
            "a table its header declares extern, and a function returning a constant": {
                "table.h": "#pragma once\nextern const int Table[2];\n"
                           "const Entry& entryOf(int type);\n",
                "a.cpp": '#include "table.h"\nconst int Table[2] = {1, 2};\n'
                         'const Entry& entryOf(int type) { return kEntries[type]; }\n',
                "b.cpp": '#include "table.h"\nint second() { return Table[1]; }\n'},
            "a macro undefined again": {
                "a.cpp": "#define LIMIT 3\nint limit() { return LIMIT; }\n#undef LIMIT\n",
                "b.cpp": "int other() { return 1; }\n"},
        }
        for what, files in cases.items():
            with self.subTest(what):
                code, printed = self.check(files, sorted(n for n in files if n.endswith(".cpp")))
                self.assertEqual(code, 0, printed)


if __name__ == "__main__":
    unittest.main()
