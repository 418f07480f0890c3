#!/usr/bin/env python3
"""Draws the menu's sprites (avatars, the sound switch, panels, tiles, coins, a tick) as PNG files.

    python3 tools/make-sprites.py          # rewrites data/sprites/*.png

Each sprite is a function of the pixel position, sampled 4 times a pixel for smooth edges; the same run
always writes the same files.
"""
import math
import pathlib
import struct
import zlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "data" / "sprites"


def png(path, width, height, pixel):
    rows = bytearray()
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for y in range(height):
        rows.append(0)
        for x in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for ox, oy in offsets:
                r, g, b, a = pixel((x + ox) / width, (y + oy) / height)
                acc[0] += r * a
                acc[1] += g * a
                acc[2] += b * a
                acc[3] += a
            alpha = acc[3] / 4
            if alpha > 0:
                rows.extend(int(min(255, c / acc[3] * 255 + 0.5)) for c in acc[:3])
            else:
                rows.extend((0, 0, 0))
            rows.append(int(alpha * 255 + 0.5))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) +
                     chunk(b"IEND", b""))


CLEAR = (0, 0, 0, 0)


def hexcolor(text, alpha=1.0):
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


def rounded_box(x, y, inset, radius):
    """Signed distance to a rounded square filling the unit square less `inset`."""
    half = 0.5 - inset
    qx = abs(x - 0.5) - half + radius
    qy = abs(y - 0.5) - half + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def avatar(skin, hair, shirt, backdrop):
    skin, hair, shirt, backdrop = map(hexcolor, (skin, hair, shirt, backdrop))

    def pixel(x, y):
        if circle(x, y, 0.5, 0.5, 0.48) > 0:
            return CLEAR
        if circle(x, y, 0.5, 1.05, 0.42) < 0:
            return shirt
        head = circle(x, y, 0.5, 0.45, 0.2)
        if head < 0:
            if y < 0.36 or (y < 0.45 and abs(x - 0.5) > 0.16):
                return hair
            if circle(x, y, 0.43, 0.46, 0.025) < 0 or circle(x, y, 0.57, 0.46, 0.025) < 0:
                return hexcolor("1e1e28")
            if abs(y - 0.54) < 0.012 and abs(x - 0.5) < 0.06:
                return hexcolor("8a3b3b")
            return skin
        if circle(x, y, 0.5, 0.4, 0.23) < 0 and y < 0.42:
            return hair
        return backdrop

    return pixel


def avatar_frame(x, y):
    d = circle(x, y, 0.5, 0.5, 0.47)
    return hexcolor("ffd23c") if -0.045 < d < 0 else CLEAR


def speaker(x, y, colour):
    if 0.18 < x < 0.34 and 0.38 < y < 0.62:
        return colour
    if 0.34 <= x < 0.52 and abs(y - 0.5) < 0.12 + (x - 0.34) * 1.1:
        return colour
    return None


def sound_on(x, y):
    white = hexcolor("ffffff")
    if circle(x, y, 0.5, 0.5, 0.48) > 0:
        return CLEAR
    hit = speaker(x, y, white)
    if hit:
        return hit
    for radius in (0.16, 0.28):
        d = circle(x, y, 0.5, 0.5, radius)
        if abs(d) < 0.028 and x > 0.56:
            return white
    return hexcolor("2e9e48")


def sound_off(x, y):
    white = hexcolor("ffffff")
    if circle(x, y, 0.5, 0.5, 0.48) > 0:
        return CLEAR
    hit = speaker(x, y, white)
    if hit:
        return hit
    if 0.6 < x < 0.84 and 0.36 < y < 0.64 and (abs((x - 0.72) - (y - 0.5)) < 0.035 or abs((x - 0.72) + (y - 0.5)) < 0.035):
        return white
    return hexcolor("b03a3a")


def panel(x, y):
    d = rounded_box(x, y, 0.0, 0.06)
    if d > 0:
        return CLEAR
    if d > -0.012:
        return hexcolor("e8b84a")
    shade = 0.1 + 0.06 * (1 - y)
    return (shade * 0.8, shade, shade * 1.6, 1.0)


def tile(x, y):
    d = rounded_box(x, y, 0.0, 0.12)
    if d > 0:
        return CLEAR
    if d > -0.03:
        return (1, 1, 1, 0.9)
    return (1, 1, 1, 0.75)


def coins(x, y):
    gold, dark, light = hexcolor("f2c230"), hexcolor("a7761a"), hexcolor("fff1a8")
    for cy in (0.7, 0.58, 0.46):
        if abs(x - 0.5) < 0.32 and abs(y - cy) < 0.05:
            return dark if abs(y - cy) > 0.035 else gold
    d = circle(x, y, 0.5, 0.34, 0.3)
    if d < 0:
        if d > -0.04:
            return dark
        if abs(x - 0.5) < 0.035 and abs(y - 0.34) < 0.16:
            return light
        return gold
    return CLEAR


def tick(x, y):
    if circle(x, y, 0.5, 0.5, 0.48) > 0:
        return CLEAR

    def near(ax, ay, bx, by):
        t = max(0, min(1, ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / ((bx - ax) ** 2 + (by - ay) ** 2)))
        return math.hypot(x - (ax + t * (bx - ax)), y - (ay + t * (by - ay))) < 0.07

    if near(0.27, 0.52, 0.44, 0.69) or near(0.44, 0.69, 0.75, 0.33):
        return hexcolor("ffffff")
    return hexcolor("2e9e48")


SPRITES = {
    "avatar_1": (avatar("f1c7a0", "3b2a1e", "2f6fd0", "9fd3f0"), 128),
    "avatar_2": (avatar("d59a6a", "141414", "d04a4a", "f5d27a"), 128),
    "avatar_3": (avatar("f6d5b8", "d9a441", "3fa45b", "c9b6f2"), 128),
    "avatar_4": (avatar("8d5a3b", "2b1b12", "8a4fc9", "f2a9a0"), 128),
    "avatar_frame": (avatar_frame, 128),
    "sound_on": (sound_on, 96),
    "sound_off": (sound_off, 96),
    "panel": (panel, 256),
    "tile": (tile, 96),
    "coins": (coins, 96),
    "tick": (tick, 64),
}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, (pixel, size) in SPRITES.items():
        png(OUT / f"{name}.png", size, size, pixel)
        print(f"wrote {OUT / name}.png")


if __name__ == "__main__":
    main()
