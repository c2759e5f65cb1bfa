#!/usr/bin/env python3
"""The public headers as Doxygen reads them: their plain // comments as documentation.

    doxygen_filter.py <header>                    the filtered header on standard output
    doxygen_filter.py --out <folder> <headers...> a filtered copy of each header in folder

The public headers document each declaration with the // comment right above it. This turns such
a comment into a /// block, the comment at the top of a file into its \\file description, and
leaves alone comments inside function bodies and those followed by a blank line (headings of a
group of declarations). Characters that Doxygen would read as commands or tags are escaped,
except in `code spans`.
"""
import os
import re
import sys

SPECIAL = re.compile(r'([\\@<>&%#$"])')


def escape(text):
    # Doxygen takes `code spans` as they stand. Quotes are escaped too: in "quoted text"
    # Doxygen would take some of the escapes as they stand and not others.
    parts = re.split(r"(`[^`]*`)", text)
    for i in range(0, len(parts), 2):
        parts[i] = SPECIAL.sub(r"\\\1", parts[i])
    return "".join(parts)


def code_of(line):
    """The line without string literals and its // comment."""
    line = re.sub(r'"(\\.|[^"\\])*"', '""', line)
    line = re.sub(r"'(\\.|[^'\\])*'", "''", line)
    at = line.find("//")
    return line if at < 0 else line[:at]


def filtered(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    scopes = []  # 'body' for a function body, 'other' for classes, namespaces and the like
    statement = ""
    block = []
    seen_code = False

    def flush(next_line):
        nonlocal block
        if not block:
            return
        in_body = "body" in scopes
        stripped = next_line.strip()
        documents = stripped and not stripped.startswith(("#", "//", "}"))
        if not seen_code and stripped.startswith("#"):
            indent = re.match(r"\s*", block[0]).group(0)
            out.append(indent + "/// \\file")
            out.extend(documentation(block))
        elif documents and not in_body:
            out.extend(documentation(block))
        else:
            out.extend(block)
        block = []

    def documentation(comment):
        """A // block as a /// block; lines indented further are examples: a code block."""
        lines, in_code = [], False
        for line in comment:
            m = re.match(r"^(\s*)//(.*)$", line)
            indent, text = m.group(1), m.group(2)
            code = text.startswith("   ") and text.strip()
            if code and not in_code and lines and lines[-1].strip() != "///":
                lines.append(indent + "///")
            if not code and in_code and text.strip():
                lines.append(indent + "///")
            in_code = bool(code)
            lines.append(indent + "///" + ("    " + text if code else escape(text)))
        return lines

    for line in lines:
        if re.match(r"^\s*//", line) and not re.match(r"^\s*///", line):
            block.append(line)
            continue
        flush(line)
        out.append(line)
        code = code_of(line)
        if code.strip() and not code.strip().startswith("#"):
            seen_code = True
        for ch in code:
            if ch == "{":
                head = statement.strip()
                is_body = "(" in head and not re.match(
                    r"^(template\s*<[^>]*>\s*)?(class|struct|union|enum|namespace)\b", head)
                scopes.append("body" if is_body or "body" in scopes else "other")
                statement = ""
            elif ch == "}":
                if scopes:
                    scopes.pop()
                statement = ""
            elif ch == ";":
                statement = ""
            else:
                statement += ch
        statement += " "
    flush("")
    return "\n".join(out)


def main(args):
    if args[0] == "--out":
        os.makedirs(args[1], exist_ok=True)
        for path in args[2:]:
            with open(os.path.join(args[1], os.path.basename(path)), "w", encoding="utf-8") as f:
                f.write(filtered(path))
    else:
        sys.stdout.write(filtered(args[0]))


if __name__ == "__main__":
    main(sys.argv[1:])
