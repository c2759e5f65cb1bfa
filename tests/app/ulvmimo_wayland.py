#!/usr/bin/python3
"""Works the running ulvmimo on Wayland through the AT-SPI accessibility tree.

    ulvmimo_wayland.py --pid <pid> [--title TITLE] --press 7 "Add|+" 8 = [--value 15]

Finds the program's shown window by the process id (on Wayland no window system tells a client
about another one's windows), checks its title, presses the keys by their accessible names
through their AT-SPI actions and, with --value, reads that value from a display. The helpers are
those of ulvmimo_a11y.py, which does the same on X. Exits 0 when all holds, 1 otherwise.
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pyatspi  # noqa: E402
from ulvmimo_a11y import (WAIT, descendants, fail, find_application, is_number,  # noqa: E402
                          key_named, shown, text_of)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--title")
    parser.add_argument("--press", nargs="+", required=True)
    parser.add_argument("--value")
    args = parser.parse_args()
    _, window = find_application(args.pid)
    print("window: %r (%s)" % (window.name, window.getRoleName()))
    if args.title is not None and window.name != args.title:
        fail("the window is titled %r, not %r" % (window.name, args.title))

    keys = {}
    for node in descendants(window):
        if node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON) \
                and shown(node) and node.name.strip():
            keys.setdefault(node.name, node)
    for names in args.press:
        key = key_named(keys, names)
        if key is None:
            fail("no key named %r among %r" % (names, sorted(keys)))
        action = key.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
        if not actions:
            fail("key %r has no action" % names)
        try:
            action.doAction(actions.index("Press") if "Press" in actions else 0)
        except Exception as error:  # the program may end before it answers (the exit key)
            print("key %r: %s" % (names, error))
        time.sleep(0.1)

    if args.value is None:
        return 0
    displays = [n for n in descendants(window) if n.getRole() == pyatspi.ROLE_LABEL and shown(n)]
    deadline = time.monotonic() + WAIT
    while True:
        texts = [text_of(n) for n in displays]
        if any(is_number(t) and float(t.replace(",", "")) == float(args.value) for t in texts):
            print("displays: %r" % texts)
            return 0
        if time.monotonic() > deadline:
            fail("the displays read %r, not %s" % (texts, args.value))
        time.sleep(0.2)


if __name__ == "__main__":
    sys.exit(main())
