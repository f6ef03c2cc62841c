#!/usr/bin/python3
# Reads the windows of a running program through the accessibility bus (AT-SPI), as a screen
# reader would, so that the end-to-end scripts check what the window shows, not what the code
# holds. Run with Debian's /usr/bin/python3, which has pyatspi.
#
#   a11y.py --pid PID [--window TITLE] COMMAND [ARGS]
#
# A control is named by its accessible name: a button or a check box by its caption without
# the "&", a label by its text, a field by the name the program gave it; or by its accessible
# description (the status line's is "stavový řádek"). Only controls on
# screen count (the hidden controls of the other mode are left out); --window limits the
# search to the top-level window with that title.
#
# Commands (each prints one answer on stdout; exit 1 with a reason on stderr when the control
# is not there):
#   windows                  the titles of the program's top-level windows, one a line
#   roles                    the same with each window's role first: "frame<TAB>Pendlovka"
#   dump                     the tree on screen: role, "name", [states], = text
#   text NAME                the text of a field (a line edit, a spin field) or of a label
#   states NAME              the states of a control, sorted: checked, enabled, focused ...
#   focused                  the name of the control that has the focus
#   rows NAME                the rows of a table or the items of a list, one a line, cells
#                            joined by a tab, and " *" after a selected row
#   where NAME [ROW [COL]]   the screen coordinates "X Y" of the middle of a control, or of
#                            a table cell or list item (0-based)
#   press NAME               presses a button through its accessible action
#   headers NAME             the column headers of a table, joined by a tab
#   description NAME         the accessible description of a control
import argparse
import sys
import time

import pyatspi


class NotFound(Exception):
    pass


def application(pid, timeout=10.0):
    end = time.monotonic() + timeout
    while True:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:  # an application that went away while we looked
                continue
        if time.monotonic() > end:
            raise NotFound(f"no accessible application with process id {pid}")
        time.sleep(0.2)


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def children(obj):
    try:
        n = obj.childCount
    except Exception:
        return []
    out = []
    for i in range(n):
        try:
            c = obj.getChildAtIndex(i)
        except Exception:
            continue
        if c is not None:
            out.append(c)
    return out


def windows(app, title=None):
    found = [w for w in children(app) if showing(w)]
    if title is not None:
        found = [w for w in found if w.name == title]
        if not found:
            raise NotFound(f'no window titled "{title}" on screen')
    return found


def walk(obj, depth=0):
    yield obj, depth
    # The cells of a table are read through "rows"; walking them all is slow and tells nothing.
    if obj.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
        return
    for c in children(obj):
        if showing(c):
            yield from walk(c, depth + 1)


def find(app, title, name):
    for w in windows(app, title):
        for obj, _ in walk(w):
            if name in (obj.name, obj.description) and showing(obj):
                return obj
    raise NotFound(f'no control named "{name}" on screen')


def state_names(obj):
    names = []
    for s in obj.getState().getStates():
        names.append(pyatspi.stateToString(s).replace(" ", "-"))
    return sorted(names)


def text_of(obj):
    try:
        t = obj.queryText()
        return t.getText(0, -1)
    except NotImplementedError:
        pass
    try:
        return str(int(obj.queryValue().currentValue))
    except NotImplementedError:
        return obj.name


def centre(obj):
    e = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return f"{e.x + e.width // 2} {e.y + e.height // 2}"


def table_rows(obj):
    """Rows of cells: [(texts, selected)] for a table or a list."""
    rows = []
    try:
        table = obj.queryTable()
    except NotImplementedError:
        table = None
    if table is not None:
        for r in range(table.nRows):
            cells = [table.getAccessibleAt(r, c) for c in range(table.nColumns)]
            texts = [c.name if c is not None else "" for c in cells]
            rows.append((texts, cells))
        return rows
    for item in children(obj):
        rows.append(([item.name], [item]))
    return rows


def selected(cells):
    return any(c is not None and c.getState().contains(pyatspi.STATE_SELECTED) for c in cells)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--window")
    parser.add_argument("command")
    parser.add_argument("args", nargs="*")
    a = parser.parse_args()
    app = application(a.pid)
    cmd, args = a.command, a.args

    if cmd == "windows":
        for w in windows(app):
            print(w.name)
    elif cmd == "roles":
        for w in windows(app):
            print(f"{w.getRoleName()}\t{w.name}")
    elif cmd == "headers":
        table = find(app, a.window, args[0]).queryTable()
        print("\t".join(table.getColumnDescription(c) for c in range(table.nColumns)))
    elif cmd == "description":
        print(find(app, a.window, args[0]).description)
    elif cmd == "dump":
        for w in windows(app, a.window):
            for obj, depth in walk(w):
                line = f"{'  ' * depth}{obj.getRoleName()} \"{obj.name}\" [{' '.join(state_names(obj))}]"
                if obj.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LABEL):
                    line += f" = {text_of(obj)}"
                print(line)
                if obj.getRole() in (pyatspi.ROLE_TABLE, pyatspi.ROLE_LIST):
                    for texts, cells in table_rows(obj):
                        print(f"{'  ' * (depth + 1)}{chr(9).join(texts)}{' *' if selected(cells) else ''}")
    elif cmd == "text":
        print(text_of(find(app, a.window, args[0])))
    elif cmd == "states":
        print(" ".join(state_names(find(app, a.window, args[0]))))
    elif cmd == "focused":
        for w in windows(app, a.window):
            for obj, _ in walk(w):
                if obj.getState().contains(pyatspi.STATE_FOCUSED) and obj.getRole() != pyatspi.ROLE_FRAME:
                    print(obj.name)
                    return 0
        raise NotFound("no control has the focus")
    elif cmd == "rows":
        for texts, cells in table_rows(find(app, a.window, args[0])):
            print("\t".join(texts) + (" *" if selected(cells) else ""))
    elif cmd == "where":
        obj = find(app, a.window, args[0])
        if len(args) > 1:
            row = int(args[1])
            col = int(args[2]) if len(args) > 2 else 0
            rows = table_rows(obj)
            if row >= len(rows) or col >= len(rows[row][1]) or rows[row][1][col] is None:
                raise NotFound(f'"{args[0]}" has no cell {row},{col}')
            cell = rows[row][1][col]
            # A row scrolled out of the table's view has a place, but no one can click it.
            outer = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            x, y = map(int, centre(cell).split())
            if not (outer.x <= x < outer.x + outer.width and outer.y <= y < outer.y + outer.height):
                raise NotFound(f'cell {row},{col} of "{args[0]}" is scrolled out of view')
            obj = cell
        print(centre(obj))
    elif cmd == "press":
        obj = find(app, a.window, args[0])
        action = obj.queryAction()
        for i in range(action.nActions):
            if action.getName(i) in ("Press", "press", "click"):
                action.doAction(i)
                return 0
        action.doAction(0)
    else:
        parser.error(f"unknown command {cmd}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except NotFound as e:
        print(f"a11y: {e}", file=sys.stderr)
        sys.exit(1)
