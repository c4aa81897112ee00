#!/usr/bin/env python3
"""Writes options/gpu_scores.cpp: the graphics-chip score tables of the first-run choice.

Usage: make_gpu_scores.py [PCI_IDS] [OUTPUT]
       (defaults: /usr/share/misc/pci.ids and options/gpu_scores.cpp beside this script)

The rows are the chips listed below, by PCI device id and in table order. Their names
come from the PCI id list (Debian's package pci.ids), their scores from the rules of
each vendor: the first rule whose pattern matches the name gives the score. The output
is committed, so the build never depends on the pci.ids on the build machine; run this
again only to change the rows.

The lookup walks every row and the last row that holds a device id counts, so an id
may stand twice: the NVIDIA table ends with the maker's later list, which names a few
chips of the first list again, and the ATI table gives a chip sold under two names a
row for each.
"""
import os
import re
import sys

NVIDIA = 0x10DE
ATI = 0x1002

# --- Scores by chip family (first match wins) --------------------------------------

NVIDIA_RULES = [
    (r"^Quadro NVS 210S", 0),
    (r"^GeForce[234]\b|^GeForce PCX 5(750|900)$", 0),
    (r"^GeForce FX (5200|5500|5600|5600 Ultra|5700LE|5700VE|Go5200|Go5600|Go5700)\b", 0),
    (r"^GeForce FX (5600XT|5700|5700 Ultra)$", 1),
    (r"^GeForce FX (5800|5900|5950)", 2),
    (r"^GeForce (6100|6150 ?LE)\b", 1),
    (r"^GeForce (6200|Go 6200|Go 6400)\b", 2),
    (r"^GeForce (6500|6600 LE|6600 VE|Go 6600)$", 3),
    (r"^GeForce (6600|6600 GT|7300 [A-Z]+)( AGP)?$", 4),
    (r"^GeForce (6700 XL|6800 GS|6800 LE|Go 6800|7500 LE|7600 LE)( AGP)?$", 5),
    (r"^GeForce (6800( GT| Ultra| XE| XT| Series GPU)?|Go 6800 Ultra|7600 GS|7600 GT|Go 7800|8300 GS)( AGP)?$", 6),
    (r"^GeForce (Go 7800 GTX|Go 7900 GS|Go 7900 GTX|8400 GS)$", 7),
    (r"^GeForce 7800 (GS|GT|GTX)( AGP)?$", 8),
    (r"^GeForce (7900 GT/GTO|7900 GTX|7900 GX2|7950 GX2|7950 GT|8500 GT)( AGP)?$", 9),
    (r"^GeForce (8600 GT|8600 GTS|8800 GTS|8800 GTX)\b", 10),
    (r"^Quadro[24]\b|^Quadro DCC$|^Quadro FX 5500$", 0),
    (r"^Quadro NVS( 280 PCI| 285| 280 SD)?$", 2),
    (r"^Quadro FX (500/600|540|550|700|Go700|Go1000|Go1400)( PCI)?$", 3),
    (r"^Quadro FX (1000|1100|1300|1400)$|^Quadro PCI-E Series$", 4),
    (r"^Quadro FX (2000|3000)$", 5),
    (r"^Quadro FX (3400/4400|4500)$", 7),
    (r"^Quadro FX (3450/4000 SDI|4000|4500 X2)$", 9),
]

# A name's leading model decides ("Radeon 9550/9600/X1050 Series" is a 9550).
ATI_RULES = [
    (r"FireGL|FireMV|^ES1000", 0),
    (r"^Mobility Radeon 9000\b.* Secondary$", 1),
    (r"^Mobility Radeon 9200\b", 1),
    (r"Mobility", 0),
    (r"^All-In-Wonder Radeon( 8500)?\b", 0),
    (r"^Radeon (7\d\d\d|8500|9000|9100|VE\b|IGP 3\d0|Xpress|X1200)", 0),
    (r"^Radeon (9200|9250)", 1),
    (r"^Radeon (X600|X550/X600)", 4),
    (r"^Radeon (9500|9600|X300|X550)\b(?! PRO)", 2),
    (r"^Radeon (9500 PRO|9550|9700|9800)", 3),
    (r"^Radeon (X700 SE|X1300|X1550)", 4),
    (r"^Radeon (X700|X800 SE)", 5),
    (r"^(Radeon|All-In-Wonder) (X800|X850 SE|X1600)", 6),
    (r"^Radeon X1650", 7),
    (r"^Radeon X1800", 8),
    (r"^Radeon (X1900|X1950)", 9),
    (r"^Radeon X850", 7),
]

# --- Rows, in table order ----------------------------------------------------------
# An entry is a device id (named as pci.ids names it), or (id, name) for a chip sold
# under two names, or (id, name, score) where the family rules do not apply.

# The first list: names as pci.ids gives them, grouped by family. Chips that score below
# 4 get the lowest tier whether they have a row or not, so those families keep a few
# rows each rather than every variant.
NVIDIA_FIRST = [
    # GeForce 6200, Go 6200/6400
    0x014F, 0x00F3, 0x0161, 0x0163, 0x0221, 0x0164, 0x0166,
    # GeForce2, GeForce3, GeForce4 MX and Ti, MX 4000, PCX 5750 and 5900
    0x0110, 0x0150, 0x0200, 0x0201, 0x0170, 0x0171, 0x0185, 0x0250, 0x0253, 0x0280,
    0x00FA, 0x00FB,
    # GeForce FX
    0x0320, 0x0322, 0x0326, 0x0312, 0x0311, 0x0343, 0x0344, 0x0329, 0x031A, 0x0347,
    0x0314, 0x0342, 0x0341,
    0x0301, 0x0302, 0x0330, 0x0331, 0x0332, 0x0333,
    # GeForce 6100 and 6150 LE (integrated)
    0x0241, 0x0242, 0x03D1, 0x03D2,
    # GeForce 6500, 6600, 6700, 6800
    0x0160, 0x0142, 0x00F4, 0x0143, 0x0144,
    0x0140, 0x0141, 0x00F1, 0x00F2,
    0x0147, 0x0047, 0x00C0, 0x0042, 0x00C2, 0x0212, 0x00C8,
    0x0040, 0x0041, 0x00C1, 0x0211, 0x0045, 0x0215, 0x0043, 0x0044, 0x0048, 0x00C3,
    0x0218, 0x00C9,
    # Quadro2, Quadro4, Quadro DCC, Quadro NVS
    0x0113, 0x0153, 0x0178, 0x0258, 0x0288, 0x0203,
    0x017A, 0x032A, 0x0165, 0x018A,
    # Quadro FX
    0x032B, 0x014E, 0x014D, 0x033F, 0x031C, 0x034C, 0x00CC,
    0x0309, 0x034E, 0x00FE, 0x00CE, 0x00FD,
    0x0308, 0x0338, 0x00F8, 0x00CD, 0x004E,
]

# The maker's later list, with its own names ("NVIDIA GeForce ..."): the GeForce 7 and 8
# chips, and again some chips of the first list.
NVIDIA_LATER = [
    # NV17GL, the Quadro NVS chip, is a Quadro4: the later list rates it so.
    (0x017A, "Quadro NVS", 0),
    0x0245,
    0x0040, 0x0041, 0x0045, 0x00F1, 0x00F2, 0x0140, 0x0141, 0x0160, 0x0161, 0x0221,
    # GeForce 7300 to 7600
    0x01D1, 0x01DF, 0x0393, 0x0395, 0x02E2,
    0x01DD, 0x0394,
    0x0391, 0x02E0, 0x0392, 0x02E1, 0x02E5, 0x0098,
    # GeForce 7800, 7900, 7950 and their mobile versions
    0x0099, 0x0298, 0x0299,
    0x0090, 0x0091, 0x0092, 0x0093, 0x00F5,
    0x0290, 0x0291, 0x0293, 0x0294, 0x0295, 0x02E4,
    # Quadro FX of the same chips
    0x029C, 0x009D, 0x029F,
    # GeForce 8
    0x0190, 0x0191, 0x0192, 0x0193, 0x0400, 0x0401, 0x0402,
    0x0421, 0x0404, 0x0422, 0x0424,
    0x0406, 0x0423,
]

ATI_ROWS = [
    # ES1000, FireGL, FireMV, Mobility FireGL
    0x515E, 0x3151, 0x3154, 0x3155, 0x3171, 0x3175, 0x3E54, 0x3E74, 0x4147, 0x4154,
    0x4157, 0x4167, 0x4174, 0x4177, 0x4A4D, 0x4A6D, 0x4C58, 0x4C66, 0x4E47, 0x4E4B,
    0x4E54, 0x4E67, 0x4E6B, 0x5148, 0x5464, 0x5550, 0x5551, 0x5570, 0x5571, 0x564B,
    0x5965, 0x5B64, 0x5B65, 0x5B74, 0x5B75, 0x5D45, 0x5D49, 0x5D50, 0x5D70, 0x5E48,
    0x5E68, 0x7104, 0x710E, 0x710F, 0x7124, 0x712E, 0x712F, 0x7152, 0x7153, 0x7172,
    0x7173, 0x719B, 0x71BB, 0x71C4, 0x71D2, 0x71D4, 0x71F2, 0x724E, 0x940A, 0x940B,
    0x940F, 0x9489, 0x9511, 0x958C, 0x958D, 0x9595,
    # Mobility Radeon
    0x4C6E, 0x5C61, 0x5C63,
    0x3150, 0x3152, 0x3170, 0x4136, 0x4437, 0x4A4E, 0x4A6E, 0x4C57, 0x4C59, 0x4E50,
    0x4E52, 0x4E56, 0x4E70, 0x4E71, 0x4E72, 0x4E76, 0x5460, 0x5461, 0x5462, 0x5482,
    0x564F, 0x5652, 0x5653, 0x566F, 0x5672, 0x5673, 0x5835, 0x5955, 0x5975, 0x5A62,
    0x5D48, 0x5D4A, 0x5D68, 0x5D6A, 0x7101, 0x7102, 0x7121, 0x7122, 0x7145, 0x7149,
    0x714A, 0x7165, 0x7169, 0x716A, 0x7186, 0x718B, 0x718C, 0x718D, 0x7196, 0x71A6,
    0x71AB, 0x71AC, 0x71AD, 0x71B6, 0x71C5, 0x71D5, 0x71D6, 0x71E5, 0x71F5, 0x71F6,
    0x7835,
    # Radeon 7000 to 9100, IGP, Xpress
    0x4242, 0x4137, 0x4336, 0x4337, 0x4966, 0x496E, 0x4F72, 0x4F73,
    (0x5144, "Radeon 7200"), (0x5144, "All-In-Wonder Radeon"), 0x514C, 0x514D, 0x5157,
    (0x5159, "Radeon 7000"), (0x5159, "Radeon VE"), 0x5834, 0x5854, 0x5874, 0x5954,
    0x5974, 0x5A41, 0x5A42, 0x5A61, 0x7834, 0x7919, 0x791E, 0x791F, 0x793B, 0x793F,
    0x7941, 0x7942,
    # Radeon 9200 and 9250
    0x5940, 0x5941, 0x5944, (0x5960, "Radeon 9200 PRO"), (0x5960, "Radeon 9250"), 0x5961,
    0x5962, 0x5964, 0x5D44,
    # Radeon 9500 to 9800, X300, X550, X600
    0x3E50, 0x3E70, 0x5B62,
    0x4144, 0x4151, 0x4152, 0x4155, 0x4171, 0x4172, 0x4175, 0x4E46, 0x4E66, 0x5657,
    0x5677, 0x5B60, 0x5B63, 0x5B70, 0x5B72, 0x5B73,
    0x4146, 0x4148, 0x4150, 0x4153, 0x4164, 0x4165, 0x4166, 0x4168, 0x4170, 0x4173,
    0x4E44, 0x4E45, 0x4E48, 0x4E49, 0x4E4A, 0x4E51, 0x4E64, 0x4E65, 0x4E68, 0x4E69,
    0x4E6A,
    # Radeon X700, X800, X1300, X1550, X1600, X1650
    0x5E4C, 0x5E6C, 0x7140, 0x7142, 0x7143, 0x7146, 0x7147, 0x715F, 0x7160, 0x7162,
    0x7163, 0x7166, 0x7167, 0x717F, 0x7183, 0x7187, 0x7193, 0x719F, 0x71A0, 0x71A3,
    0x71A7, 0x71B3, 0x71BF, 0x71CE, 0x71EE,
    0x5E49, 0x5E4A, 0x5E4B, 0x5E4D, 0x5E4F, 0x5E69, 0x5E6A, 0x5E6B, 0x5E6D, 0x5E6F,
    0x4A49, 0x4A4A, 0x4A4B, 0x4A50, 0x4A54, 0x4A69, 0x4A6A, 0x4A6B, 0x4A70, 0x4A74,
    0x5549, 0x554A, 0x554B, 0x554D, 0x554E, 0x554F, 0x5569, 0x556A, 0x556B, 0x556D,
    0x556E, 0x556F, 0x5D4E, 0x5D4F, 0x5D57, 0x5D6E, 0x5D6F, 0x5D77, 0x5F57, 0x5F77,
    0x7181, 0x71A1, 0x71C0, 0x71C2, 0x71C3, 0x71C6, 0x71E0, 0x71E2, 0x71E3,
    0x71C1, 0x71C7, 0x71E1, 0x71E6, 0x71E7, 0x7291, 0x7293, 0x72B1, 0x72B3,
    # Radeon X1800, X1900, X1950
    0x7100, 0x7109, 0x710A, 0x710B, 0x7120, 0x7129, 0x712A, 0x712B,
    0x7240, 0x7244, 0x7248, 0x7249, 0x724B, 0x7260, 0x7264, 0x7268, 0x7269, 0x726B,
    0x7280, 0x7288, 0x72A0, 0x72A8,
    # Radeon X850
    0x4A4F, 0x4A6F, 0x4B49, 0x4B4B, 0x4B4C, 0x4B69, 0x4B6B, 0x4B6C, 0x5D4D, 0x5D52,
    0x5D6D, 0x5D72,
]

# An ATI board of the R300 to R580 chips has a second display function, whose device id
# is 0x20 above the first one's. pci.ids lists many of these functions but not all;
# these boards get theirs from that rule ("... Secondary"), never at an id that pci.ids
# gives to another device.
ATI_SECOND_FUNCTION_OF = [
    0x3150, 0x3155, 0x3E54, 0x4147, 0x4154, 0x4155, 0x4157, 0x4A4D, 0x4A4E, 0x4A4F,
    0x4E4B, 0x4E50, 0x4E52, 0x4E56, 0x5462, 0x554A, 0x554E, 0x5550, 0x564F, 0x5652,
    0x5653, 0x5657, 0x5D48, 0x5D4A, 0x5D4E, 0x5D50, 0x5E48, 0x5E49, 0x5E4A, 0x5E4C,
    0x5E4F, 0x5F57, 0x7101, 0x7102, 0x710A, 0x710B, 0x7140, 0x7145, 0x7149, 0x714A,
    0x715F, 0x7186, 0x718B, 0x718C, 0x718D, 0x7193, 0x7196, 0x719F, 0x71C3, 0x71C5,
    0x71CE, 0x71D5, 0x71D6, 0x7240, 0x7244, 0x7248,
]
SECOND_FUNCTION_OFFSET = 0x20

# --- What the tables must hold -----------------------------------------------------

# The lookup relies on these; the launcher's unit tests check them again.
EXPECTED = {
    "kNvidiaGpuScores": dict(rows=152, ids=141,
                             first=(0x014F, "GeForce 6200", 2), last=(0x0423, "NVIDIA GeForce 8300 GS", 6),
                             scores={0x0290: 9, 0x0091: 8, 0x0140: 4, 0x0322: 0, 0x017A: 0},
                             disagreeing={0x017A}),
    "kAtiGpuScores": dict(rows=327, ids=324,
                          first=(0x515E, "ATI ES1000", 0), last=(0x5D72, "ATI Radeon X850 XT Secondary", 7),
                          scores={0x7249: 9, 0x4E4A: 3}, disagreeing=set()),
}


def read_pci_ids(path, vendor):
    """Device id -> (product name, is a second display function) for one vendor."""
    devices = {}
    current = None
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            top = re.match(r"^([0-9a-f]{4})  ", line)
            if top:
                current = int(top.group(1), 16)
                continue
            device = re.match(r"^\t([0-9a-f]{4})  (.*)$", line.rstrip("\n"))
            if device and current == vendor:
                text = device.group(2).strip()
                # "R580 [Radeon X1900 XT] (Secondary)": the product name is in brackets.
                product = re.search(r"\[(.*)\]", text)
                devices[int(device.group(1), 16)] = (
                    product.group(1) if product else text, text.endswith("(Secondary)"))
    return devices


def pci_ids_version(path):
    with open(path, encoding="utf-8", errors="replace") as lines:
        for line in lines:
            found = re.match(r"^#\s+Version:\s+(\S+)", line)
            if found:
                return found.group(1)
    return "unknown"


def family_score(rules, name):
    for pattern, score in rules:
        if re.search(pattern, name):
            return score
    sys.exit(f"make_gpu_scores: no family rule scores {name!r}")


def build_rows(entries, devices, rules, prefix):
    rows = []
    for entry in entries:
        if isinstance(entry, tuple):
            device_id, name = entry[0], entry[1]
            score = entry[2] if len(entry) > 2 else family_score(rules, name)
        else:
            device_id = entry
            if device_id not in devices:
                sys.exit(f"make_gpu_scores: pci.ids has no device {device_id:04X}")
            product, secondary = devices[device_id]
            name = product + (" Secondary" if secondary else "")
            score = family_score(rules, name)
        rows.append((device_id, prefix + name, score))
    return rows


def add_second_functions(devices):
    for first in ATI_SECOND_FUNCTION_OF:
        second = first + SECOND_FUNCTION_OFFSET
        if first not in devices or devices[first][1]:
            sys.exit(f"make_gpu_scores: {first:04X} is not a first display function in pci.ids")
        if second in devices:
            sys.exit(f"make_gpu_scores: pci.ids already names {second:04X}")
        devices[second] = (devices[first][0], True)


def check(table, rows):
    expected = EXPECTED[table]
    problems = []
    if len(rows) != expected["rows"]:
        problems.append(f"{len(rows)} rows, not {expected['rows']}")
    if len({r[0] for r in rows}) != expected["ids"]:
        problems.append(f"{len({r[0] for r in rows})} device ids, not {expected['ids']}")
    if rows[0] != expected["first"]:
        problems.append(f"first row {rows[0]}")
    if rows[-1] != expected["last"]:
        problems.append(f"last row {rows[-1]}")
    for device_id, score in expected["scores"].items():
        last = [r[2] for r in rows if r[0] == device_id][-1:]
        if last != [score]:
            problems.append(f"{device_id:04X} scores {last}, not {score}")
    disagreeing = {r[0] for r in rows if len({s[2] for s in rows if s[0] == r[0]}) > 1}
    if disagreeing != expected["disagreeing"]:
        problems.append("rows of " + ", ".join(f"{i:04X}" for i in sorted(disagreeing)) + " disagree")
    if problems:
        sys.exit(f"make_gpu_scores: {table}: " + "; ".join(problems))


def c_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(out, table, count_name, rows):
    out.write(f"const GpuScoreEntry {table}[{count_name}] = {{\n")
    for device_id, name, score in rows:
        out.write(f"    {{0x{device_id:04X}, {c_string(name)}, {score:.1f}f}},\n")
    out.write("};\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    pci_ids = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/misc/pci.ids"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(here, "..", "options", "gpu_scores.cpp")

    nvidia_devices = read_pci_ids(pci_ids, NVIDIA)
    ati_devices = read_pci_ids(pci_ids, ATI)
    add_second_functions(ati_devices)

    nvidia = (build_rows(NVIDIA_FIRST, nvidia_devices, NVIDIA_RULES, "")
              + build_rows(NVIDIA_LATER, nvidia_devices, NVIDIA_RULES, "NVIDIA "))
    ati = build_rows(ATI_ROWS, ati_devices, ATI_RULES, "ATI ")
    check("kNvidiaGpuScores", nvidia)
    check("kAtiGpuScores", ati)

    with open(output, "w", encoding="ascii", newline="\n") as out:
        out.write(f"// Generated by tools/make_gpu_scores.py from pci.ids {pci_ids_version(pci_ids)}. "
                  "Do not edit: change\n// the generator's rows or rules and run it again.\n\n")
        out.write('#include "options/gpu_scores.h"\n\n')
        write_table(out, "kNvidiaGpuScores", "kNvidiaGpuScoreCount", nvidia)
        out.write("\n")
        write_table(out, "kAtiGpuScores", "kAtiGpuScoreCount", ati)


if __name__ == "__main__":
    main()
