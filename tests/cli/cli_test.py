#!/usr/bin/env python3
"""Tests of vocabra-count through its real binary.

Usage: cli_test.py BINARY VERSION [TestClass ...]
"""

import csv
import errno
import io
import json
import os
import random
import pty
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import time
import unittest

BINARY = ""
VERSION = ""

TITLES = ["Word", "Frequency", "Rank"]

# The system's reasons, as the program adds them to its messages.
ENOENT = os.strerror(errno.ENOENT)
EISDIR = os.strerror(errno.EISDIR)
ENOTDIR = os.strerror(errno.ENOTDIR)


def run(args, stdin=b"", cwd=None, stdout=subprocess.PIPE, stderr=subprocess.PIPE):
    return subprocess.run([BINARY, *args], input=stdin, stdout=stdout, stderr=stderr,
                          cwd=cwd, timeout=120, check=False)


def as_test_user():
    """subprocess arguments that run a command as the user nobody when the tests
    run as root, whom file permissions do not bind."""
    if os.geteuid() != 0:
        return {}
    return {"user": 65534, "group": 65534, "extra_groups": []}


def rows(output):
    """The rows of clipboard-format output, every line checked for its CR LF."""
    text = output.decode("utf-8")
    assert text.endswith("\r\n"), repr(text)
    lines = text[:-2].split("\r\n")
    return [line.split("\t") for line in lines]


def listed(args, text):
    """The data rows that --clip prints for `text`, after checking the titles."""
    result = run(["--clip", *args], stdin=text)
    assert result.returncode == 0, result.stderr
    table = rows(result.stdout)
    assert table[0] == TITLES, table[0]
    return [tuple(row) for row in table[1:]]


class CliTestCase(unittest.TestCase):
    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.folder = self._folder.name

    def tearDown(self):
        self._folder.cleanup()

    def path(self, name):
        return os.path.join(self.folder, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)
        return self.path(name)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def assertFails(self, result, status, message):
        """Exit status, the one-line message after the program's name, no output."""
        self.assertEqual(result.returncode, status, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode("utf-8"), f"vocabra-count: {message}\n")

    def assertUsageError(self, result, message):
        """Exit status 2 and the two lines of a usage error."""
        self.assertEqual(result.returncode, 2, result.stderr)
        self.assertEqual(result.stdout, b"")
        self.assertEqual(result.stderr.decode("utf-8"),
                         f"vocabra-count: {message}\n"
                         "Try 'vocabra-count --help' for more information.\n")


class FormatTests(CliTestCase):
    """The three export formats, byte for byte."""

    TIE_TEXT = b"dog cat dog cat ant"

    def test_formats_of_a_listing(self):
        cases = [
            ([], b"Word\t\tFrequency\t\tRank\r\ndog\t\t2\t\t1\r\ncat\t\t2\t\t2\r\nant\t\t1\t\t3\r\n"),
            (["--csv"], b"Word;Frequency;Rank\r\ndog;2;1\r\ncat;2;2\r\nant;1;3\r\n"),
            (["--clip"], b"Word\tFrequency\tRank\r\ndog\t2\t1\r\ncat\t2\t2\r\nant\t1\t3\r\n"),
            (["--tsv"], b"Word\tFrequency\tRank\ndog\t2\t1\ncat\t2\t2\nant\t1\t3\n"),
            (["--excel"], b"\xef\xbb\xbfWord;Frequency;Rank\r\ndog;2;1\r\ncat;2;2\r\nant;1;3\r\n"),
            (["--json"], b'[\n  {"word":"dog","frequency":2,"rank":1},\n'
                         b'  {"word":"cat","frequency":2,"rank":2},\n'
                         b'  {"word":"ant","frequency":1,"rank":3}\n]\n'),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(args, stdin=self.TIE_TEXT)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, expected)
                self.assertEqual(result.stderr, b"")

    def test_excel_is_the_csv_format_after_a_byte_order_mark(self):
        text = "caf\u00e9 \u00c9clair na\u00efve caf\u00e9".encode()
        csv = run(["--csv"], stdin=text)
        excel = run(["--excel"], stdin=text)
        self.assertEqual(excel.returncode, 0, excel.stderr)
        self.assertIn("\u00c9clair;1;".encode(), csv.stdout)
        self.assertEqual(excel.stdout, b"\xef\xbb\xbf" + csv.stdout)

    def test_only_titles_when_nothing_is_listed(self):
        titles = {
            (): b"Word\t\tFrequency\t\tRank\r\n",
            ("--csv",): b"Word;Frequency;Rank\r\n",
            ("--clip",): b"Word\tFrequency\tRank\r\n",
            ("--tsv",): b"Word\tFrequency\tRank\n",
            ("--excel",): b"\xef\xbb\xbfWord;Frequency;Rank\r\n",
            ("--json",): b"[]\n",
        }
        # Empty, only delimiters, and words that the filters all drop.
        texts = [(b"", []), (b"...,;", []), (b"a b c", ["--min", "2"]),
                 (b"\r\n\r\n", [])]
        for (fmt, expected) in titles.items():
            for text, filters in texts:
                with self.subTest(format=fmt, text=text):
                    result = run([*fmt, *filters], stdin=text)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout, expected)

    def test_listing_rules_show_through(self):
        cases = [
            (b"The the THE", [("THE", "3", "1")]),
            (b"don't e-mail", [("t", "1", "1"), ("e-mail", "1", "2"), ("don", "1", "3")]),
            ("caf\u00e9 CAF\u00c9 caf\u00e9".encode(),
             [("caf\u00e9", "2", "1"), ("CAF\u00c9", "1", "2")]),
            (b"b a b a a", [("a", "3", "1"), ("b", "2", "2")]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(listed([], text), expected)


class InputTests(CliTestCase):
    """Files, standard input and how several inputs are joined."""

    def test_inputs_are_joined_by_a_line_feed(self):
        first = self.write("first.txt", b"one two")
        second = self.write("second.txt", b"two three")
        crlf = self.write("crlf.txt", b"three\r\n")
        # Without the LF between them "two" and "two" would run together.
        cases = [
            ([first], b"", [("two", "1", "1"), ("one", "1", "2")]),
            ([first, second], b"", [("two", "2", "1"), ("three", "1", "2"), ("one", "1", "3")]),
            ([first, "-", second], b"two",
             [("two", "3", "1"), ("three", "1", "2"), ("one", "1", "3")]),
            ([first, first], b"", [("two", "2", "1"), ("one", "2", "2")]),
            (["-"], b"one one", [("one", "2", "1")]),
            ([], b"one one", [("one", "2", "1")]),
            ([second, crlf], b"", [("three", "2", "1"), ("two", "1", "2")]),
        ]
        for files, stdin, expected in cases:
            with self.subTest(files=[os.path.basename(f) for f in files]):
                self.assertEqual(listed(files, stdin), expected)

    def test_large_standard_input_arrives_in_pieces(self):
        # Several megabytes through a pipe in uneven writes, a byte-order mark
        # first and two-byte letters cut between writes: read as the file is.
        words = ["caf\u00e9", "Caf\u00e9", "\u00e9t\u00e9", "alpha", "BETA", "beta", "x" * 70]
        text = " ".join(words[i * 7 % len(words)] + str(i % 13) for i in range(400_000)).encode()
        path = self.write("large.txt", text)
        expected = run([path])
        self.assertEqual(expected.returncode, 0, expected.stderr)
        for inputs in ([], ["-"], [self.write("empty.txt", b""), "-"]):
            with self.subTest(inputs=inputs):
                process = subprocess.Popen([BINARY, *inputs], stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
                def feed():
                    process.stdin.write(b"\xef\xbb")
                    process.stdin.flush()
                    process.stdin.write(b"\xbf")
                    for start in range(0, len(text), 70_001):
                        process.stdin.write(text[start:start + 70_001])
                        process.stdin.flush()
                    process.stdin.close()
                writer = threading.Thread(target=feed)
                writer.start()
                out = process.stdout.read()
                process.wait(timeout=120)
                writer.join()
                self.assertEqual(process.returncode, 0, process.stderr.read())
                # After another input, the standard input starts a line of its own.
                if len(inputs) == 2:
                    self.assertEqual(out, run([inputs[0], path]).stdout)
                else:
                    self.assertEqual(out, expected.stdout)

    def test_options_may_follow_files_and_double_dash_ends_them(self):
        odd = self.write("--csv", b"word word")
        dash = self.write("-x", b"other")
        result = run([odd, "--csv"], cwd=self.folder)
        self.assertEqual(result.stdout, b"Word;Frequency;Rank\r\nword;2;1\r\n")
        result = run(["--csv", "--", "--csv", "-x"], cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout,
                         b"Word;Frequency;Rank\r\nword;2;1\r\nother;1;2\r\n")
        self.assertTrue(os.path.exists(odd) and os.path.exists(dash))

    def test_a_file_that_cannot_be_read(self):
        good = self.write("good.txt", b"fine")
        missing = self.path("missing.txt")
        not_folder = os.path.join(good, "inside.txt")
        cases = [
            ([missing], ENOENT),
            ([good, missing], ENOENT),
            ([self.folder], EISDIR),
            ([good, self.folder], EISDIR),
            ([not_folder], ENOTDIR),
            (["--csv", good, "-", missing], ENOENT),
            ([""], ENOENT),
        ]
        for args, reason in cases:
            path = args[-1]
            with self.subTest(args=args):
                result = run(args, stdin=b"text")
                self.assertFails(result, 3, f'Unable to open file "{path}": {reason}')

    def test_standard_input_that_cannot_be_read(self):
        folder = os.open(self.folder, os.O_RDONLY)
        try:
            for args in ([], ["-"], [self.write("good.txt", b"fine"), "-"]):
                with self.subTest(args=args):
                    result = subprocess.run([BINARY, *args], stdin=folder, capture_output=True,
                                            timeout=120, check=False)
                    self.assertFails(result, 3, f'Unable to open file "-": {EISDIR}')
        finally:
            os.close(folder)


    def assert_fails_when_changed_while_read(self, change, args, reason):
        """Runs a count of a large file that `change(path)` alters as soon as
        it is mapped; the run must fail with `reason` and write nothing. A
        run that ends before the change is tried again."""
        line = b"alpha beta gamma delta epsilon zeta eta theta\n"
        big = self.path("big.txt")
        earlier = self.write("out.txt", b"earlier")
        for attempt in range(5):
            with open(big, "wb") as f:
                for _ in range(100):
                    f.write(line * 20000)
            process = subprocess.Popen([BINARY, big, *args, "-o", earlier],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            while process.poll() is None:
                try:
                    with open(f"/proc/{process.pid}/maps") as maps:
                        if big in maps.read():
                            break
                except FileNotFoundError:
                    break
            change(big)
            stdout, stderr = process.communicate(timeout=120)
            if process.returncode == 0 and attempt < 4:
                continue
            self.assertEqual(process.returncode, 3, stderr)
            self.assertEqual(stdout, b"")
            self.assertEqual(stderr.decode(), f'vocabra-count: Unable to read file "{big}": {reason}\n')
            self.assertEqual(self.read("out.txt"), b"earlier")
            break

    def test_a_named_pipe_is_read_to_its_end(self):
        # Written in pieces while it is read: its times change as it goes,
        # which must not pass for a file changed while read.
        fifo = self.path("input-pipe")
        os.mkfifo(fifo)

        def feed():
            with open(fifo, "wb") as f:
                for _ in range(200):
                    f.write(b"pipe words pipe\n")
                    f.flush()
                    time.sleep(0.001)

        writer = threading.Thread(target=feed, daemon=True)
        writer.start()
        result = run(["--clip", fifo])
        writer.join(timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(rows(result.stdout)[1:], [["pipe", "400", "1"], ["words", "200", "2"]])

    def test_a_file_cut_short_while_read(self):
        self.assert_fails_when_changed_while_read(lambda path: os.truncate(path, 1000), [],
                                                  "file shrank while being read")

    def test_a_file_written_to_while_read(self):
        # Bytes written in place show through the mapping, old and new mixed.
        def write_in_place(path):
            with open(path, "r+b") as f:
                f.seek(46000000 + 3)
                f.write(b"\xff")
        self.assert_fails_when_changed_while_read(write_in_place, ["--json"],
                                                  "file changed while being read")

    def test_out_of_memory(self):
        with open("/proc/sys/vm/overcommit_memory") as f:
            if f.read().strip() == "1":
                self.skipTest("with memory always overcommitted nothing runs out early")
        with open(BINARY, "rb") as f:
            if b"__asan_init" in f.read():
                self.skipTest("AddressSanitizer ends the program where the allocation fails")
        # 8 TiB of nothing, held on the disk as a hole.
        seek = self.path("huge.seek")
        with open(seek, "wb") as f:
            f.truncate(8 << 40)
        result = run(["--seek", seek, "-o", self.path("out.txt")], stdin=b"words")
        self.assertFails(result, 4, "out of memory")
        self.assertFalse(os.path.exists(self.path("out.txt")))


class Utf8Tests(CliTestCase):
    """Every input must be strict UTF-8."""

    INVALID = [
        b"\x80",                  # a continuation byte alone
        b"abc\xe9def",            # Latin-1
        b"\xc0\xaf",              # overlong
        b"\xe0\x80\xaf",          # overlong, three bytes
        b"\xed\xa0\x80",          # surrogate
        b"\xf4\x90\x80\x80",      # above U+10FFFF
        b"\xf5\x80\x80\x80",
        b"word \xe2\x82",         # cut off at the end
        b"\xff\xfeW\x00o\x00",    # UTF-16
        b"12345678\xc3",          # past the ASCII fast path
    ]

    def test_invalid_text_is_refused(self):
        for text in self.INVALID:
            with self.subTest(text=text):
                self.assertFails(run([], stdin=text), 1, "invalid characters in text (standard input, line 1)")
                bad = self.write("bad.txt", text)
                self.assertFails(run([bad]), 1, f'invalid characters in text ("{bad}", line 1)')

    def test_invalid_text_among_several_inputs(self):
        good = self.write("good.txt", b"fine words")
        cut = self.write("cut.txt", b"end \xe2\x82")
        # The second file begins with continuation bytes that would complete
        # the first file's cut-off character if nothing stood between them.
        rest = self.write("rest.txt", b"\xac more")
        # The message names the input and the line that holds the first fault,
        # lines ending as the window ends them (LF, CR LF or CR).
        lines = self.write("lines.txt", b"\xef\xbb\xbfone\r\ntwo\rthree\nfour \xff")
        cases = [
            ([good, cut], f'"{cut}", line 1'),
            ([cut, rest], f'"{cut}", line 1'),
            ([good, "-"], "standard input, line 1"),
            ([rest, good], f'"{rest}", line 1'),
            ([good, lines], f'"{lines}", line 4'),
            ([lines], f'"{lines}", line 4'),
        ]
        for args, place in cases:
            with self.subTest(args=[os.path.basename(a) for a in args]):
                self.assertFails(run(args, stdin=b"\xff"), 1, f"invalid characters in text ({place})")

    def test_valid_text_beyond_ascii(self):
        # Four-byte characters and a byte-order mark are words like any other;
        # among equal counts the order is the locale's, so only counts are compared.
        text = "\u00fcber \u20ac \U0001F600 \u00fcber \ufeffBOM".encode()
        table = listed([], text)
        self.assertEqual(table[0], ("\u00fcber", "2", "1"))
        self.assertEqual({word: count for word, count, _ in table},
                         {"\u00fcber": "2", "\u20ac": "1", "\U0001F600": "1", "\ufeffBOM": "1"})
        self.assertEqual([rank for _, _, rank in table], ["1", "2", "3", "4"])


    def test_a_leading_byte_order_mark_is_dropped(self):
        bom = "\ufeff".encode()
        plain = self.write("plain.txt", b"hello")
        marked = self.write("marked.txt", bom + b"hello")
        twice = self.write("twice.txt", bom + bom + b"hello")
        # Among equal counts the order is the locale's: words and counts only.
        cases = [
            ([marked], b"", {"hello": "1"}),
            ([], bom + b"hello hello", {"hello": "2"}),
            (["-"], bom + b"hello", {"hello": "1"}),
            # Each input starts afresh, standard input among them.
            ([marked, marked], b"", {"hello": "2"}),
            ([plain, "-", marked], bom + b"hello", {"hello": "3"}),
            # Only the very first one is a mark; later ones are text.
            ([twice], b"", {"\ufeffhello": "1"}),
            ([], b"hello " + bom + b"hello", {"hello": "1", "\ufeffhello": "1"}),
            ([], b" " + bom + b"hello", {"\ufeffhello": "1"}),
            ([], bom, {}),
        ]
        for files, stdin, expected in cases:
            with self.subTest(files=[os.path.basename(f) for f in files], stdin=stdin):
                self.assertEqual({word: count for word, count, _ in listed(files, stdin)},
                                 expected)
        for seek, expected in [
            (bom + b"hello\r\nworld\r\n", [("hello", "1", "1")]),
            (b"world\r\n" + bom + b"hello\r\n", [("\ufeffhello", "1", "1")]),
        ]:
            with self.subTest(seek=seek):
                path = self.write("list.seek", seek)
                self.assertEqual(listed(["--seek", path], b"hello " + bom + b"hello"), expected)


class OutputFileTests(CliTestCase):
    """-o writes the same bytes atomically; a failure leaves what was there."""

    TEXT = b"dog cat dog cat ant"

    def leftovers(self, folder):
        return sorted(os.listdir(folder))

    def test_writes_and_replaces_the_file(self):
        for args in ([], ["--csv"], ["--clip"]):
            with self.subTest(args=args):
                expected = run(args, stdin=self.TEXT).stdout
                target = self.write("out.txt", b"an earlier, longer content " * 100)
                for option in (["-o", target], ["--output", target], ["--output=" + target]):
                    result = run([*args, *option], stdin=self.TEXT)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout, b"")
                    self.assertEqual(self.read("out.txt"), expected)
                self.assertEqual(self.leftovers(self.folder), ["out.txt"])

    def test_a_new_file_gets_the_usual_permissions(self):
        old_mask = os.umask(0o022)
        try:
            result = run(["-o", self.path("new.txt")], stdin=self.TEXT)
        finally:
            os.umask(old_mask)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.stat(self.path("new.txt")).st_mode & 0o777, 0o644)

    def test_a_file_that_cannot_be_created(self):
        os.mkdir(self.path("taken"))
        self.write("taken/inside.txt", b"keep me")
        cases = [
            (self.path("no such folder/out.txt"), ENOENT),
            (self.path("taken"), EISDIR),
            (self.path("taken/inside.txt/out.txt"), ENOTDIR),
        ]
        for target, reason in cases:
            with self.subTest(target=target):
                result = run(["-o", target], stdin=self.TEXT)
                self.assertFails(result, 3, f'Unable to create file "{target}": {reason}')
                self.assertEqual(self.leftovers(self.folder), ["taken"])
                self.assertEqual(self.read("taken/inside.txt"), b"keep me")

    def test_links_pipes_and_devices(self):
        expected = run([], stdin=self.TEXT).stdout
        # A link stays a link, and the file it leads to gets the listing.
        os.mkdir(self.path("sub"))
        self.write("sub/target.txt", b"earlier")
        os.symlink("sub/target.txt", self.path("link.txt"))
        result = run(["-o", self.path("link.txt")], stdin=self.TEXT)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(os.readlink(self.path("link.txt")), "sub/target.txt")
        self.assertEqual(self.read("sub/target.txt"), expected)
        self.assertEqual(self.leftovers(self.folder), ["link.txt", "sub"])
        self.assertEqual(self.leftovers(self.path("sub")), ["target.txt"])

        # A pipe is written into, and stays a pipe.
        fifo = self.path("pipe")
        os.mkfifo(fifo)
        received = []
        reader = threading.Thread(target=lambda: received.append(open(fifo, "rb").read()),
                                  daemon=True)
        reader.start()
        result = run(["-o", fifo], stdin=self.TEXT)
        reader.join(timeout=120)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(received, [expected])
        self.assertTrue(stat.S_ISFIFO(os.lstat(fifo).st_mode))

        # Standard output by name (the link /dev/stdout leads to) gets it too,
        # and so does "-", as for input.
        result = run(["-o", "/proc/self/fd/1"], stdin=self.TEXT)
        self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)
        result = run(["-o", "-"], stdin=self.TEXT, cwd=self.folder)
        self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)
        self.assertEqual(self.leftovers(self.folder), ["link.txt", "pipe", "sub"])

        # A device that fails the write is reported, and stays a device.
        os.symlink("/dev/full", self.path("full"))
        result = run(["-o", self.path("full")], stdin=self.TEXT)
        self.assertFails(result, 3,
                         f'Unable to create file "{self.path("full")}": No space left on device')
        self.assertTrue(stat.S_ISCHR(os.stat("/dev/full").st_mode))

    def test_a_file_the_user_may_not_write(self):
        user = as_test_user()
        binary = BINARY
        if user:
            # A copy the user can run: the build folder may be closed to them.
            os.mkdir(self.path("bin"))
            binary = shutil.copy(BINARY, self.path("bin"))
            os.chmod(self.path("bin"), 0o755)
            os.chmod(self.folder, 0o755)
            self.folder = self.path("out")
            os.mkdir(self.folder)
            os.chown(self.folder, user["user"], user["group"])
        target = self.write("kept.txt", b"earlier")
        if user:
            os.chown(target, user["user"], user["group"])
        for mode in (0o444, 0o400):
            with self.subTest(mode=oct(mode)):
                os.chmod(target, mode)
                before = os.stat(target)
                result = subprocess.run([binary, "-o", target], input=self.TEXT,
                                        capture_output=True, timeout=120, check=False, **user)
                self.assertFails(result, 3, f'Unable to create file "{target}": Permission denied')
                after = os.stat(target)
                self.assertEqual((after.st_ino, after.st_mode), (before.st_ino, before.st_mode))
                self.assertEqual(self.read("kept.txt"), b"earlier")
                self.assertEqual(self.leftovers(self.folder), ["kept.txt"])

    def test_a_failed_run_leaves_an_earlier_file_alone(self):
        earlier = b"Word\t\tFrequency\t\tRank\r\nold\t\t1\t\t1\r\n"
        target = self.write("out.txt", earlier)
        cases = [
            ([self.path("missing.txt")], b""),
            ([], b"\xff"),
            (["--min", "x"], b"words"),
            (["--seek", self.write("empty.seek", b"")], b"words"),
        ]
        for args, stdin in cases:
            with self.subTest(args=args):
                result = run([*args, "-o", target], stdin=stdin)
                self.assertNotEqual(result.returncode, 0)
                self.assertEqual(self.read("out.txt"), earlier)

    def test_standard_output_that_cannot_be_written(self):
        # The listing, and the help and version texts too.
        for arguments in ([], ["--help"], ["--version"]):
            with open("/dev/full", "wb") as full:
                result = run(arguments, stdin=self.TEXT, stdout=full)
            self.assertEqual(result.returncode, 3, arguments)
            self.assertEqual(result.stderr.decode(), "vocabra-count: Unable to write standard output: "
                                                     f"{os.strerror(errno.ENOSPC)}\n")


class FilterTests(CliTestCase):
    """--min, --max, --exact, --ignore-numbers and --need-vowel."""

    def test_filters(self):
        w50 = "w" * 50
        w51 = "x" * 51
        cases = [
            # No option: every word, one letter words included.
            ([], "a an a", [("a", "2", "1"), ("an", "1", "2")]),
            # One bound alone bounds one side only.
            (["--min", "2"], "a an", [("an", "1", "1")]),
            (["--min", "1"], f"a {w50} {w51}", [(w51, "1", "1"), (w50, "1", "2"), ("a", "1", "3")]),
            (["--min", "55"], f"a {w51}{w51}", [(w51 + w51, "1", "1")]),
            (["--max", "3"], "a an the word", [("the", "1", "1"), ("an", "1", "2"), ("a", "1", "3")]),
            (["--max", "1"], "a b cc", [("b", "1", "1"), ("a", "1", "2")]),
            (["--max", "60"], f"a {w51}", [(w51, "1", "1"), ("a", "1", "2")]),
            (["--max", "60", "--min", "2"], f"a {w51}", [(w51, "1", "1")]),
            (["--min=3"], "an the", [("the", "1", "1")]),
            (["--min", "+3"], "an the", [("the", "1", "1")]),
            (["--min", "-1", "--max", "1"], "a an", [("a", "1", "1")]),
            (["--exact", "3"], "a an the word cat", [("the", "1", "1"), ("cat", "1", "2")]),
            # Later options win for the bound they set.
            (["--exact", "3", "--min", "1"], "a an the word",
             [("the", "1", "1"), ("an", "1", "2"), ("a", "1", "3")]),
            (["--min", "1", "--exact", "3"], "a an the", [("the", "1", "1")]),
            (["--min", "5", "--max", "3"], "a an the words", []),
            # Lengths count bytes: "café" has five.
            (["--exact", "5"], "caf\u00e9 cafe", [("caf\u00e9", "1", "1")]),
            (["--exact", "4"], "caf\u00e9 cafe", [("cafe", "1", "1")]),
            # Digits separate words only with --ignore-numbers.
            ([], "abc123def 42", [("abc123def", "1", "1"), ("42", "1", "2")]),
            (["--ignore-numbers"], "abc123def 42", [("def", "1", "1"), ("abc", "1", "2")]),
            (["--ignore-numbers", "--min", "3"], "ab1cde2f", [("cde", "1", "1")]),
            (["--need-vowel"], "rhythm psst", [("rhythm", "1", "1")]),
            (["--need-vowel"], "PSST Apple", [("Apple", "1", "1")]),
            (["--need-vowel", "--min", "5"], "rhythm psstt sky", [("rhythm", "1", "1")]),
        ]
        for args, text, expected in cases:
            with self.subTest(args=args, text=text[:20]):
                self.assertEqual(listed(args, text.encode()), expected)

    def test_a_dropped_word_is_tested_again(self):
        # The filter decides per new word; the count of a kept word is exact.
        self.assertEqual(listed(["--min", "2"], b"a an a an an"), [("an", "3", "1")])


class SeekTests(CliTestCase):
    """--seek lists only the words of a Seek file."""

    def test_seek_listing(self):
        cases = [
            (b"The\r\nzebra\r\n", [], b"the cat THE", [("THE", "2", "1")]),
            (b"the\nzebra", [], b"the cat THE", [("THE", "2", "1")]),
            (b"cat\rdog\r", [], b"cat dog cat", [("cat", "2", "1"), ("dog", "1", "2")]),
            # A word listed twice is matched twice.
            (b"cat\r\ncat\r\n", [], b"cat dog cat", [("cat", "2", "1"), ("cat", "2", "2")]),
            (b"zebra\r\n", [], b"the cat", []),
            (b"\r\n", [], b"the cat", []),
            (b" cat \r\n", [], b"the cat", []),
            # The preferences do not apply to a Seek List listing.
            (b"a\r\nabc123\r\n", ["--min", "3", "--ignore-numbers", "--need-vowel"],
             b"a abc123 psst", [("abc123", "1", "1"), ("a", "1", "2")]),
            (b"anything\r\n", [], b"", []),
        ]
        for seek, args, text, expected in cases:
            with self.subTest(seek=seek, args=args):
                path = self.write("list.seek", seek)
                self.assertEqual(listed(["--seek", path, *args], text), expected)

    def test_an_empty_seek_list(self):
        path = self.write("empty.seek", b"")
        for args in (["--seek", path], ["--seek", path, "--csv"]):
            with self.subTest(args=args):
                self.assertFails(run(args, stdin=b"some words"), 1, '"Seek List" is empty')

    def test_a_seek_file_that_cannot_be_read(self):
        for path, reason in ((self.path("missing.seek"), ENOENT), (self.folder, EISDIR)):
            with self.subTest(path=path):
                result = run(["--seek", path], stdin=b"words")
                self.assertFails(result, 3, f'Unable to open file "{path}": {reason}')


class BoundTests(CliTestCase):
    """A bound that is not a whole number fails before anything is read."""

    def test_invalid_bounds(self):
        cases = [
            (["--min", "abc"], "abc"),
            (["--max", ""], ""),
            (["--max="], ""),
            (["--exact", "1.5"], "1.5"),
            (["--min", "2147483648"], "2147483648"),
            (["--max", "-2147483649"], "-2147483649"),
            (["--min", "+-5"], "+-5"),
            (["--min", " 5"], " 5"),
            (["--min", "5", "--max", "ten"], "ten"),
            (["--min", "two", "--max", "ten"], "two"),
        ]
        for args, text in cases:
            for stdin in (b"some words", b""):
                with self.subTest(args=args, stdin=stdin):
                    self.assertFails(run(args, stdin=stdin), 1, f'"{text}" is an invalid integer')

    def test_extreme_valid_bounds(self):
        self.assertEqual(listed(["--min", "-2147483648", "--max", "2147483647"], b"a"),
                         [("a", "1", "1")])


class SortTests(CliTestCase):
    """--sort presses a sort button after the listing."""

    TEXT = b"pear Apple banana banana pear pear"

    def test_sorts(self):
        by_rank = [("pear", "3", "1"), ("banana", "2", "2"), ("Apple", "1", "3")]
        cases = [
            ([], self.TEXT, by_rank),
            (["--sort", "rank"], self.TEXT, by_rank),
            (["--sort", "alpha"], self.TEXT,
             [("Apple", "1", "3"), ("banana", "2", "2"), ("pear", "3", "1")]),
            (["--sort=frequency"], self.TEXT,
             [("Apple", "1", "3"), ("banana", "2", "2"), ("pear", "3", "1")]),
            # Equal counts keep their order from the listing.
            (["--sort", "frequency"], b"dog cat dog cat ant",
             [("ant", "1", "3"), ("dog", "2", "1"), ("cat", "2", "2")]),
            # Words equal but for case: the exchange sort's order.
            (["--sort", "alpha"], b"b B a",
             [("a", "1", "2"), ("B", "2", "1")]),
        ]
        for args, text, expected in cases:
            with self.subTest(args=args, text=text):
                self.assertEqual(listed(args, text), expected)

    def test_sorting_nothing(self):
        for key in ("alpha", "frequency", "rank"):
            for text in (b"", b"...", b"a"):
                with self.subTest(key=key, text=text):
                    args = ["--sort", key, "--min", "2"]
                    self.assertEqual(listed(args, text), [])

    def test_repeated_seek_words_under_the_alpha_sort(self):
        # Rows b (rank 1), b (rank 2), a (rank 3): the exchange steps move a
        # to the top by swapping it with the first b, which leaves the two b
        # rows reversed; a stable sort would keep them in order.
        seek = self.write("list.seek", b"b\r\nb\r\na\r\n")
        self.assertEqual(listed(["--seek", seek], b"b b a"),
                         [("b", "2", "1"), ("b", "2", "2"), ("a", "1", "3")])
        self.assertEqual(listed(["--seek", seek, "--sort", "alpha"], b"b b a"),
                         [("a", "1", "3"), ("b", "2", "2"), ("b", "2", "1")])


class StatsTests(CliTestCase):
    """--stats on standard error, and the progress bar on a terminal only."""

    PATTERN = re.compile(r"space separated words: (\d+)\nlisted words: (\d+)\n"
                         r"((?:[A-Za-z/ -]+: [0-9.na/]+\n){8})time: \d+\.\d{3} s\n")

    def test_stats(self):
        cases = [
            (b"The the THE a ,,,", [], 5, 2),
            (b"The the THE a ,,,", ["--min", "2"], 5, 1),
            (b"one\r\ntwo\n\nthree   four", [], 4, 4),
            (b"", [], 0, 0),
            (b"...,;", [], 1, 0),
        ]
        for text, args, words, listed_words in cases:
            with self.subTest(text=text, args=args):
                plain = run(args, stdin=text)
                result = run([*args, "--stats"], stdin=text)
                self.assertEqual(result.returncode, 0)
                self.assertEqual(result.stdout, plain.stdout)
                match = self.PATTERN.fullmatch(result.stderr.decode())
                self.assertIsNotNone(match, result.stderr)
                self.assertEqual((int(match[1]), int(match[2])), (words, listed_words))

    def large_text(self):
        # Just above the size from which a bar is drawn.
        line = b"alpha beta gamma delta epsilon zeta eta theta iota kappa\n"
        return self.write("large.txt", line * (9 * 1024 * 1024 // len(line) + 1))

    def test_progress_bar_only_on_a_terminal(self):
        large = self.large_text()
        piped = run(["--stats", large])
        self.assertIsNotNone(self.PATTERN.fullmatch(piped.stderr.decode()), piped.stderr[:200])

        controller, terminal = pty.openpty()
        try:
            process = subprocess.Popen([BINARY, "--stats", large], stdin=subprocess.DEVNULL,
                                       stdout=subprocess.PIPE, stderr=terminal)
            os.close(terminal)
            terminal = -1
            shown = b""
            while True:
                try:
                    chunk = os.read(controller, 65536)
                except OSError:  # the terminal closes when the program ends
                    break
                if not chunk:
                    break
                shown += chunk
            stdout = process.stdout.read()
            process.stdout.close()
            self.assertEqual(process.wait(timeout=120), 0)
        finally:
            if terminal >= 0:
                os.close(terminal)
            os.close(controller)
        self.assertEqual(stdout, piped.stdout)
        text = shown.decode().replace("\r\n", "\n")
        self.assertIn("100%", text)
        # The bar is erased before the statistics are printed.
        bar_end = text.rindex("\r")
        self.assertEqual(text[text.rindex("\r", 0, bar_end) + 1:bar_end].strip(), "")
        self.assertIsNotNone(self.PATTERN.fullmatch(text[bar_end + 1:]), text[-300:])


class CommandLineTests(CliTestCase):
    """Options read the way getopt_long reads them, --help, --version, usage errors."""

    TEXT = b"a an the word the words an the"

    def test_help_and_version(self):
        for args in (["--help"], ["-h"], ["--he"], ["-rh"], ["--csv", "--help", "--bogus"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(b"Usage: vocabra-count [options] [FILE ...]\n"))
                self.assertEqual(result.stderr, b"")
        for args in (["--version"], ["-V"], ["--vers"], ["-V", "--bogus"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, f"vocabra-count {VERSION}\n".encode(), b""))

    def test_help_describes_every_option_it_accepts(self):
        help_text = run(["--help"]).stdout.decode()
        lines = help_text.split("\n")
        self.assertTrue(lines[0].startswith("Usage:"))
        self.assertIn("\nExit status:\n", help_text)
        for status in range(4):
            self.assertRegex(help_text, rf"\n  {status}  \S")
        self.assertTrue(all(len(line) < 80 for line in lines), help_text)
        # Every option line starts with blanks and a dash, as help2man expects.
        options = re.findall(r"^ +(?:-(\w), )?--([\w-]+)(=\w+)?", help_text, re.MULTILINE)
        self.assertTrue(options)
        folder = self.write("seek.txt", b"the")
        values = {"seek": folder, "stop": folder, "kwic": "the", "kwic-sort": "1R", "ngrams": "2"}
        # Options that only mean something beside another one.
        companions = {"width": ["--kwic", "the"], "kwic-sort": ["--kwic", "the"]}
        for short, name, value in options:
            with self.subTest(option=name):
                args = [f"--{name}", *([values.get(name) or ("1" if value == "=N" else "alpha"
                                                             if value == "=KEY" else self.path("out"))]
                                       if value else []), *companions.get(name, [])]
                result = run(args, stdin=self.TEXT)
                self.assertEqual(result.returncode, 0, result.stderr)
                if short:
                    same = run([f"-{short}", *args[1:]], stdin=self.TEXT)
                    self.assertEqual((same.returncode, same.stdout), (0, result.stdout))

    def test_spellings_of_the_same_command_line(self):
        cases = [
            (["--min", "3"], [["--min=3"], ["--mi", "3"], ["--mi=3"], ["--min", "3", "--"]]),
            (["--exact", "3"], [["--exa", "3"], ["--exac=3"]]),
            (["--sort", "alpha"], [["--so", "alpha"], ["--sort=alpha"]]),
            (["--reverse"], [["-r"], ["--rev"]]),
            (["--reverse", "--top", "2"], [["-r", "--top=2"], ["--top", "2", "-r"], ["--to", "2", "-r"]]),
            (["--ignore-numbers", "--need-vowel"], [["--ign", "--nee"], ["--need-vowel", "--ignore"]]),
            (["--min", "-1", "--max", "1"], [["--min=-1", "--max=1"]]),
            ([], [["-"], ["--", "-"]]),
        ]
        for reference, spellings in cases:
            expected = run(reference, stdin=self.TEXT)
            self.assertEqual(expected.returncode, 0, expected.stderr)
            for args in spellings:
                with self.subTest(args=args):
                    result = run(args, stdin=self.TEXT)
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stdout, expected.stdout)

    def test_short_options_combine_and_take_attached_values(self):
        expected = run(["--reverse"], stdin=self.TEXT).stdout
        for args in (["-ro", "out.txt"], ["-roout.txt"], ["-r", "-oout.txt"], ["-r", "--out", "out.txt"]):
            with self.subTest(args=args):
                result = run(args, stdin=self.TEXT, cwd=self.folder)
                self.assertEqual((result.returncode, result.stdout), (0, b""), result.stderr)
                self.assertEqual(self.read("out.txt"), expected)
                os.remove(self.path("out.txt"))

    def test_files_and_options_in_any_order_even_for_posix(self):
        first = self.write("first.txt", b"one two")
        second = self.write("second.txt", b"two")
        env = dict(os.environ, POSIXLY_CORRECT="1")
        result = subprocess.run([BINARY, first, "--csv", second, "--top", "1"], env=env,
                                capture_output=True, timeout=120, check=False)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stdout, b"Word;Frequency;Rank\r\ntwo;2;1\r\n")

    def test_usage_errors(self):
        cases = [
            (["--bogus"], "unrecognized option '--bogus'"),
            (["--bogus=1"], "unrecognized option '--bogus=1'"),
            (["-x"], "invalid option -- 'x'"),
            (["-rx"], "invalid option -- 'x'"),
            (["--csv", "-xr"], "invalid option -- 'x'"),
            (["--m", "3"], "option '--m' is ambiguous; possibilities: '--min' '--max'"),
            (["--ex", "3"], "option '--ex' is ambiguous; possibilities: '--excel' '--exact'"),
            (["--s"], "option '--s' is ambiguous; possibilities: '--seek' '--stop' "
                      "'--stop-english' '--sort' '--stats' '--stats-only'"),
            (["--sto", "x"], "option '--sto' is ambiguous; possibilities: '--stop' '--stop-english'"),
            (["--stop"], "option '--stop' requires an argument"),
            (["--stop-english=1"], "option '--stop-english' doesn't allow an argument"),
            (["--min"], "option '--min' requires an argument"),
            (["--mi"], "option '--min' requires an argument"),
            (["--csv", "-o"], "option requires an argument -- 'o'"),
            (["-ro"], "option requires an argument -- 'o'"),
            (["--output"], "option '--output' requires an argument"),
            (["--seek"], "option '--seek' requires an argument"),
            (["--sort"], "option '--sort' requires an argument"),
            (["--stats=yes"], "option '--stats' doesn't allow an argument"),
            (["--rev=1"], "option '--reverse' doesn't allow an argument"),
            (["--help=1"], "option '--help' doesn't allow an argument"),
            (["file.txt", "--nope"], "unrecognized option '--nope'"),
            (["--sort", "size"], "invalid --sort value 'size' (expected alpha, frequency or rank)"),
            (["--sort", "Alpha"], "invalid --sort value 'Alpha' (expected alpha, frequency or rank)"),
            (["--csv", "--clip"], "--csv and --clip cannot be used together"),
            (["--clip", "--csv"], "--csv and --clip cannot be used together"),
            (["--json", "--tsv"], "--tsv and --json cannot be used together"),
            (["--excel", "--csv"], "--csv and --excel cannot be used together"),
            (["--clip", "--json"], "--clip and --json cannot be used together"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertUsageError(run(args, stdin=b"words", cwd=self.folder), message)

    def test_a_large_text_starts_it_again_with_large_pages(self):
        """Given a large text, it starts itself again at once, the allocator
        told to use large pages, unless its settings choose already; either
        way it reads and lists as always. The restarted program's environment
        in /proc holds the settings it was first started with, to give back."""
        large = self.write("blanks.txt", b" " * (16 << 20))
        cases = [
            (None, [large, "-"], True),
            ("glibc.malloc.arena_max=2", [large, "-"], True),
            ("glibc.malloc.hugetlb=0", [large, "-"], False),
            (None, ["-"], False),
        ]
        for settings, inputs, restarted in cases:
            with self.subTest(settings=settings, inputs=len(inputs)):
                env = {k: v for k, v in os.environ.items() if k != "GLIBC_TUNABLES"}
                if settings is not None:
                    env["GLIBC_TUNABLES"] = settings
                process = subprocess.Popen([BINARY, "--clip", *inputs], stdin=subprocess.PIPE,
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
                try:
                    # Once it waits for standard input, any restart is behind it.
                    deadline = time.monotonic() + 60
                    while True:
                        with open(f"/proc/{process.pid}/syscall") as f:
                            call = f.read().split()
                        if call[:2] == ["0", "0x0"]:
                            break
                        self.assertLess(time.monotonic(), deadline, "never read its input")
                        time.sleep(0.01)
                    with open(f"/proc/{process.pid}/environ", "rb") as f:
                        environment = f.read().decode().split("\0")
                    with open(f"/proc/{process.pid}/comm") as f:
                        name = f.read().strip()
                finally:
                    output, errors = process.communicate(b"b a b", timeout=120)
                self.assertEqual(process.returncode, 0, errors)
                self.assertEqual(rows(output), [TITLES, ["b", "2", "1"], ["a", "1", "2"]])
                self.assertEqual(name, os.path.basename(BINARY)[:15])
                given_back = [e for e in environment if e.startswith("VOCABRA_TUNABLES_BEFORE=")]
                self.assertEqual(given_back, [f"VOCABRA_TUNABLES_BEFORE={settings or ''}"] if restarted else [])

    def test_repeated_format_options_agree(self):
        for fmt in ("--csv", "--tsv", "--json", "--excel", "--clip"):
            with self.subTest(format=fmt):
                once = run([fmt], stdin=b"a")
                twice = run([fmt, fmt], stdin=b"a")
                self.assertEqual((twice.returncode, twice.stdout), (0, once.stdout))


class JsonTests(CliTestCase):
    """--json is read back by a JSON parser as the listing it stands for."""

    def parsed(self, args, text):
        result = run(["--json", *args], stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        # Python's parser is strict: raw control characters in strings fail.
        return json.loads(result.stdout.decode("utf-8"), object_pairs_hook=list)

    def test_words_that_need_escaping(self):
        texts = [
            b'say "hi" \\\\back\\\\slash\\\\ /slash/',
            bytes(range(1, 32)) + b" x\x7f " + bytes(range(1, 32)),
            "caf\u00e9 \u00fcber \U0001F600 \u2028sep\u2029 \ufeffBOM \u0000".encode(),
            b"\x1fa\x1f \x08b\x0c",
        ]
        for text in texts:
            with self.subTest(text=text):
                expected = listed([], text)
                self.assertTrue(expected)
                self.assertEqual(
                    self.parsed([], text),
                    [[("word", word), ("frequency", int(frequency)), ("rank", int(rank))]
                     for word, frequency, rank in expected])

    def test_numbers_are_json_numbers_after_every_order(self):
        text = b"pear apple banana banana pear pear"
        for args in ([], ["--sort", "alpha"], ["--sort", "frequency", "-r", "--top", "2"],
                     ["--min", "9"]):
            with self.subTest(args=args):
                rows = [dict(row) for row in self.parsed(args, text)]
                self.assertEqual(rows, [{"word": w, "frequency": int(f), "rank": int(r)}
                                        for w, f, r in listed(args, text)])
                self.assertTrue(all(type(row["frequency"]) is int and type(row["rank"]) is int
                                    for row in rows))

    def test_one_object_per_line(self):
        result = run(["--json"], stdin=b"b a b c")
        lines = result.stdout.decode().split("\n")
        self.assertEqual(lines[0], "[")
        self.assertEqual(lines[-2:], ["]", ""])
        self.assertEqual([json.loads(line.rstrip(",")) for line in lines[1:-2]],
                         [{"word": "b", "frequency": 2, "rank": 1},
                          {"word": "c", "frequency": 1, "rank": 2},
                          {"word": "a", "frequency": 1, "rank": 3}])


class OrderTests(CliTestCase):
    """--reverse and --top after the listing or the sort."""

    TEXT = b"pear Apple banana banana pear pear cherry"
    BY_RANK = [("pear", "3", "1"), ("banana", "2", "2"), ("cherry", "1", "3"), ("Apple", "1", "4")]

    def test_reverse_and_top(self):
        cases = [
            (["--reverse"], self.BY_RANK[::-1]),
            (["--top", "2"], self.BY_RANK[:2]),
            (["--top", "0"], []),
            (["--top", "4"], self.BY_RANK),
            (["--top", "5"], self.BY_RANK),
            (["--top", "18446744073709551615"], self.BY_RANK),
            (["--top", "007"], self.BY_RANK),
            (["-r", "--top", "1"], [("Apple", "1", "4")]),
            (["--top", "1", "-r"], [("Apple", "1", "4")]),
            (["--top", "3", "--top", "1"], [("pear", "3", "1")]),
            (["--sort", "rank", "-r"], self.BY_RANK[::-1]),
            # The ascending sort keeps ties in listing order; reversed, the
            # most frequent come first and ties come last-listed first.
            (["--sort", "frequency"],
             [("cherry", "1", "3"), ("Apple", "1", "4"), ("banana", "2", "2"), ("pear", "3", "1")]),
            (["--sort", "frequency", "-r"],
             [("pear", "3", "1"), ("banana", "2", "2"), ("Apple", "1", "4"), ("cherry", "1", "3")]),
            (["--sort", "frequency", "-r", "--top", "2"],
             [("pear", "3", "1"), ("banana", "2", "2")]),
            (["--sort", "alpha", "--top", "2"], [("Apple", "1", "4"), ("banana", "2", "2")]),
            (["--sort", "alpha", "-r", "--top", "2"], [("pear", "3", "1"), ("cherry", "1", "3")]),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(listed(args, self.TEXT), expected)

    def test_nothing_listed(self):
        for args in (["-r"], ["--top", "3"], ["-r", "--top", "0", "--sort", "alpha"]):
            for text in (b"", b"a", b"..."):
                with self.subTest(args=args, text=text):
                    self.assertEqual(listed(["--min", "2", *args], text), [])

    def test_seek_listing_and_every_format(self):
        seek = self.write("list.seek", b"cherry\r\npear\r\nzebra\r\n")
        self.assertEqual(listed(["--seek", seek, "-r", "--top", "1"], self.TEXT),
                         [("cherry", "1", "2")])
        for fmt, expected in ((["--csv"], b"Word;Frequency;Rank\r\nApple;1;4\r\n"),
                              (["--tsv"], b"Word\tFrequency\tRank\nApple\t1\t4\n"),
                              (["--json"], b'[\n  {"word":"Apple","frequency":1,"rank":4}\n]\n')):
            with self.subTest(format=fmt):
                result = run([*fmt, "-r", "--top=1"], stdin=self.TEXT)
                self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)

    def test_invalid_row_counts(self):
        for value in ("x", "-1", "", "1.5", "+1", " 1", "1 ", "2k", "99999999999999999999999"):
            with self.subTest(value=value):
                self.assertUsageError(run(["--top", value], stdin=b"words"),
                                      f"invalid --top value '{value}' (expected a number of rows)")


class ThreadsTests(CliTestCase):
    """Large texts are counted on several threads; the listing must not show it."""

    @staticmethod
    def large_text():
        # Over the size where counting goes parallel, with case variants whose
        # latest spelling sits in a later part, words turned down by the
        # filters, digits, accented letters and a long word at the end.
        rng = random.Random(11)
        pieces = ["the", "The", "THE", "a", "an", "rhythm", "psst", "abc123def", "42",
                  "caf\u00e9", "CAF\u00e9", "e-mail", "don't", "x" * 60, "Zebra", "zebra"]
        words = [rng.choice(pieces) + rng.choice(["", "", str(rng.randrange(50))])
                 + ("\n" if i % 997 == 996 else " ")
                 for i in range(900_000)]
        return ("".join(words) + "\nLast lastWORD").encode("utf-8")

    def test_every_thread_count_gives_the_same_bytes(self):
        path = self.write("large.txt", self.large_text())
        settings = ([], ["--ignore-numbers", "--need-vowel", "--min", "3", "--max", "10"],
                    ["--exact", "3"],
                    # N-grams: the grams across each cut, and words that
                    # break them on either side of it.
                    ["--ngrams", "2"], ["--ngrams", "3", "--ignore-numbers", "--need-vowel", "--min", "3"],
                    ["--ngrams", "5", "--stop-english", "--ignore-numbers"],
                    # The Unicode rule, cut after line feeds.
                    ["--unicode"], ["--unicode", "--ignore-numbers", "--need-vowel", "--min", "3"])
        for extra in settings:
            one = run(["--threads", "1", *extra, path])
            self.assertEqual(one.returncode, 0, one.stderr)
            for threads in ("2", "3", "7"):
                with self.subTest(options=extra, threads=threads):
                    self.assertEqual(run(["--threads", threads, *extra, path]).stdout, one.stdout)
            with self.subTest(options=extra, threads="default"):
                self.assertEqual(run([*extra, path]).stdout, one.stdout)

    def test_invalid_thread_counts(self):
        for value in ("0", "-1", "x", "", "65"):
            with self.subTest(value=value):
                self.assertUsageError(run(["--threads", value], stdin=b"words"),
                                      f"invalid --threads value '{value}' (expected 1 to 64)")


class UnicodeTests(CliTestCase):
    """--unicode: words in every language, with the filters and the Seek List."""

    def test_csv_quotes_a_word_that_holds_a_semicolon(self):
        # "1;2" is one number to the Unicode rule; the byte rule never needs quotes.
        text = b"1;2 1;2 x\n"
        result = run(["--unicode", "--csv"], stdin=text)
        self.assertEqual((result.returncode, result.stdout),
                         (0, b'Word;Frequency;Rank\r\n"1;2";2;1\r\nx;1;2\r\n'), result.stderr)
        result = run(["--unicode", "--excel"], stdin=text)
        self.assertEqual(result.returncode, 0, result.stderr)
        rows = list(csv.reader(io.StringIO(result.stdout.decode("utf-8-sig"), newline=""), delimiter=";"))
        self.assertEqual(rows, [["Word", "Frequency", "Rank"], ["1;2", "2", "1"], ["x", "1", "2"]])
        self.assertEqual(run(["--csv"], stdin=text).stdout, b"Word;Frequency;Rank\r\n2;2;1\r\n1;2;2\r\nx;1;3\r\n")

    def test_words_in_every_language(self):
        cases = [
            # Both apostrophes, quotes and accents, where the byte rule splits
            # don't, keeps the quotes and tells Éclair from éclair.
            ("\u201cdon\u2019t\u201d don't DON'T \u00c9clair \u00e9clair",
             [("DON'T", "3", "1"), ("\u00e9clair", "2", "2")]),
            ("Stra\u00dfe STRASSE", [("STRASSE", "2", "1")]),
            # Default folding, not Turkish: neither İ nor ı is i.
            ("\u0131l\u0131k \u0131l\u0131k \u0131l\u0131k \u0131l\u0131k ILIK ILIK ILIK "
             "istanbul ISTANBUL \u0130stanbul",
             [("\u0131l\u0131k", "4", "1"), ("ILIK", "3", "2"), ("ISTANBUL", "2", "3"),
              ("\u0130stanbul", "1", "4")]),
            ("\u03a3\u039f\u03a6\u039f\u03a3 \u03c3\u03bf\u03c6\u03bf\u03c2",
             [("\u03c3\u03bf\u03c6\u03bf\u03c2", "2", "1")]),
            ("\u041c\u0438\u0440 \u043c\u0438\u0440!", [("\u043c\u0438\u0440", "2", "1")]),
            ("\u6211\u4eec\u5b66\u4e60\u4e2d\u6587\u3002\u6211\u4eec",
             [("\u6211\u4eec", "2", "1"), ("\u5b66\u4e60", "1", "2"), ("\u4e2d\u6587", "1", "3")]),
            ("\U0001F600 hi \U0001F600\U0001F44D", [("hi", "1", "1")]),
            ("caf\u00e9 cafe\u0301", [("cafe\u0301", "2", "1")]),
        ]
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(listed(["--unicode"], text.encode()), expected)

    def test_filters_count_characters_and_unaccented_vowels(self):
        cases = [
            # "\u00e9t\u00e9" has three characters in five bytes.
            (["--exact", "3"], "\u00e9t\u00e9 caf\u00e9 ab", [("\u00e9t\u00e9", "1", "1")]),
            (["--min", "4", "--max", "4"], "\u00e9t\u00e9 caf\u00e9 cafe\u0301",
             [("cafe\u0301", "2", "1")]),
            (["--need-vowel"], "\u00e9t\u00e9 \u00e9t\u00e9 \u00f8 psst \u0178",
             [("\u00e9t\u00e9", "2", "1"), ("\u0178", "1", "2")]),
            # Numbers are words unless ignored; digits never split a word.
            ([], "42 3.14 a1", [("a1", "1", "1"), ("42", "1", "2"), ("3.14", "1", "3")]),
            (["--ignore-numbers"], "42 3.14 1,000 a1 \u0663\u0664", [("a1", "1", "1")]),
        ]
        for args, text, expected in cases:
            with self.subTest(args=args, text=text):
                self.assertEqual(listed(["--unicode", *args], text.encode()), expected)

    def test_seek_entries_are_folded_like_words(self):
        seek = self.write("list.seek", "\u00c9CLAIR\r\nstrasse\r\nDON'T\r\n42\r\n".encode())
        text = ("\u00e9clair \u00c9clair \u00c9clair Stra\u00dfe STRASSE don\u2019t "
                "42 42 42 42").encode()
        # The preferences, --ignore-numbers included, never apply to a Seek List.
        self.assertEqual(listed(["--unicode", "--seek", seek, "--ignore-numbers"], text),
                         [("42", "4", "1"), ("\u00c9clair", "3", "2"), ("STRASSE", "2", "3"),
                          ("don\u2019t", "1", "4")])
        # The byte rule only folds A to Z.
        self.assertEqual(listed(["--seek", seek], text),
                         [("42", "4", "1"), ("\u00c9clair", "2", "2"), ("STRASSE", "1", "3")])

    def test_with_the_other_options(self):
        text = "Caf\u00e9 caf\u00e9 \u00e9t\u00e9 na\u00efve".encode()
        result = run(["--unicode", "--tsv", "--sort", "alpha", "-r", "--top", "2"], stdin=text)
        self.assertEqual((result.returncode, result.stderr), (0, b""))
        self.assertEqual(result.stdout.decode(),
                         "Word\tFrequency\tRank\nna\u00efve\t1\t2\n\u00e9t\u00e9\t1\t3\n")
        stats = run(["--unicode", "--stats"], stdin=text)
        self.assertIn(b"space separated words: 4\nlisted words: 3\n", stats.stderr)
        self.assertFails(run(["--unicode"], stdin=b"caf\xe9"), 1,
                         "invalid characters in text (standard input, line 1)")
        self.assertFails(run(["--unicode", "--min", "x"], stdin=b"a"), 1,
                         '"x" is an invalid integer')


class StopWordTests(CliTestCase):
    """--stop and --stop-english leave words out of all-words listings."""

    TEXT = b"The cat and THE dog AND the cat of Zebra"

    def test_stop_lists(self):
        stop = self.write("stop.seek", b"THE\r\nzebra\r\n\r\n cat\r\n")
        cases = [
            ([], [("the", "3", "1"), ("cat", "2", "2"), ("AND", "2", "3"), ("Zebra", "1", "4"),
                  ("of", "1", "5"), ("dog", "1", "6")]),
            # Letter case does not matter; an entry with a blank matches nothing.
            (["--stop", stop], [("cat", "2", "1"), ("AND", "2", "2"), ("of", "1", "3"),
                                ("dog", "1", "4")]),
            (["--stop-english"], [("cat", "2", "1"), ("Zebra", "1", "2"), ("dog", "1", "3")]),
            (["--stop", stop, "--stop-english"], [("cat", "2", "1"), ("dog", "1", "2")]),
            # Every --stop file counts, not only the last.
            (["--stop", stop, "--stop", self.write("more.seek", b"dog\r\n")],
             [("cat", "2", "1"), ("AND", "2", "2"), ("of", "1", "3")]),
            # Stop words are left out before the length filter sees them.
            (["--stop-english", "--min", "4"], [("Zebra", "1", "1")]),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(listed(args, self.TEXT), expected)

    def test_under_the_unicode_rule_entries_fold_as_words_do(self):
        stop = self.write("stop.seek", "\u00c9CLAIR\r\nstrasse\r\ndon't\r\n".encode())
        text = "\u00e9clair Stra\u00dfe don\u2019t caf\u00e9 \u00c9clair".encode()
        self.assertEqual(listed(["--unicode", "--stop", stop], text), [("caf\u00e9", "1", "1")])
        # The byte rule folds only A to Z: ÉCLAIR takes only Éclair with it.
        self.assertEqual({word for word, _, _ in listed(["--stop", stop], text)},
                         {"\u00e9clair", "Stra\u00dfe", "don\u2019t", "caf\u00e9"})

    def test_seek_listing_ignores_the_stop_list(self):
        seek = self.write("list.seek", b"the\nof\n")
        self.assertEqual(listed(["--seek", seek, "--stop-english"], self.TEXT),
                         [("the", "3", "1"), ("of", "1", "2")])

    def test_unreadable_stop_file(self):
        path = self.path("missing.seek")
        result = run(["--stop", path], stdin=self.TEXT)
        self.assertFails(result, 3, f'Unable to open file "{path}": {ENOENT}')


class StatisticsTests(CliTestCase):
    """The figures of a listing: --stats, --stats-only and --json."""

    # a x3, bb x2, ccc, dddd: 7 tokens of 14 bytes in all.
    SMALL = b"a bb a ccc a bb dddd"
    SMALL_FIGURES = ("tokens: 7\ntypes: 4\ntype/token ratio: 0.5714\nhapax legomena: 2\n"
                     "dis legomena: 1\nmean word length: 2.00\nZipf exponent: n/a\n"
                     "Zipf R-squared: n/a\n")

    @staticmethod
    def power_law():
        # 60/r occurrences for ranks 1 to 6, an exact law of exponent 1,
        # then three words seen once, which the fit leaves out.
        words = [(f"w{r}", 60 // r) for r in range(1, 7)] + [("x", 1), ("y", 1), ("z", 1)]
        return " ".join(" ".join([w] * n) for w, n in words).encode()

    def test_stats_only(self):
        cases = [
            (self.SMALL, [], self.SMALL_FIGURES),
            (b"", [], "tokens: 0\ntypes: 0\ntype/token ratio: n/a\nhapax legomena: 0\n"
                      "dis legomena: 0\nmean word length: n/a\nZipf exponent: n/a\n"
                      "Zipf R-squared: n/a\n"),
            # Only the listed words count: "a" is too short for --min 2.
            (self.SMALL, ["--min", "2"], "tokens: 4\ntypes: 3\ntype/token ratio: 0.7500\n"
                                         "hapax legomena: 2\ndis legomena: 1\n"
                                         "mean word length: 2.75\nZipf exponent: n/a\n"
                                         "Zipf R-squared: n/a\n"),
            (self.power_law(), [], "tokens: 150\ntypes: 9\ntype/token ratio: 0.0600\n"
                                   "hapax legomena: 3\ndis legomena: 0\nmean word length: 1.98\n"
                                   "Zipf exponent: 1.0000\nZipf R-squared: 1.0000\n"),
            # Sorting and cutting the rows change nothing of the listing.
            (self.SMALL, ["--sort", "alpha", "--top", "1", "--csv"], self.SMALL_FIGURES),
        ]
        for text, args, expected in cases:
            with self.subTest(text=text[:20], args=args):
                result = run(["--stats-only", *args], stdin=text)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout.decode(), expected)
                self.assertEqual(result.stderr, b"")

    def test_stats_only_to_a_file(self):
        target = self.path("figures.txt")
        result = run(["--stats-only", "-o", target], stdin=self.SMALL)
        self.assertEqual((result.returncode, result.stdout), (0, b""), result.stderr)
        self.assertEqual(self.read("figures.txt").decode(), self.SMALL_FIGURES)

    def test_stats_prints_the_figures_beside_the_time(self):
        result = run(["--stats"], stdin=self.SMALL)
        self.assertEqual(result.stdout, run([], stdin=self.SMALL).stdout)
        match = StatsTests.PATTERN.fullmatch(result.stderr.decode())
        self.assertIsNotNone(match, result.stderr)
        self.assertEqual(match[3], self.SMALL_FIGURES)

    def test_json_with_statistics_is_an_object(self):
        plain = json.loads(run(["--json"], stdin=self.power_law()).stdout)
        self.assertIsInstance(plain, list)

        result = run(["--json", "--stats"], stdin=self.power_law())
        self.assertEqual(result.returncode, 0, result.stderr)
        document = json.loads(result.stdout)
        self.assertEqual(list(document), ["words", "statistics"])
        self.assertEqual(document["words"], plain)
        figures = document["statistics"]
        self.assertEqual({k: figures[k] for k in ("tokens", "types", "hapax_legomena",
                                                  "dis_legomena", "zipf_ranks")},
                         {"tokens": 150, "types": 9, "hapax_legomena": 3, "dis_legomena": 0,
                          "zipf_ranks": 6})
        self.assertAlmostEqual(figures["type_token_ratio"], 0.06, places=12)
        # 147 occurrences of two bytes, three of one
        self.assertAlmostEqual(figures["mean_word_length"], 297 / 150, places=12)
        self.assertAlmostEqual(figures["zipf_exponent"], 1.0, places=9)
        self.assertAlmostEqual(figures["zipf_r_squared"], 1.0, places=9)
        # The figures are in the output, so standard error has only the counts.
        self.assertRegex(result.stderr.decode(),
                         r"\Aspace separated words: 150\nlisted words: 9\ntime: \d+\.\d{3} s\n\Z")

        only = run(["--json", "--stats-only"], stdin=self.SMALL)
        self.assertEqual(json.loads(only.stdout),
                         {"statistics": {"tokens": 7, "types": 4, "type_token_ratio": 4 / 7,
                                         "hapax_legomena": 2, "dis_legomena": 1,
                                         "mean_word_length": 2, "zipf_exponent": None,
                                         "zipf_r_squared": None, "zipf_ranks": None}})
        self.assertTrue(only.stdout.endswith(b"}\n"))

    def test_help_names_the_new_options(self):
        text = run(["--help"]).stdout.decode()
        for option in ("--stop=PATH", "--stop-english", "--stats-only",
                       '{"words": [...], "statistics": {...}}'):
            self.assertIn(option, text)


class KwicTests(CliTestCase):
    """--kwic: every occurrence of one word with its context, one a line."""

    TEXT = "The cat sat on the mat.\r\nA dog saw THE cat\nthe end, caf\u00e9 the".encode()

    def hits(self, args, text=None):
        result = run(["--kwic", *args], stdin=self.TEXT if text is None else text)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(result.stderr, b"")
        text = result.stdout.decode("utf-8")
        self.assertTrue(text == "" or text.endswith("\n"), repr(text))
        return [tuple(line.split("\t")) for line in text.splitlines()]

    def test_hits_in_text_order_with_their_lines_and_contexts(self):
        self.assertEqual(self.hits(["the", "--width", "6"]), [
            ("1", "", "The", " cat s"),
            ("1", "at on ", "the", " mat. "),
            ("2", "g saw ", "THE", " cat t"),
            ("3", "E cat ", "the", " end, "),
            ("3", " caf\u00e9 ", "the", ""),
        ])

    def test_default_width_and_multi_byte_cut(self):
        text = ("\u00e9" * 50 + " key " + "\u20ac" * 50).encode()
        self.assertEqual(self.hits(["key"], text), [("1", "\u00e9" * 39 + " ", "key", " " + "\u20ac" * 39)])
        self.assertEqual(self.hits(["key", "--width=2"], text), [("1", "\u00e9 ", "key", " \u20ac")])

    def test_sorts(self):
        text = b"m the b k. n the A z. o the a c. m the"
        cases = [
            ([], ["b", "A", "a", ""]),
            (["--kwic-sort", "1R"], ["", "a", "A", "b"]),
            (["--kwic-sort", "2R"], ["", "a", "b", "A"]),
            (["--kwic-sort", "1L"], ["b", "", "A", "a"]),
            (["--kwic-sort", "2L"], ["b", "", "A", "a"]),
        ]
        for args, first_right_words in cases:
            with self.subTest(args=args):
                hits = self.hits(["the", "--width", "2", *args], text)
                self.assertEqual([right.strip() for _, _, _, right in hits], first_right_words)

    def test_word_rule_options(self):
        text = b"abc123def abc"
        self.assertEqual([h[3] for h in self.hits(["abc"], text)], [""])
        self.assertEqual([h[3] for h in self.hits(["abc", "--ignore-numbers"], text)], ["123def abc", ""])
        # The byte rule splits at the apostrophe: no word of a text is "don't".
        self.assertUsageError(run(["--kwic", "don't"], stdin=b"don't stop"),
                              "--kwic takes one word, and 'don't' is not one")

    def test_unicode_rule(self):
        text = ("\u00c9clair au caf\u00e9.\n\u00e9clair eclair \u00c9CLAIR, don\u2019t don't\n"
                "\u03a3\u039f\u03a6\u039f\u03a3 \u03c3\u03bf\u03c6\u03bf\u03c2 "
                "\u6771\u4eac\u306b\u884c\u304f route 66 and 66").encode()
        cases = [
            (["\u00e9clair", "--width", "3"],
             [("1", "", "\u00c9clair", " au"), ("2", "\u00e9. ", "\u00e9clair", " ec"),
              ("2", "ir ", "\u00c9CLAIR", ", d")]),
            (["DON'T", "--width", "1"], [("2", " ", "don\u2019t", " "), ("2", " ", "don't", " ")]),
            (["\u03c3\u03bf\u03c6\u03bf\u03c3", "--width", "1"],
             [("3", " ", "\u03a3\u039f\u03a6\u039f\u03a3", " "),
              ("3", " ", "\u03c3\u03bf\u03c6\u03bf\u03c2", " ")]),
            (["\u6771\u4eac", "--width", "2"], [("3", "\u03c2 ", "\u6771\u4eac", "\u306b\u884c")]),
            (["66", "--width", "0"], [("3", "", "66", ""), ("3", "", "66", "")]),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                self.assertEqual(self.hits([*args, "--unicode"], text), expected)
        # The byte rule, for contrast: only the same bytes, A to Z folded.
        self.assertEqual([h[2] for h in self.hits(["\u00e9clair"], text)], ["\u00e9clair"])
        # Numbers ignored are no words to look for.
        self.assertUsageError(run(["--kwic", "66", "--ignore-numbers", "--unicode"], stdin=text),
                              "--kwic takes one word, and '66' is not one")

    def test_unicode_rule_sorts(self):
        # Hits 0 to 3; 1R: don\u2019t, a, don't, \u201cZ\u201d (the apostrophes are one word,
        # so 2R decides between 0 and 2); 2R: x, the, b, none; 1L: none, x, a, b.
        text = "the don\u2019t x. the a. the don't b the \u201cZ\u201d".encode()
        left = {"": 0, " x. ": 1, " a. ": 2, "t b ": 3}
        cases = [([], [0, 1, 2, 3]), (["--kwic-sort", "1R"], [1, 2, 0, 3]),
                 (["--kwic-sort", "2R"], [3, 2, 1, 0]), (["--kwic-sort", "1L"], [0, 2, 3, 1])]
        for args, expected in cases:
            with self.subTest(args=args):
                hits = self.hits(["the", "--unicode", "--width", "4", *args], text)
                self.assertEqual([left[h[1]] for h in hits], expected)

    def test_json_and_output_file(self):
        result = run(["--kwic", "the", "--json", "--width", "4"], stdin=b"the\tcat\r\nsaw \"the\"")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(json.loads(result.stdout), [
            {"line": 1, "left": "", "word": "the", "right": " cat"},
            {"line": 2, "left": "aw \"", "word": "the", "right": "\""},
        ])
        result = run(["--kwic", "cat", "-o", self.path("hits.txt")], stdin=b"a cat")
        self.assertEqual((result.returncode, result.stdout), (0, b""), result.stderr)
        self.assertEqual(self.read("hits.txt"), b"1\ta \tcat\t\n")

    def test_nothing_found_and_invalid_text(self):
        self.assertEqual(run(["--kwic", "zebra"], stdin=self.TEXT).stdout, b"")
        self.assertFails(run(["--kwic", "a"], stdin=b"a \xff"), 1,
                         "invalid characters in text (standard input, line 1)")

    def test_usage_errors(self):
        cases = [
            (["--kwic", "a", "--csv"], "--kwic writes TAB-separated lines or, with --json, JSON"),
            (["--kwic", "a", "--min", "2"],
             "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output"),
            (["--kwic", "a", "--sort", "alpha"],
             "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output"),
            (["--kwic", "a", "--stop-english"],
             "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output"),
            (["--kwic", "a", "--stop", "missing.seek"],
             "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output"),
            (["--kwic", "a", "--threads", "2"],
             "--kwic takes only --width, --kwic-sort, --ignore-numbers, --unicode, --json and --output"),
            (["--kwic", "a", "--ngrams", "2"], "--kwic and --ngrams cannot be used together"),
            (["--width", "5"], "--width and --kwic-sort need --kwic"),
            (["--kwic-sort", "1R"], "--width and --kwic-sort need --kwic"),
            (["--kwic", "a", "--kwic-sort", "3R"], "invalid --kwic-sort value '3R' (expected 1R, 2R, 1L or 2L)"),
            (["--kwic", "a", "--kwic-sort", "1r"], "invalid --kwic-sort value '1r' (expected 1R, 2R, 1L or 2L)"),
            (["--kwic", "a", "--width", "-1"], "invalid --width value '-1' (expected a number of characters)"),
            (["--kwic"], "option '--kwic' requires an argument"),
            # A WORD the rule splits or passes over could have no hit.
            (["--kwic", "a b"], "--kwic takes one word, and 'a b' is not one"),
            (["--kwic", ""], "--kwic takes one word, and '' is not one"),
            (["--kwic", "don't"], "--kwic takes one word, and 'don't' is not one"),
            (["--kwic", "42", "--ignore-numbers"], "--kwic takes one word, and '42' is not one"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                self.assertUsageError(run(args, stdin=b"a"), message)


class NGramTests(CliTestCase):
    """--ngrams: sequences of listed words, listed as words are."""

    TEXT = b"the cat sat. The cat ran\npsst the cat"

    def test_counts_ranks_and_filters(self):
        cases = [
            # Every "the" is spelt as its last occurrence is.
            (["--ngrams", "2"], [("the cat", "3", "1"), ("sat the", "1", "2"), ("ran psst", "1", "3"),
                                 ("psst the", "1", "4"), ("cat sat", "1", "5"), ("cat ran", "1", "6")]),
            (["--ngrams", "2", "--need-vowel"],
             [("the cat", "3", "1"), ("sat the", "1", "2"), ("cat sat", "1", "3"), ("cat ran", "1", "4")]),
            (["--ngrams", "3", "--need-vowel"],
             [("the cat sat", "1", "1"), ("the cat ran", "1", "2"), ("sat the cat", "1", "3"),
              ("cat sat the", "1", "4")]),
            (["--ngrams", "2", "--need-vowel", "--sort", "alpha", "--top", "2"],
             [("cat ran", "1", "4"), ("cat sat", "1", "3")]),
            (["--ngrams", "5", "--min", "4"], []),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(["--clip", *args], stdin=self.TEXT)
                self.assertEqual(result.returncode, 0, result.stderr)
                table = rows(result.stdout)
                self.assertEqual(table[0], ["N-gram", "Frequency", "Rank"])
                self.assertEqual([tuple(row) for row in table[1:]], expected)

    def test_unicode_rule(self):
        text = "\u00c9clair au caf\u00e9. \u00e9clair au CAF\u00c9\ndon\u2019t stop don't stop".encode()
        stop = self.write("stop.seek", "\u00c9CLAIR\r\nDON\u2019T\r\n".encode())
        accents = "caf\u00e9 cr\u00e8me br\u00fbl\u00e9e caf\u00e9 cr\u00e8me".encode()
        cases = [
            # Accents and apostrophes fold; each word is spelt as its last occurrence is.
            (["--unicode"], text,
             [("\u00e9clair au", "2", "1"), ("don't stop", "2", "2"), ("au CAF\u00c9", "2", "3"),
              ("stop don't", "1", "4"), ("CAF\u00c9 \u00e9clair", "1", "5"), ("CAF\u00c9 don't", "1", "6")]),
            # Stop words match as the rule folds them, and break the sequences.
            (["--unicode", "--stop", stop], text, [("au CAF\u00c9", "2", "1")]),
            # Lengths in characters: caf\u00e9 has four, and five bytes.
            (["--unicode", "--min", "5"], accents, [("cr\u00e8me br\u00fbl\u00e9e", "1", "1")]),
            (["--min", "5"], accents,
             [("caf\u00e9 cr\u00e8me", "2", "1"), ("cr\u00e8me br\u00fbl\u00e9e", "1", "2"),
              ("br\u00fbl\u00e9e caf\u00e9", "1", "3")]),
            # Ignored numbers are no words, so they break nothing; nor do quotes or emoji.
            (["--unicode"], "one 42 \u201ctwo\u201d \U0001F600 3.14".encode(),
             [("two 3.14", "1", "1"), ("one 42", "1", "2"), ("42 two", "1", "3")]),
            (["--unicode", "--ignore-numbers"], "one 42 \u201ctwo\u201d \U0001F600 3.14".encode(),
             [("one two", "1", "1")]),
            (["--unicode", "--ngrams", "3"], "\u6771\u4eac\u306b\u884c\u304f".encode(),
             [("\u6771\u4eac \u306b \u884c\u304f", "1", "1")]),
        ]
        for args, stdin, expected in cases:
            with self.subTest(args=args, stdin=stdin):
                result = run(["--clip", "--ngrams", "2", *args], stdin=stdin)
                self.assertEqual(result.returncode, 0, result.stderr)
                table = rows(result.stdout)
                self.assertEqual(table[0], ["N-gram", "Frequency", "Rank"])
                self.assertEqual([tuple(row) for row in table[1:]], expected)

    def test_every_format(self):
        cases = [
            ([], b"N-gram\t\tFrequency\t\tRank\r\na b\t\t2\t\t1\r\nb a\t\t1\t\t2\r\n"),
            (["--csv"], b"N-gram;Frequency;Rank\r\na b;2;1\r\nb a;1;2\r\n"),
            (["--tsv"], b"N-gram\tFrequency\tRank\na b\t2\t1\nb a\t1\t2\n"),
            (["--excel"], b"\xef\xbb\xbfN-gram;Frequency;Rank\r\na b;2;1\r\nb a;1;2\r\n"),
            (["--json"], b'[\n  {"ngram":"a b","frequency":2,"rank":1},\n'
                         b'  {"ngram":"b a","frequency":1,"rank":2}\n]\n'),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(["--ngrams=2", *args], stdin=b"a b\r\na b")
                self.assertEqual((result.returncode, result.stdout, result.stderr), (0, expected, b""))

    def test_stats_give_the_counts_and_the_time(self):
        result = run(["--ngrams", "2", "--stats", "--tsv"], stdin=b"a b a\nb c")
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertRegex(result.stderr.decode(),
                         r"\Aspace separated words: 5\nlisted n-grams: 3\ntime: [0-9.]+ s\n\Z")
        self.assertEqual(result.stdout, b"N-gram\tFrequency\tRank\na b\t2\t1\nb c\t1\t2\nb a\t1\t3\n")

    def test_errors(self):
        for value in ("1", "6", "0", "x", "22", ""):
            with self.subTest(value=value):
                self.assertUsageError(run(["--ngrams", value], stdin=b"a b"),
                                      f"invalid --ngrams value '{value}' (expected 2 to 5)")
        seek = self.write("list.seek", b"a\r\n")
        self.assertUsageError(run(["--ngrams", "2", "--seek", seek], stdin=b"a b"),
                              "--ngrams and --seek cannot be used together")
        self.assertUsageError(run(["--ngrams", "2", "--stats-only"], stdin=b"a b"),
                              "--ngrams and --stats-only cannot be used together")
        self.assertFails(run(["--ngrams", "2", "--min", "x"], stdin=b"a b"), 1, '"x" is an invalid integer')


def main():
    global BINARY, VERSION
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    BINARY = os.path.abspath(sys.argv[1])
    VERSION = sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])


if __name__ == "__main__":
    main()
