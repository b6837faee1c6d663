#!/usr/bin/env python3
"""Draws the game's few picture sprites into assets/ui/ (the on and off switch of the settings
panel). The PNGs are committed, so only someone changing a picture runs this; it needs nothing
beyond Python's standard library and gives the same bytes every time."""
import pathlib
import struct
import zlib

WIDTH, HEIGHT = 128, 64
SAMPLES = 4  # per axis, for smooth edges

ON_TRACK = (46, 168, 82)
OFF_TRACK = (92, 98, 115)
KNOB = (250, 250, 252)
SHADE = (0, 0, 0)


def inside_pill(x, y, left, bottom, width, height):
    radius = height / 2
    cx = min(max(x, left + radius), left + width - radius)
    cy = bottom + radius
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def inside_circle(x, y, cx, cy, radius):
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def draw(track, knob_right):
    knob_x = WIDTH - HEIGHT / 2 if knob_right else HEIGHT / 2
    rows = []
    for row in range(HEIGHT):
        line = bytearray([0])  # no filter
        for column in range(WIDTH):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = column + (sx + 0.5) / SAMPLES
                    y = row + (sy + 0.5) / SAMPLES
                    if inside_circle(x, y, knob_x, HEIGHT / 2, HEIGHT / 2 - 7):
                        paint = KNOB
                    elif inside_circle(x, y, knob_x, HEIGHT / 2 + 2, HEIGHT / 2 - 6):
                        paint = tuple(c * 0.75 for c in track)  # the knob's shadow
                    elif inside_pill(x, y, 0, 0, WIDTH, HEIGHT):
                        paint = track
                    else:
                        continue
                    colour = [c + p for c, p in zip(colour, paint)]
                    alpha += 1
            if alpha:
                colour = [c / alpha for c in colour]
            line += bytes(round(c) for c in colour) + bytes([round(255 * alpha / SAMPLES**2)])
        rows.append(bytes(line))
    return b"".join(rows)


def png(pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui"
    out.mkdir(parents=True, exist_ok=True)
    (out / "switch-on.png").write_bytes(png(draw(ON_TRACK, True)))
    (out / "switch-off.png").write_bytes(png(draw(OFF_TRACK, False)))


if __name__ == "__main__":
    main()
