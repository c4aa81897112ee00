#!/usr/bin/env python3
"""Fails unless a Windows DLL exports exactly the given names, undecorated (no leading
underscore, no @N suffix), so that callers can find them with GetProcAddress by name.

Usage: check_exports.py OBJDUMP MODULE NAME...
"""
import re
import subprocess
import sys


def exported_names(objdump, module):
    listing = subprocess.run([objdump, "-p", module], check=True, capture_output=True,
                             text=True).stdout
    names = []
    in_table = False
    for line in listing.splitlines():
        if "[Ordinal/Name Pointer] Table" in line:
            in_table = True
            continue
        if in_table:
            match = re.match(r"\s*\[\s*\d+\]\s+(\S+)", line)
            if not match:
                break
            names.append(match.group(1))
    return names


def main():
    objdump, module, expected = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = exported_names(objdump, module)
    print(f"{module}: exports {names}")
    failures = []
    for name in sorted(set(expected) - set(names)):
        failures.append(f"does not export {name}")
    for name in sorted(set(names) - set(expected)):
        failures.append(f"exports {name}, which it should not")
    if len(names) != len(set(names)):
        failures.append("exports a name twice")
    for failure in failures:
        print(f"{module}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
