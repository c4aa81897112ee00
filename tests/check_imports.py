#!/usr/bin/env python3
"""Fails unless a Windows module imports only Windows system DLLs and LocalisedStrings.dll,
and (with --needs-localised-strings) imports GetStringById from LocalisedStrings.dll by
name, so that Windows refuses to start the launcher without that library.

Usage: check_imports.py OBJDUMP MODULE [--needs-localised-strings]
"""
import re
import subprocess
import sys

SYSTEM_DLLS = {
    "advapi32.dll", "comctl32.dll", "comdlg32.dll", "d3d9.dll", "gdi32.dll", "imm32.dll",
    "kernel32.dll", "msvcrt.dll", "ntdll.dll", "ole32.dll", "oleaut32.dll", "shell32.dll",
    "shlwapi.dll", "user32.dll", "version.dll", "winmm.dll",
}


def imports(objdump, module):
    listing = subprocess.run([objdump, "-p", module], check=True, capture_output=True,
                             text=True).stdout
    table = {}
    current = None
    for line in listing.splitlines():
        match = re.match(r"\s*DLL Name: (\S+)", line)
        if match:
            current = table.setdefault(match.group(1).lower(), [])
            continue
        if current is None:
            continue
        if not line.strip():
            current = None
            continue
        # "\t<vma>\t<hint>  <name>" for imports by name; ordinal imports carry no name.
        match = re.match(r"\s*[0-9a-fA-F]+\s+(\d+)\s+(\S+)", line)
        if match:
            current.append(match.group(2))
    return table


def main():
    objdump, module = sys.argv[1], sys.argv[2]
    needs_localised_strings = "--needs-localised-strings" in sys.argv[3:]
    table = imports(objdump, module)
    failures = []
    for dll in sorted(table):
        if dll not in SYSTEM_DLLS and dll != "localisedstrings.dll" and not dll.startswith("api-ms-win-"):
            failures.append(f"imports {dll}, which a player's machine does not have")
    if needs_localised_strings:
        names = table.get("localisedstrings.dll")
        if names is None:
            failures.append("does not import LocalisedStrings.dll")
        elif "GetStringById" not in names:
            failures.append(f"does not import GetStringById by name (imports {names})")
    print(f"{module}: " + ", ".join(f"{dll} ({len(names)})" for dll, names in sorted(table.items())))
    for failure in failures:
        print(f"{module}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
