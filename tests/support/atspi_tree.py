#!/usr/bin/python3
# Prints what a screen reader gets from the running lesson through AT-SPI:
# one line per accessible object, indented by two spaces per level,
#   role|name|description|selected
# With --wake it only brings up the accessibility bus and its registry, so
# that a program started afterwards registers with them.
import sys

import pyatspi


def walk(accessible, depth):
    try:
        role = accessible.getRoleName()
        name = accessible.name or ''
        description = accessible.description or ''
        selected = accessible.getState().contains(pyatspi.STATE_SELECTED)
    except Exception:  # an object gone while walking
        return
    print('  ' * depth + '|'.join([role, name.replace('\n', ' '), description.replace('\n', ' '),
                                   'selected' if selected else '']))
    for i in range(accessible.childCount):
        walk(accessible.getChildAtIndex(i), depth + 1)


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    if '--wake' in sys.argv:
        return 0
    for application in desktop:
        if application is not None and application.name == sys.argv[1]:
            walk(application, 0)
            return 0
    print('no application named ' + sys.argv[1], file=sys.stderr)
    return 1


sys.exit(main())
