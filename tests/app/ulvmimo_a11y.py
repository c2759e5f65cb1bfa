#!/usr/bin/python3
"""Works the running ulvmimo through the AT-SPI accessibility tree, as a screen reader does.

    ulvmimo_a11y.py --pid <pid> --press 7 "Add|+" 8 = --value 15 [--describe NAME=DESCRIPTION]...

Finds the program's dialog by the process id, prints every shown key's accessible name and
description, presses the keys by their accessible names (a|b: the first of these names that a
key has) through their AT-SPI actions, reads the value display's accessible text, which must be
the expected value, and checks that every shown key has a name and that the keys named in
--describe have those descriptions. Exits 0 when all holds, 1 otherwise.
"""
import argparse
import sys
import time

import pyatspi

WAIT = 15  # seconds any one step may take


FAILURES = []


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def complain(message):
    print("FAIL: " + message, file=sys.stderr)
    FAILURES.append(message)


def find_application(pid):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    for window in app:
                        if window is not None and window.getState().contains(
                                pyatspi.STATE_SHOWING):
                            return app, window
            except Exception:  # an application that went away while listed
                continue
        time.sleep(0.2)
    fail("no shown window of process %d in the accessibility tree" % pid)


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def shown(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def text_of(node):
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except NotImplementedError:
        return node.name


def key_named(by_name, names):
    for name in names.split("|"):
        if name in by_name:
            return by_name[name]
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--press", nargs="+", required=True)
    parser.add_argument("--value", required=True)
    parser.add_argument("--describe", action="append", default=[])
    args = parser.parse_args()
    _, dialog = find_application(args.pid)
    print("dialog: %r (%s)" % (dialog.name, dialog.getRoleName()))

    keys = [n for n in descendants(dialog)
            if n.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON) and shown(n)]
    if len(keys) < 20:
        fail("only %d keys in the accessibility tree" % len(keys))
    by_name = {}
    unnamed = []
    for key in keys:
        print("key: %-34r %r" % (key.name, key.description))
        if key.name.strip():
            by_name.setdefault(key.name, key)
        else:
            parent = key.parent
            unnamed.append("a key in %r" % (parent.name if parent is not None else None))

    for names in args.press:
        key = key_named(by_name, names)
        if key is None:
            fail("no key named %r" % names)
        action = key.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
        if not actions:
            fail("key %r has no action" % names)
        action.doAction(actions.index("Press") if "Press" in actions else 0)
        time.sleep(0.1)

    displays = [n for n in descendants(dialog)
                if n.getRole() == pyatspi.ROLE_LABEL and shown(n)]
    deadline = time.monotonic() + WAIT
    while True:
        texts = [text_of(n) for n in displays]
        if any(is_number(t) and float(t.replace(",", "")) == float(args.value) for t in texts):
            print("displays: %r" % texts)
            break
        if time.monotonic() > deadline:
            complain("the displays read %r, not %s" % (texts, args.value))
            break
        time.sleep(0.2)

    for item in args.describe:
        names, _, description = item.partition("=")
        key = key_named(by_name, names)
        if key is None:
            complain("no key named %r" % names)
        elif key.description != description:
            complain("key %r is described %r, not %r" % (names, key.description, description))
    if unnamed:
        complain("%d keys have no accessible name: %s" % (len(unnamed), ", ".join(unnamed)))
    return 1 if FAILURES else 0


def is_number(text):
    try:
        float(text.replace(",", ""))
        return True
    except ValueError:
        return False


if __name__ == "__main__":
    sys.exit(main())
