#!/usr/bin/env python3
"""Tests of vocabra-count through its real binary.

Usage: cli_test.py BINARY VERSION [TestClass ...]
"""

import os
import pty
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import threading
import unittest

BINARY = ""
VERSION = ""

TITLES = ["Word", "Frequency", "Rank"]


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
        """Exit status, the message as the last line of stderr, no output."""
        self.assertEqual(result.returncode, status, result.stderr)
        self.assertEqual(result.stdout, b"")
        last_line = result.stderr.decode("utf-8").rstrip("\n").split("\n")[-1]
        self.assertEqual(last_line, message)


class FormatTests(CliTestCase):
    """The three export formats, byte for byte."""

    TIE_TEXT = b"dog cat dog cat ant"

    def test_formats_of_a_listing(self):
        cases = [
            ([], b"Word\t\tFrequency\t\tRank\r\ndog\t\t2\t\t1\r\ncat\t\t2\t\t2\r\nant\t\t1\t\t3\r\n"),
            (["--csv"], b"Word;Frequency;Rank\r\ndog;2;1\r\ncat;2;2\r\nant;1;3\r\n"),
            (["--clip"], b"Word\tFrequency\tRank\r\ndog\t2\t1\r\ncat\t2\t2\r\nant\t1\t3\r\n"),
        ]
        for args, expected in cases:
            with self.subTest(args=args):
                result = run(args, stdin=self.TIE_TEXT)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stdout, expected)
                self.assertEqual(result.stderr, b"")

    def test_only_titles_when_nothing_is_listed(self):
        titles = {
            (): b"Word\t\tFrequency\t\tRank\r\n",
            ("--csv",): b"Word;Frequency;Rank\r\n",
            ("--clip",): b"Word\tFrequency\tRank\r\n",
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
        cases = [
            [missing],
            [good, missing],
            [self.folder],
            ["--csv", good, "-", missing],
        ]
        for args in cases:
            path = args[-1]
            with self.subTest(args=args):
                result = run(args, stdin=b"text")
                self.assertFails(result, 3, f'Unable to open file "{path}"')


    def test_a_file_cut_short_while_read(self):
        # Large enough that the count is still running when the file shrinks
        # as soon as it is mapped; a run that ends first is tried again.
        line = b"alpha beta gamma delta epsilon zeta eta theta\n"
        big = self.path("big.txt")
        earlier = self.write("out.txt", b"earlier")
        for attempt in range(5):
            with open(big, "wb") as f:
                for _ in range(100):
                    f.write(line * 20000)
            process = subprocess.Popen([BINARY, big, "-o", earlier],
                                       stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            while process.poll() is None:
                try:
                    with open(f"/proc/{process.pid}/maps") as maps:
                        if big in maps.read():
                            break
                except FileNotFoundError:
                    break
            os.truncate(big, 1000)
            stdout, stderr = process.communicate(timeout=120)
            if process.returncode == 0 and attempt < 4:
                continue
            self.assertEqual(process.returncode, 3, stderr)
            self.assertEqual(stdout, b"")
            self.assertEqual(stderr.decode(),
                             f'Unable to read file "{big}": file shrank while being read\n')
            self.assertEqual(self.read("out.txt"), b"earlier")
            break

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
                self.assertFails(run([], stdin=text), 1, "invalid characters in text")
                bad = self.write("bad.txt", text)
                self.assertFails(run([bad]), 1, "invalid characters in text")

    def test_invalid_text_among_several_inputs(self):
        good = self.write("good.txt", b"fine words")
        cut = self.write("cut.txt", b"end \xe2\x82")
        # The second file begins with continuation bytes that would complete
        # the first file's cut-off character if nothing stood between them.
        rest = self.write("rest.txt", b"\xac more")
        for args in ([good, cut], [cut, rest], [good, "-"]):
            with self.subTest(args=[os.path.basename(a) for a in args]):
                self.assertFails(run(args, stdin=b"\xff"), 1, "invalid characters in text")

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
            self.path("no such folder/out.txt"),
            self.path("taken"),
        ]
        for target in cases:
            with self.subTest(target=target):
                result = run(["-o", target], stdin=self.TEXT)
                self.assertFails(result, 3, f'Unable to create file "{target}"')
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

        # Standard output by name (the link /dev/stdout leads to) gets it too.
        result = run(["-o", "/proc/self/fd/1"], stdin=self.TEXT)
        self.assertEqual((result.returncode, result.stdout), (0, expected), result.stderr)

        # A device that fails the write is reported, and stays a device.
        os.symlink("/dev/full", self.path("full"))
        result = run(["-o", self.path("full")], stdin=self.TEXT)
        self.assertFails(result, 3, f'Unable to create file "{self.path("full")}"')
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
                self.assertFails(result, 3, f'Unable to create file "{target}"')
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
        with open("/dev/full", "wb") as full:
            result = run([], stdin=self.TEXT, stdout=full)
        self.assertEqual(result.returncode, 3)
        self.assertRegex(result.stderr.decode(),
                         r"^Unable to write standard output: .+\n$")


class FilterTests(CliTestCase):
    """--min, --max, --exact, --ignore-numbers and --need-vowel."""

    def test_filters(self):
        w50 = "w" * 50
        w51 = "x" * 51
        cases = [
            # No option: every word, one letter words included.
            ([], "a an a", [("a", "2", "1"), ("an", "1", "2")]),
            # One bound turns the filter on; the other keeps its default.
            (["--min", "2"], "a an", [("an", "1", "1")]),
            (["--min", "1"], f"a {w50} {w51}", [(w50, "1", "1"), ("a", "1", "2")]),
            (["--max", "3"], "a an the word", [("the", "1", "1"), ("an", "1", "2")]),
            (["--max", "60"], f"a {w51}", [(w51, "1", "1")]),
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
        for path in (self.path("missing.seek"), self.folder):
            with self.subTest(path=path):
                result = run(["--seek", path], stdin=b"words")
                self.assertFails(result, 3, f'Unable to open file "{path}"')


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

    PATTERN = re.compile(r"space separated words: (\d+)\nlisted words: (\d+)\ntime: \d+\.\d{3} s\n")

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
    """--help, --version and usage errors."""

    def test_help_and_version(self):
        for args in (["--help"], ["-h"], ["--csv", "--help", "--bogus"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 0)
                self.assertTrue(result.stdout.startswith(b"Usage: vocabra-count [options] [FILE ...]\n"))
                self.assertEqual(result.stderr, b"")
        result = run(["--version"])
        self.assertEqual((result.returncode, result.stdout, result.stderr),
                         (0, f"vocabra-count {VERSION}\n".encode(), b""))

    def test_usage_errors(self):
        usage = run(["--help"]).stdout.decode()
        cases = [
            (["--bogus"], "unknown option '--bogus'"),
            (["-x"], "unknown option '-x'"),
            (["-oout.txt"], "unknown option '-oout.txt'"),
            (["--min"], "option '--min' needs a value"),
            (["--csv", "-o"], "option '-o' needs a value"),
            (["--seek"], "option '--seek' needs a value"),
            (["--sort"], "option '--sort' needs a value"),
            (["--sort", "size"], "invalid --sort value 'size' (expected alpha, frequency or rank)"),
            (["--sort", "Alpha"], "invalid --sort value 'Alpha' (expected alpha, frequency or rank)"),
            (["--csv", "--clip"], "--csv and --clip cannot be used together"),
            (["--clip", "--csv"], "--csv and --clip cannot be used together"),
            (["--stats=yes"], "option '--stats' takes no value"),
            (["file.txt", "--nope"], "unknown option '--nope'"),
        ]
        for args, message in cases:
            with self.subTest(args=args):
                result = run(args, stdin=b"words", cwd=self.folder)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertEqual(result.stderr.decode(), f"vocabra-count: {message}\n{usage}")

    def test_repeated_format_options_agree(self):
        result = run(["--csv", "--csv"], stdin=b"a")
        self.assertEqual(result.stdout, b"Word;Frequency;Rank\r\na;1;1\r\n")


def main():
    global BINARY, VERSION
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    BINARY = os.path.abspath(sys.argv[1])
    VERSION = sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[3:]])


if __name__ == "__main__":
    main()
