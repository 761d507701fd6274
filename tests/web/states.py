#!/usr/bin/env python3
"""Prints fields of each state reply in a page's console, one reply a line, so a shell test can
follow a run through its states: a field is a dotted path into the reply (player.pos.1 is the row's
height), a list is printed joined by commas, and a missing field as "-".

usage: states.py CONSOLE FIELD...
"""
import json
import sys


def field(reply, path):
    value = reply
    for key in path.split("."):
        if isinstance(value, list) and key.isdigit() and int(key) < len(value):
            value = value[int(key)]
        elif isinstance(value, dict) and key in value:
            value = value[key]
        else:
            return "-"
    if isinstance(value, list):
        return ",".join(str(v) for v in value)
    return json.dumps(value) if isinstance(value, bool) else str(value)


def main():
    console, fields = sys.argv[1], sys.argv[2:]
    with open(console) as lines:
        for line in lines:
            start = line.find('{"cmd":"state"')
            if start >= 0:
                reply = json.loads(line[start:])
                print(" ".join(field(reply, f) for f in fields))


if __name__ == "__main__":
    main()
