#!/usr/bin/python3
"""Reads Qt Designer's widget box through the AT-SPI accessibility tree, as a screen reader does.

    designer_widgetbox.py --pid <pid> --group Qor [--select SpinEdit [--properties Value] [--scale 2]]

Finds Designer's window by the process id, then the widget box's category named by --group
(fails, exit 1, when it is missing; the widgets inside a category are not in the accessibility
tree). With --select, clicks the object of that name in the Object Inspector, so that the
Property Editor shows its properties (those whose names hold --properties), and filters the
widget box down to the group, for a screenshot that shows both.
"""
import argparse
import subprocess
import sys
import time

import pyatspi

WAIT = 20  # seconds any one step may take


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def find_window(pid):
    deadline = time.monotonic() + WAIT
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.get_process_id() == pid:
                    for window in app:
                        if window is not None and window.getState().contains(
                                pyatspi.STATE_SHOWING):
                            return window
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


def named(root, name):
    return [node for node in descendants(root) if node.name == name]


def dock(window, title):
    for node in descendants(window):
        if node.name == title and node.getRoleName() in ("frame", "panel", "window",
                                                         "filler", "dialog"):
            return node
    fail("no dock \"%s\"" % title)


def set_filter(parent, text):
    fields = [node for node in descendants(parent) if node.getRoleName() == "text"]
    if fields:
        fields[0].queryEditableText().setTextContents(text)
        time.sleep(0.5)


def click(node, scale):
    # Qt gives the extents in its own pixels, which QT_SCALE_FACTOR scales on the screen.
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(int((x + w / 2) * scale)),
                    str(int((y + h / 2) * scale)), "click", "1"], check=True, timeout=WAIT)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--group", required=True)
    parser.add_argument("--select")
    parser.add_argument("--properties", default="")
    parser.add_argument("--scale", type=float, default=1.0)
    args = parser.parse_args()

    window = find_window(args.pid)
    box = dock(window, "Widget Box")
    # Designer fills the widget box's lists after its window shows.
    deadline = time.monotonic() + WAIT
    while True:
        if named(box, args.group):
            break
        if time.monotonic() > deadline:
            fail("the widget box shows no group %s" % args.group)
        time.sleep(0.5)
    print("widget box: group %s" % args.group)

    if args.select:
        # Each dock's filter narrows it down: the inspector to the object, the box to the group.
        inspector = dock(window, "Object Inspector")
        set_filter(inspector, args.select)
        rows = named(inspector, args.select)
        if not rows:
            fail("the Object Inspector shows no %s" % args.select)
        click(rows[0], args.scale)
        set_filter(dock(window, "Property Editor"), args.properties)
        set_filter(box, args.group)
        time.sleep(1)


main()
