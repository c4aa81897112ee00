#!/usr/bin/env python3
"""Draws the launcher's pictures: the splash (bitmap 104), the options dialog's banner
(108) and audio picture (110) as uncompressed 24-bit BMP files, and the program icon.

Usage: make_images.py OUTPUT_DIR
"""
import math
import os
import struct
import sys

# A 5x7 capital font, enough for the words the pictures carry.
FONT = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "W": ["10001", "10001", "10001", "10101", "10101", "10101", "01010"],
    " ": ["00000"] * 7,
}


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def vertical_gradient(self, top, bottom):
        for y in range(self.height):
            t = y / max(1, self.height - 1)
            colour = tuple(round(a + (b - a) * t) for a, b in zip(top, bottom))
            self.pixels[y] = [colour] * self.width

    def fill_below(self, curve, colour):
        for x in range(self.width):
            for y in range(max(0, int(curve(x))), self.height):
                self.set(x, y, colour)

    def text(self, word, left, top, scale, colour, shadow=None):
        if shadow:
            self.text(word, left + max(1, scale // 2), top + max(1, scale // 2), scale, shadow)
        x = left
        for letter in word:
            glyph = FONT[letter]
            for row, bits in enumerate(glyph):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                self.set(x + column * scale + dx, top + row * scale + dy, colour)
            x += 6 * scale

    def centred_text(self, word, top, scale, colour, shadow=None):
        width = (6 * len(word) - 1) * scale
        self.text(word, (self.width - width) // 2, top, scale, colour, shadow)

    def bmp(self):
        row_size = (self.width * 3 + 3) & ~3
        image = bytearray()
        for y in reversed(range(self.height)):  # bottom-up rows
            row = bytearray()
            for r, g, b in self.pixels[y]:
                row += bytes((b, g, r))
            row += bytes(row_size - len(row))
            image += row
        header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(image), 0, 0, 14 + 40)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(image),
                           2835, 2835, 0, 0)
        return header + info + image

    def ico(self):
        # One 32-bit image with an all-opaque mask.
        xor = bytearray()
        for y in reversed(range(self.height)):
            for r, g, b in self.pixels[y]:
                xor += bytes((b, g, r, 255))
        mask_row = ((self.width + 31) // 32) * 4
        mask = bytes(mask_row * self.height)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height * 2, 1, 32, 0,
                           len(xor) + len(mask), 0, 0, 0, 0)
        image = info + xor + mask
        directory = struct.pack("<HHH", 0, 1, 1)
        entry = struct.pack("<BBBBHHII", self.width, self.height, 0, 0, 1, 32, len(image), 6 + 16)
        return directory + entry + image


def hills(canvas, base, amplitude, period, phase):
    return lambda x: base + amplitude * math.sin(x / period + phase)


def splash():
    canvas = Canvas(400, 200)
    canvas.vertical_gradient((24, 40, 96), (236, 150, 80))
    canvas.fill_below(hills(canvas, 150, 12, 40, 0.5), (46, 70, 52))
    canvas.fill_below(hills(canvas, 170, 8, 23, 2.0), (30, 48, 36))
    for x in range(60, 340, 28):  # a row of lit windows: a town on the hill
        for dy in range(4):
            for dx in range(3):
                canvas.set(x + dx, 176 + dy + (x % 3), (250, 220, 120))
    canvas.centred_text("TARNWICK", 40, 7, (250, 246, 232), shadow=(40, 24, 16))
    return canvas


def banner():
    # The splash's evening sky and hills in a strip, with the game's name, which reads the
    # same in every language of the dialog below it.
    canvas = Canvas(224, 36)
    canvas.vertical_gradient((24, 40, 96), (236, 150, 80))
    canvas.fill_below(hills(canvas, 30, 3, 17, 0.5), (46, 70, 52))
    canvas.fill_below(hills(canvas, 33, 2, 11, 2.0), (30, 48, 36))
    canvas.centred_text("TARNWICK", 5, 3, (250, 246, 232), shadow=(40, 24, 16))
    return canvas


def audio():
    canvas = Canvas(160, 80)
    canvas.vertical_gradient((236, 236, 228), (200, 208, 216))
    dark = (40, 56, 96)
    for y in range(30, 50):  # speaker box
        for x in range(30, 44):
            canvas.set(x, y, dark)
    for x in range(44, 64):  # speaker cone, flaring out from the box
        half = 10 + (x - 44) // 2
        for y in range(40 - half, 40 + half):
            canvas.set(x, y, dark)
    for radius in (14, 24, 34):  # sound waves
        for step in range(-60, 61):
            angle = math.radians(step)
            for width in range(2):
                canvas.set(round(66 + (radius + width) * math.cos(angle)),
                           round(40 + (radius + width) * math.sin(angle)), dark)
    return canvas


def icon():
    canvas = Canvas(32, 32)
    canvas.vertical_gradient((24, 40, 96), (236, 150, 80))
    canvas.fill_below(lambda x: 22 + 3 * math.sin(x / 5), (46, 70, 52))
    canvas.text("T", 8, 2, 3, (250, 246, 232))
    return canvas


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, picture in (("splash.bmp", splash()), ("options_banner.bmp", banner()),
                          ("options_audio.bmp", audio())):
        with open(os.path.join(out, name), "wb") as f:
            f.write(picture.bmp())
    with open(os.path.join(out, "tarnwick.ico"), "wb") as f:
        f.write(icon().ico())


if __name__ == "__main__":
    main()
