#!/usr/bin/env python3
"""Fails when a shared library exports more than the public API.

    check_exports.py --public <headers...> --private <headers...> --libs <shared libraries...>

Every symbol that `nm -D --defined-only` lists must belong to a name the public headers declare
(a class, a namespace, a function or a variable), or be an instantiation of a standard or Qt
template. No symbol may mention a name that only the private headers declare, such as a helper of
the conversion routines.
"""
import argparse
import re
import subprocess
import sys

WORD = re.compile(r"[A-Za-z_]\w*")
# What the toolchain itself defines in every shared object, or adds when instrumenting (the
# sanitizer's one-definition indicators carry the name of the global after a dot).
TOOL_SYMBOL = re.compile(r"^(_init|_fini|_edata|_end|__bss_start|__(odr_)?asan\S*|__sancov\w*|"
                         r"__ubsan\w*)$")
PREFIXES = ("typeinfo name for ", "typeinfo for ", "vtable for ", "VTT for ",
            "guard variable for ", "non-virtual thunk to ", "virtual thunk to ",
            "construction vtable for ", "covariant return thunk to ")
# Words that demangled names are made of besides names.
KEYWORDS = {"auto", "bool", "char", "char8_t", "char16_t", "char32_t", "const", "double", "float",
            "long", "operator", "short", "signed", "unsigned", "void", "volatile", "wchar_t",
            "__int128", "decltype", "nullptr_t", "noexcept"}
FOREIGN = re.compile(r"^(std|__gnu_cxx|__cxxabiv1|Qt\w*|Q[A-Z]\w*)$")


def header_words(paths):
    words = set()
    for path in paths:
        text = open(path, encoding="utf-8").read()
        text = re.sub(r"//[^\n]*", "", text)
        text = re.sub(r'"(\\.|[^"\\\n])*"', '""', text)
        words.update(WORD.findall(text))
    return words


def split_top(text, stop):
    """Index of the first character of stop at template depth 0, or len(text)."""
    depth = 0
    for i, ch in enumerate(text):
        if ch in "<(" and ch not in stop:
            depth += 1
        elif ch in ">)" and depth > 0:
            depth -= 1
        elif depth == 0 and ch in stop:
            return i
    return len(text)


def owner(symbol):
    """The outermost name a demangled symbol belongs to: a class, namespace or function."""
    for prefix in PREFIXES:
        if symbol.startswith(prefix):
            symbol = symbol[len(prefix):]
    if symbol.startswith("(anonymous namespace)"):
        return "(anonymous namespace)"
    full = symbol
    symbol = symbol[:split_top(symbol, "(")]
    # A function template's symbol starts with its return type.
    while True:
        at = split_top(symbol, " ")
        if at == len(symbol):
            break
        symbol = symbol[at + 1:]
    name = symbol[:split_top(symbol, ":<")]
    # A free operator belongs to the types it takes.
    if name.startswith("operator"):
        return tuple(WORD.findall(full[len(symbol):]))
    return name


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--public", nargs="+", required=True)
    parser.add_argument("--private", nargs="+", required=True)
    parser.add_argument("--libs", nargs="+", required=True)
    args = parser.parse_args()

    public = header_words(args.public)
    private_only = {w for w in header_words(args.private) - public - KEYWORDS if len(w) > 3}
    failures = []
    for lib in args.libs:
        listing = subprocess.run(["nm", "-D", "--defined-only", "--demangle", lib], check=True,
                                 capture_output=True, text=True).stdout
        symbols = [line.split(" ", 2)[2] for line in listing.splitlines() if line.count(" ") >= 2]
        if not symbols:
            failures.append(f"{lib}: exports nothing")
        for symbol in symbols:
            if TOOL_SYMBOL.match(symbol):
                continue
            name = owner(symbol)
            leaked = sorted(w for w in WORD.findall(symbol) if w in private_only)
            if leaked:
                failures.append(f"{lib}: {symbol} (private: {', '.join(leaked)})")
            elif isinstance(name, tuple):
                if not any(w in public and w not in KEYWORDS for w in name):
                    failures.append(f"{lib}: {symbol} (an operator of no public type)")
            elif name not in public and not FOREIGN.match(name):
                failures.append(f"{lib}: {symbol} (not in the public headers: {name})")
    for failure in failures:
        print(failure)
    print(f"{len(args.libs)} libraries checked, {len(failures)} symbols outside the public API")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
