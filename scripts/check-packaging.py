#!/usr/bin/env python3
"""Installs the build into a temporary prefix and checks it as a distribution would.

The desktop file passes desktop-file-validate, the AppStream metadata passes appstreamcli
validate (without the network), the manual page renders without a warning, the version of
`busline --version` is the newest release of the metadata and the manual's, every option of
`busline --help` is in the manual, every screenshot the metadata names is a picture of docs/, the
desktop file and binary it names are the ones installed, and every language of po/LINGUAS is
installed where the installed game finds it.

  scripts/check-packaging.py --build BUILD_DIR [--cmake CMAKE]
"""

import argparse
import pathlib
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parent.parent
APP_ID = "org.example.busline"
INSTALLED = {
    "binary": "bin/busline",
    "desktop": "share/applications/busline.desktop",
    "metainfo": f"share/metainfo/{APP_ID}.metainfo.xml",
    "manual": "share/man/man6/busline.6",
    "icon": "share/icons/hicolor/scalable/apps/busline.svg",
}


def run(command):
    """The exit code and the output (stdout and stderr together) of `command`."""
    done = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          check=False)
    return done.returncode, done.stdout.strip()


def check_tool(problems, name, command, quiet):
    code, output = run(command)
    if code != 0 or (quiet and output):
        problems.append(f"{name} (exit {code}):\n{output}")


def newest_release(metainfo):
    releases = ElementTree.parse(metainfo).getroot().findall("./releases/release")
    return releases[0].get("version") if releases else None


def manual_version(manual):
    heading = re.search(r'^\.TH \S+ \S+ \S+ "busline ([^"]+)"', manual.read_text(), re.MULTILINE)
    return heading.group(1) if heading else None


def check_version(problems, prefix):
    code, printed = run([str(prefix / INSTALLED["binary"]), "--version"])
    version = printed.removeprefix("busline ") if code == 0 else None
    release = newest_release(prefix / INSTALLED["metainfo"])
    manual = manual_version(prefix / INSTALLED["manual"])
    if not version or version != release or version != manual:
        problems.append(f"versions differ: --version prints {printed!r} (exit {code}), the "
                        f"newest release is {release!r}, the manual names {manual!r}")


def check_options_documented(problems, prefix):
    _, help_text = run([str(prefix / INSTALLED["binary"]), "--help"])
    options = sorted(set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", help_text)))
    manual = (prefix / INSTALLED["manual"]).read_text().replace("\\-", "-")
    missing = [option for option in options
               if not re.search(re.escape(option) + r"(?![\w-])", manual)]
    if not options or missing:
        problems.append(f"options of --help missing from the manual: {missing or 'no options'}")


def check_screenshots(problems, prefix):
    root = ElementTree.parse(prefix / INSTALLED["metainfo"]).getroot()
    images = [image.text.strip() for image in root.findall("./screenshots/screenshot/image")]
    absent = [url for url in images if not (ROOT / "docs" / url.rsplit("/", 1)[-1]).is_file()]
    if not images or absent:
        problems.append(f"screenshots that are no picture of docs/: {absent or 'none named'}")


def check_launchable(problems, prefix):
    root = ElementTree.parse(prefix / INSTALLED["metainfo"]).getroot()
    named = {"desktop": root.findtext("./launchable"), "binary": root.findtext("./provides/binary")}
    for kind, name in named.items():
        if name != pathlib.Path(INSTALLED[kind]).name:
            problems.append(f"the metadata names the {kind} {name!r}, not the one installed")


def check_translations(problems, prefix):
    languages = [line.strip() for line in (ROOT / "po" / "LINGUAS").read_text().splitlines()
                 if line.strip() and not line.startswith("#")]
    for language in languages:
        if not (prefix / f"share/locale/{language}/LC_MESSAGES/busline.mo").is_file():
            problems.append(f"the {language} translation is not installed")
            continue
        # The game says in its log when it cannot use a language's catalogue.
        _, output = run([str(prefix / INSTALLED["binary"]), "--headless", "--data-dir",
                         str(prefix / "data"), "--language", language, "--seconds", "0.1"])
        if "cannot be used" in output:
            problems.append(f"the installed game cannot read its {language} translation: {output}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, type=pathlib.Path)
    parser.add_argument("--cmake", default="cmake")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="busline-package-") as folder:
        prefix = pathlib.Path(folder)
        code, output = run([args.cmake, "--install", str(args.build), "--prefix", str(prefix)])
        if code != 0:
            print(f"cmake --install failed (exit {code}):\n{output}")
            return 1
        absent = [path for path in INSTALLED.values() if not (prefix / path).is_file()]
        if absent:
            print(f"not installed: {absent}")
            return 1
        problems = []
        check_tool(problems, "desktop-file-validate",
                   ["desktop-file-validate", str(prefix / INSTALLED["desktop"])], quiet=True)
        check_tool(problems, "appstreamcli validate",
                   ["appstreamcli", "validate", "--no-net", "--pedantic",
                    str(prefix / INSTALLED["metainfo"])], quiet=False)
        check_tool(problems, "groff", ["groff", "-man", "-ww", "-z",
                                       str(prefix / INSTALLED["manual"])], quiet=True)
        check_version(problems, prefix)
        check_options_documented(problems, prefix)
        check_screenshots(problems, prefix)
        check_launchable(problems, prefix)
        check_translations(problems, prefix)
    for problem in problems:
        print(problem)
    if not problems:
        print("the installed desktop file, metadata and manual page pass")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
