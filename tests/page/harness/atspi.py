#!/usr/bin/python3
# What a browser hands a Linux screen reader through AT-SPI, as JSON lines; Orca reads the same
# interface.
#   atspi.py TITLE     every element of the page so titled: role, name, states and object
#                      attributes, in reading order
#   atspi.py --events [--remember-added]
#                      what the reader is told as it happens: an element leaving the tree, the
#                      focus arriving; after a first line {"listening": true}. With
#                      --remember-added, a child removed is named as it was when it came.
import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi, GLib  # noqa: E402


def documents(title):
    desktop = Atspi.get_desktop(0)
    for app in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(app)
        stack = [application] if application else []
        while stack:
            node = stack.pop()
            if node.get_role() == Atspi.Role.DOCUMENT_WEB and node.get_name() == title:
                yield node
                continue
            stack.extend(node.get_child_at_index(i) for i in reversed(range(node.get_child_count())))


def described(node):
    states = node.get_state_set()
    text = 'Text' in node.get_interfaces()
    return {
        'role': node.get_role_name(),
        'name': node.get_name(),
        'description': node.get_description(),
        'text': Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node)) if text else '',
        'states': sorted(Atspi.StateType(state).value_nick for state in states.get_states()),
        'attributes': node.get_attributes() or {},
        'children': node.get_child_count(),
    }


def walk(node, out):
    out.append(described(node))
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child:
            walk(child, out)


def named(node):
    try:
        return {'role': node.get_role_name(), 'name': node.get_name()}
    except GLib.Error:
        return None  # gone already


def listen(remember_added):
    # A child may be defunct by the time its removal arrives: it is named as it was when added.
    met = {}

    def told(event):
        child = event.any_data if isinstance(event.any_data, Atspi.Accessible) else None
        if child and event.type.startswith('object:children-changed:add'):
            met[child] = named(child)
            return
        # What holds the focus is asked its role now: a removal names only what was known of it.
        if event.type.startswith('object:state-changed:focused'):
            node = event.source
            try:
                while node and named(node):
                    node = node.get_parent()
            except GLib.Error:
                pass  # an ancestor gone already
        if child and event.type.startswith('object:children-changed:remove'):
            known = met.pop(child, None)
            now = named(child)
            child_named = known if known and (not now or now['role'] == 'invalid') else now
        else:
            child_named = named(child) if child else None
        print(json.dumps({'type': event.type, 'detail': event.detail1, 'source': named(event.source),
                          'child': child_named}, ensure_ascii=False), flush=True)

    listener = Atspi.EventListener.new(told)
    if remember_added:
        listener.register('object:children-changed:add')
    listener.register('object:children-changed:remove')
    listener.register('object:state-changed:focused')
    print('{"listening": true}', flush=True)
    Atspi.event_main()


def print_tree(title):
    found = list(documents(title))
    if not found:
        sys.exit(f'no document titled {title!r} on the accessibility bus')
    nodes = []
    walk(found[0], nodes)
    for node in nodes:
        print(json.dumps(node, ensure_ascii=False))


if sys.argv[1] == '--events':
    listen('--remember-added' in sys.argv[2:])
else:
    print_tree(sys.argv[1])
