#!/usr/bin/env python3
"""Tests of what `cmake --install` and `cpack -G DEB` make of a build.

Usage: install_test.py CMAKE CPACK BUILD_DIR SOURCE_DIR VERSION APP_ID [TestClass ...]

Every test installs the finished build into a temporary DESTDIR (or packs it
into a temporary folder) and looks at the result; nothing is installed on the
system.
"""

import email.utils
import gzip
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest

CMAKE = CPACK = BUILD_DIR = SOURCE_DIR = VERSION = APP_ID = ""

ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256]
# Libraries the programs link; dpkg-shlibdeps names their packages with the
# lowest version the binaries need.
LINKED_PACKAGES = ["libc6", "libstdc++6", "libicu72", "libqt6core6", "libqt6gui6", "libqt6widgets6"]


def expected_files():
    files = [
        "usr/bin/vocabra",
        "usr/bin/vocabra-count",
        f"usr/share/applications/{APP_ID}.desktop",
        f"usr/share/metainfo/{APP_ID}.metainfo.xml",
        f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg",
        "usr/share/man/man1/vocabra.1.gz",
        "usr/share/man/man1/vocabra-count.1.gz",
        "usr/share/bash-completion/completions/vocabra-count",
        "usr/share/doc/vocabra/copyright",
        "usr/share/doc/vocabra/changelog.gz",
        "usr/share/doc/vocabra/README.md",
    ]
    files += [f"usr/share/icons/hicolor/{s}x{s}/apps/{APP_ID}.png" for s in ICON_SIZES]
    return sorted(files)


def run(args, **kwargs):
    kwargs.setdefault("stdout", subprocess.PIPE)
    kwargs.setdefault("stderr", subprocess.PIPE)
    return subprocess.run(args, timeout=300, check=False, **kwargs)


def files_under(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root))
    return sorted(found)


def help_options(binary):
    """The option spellings that `binary --help` lists at the start of its lines."""
    result = run([binary, "--help"])
    assert result.returncode == 0, result.stderr
    options = []
    for line in result.stdout.decode("utf-8").splitlines():
        match = re.match(r"\s+(-\S.*?)(?:\s{2,}|$)", line)
        if match:
            options += re.findall(r"(?<![\w-])(--?[A-Za-z0-9][\w-]*)", match.group(1))
    return options


def png_size(path):
    with open(path, "rb") as f:
        header = f.read(24)
    assert header[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", header[16:24])


def desktop_entry(path):
    entry = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if "=" in line:
                key, value = line.rstrip("\n").split("=", 1)
                entry[key] = value
    return entry


class InstalledTree(unittest.TestCase):
    """A fresh install of the build into a temporary DESTDIR, prefix /usr."""

    def setUp(self):
        self._folder = tempfile.TemporaryDirectory()
        self.root = self._folder.name
        result = run([CMAKE, "--install", BUILD_DIR, "--prefix", "/usr"],
                     env={**os.environ, "DESTDIR": self.root})
        self.assertEqual(result.returncode, 0, result.stderr.decode())

    def tearDown(self):
        self._folder.cleanup()

    def path(self, relative):
        return os.path.join(self.root, relative)


class InstallTreeTests(InstalledTree):
    def test_installs_exactly_the_programs_and_their_files(self):
        self.assertEqual(files_under(self.root), expected_files())
        for program in ["usr/bin/vocabra", "usr/bin/vocabra-count"]:
            self.assertTrue(os.access(self.path(program), os.X_OK), program)

    def test_icon_sizes_match_their_folders(self):
        for size in ICON_SIZES:
            with self.subTest(size=size):
                png = self.path(f"usr/share/icons/hicolor/{size}x{size}/apps/{APP_ID}.png")
                self.assertEqual(png_size(png), (size, size))
        with open(self.path(f"usr/share/icons/hicolor/scalable/apps/{APP_ID}.svg"), "rb") as f:
            self.assertIn(b"<svg", f.read())

    def test_desktop_entry_names_the_program_its_icon_and_the_window(self):
        entry = desktop_entry(self.path(f"usr/share/applications/{APP_ID}.desktop"))
        self.assertEqual(entry["Exec"].split()[0], "vocabra")
        self.assertEqual(entry["Icon"], APP_ID)
        # The window announces the entry's name (QGuiApplication::desktopFileName),
        # held in the program as a UTF-16 string literal.
        with open(self.path("usr/bin/vocabra"), "rb") as f:
            self.assertIn(APP_ID.encode("utf-16-le") + b"\0\0", f.read())

    def test_man_pages_carry_the_version_and_every_option(self):
        for page in ["vocabra", "vocabra-count"]:
            with self.subTest(page=page):
                with gzip.open(self.path(f"usr/share/man/man1/{page}.1.gz"), "rt") as f:
                    text = f.read()
                title = next(line for line in text.splitlines() if line.startswith(".TH"))
                self.assertIn(VERSION, title)
                self.assertIn(".SH NAME", text)
                if shutil.which("groff"):
                    typeset = run(["groff", "-man", "-ww", "-z"], input=text.encode())
                    self.assertEqual(typeset.stderr, b"")
        with gzip.open(self.path("usr/share/man/man1/vocabra-count.1.gz"), "rt") as f:
            page = f.read().replace("\\-", "-").replace("\\fB", "").replace("\\fR", "")
        options = help_options(self.path("usr/bin/vocabra-count"))
        self.assertTrue(options)
        for option in options:
            self.assertRegex(page, rf"(?<![\w-]){re.escape(option)}(?![\w-])")

    def test_copyright_grants_gpl3_or_later_in_debians_format(self):
        with open(self.path("usr/share/doc/vocabra/copyright"), encoding="utf-8") as f:
            text = f.read()
        self.assertTrue(text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        self.assertIn("\nFiles: *\nCopyright: ", text)
        self.assertEqual(text.count("License: GPL-3.0+\n"), 2)
        self.assertIn("either version 3 of the License, or\n (at your option) any later version.", text)
        # The full text is the system's, as Debian wants it.
        self.assertIn('"/usr/share/common-licenses/GPL-3"', text)
        self.assertNotIn("END OF TERMS AND CONDITIONS", text)
        # Every paragraph of a field's text is indented, blank lines as " .".
        license_text = text.split("License: GPL-3.0+\n")[2]
        self.assertTrue(all(line.startswith(" ") for line in license_text.splitlines()))

    def test_changelog_names_this_version_and_its_release_day(self):
        with gzip.open(self.path("usr/share/doc/vocabra/changelog.gz"), "rt") as f:
            text = f.read()
        self.assertTrue(text.startswith(f"vocabra ({VERSION}) unstable; urgency=medium\n"))
        # dpkg-parsechangelog reads the date as RFC 5322, weekday included.
        trailer = re.search(r"^ -- .+ <.+>  (.+)$", text, re.MULTILINE)
        self.assertTrue(trailer, text)
        parsed = email.utils.parsedate_to_datetime(trailer.group(1))
        self.assertEqual(trailer.group(1), email.utils.format_datetime(parsed).replace("-0000", "+0000"))

    def test_installed_counter_lists_the_sample_as_the_built_one_does(self):
        sample = os.path.join(SOURCE_DIR, "samples", "sample.txt")
        installed = run([self.path("usr/bin/vocabra-count"), "--csv", sample])
        built = run([os.path.join(BUILD_DIR, "cli", "vocabra-count"), "--csv", sample])
        self.assertEqual(installed.returncode, 0, installed.stderr)
        self.assertEqual(installed.stdout, built.stdout)
        self.assertGreater(installed.stdout.count(b"\r\n"), 10)


class ValidatorTests(InstalledTree):
    def test_desktop_entry_passes_desktop_file_validate(self):
        result = run(["desktop-file-validate", self.path(f"usr/share/applications/{APP_ID}.desktop")])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout + result.stderr, b"")

    def test_metainfo_passes_appstreamcli_validate(self):
        metainfo = self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml")
        result = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
        output = result.stdout.decode() + result.stderr.decode()
        self.assertEqual(result.returncode, 0, output)
        # Infos and pedantic remarks pass the exit status; keep them away too.
        self.assertNotRegex(output, r"(?m)^[EWIP]: ")

    def test_metainfo_names_the_release_screenshot_entry_and_licence(self):
        with open(self.path(f"usr/share/metainfo/{APP_ID}.metainfo.xml"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn(f"<id>{APP_ID}</id>", text)
        self.assertRegex(text, rf'<release version="{re.escape(VERSION)}" date="\d{{4}}-\d\d-\d\d"')
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', text)
        self.assertIn("<project_license>GPL-3.0-or-later</project_license>", text)
        self.assertRegex(text, r'<screenshot type="default">\s*<caption>[^<]+</caption>\s*'
                               r'<image type="source"[^>]*>https://[^<]+\.png</image>')


class PackageTests(unittest.TestCase):
    """The .deb that cpack makes of the build."""

    @classmethod
    def setUpClass(cls):
        cls._folder = tempfile.TemporaryDirectory()
        cls.folder = cls._folder.name
        result = run([CPACK, "-G", "DEB", "--config", os.path.join(BUILD_DIR, "CPackConfig.cmake"),
                      "-B", cls.folder])
        assert result.returncode == 0, result.stdout.decode() + result.stderr.decode()
        cls.architecture = run(["dpkg", "--print-architecture"]).stdout.decode().strip()
        cls.deb = os.path.join(cls.folder, f"vocabra_{VERSION}_{cls.architecture}.deb")
        assert os.path.exists(cls.deb), os.listdir(cls.folder)

    @classmethod
    def tearDownClass(cls):
        cls._folder.cleanup()

    def field(self, name):
        result = run(["dpkg-deb", "--field", self.deb, name])
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.decode().strip()

    def test_package_holds_the_installed_files(self):
        result = run(["dpkg-deb", "--contents", self.deb])
        self.assertEqual(result.returncode, 0, result.stderr)
        files = sorted(line.split()[-1].removeprefix("./")
                       for line in result.stdout.decode().splitlines() if line.startswith("-"))
        self.assertEqual(files, expected_files())

    def test_depends_come_from_the_linked_libraries(self):
        depends = {}
        for clause in self.field("Depends").split(","):
            match = re.fullmatch(r"\s*([\w.+-]+)(?:\s*\((.+)\))?\s*", clause)
            self.assertIsNotNone(match, clause)
            depends[match.group(1)] = match.group(2)
        for package in LINKED_PACKAGES:
            with self.subTest(package=package):
                self.assertIn(package, depends)
                # dpkg-shlibdeps gives each library its minimum version.
                self.assertRegex(depends[package] or "", r"^>= \S+$")

    def test_control_fields(self):
        cases = [
            ("Package", "vocabra"),
            ("Version", VERSION),
            ("Architecture", self.architecture),
        ]
        for name, value in cases:
            with self.subTest(field=name):
                self.assertEqual(self.field(name), value)
        self.assertTrue(self.field("Maintainer"))
        self.assertTrue(self.field("Description"))

    def test_unpacked_programs_find_their_libraries_and_count(self):
        with tempfile.TemporaryDirectory() as root:
            result = run(["dpkg-deb", "--extract", self.deb, root])
            self.assertEqual(result.returncode, 0, result.stderr)
            for program in ["vocabra", "vocabra-count"]:
                with self.subTest(program=program):
                    linked = run(["ldd", os.path.join(root, "usr", "bin", program)])
                    self.assertEqual(linked.returncode, 0, linked.stderr)
                    self.assertNotIn(b"not found", linked.stdout)
            counted = run([os.path.join(root, "usr", "bin", "vocabra-count"), "--csv"],
                          input=b"the cat and the hat\n")
            self.assertEqual(counted.returncode, 0, counted.stderr)
            self.assertIn(b"the;2;1\r\n", counted.stdout)

    def test_dependencies_resolve_on_an_empty_system(self):
        """apt, told that nothing is installed, finds every dependency in the archive."""
        if shutil.which("apt-get") is None:
            self.skipTest("apt-get is not available")
        lists = "/var/lib/apt/lists"
        if not os.path.isdir(lists) or not any("_Packages" in n for n in os.listdir(lists)):
            self.skipTest("no Debian package lists (apt-get update has not run)")
        with tempfile.TemporaryDirectory() as folder:
            status = os.path.join(folder, "status")
            open(status, "w").close()
            result = run(["apt-get", "install", "--simulate", "--no-install-recommends",
                          "-o", f"Dir::State::status={status}", "-o", "Debug::NoLocking=1",
                          self.deb])
        output = result.stdout.decode() + result.stderr.decode()
        self.assertEqual(result.returncode, 0, output)
        self.assertRegex(output, r"(?m)^Inst vocabra ")
        self.assertRegex(output, r"(?m)^Inst libqt6widgets6 ")


class CompletionTests(unittest.TestCase):
    """The bash completion made from vocabra-count --help, run in a real bash."""

    def setUp(self):
        self.script = os.path.join(BUILD_DIR, "data", "vocabra-count.bash")
        self.binary = os.path.join(BUILD_DIR, "cli", "vocabra-count")
        self._folder = tempfile.TemporaryDirectory()
        self.folder = self._folder.name
        self.files = ["book.txt", "my book.txt", "words.seek"]
        for name in self.files:
            open(os.path.join(self.folder, name), "w").close()

    def tearDown(self):
        self._folder.cleanup()

    def complete(self, words):
        """What completing the last of `words` offers, as a sorted list."""
        program = (
            'source "$1"; shift; COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); '
            "COMPREPLY=(); _vocabra_count; printf '%s\\n' \"${COMPREPLY[@]}\""
        )
        result = run(["bash", "--norc", "-c", program, "bash", self.script, *words],
                     cwd=self.folder)
        self.assertEqual(result.returncode, 0, result.stderr)
        return sorted(line for line in result.stdout.decode().splitlines() if line)

    def accepted(self, arguments):
        """Whether vocabra-count takes these arguments without a usage error."""
        result = run([self.binary, *arguments], input=b"word\n")
        return result.returncode != 2

    def test_offers_exactly_the_options_of_the_help(self):
        self.assertEqual(self.complete(["vocabra-count", "-"]), sorted(set(help_options(self.binary))))
        long_options = self.complete(["vocabra-count", "--"])
        self.assertTrue(long_options)
        self.assertTrue(all(option.startswith("--") for option in long_options))

    def test_every_offered_option_is_accepted(self):
        # Options that only mean something beside another one.
        companions = {"--width": ["--kwic", "word"], "--kwic-sort": ["--kwic", "word"]}
        for option in self.complete(["vocabra-count", "-"]):
            with self.subTest(option=option):
                arguments = [*companions.get(option, []), option]
                if not self.accepted(arguments):
                    # It takes a value: one of those the completion offers.
                    values = self.complete(["vocabra-count", option, ""])
                    if values == self.files:
                        name = "words.seek" if "seek" in option else "out.txt"
                        arguments.append(os.path.join(self.folder, name))
                    else:
                        arguments.append(values[0] if values else "3")
                self.assertTrue(self.accepted(arguments), arguments)

    def test_values_of_options(self):
        cases = [
            (["vocabra-count", "--sort", ""], ["alpha", "frequency", "rank"]),
            (["vocabra-count", "--sort", "fr"], ["frequency"]),
            (["vocabra-count", "--sort", "=", "r"], ["rank"]),
            (["vocabra-count", "--sort", "="], ["alpha", "frequency", "rank"]),
            (["vocabra-count", "--seek", ""], self.files),
            (["vocabra-count", "--seek", "my"], ["my book.txt"]),
            (["vocabra-count", "-o", "w"], ["words.seek"]),
            (["vocabra-count", "--min", ""], []),
            (["vocabra-count", "--csv", "b"], ["book.txt"]),
            (["vocabra-count", "--", "-"], []),
            (["vocabra-count", ""], self.files),
            (["vocabra-count", "my"], ["my book.txt"]),
            (["vocabra-count", "--", "my"], ["my book.txt"]),
        ]
        for words, offered in cases:
            with self.subTest(words=words):
                self.assertEqual(self.complete(words), offered)

    def test_every_offered_sort_key_is_accepted(self):
        keys = self.complete(["vocabra-count", "--sort", ""])
        self.assertTrue(keys)
        for key in keys:
            with self.subTest(key=key):
                self.assertTrue(self.accepted(["--sort", key]))
        self.assertFalse(self.accepted(["--sort", "nonsense"]))


if __name__ == "__main__":
    CMAKE, CPACK, BUILD_DIR, SOURCE_DIR, VERSION, APP_ID = sys.argv[1:7]
    unittest.main(argv=[sys.argv[0], *sys.argv[7:]], verbosity=2)
