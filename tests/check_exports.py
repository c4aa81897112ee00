#!/usr/bin/env python3
"""Fails unless a Windows module exports each of the given names by exactly that name
(a cdecl or stdcall decoration such as _Name or Name@12 would keep the launcher's
GetProcAddress from finding it).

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
        if line.startswith("[Ordinal/Name Pointer] Table"):
            in_table = True
            continue
        if in_table:
            match = re.match(r"\s*\[\s*\d+\]\s+(\S+)", line)
            if not match:
                break
            names.append(match.group(1))
    return names


def main():
    objdump, module, wanted = sys.argv[1], sys.argv[2], sys.argv[3:]
    names = exported_names(objdump, module)
    print(f"{module}: exports {', '.join(names) or 'nothing'}")
    missing = [name for name in wanted if name not in names]
    for name in missing:
        print(f"{module}: does not export {name} under that exact name")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
