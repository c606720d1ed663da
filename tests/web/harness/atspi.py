#!/usr/bin/python3
# What a browser hands a Linux screen reader through AT-SPI: every element of the page whose
# title is given, as JSON lines of role, name, states and object attributes, in reading order.
# Orca reads the same interface.
import json
import sys

import gi

gi.require_version('Atspi', '2.0')
from gi.repository import Atspi  # noqa: E402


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


found = list(documents(sys.argv[1]))
if not found:
    sys.exit(f'no document titled {sys.argv[1]!r} on the accessibility bus')
nodes = []
walk(found[0], nodes)
for node in nodes:
    print(json.dumps(node, ensure_ascii=False))
