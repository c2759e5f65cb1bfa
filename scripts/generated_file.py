"""The command line of the project's generators: write the generated file, or with --check write
nothing and exit 1 when the file differs from what would be written (run by a test)."""

import argparse
import sys
from pathlib import Path


def run(description, default_output, generate):
    """Parses [--check] [--output FILE], then writes or checks the text that generate() returns."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument(
        "--check",
        action="store_true",
        help="write nothing; exit 1 if the file differs from what would be written",
    )
    parser.add_argument("--output", type=Path, default=default_output)
    args = parser.parse_args()
    text = generate()
    if args.check:
        current = args.output.read_text(encoding="utf-8") if args.output.exists() else None
        if current != text:
            print(f"{args.output} is out of date; run {Path(sys.argv[0]).name}", file=sys.stderr)
            return 1
        return 0
    args.output.parent.mkdir(parents=True, exist_ok=True)
    args.output.write_text(text, encoding="utf-8")
    return 0
