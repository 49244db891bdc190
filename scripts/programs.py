#!/usr/bin/env python3
"""Checks that every program the project starts comes from a package of packages.txt.

It reads the programs that the scripts, tests, benchmarks, examples and the library start, straight from their
source: the commands of the shell scripts, the lists handed to Python's subprocess, and the names handed to
QProcess, QStandardPaths::findExecutable and the tests' run(). Each must be either

  * named after its package in packages.txt, in a group that the file's command installs, and be on this machine,
    from that package; or
  * part of every Debian system (a package that is essential or of required priority).

usage: scripts/programs.py [GROUP...]
With groups it checks only the files whose command installs no other groups, and only that the programs are
on the PATH: the quick check at the start of a script, which names the package to install. With none it checks
every file, and also who provides each program: the test that keeps packages.txt honest. There a program of a group
that is not installed here only needs to be named.
"""

import os
import re
import shlex
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Which groups of packages.txt each part of the tree has when it runs, as its command installs them.
GROUPS_OF = [
    ("scripts/bench", {"build", "bench"}),
    ("bench/", {"build", "bench"}),
    ("scripts/fuzz", {"build", "fuzz"}),
    ("tests/fuzz/", {"build", "fuzz"}),
    ("scripts/tidy", {"build", "tidy"}),
    ("scripts/gallery", {"build"}),
    ("examples/", {"build"}),
    ("src/", {"build"}),
    ("scripts/", {"build", "test"}),
    ("tests/", {"build", "test"}),
    (".ci/", {"build", "test", "bench", "fuzz", "tidy"}),
]

BASH_WORDS = set(
    """! [[ ]] [ { } ( ) : . alias bg bind break builtin caller case cd command compgen complete continue coproc
    declare dirs disown do done echo elif else enable esac eval exec exit export false fc fg fi for function
    getopts hash help history if in jobs kill let local logout mapfile popd printf pushd pwd read readarray
    readonly return select set shift shopt source suspend test then time times trap true type typeset ulimit
    umask unalias unset until wait while""".split()
)

# Words that stand before the command they run.
PREFIXES = {"exec", "env", "sudo", "nohup", "setsid", "setpriv", "time", "builtin", "!"}

CPP_PATTERNS = [
    re.compile(r'\b(?:run|start|startDetached|execute|findExecutable)\(\s*"([^"$%]+)"'),
    re.compile(r'"(/usr/s?bin/[A-Za-z0-9_.+-]+)"'),
]
PYTHON_PATTERN = re.compile(r'subprocess\.\w+\(\s*\[\s*["\']([^"\']+)["\']')


def packages():
    """{program: (package, group)} for the programs named in packages.txt, and every package's group."""
    provided, groups, group = {}, {}, None
    with open(os.path.join(ROOT, "packages.txt")) as lines:
        for line in lines:
            line = line.split("#", 1)[0].strip()
            if line.startswith("["):
                group = line.strip("[]")
            elif line:
                package, *programs = line.split()
                groups.setdefault(package, set()).add(group)
                for program in programs:
                    provided[program] = (package, group)
    return provided, groups


def without_strings(text):
    """The text with its comments dropped and what its quotes hold blanked, but for command substitutions, which
    are commands. Line breaks stay, also inside quotes, so that lines keep their numbers."""
    out, quote, i = [], None, 0
    while i < len(text):
        c = text[i]
        if quote == "'":
            if c == "'":
                quote = None
            out.append(c if c in "'\n" else "x")
        elif quote == '"':
            if c == "\\":
                out.append("xx")
                i += 1
            elif c == '"':
                quote = None
                out.append(c)
            elif text.startswith("$(", i):
                depth, j = 1, i + 2
                while j < len(text) and depth:
                    depth += {"(": 1, ")": -1}.get(text[j], 0)
                    j += 1
                out.append("$(" + without_strings(text[i + 2 : j - 1]) + ")")
                i = j - 1
            else:
                out.append(c if c.isspace() else "x")
        elif c in "'\"":
            quote = c
            out.append(c)
        elif c == "#" and (i == 0 or text[i - 1].isspace()):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def shell_functions():
    """The functions of every shell script of the tree, which the scripts that source them call as commands."""
    names = set()
    for name in tracked_files():
        if is_shell(os.path.join(ROOT, name)):
            with open(os.path.join(ROOT, name), errors="replace") as source:
                names |= set(re.findall(r"^\s*([A-Za-z_][\w-]*)\s*\(\)\s*\{", source.read(), re.M))
    return names


def shell_programs(text, functions):
    """The commands that a bash script runs, but for builtins, functions, commands in variables and the project's
    own programs, which are named by their path."""
    text = re.sub(r"<<-?\s*'?(\w+)'?\n.*?\n\s*\1\n", "\n", text, flags=re.S)
    text = re.sub(r'"\$\{\w+\[@\]\}"', " ", text)  # a command's prefix in an array, as sudo is
    text = without_strings(re.sub(r"\\\n", " ", text))
    found = set()
    for line in text.splitlines():
        line = re.sub(r"\(\(.*?\)\)|\{[^{}\s]*\.\.[^{}\s]*\}", " ", line)
        line = re.sub(r"\[\[|\]\]", ";", line)
        line = re.sub(r"[0-9]*[<>]+&?[0-9-]*", " > ", line)
        line = re.sub(r"^\s*[^\s()|]+(\s*\|\s*[^\s()|]+)*\)\s", " ", line)  # the patterns of a case
        for segment in re.split(r"&&|\|\||[;|&(){}`]|\$\(|\b(?:then|do|else|elif|if|while|until)\b", line):
            words = segment.split()
            while words and (re.match(r"^\w+(\[.*\])?\+?=", words[0]) or words[0] in PREFIXES):
                words.pop(0)
                while words and words[0].startswith("-"):  # env -u NAME, sudo -E, ...
                    words = words[2:] if words[0] in ("-u", "--unset") else words[1:]
            if not words:
                continue
            word = words[0]
            if word in BASH_WORDS or word in functions or not re.match(r"^[A-Za-z0-9_./+-]+$", word):
                continue
            if word.startswith("-") or ("/" in word and not word.startswith("/")):
                continue
            found.add(word)
    return found


def is_shell(path):
    with open(path, errors="replace") as source:
        return path.endswith(".sh") or source.readline().startswith("#!/usr/bin/env bash")


def programs_in(path):
    with open(path, errors="replace") as source:
        text = source.read()
    if path.endswith((".cpp", ".h")):
        return {m.group(1) for pattern in CPP_PATTERNS for m in pattern.finditer(text)}
    if path.endswith(".py") or text.startswith("#!/usr/bin/env python") or text.startswith("#!/usr/bin/python"):
        return {m.group(1) for m in PYTHON_PATTERN.finditer(text)}
    if is_shell(path):
        return shell_programs(text, shell_functions())
    return set()


def tracked_files():
    try:
        listed = subprocess.run(["git", "ls-files", "-co", "--exclude-standard"], cwd=ROOT, capture_output=True,
                                text=True)
        if listed.returncode == 0:
            return [name for name in listed.stdout.splitlines() if os.path.isfile(os.path.join(ROOT, name))]
    except FileNotFoundError:
        pass
    return [os.path.relpath(os.path.join(folder, name), ROOT)
            for top in ("src", "tests", "scripts", "bench", "examples", ".ci")
            for folder, _, names in os.walk(os.path.join(ROOT, top)) for name in names]


def groups_of(name):
    for prefix, groups in GROUPS_OF:
        if name.startswith(prefix):
            return groups
    return None


def owner(path):
    """The package that installed a program, looked up as the link that was found, then as what it points at. A
    merged /usr has every program of /bin in /usr/bin too, while the packages name the first."""
    tried = [path, re.sub(r"^/usr/(s?bin)/", r"/\1/", path), os.path.realpath(path)]
    for candidate in dict.fromkeys(tried):
        found = subprocess.run(["dpkg-query", "-S", candidate], capture_output=True, text=True)
        for line in found.stdout.splitlines():
            package, _, _ = line.partition(": ")
            if not package.startswith("diversion by"):
                return package.split(":")[0]
    return None


def depends_of(package):
    shown = subprocess.run(["dpkg-query", "-W", "-f=${Pre-Depends}, ${Depends}", package], capture_output=True,
                           text=True).stdout
    return {re.split(r"[\s:(]", word.strip())[0] for word in re.split(r"[,|]", shown) if word.strip()}


def installed(package):
    shown = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", package], capture_output=True, text=True)
    return shown.stdout.startswith("installed")


def is_base(package):
    shown = subprocess.run(["dpkg-query", "-W", "-f=${Essential} ${Priority}", package], capture_output=True,
                           text=True).stdout.split()
    return "yes" in shown or "required" in shown


def locate(program):
    if program.startswith("/"):
        return program if os.access(program, os.X_OK) else None
    return shutil.which(program, path=os.environ.get("PATH", "") + ":/usr/sbin:/sbin")


def main(wanted):
    provided, package_groups = packages()
    problems = []
    for name in sorted(tracked_files()):
        groups = groups_of(name)
        if groups is None or (wanted and not groups <= wanted):
            continue
        for program in sorted(programs_in(os.path.join(ROOT, name))):
            base = os.path.basename(program)
            path = locate(program)
            listed = provided.get(base)
            if listed and listed[1] not in groups:
                problems.append(f"{name} starts {base}, whose package {listed[0]} is in the group [{listed[1]}], "
                                f"which its command does not install")
            elif path is None and not (listed and not wanted and not installed(listed[0])):
                # In full, a program of a group that this machine has not installed only needs its name here.
                problems.append(f"{name} starts {base}, which is not on this machine: "
                                + (f"install the package {listed[0]}" if listed else
                                   "no package of packages.txt gives it"))
            elif path and not wanted:
                package = owner(path)
                if listed and package is None:
                    # Found first on the PATH from elsewhere (a Python of the user's own, say): what counts is
                    # that the package has it too.
                    package = owner(f"/usr/bin/{base}") or owner(f"/usr/sbin/{base}")
                if listed and package != listed[0] and package not in depends_of(listed[0]):
                    problems.append(f"{name} starts {base}, which packages.txt gives to {listed[0]}, but here "
                                    f"{package or 'no package'} installed it")
                elif not listed and not (package and is_base(package)):
                    problems.append(f"{name} starts {base}, from {package or 'no package'}: name it after its "
                                    f"package in packages.txt")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(set(sys.argv[1:])))
