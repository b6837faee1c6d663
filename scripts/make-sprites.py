#!/usr/bin/env python3
"""Draws the game's few picture sprites into assets/ui/ (the on and off switch of the settings
panel, the passengers' faces on the ride cards). The PNGs are committed, so only someone changing a picture runs this; it needs nothing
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


AVATAR = 96
SKINS = [(238, 196, 163), (205, 153, 118), (153, 107, 77), (107, 74, 54), (226, 180, 140)]
HAIR = [(31, 23, 18), (102, 64, 31), (204, 166, 89), (140, 140, 140), (120, 40, 30)]
SHIRTS = [(217, 64, 64), (51, 128, 204), (242, 217, 77), (77, 166, 102), (153, 89, 178)]


def avatar(turn, woman):
    """A passenger from the shoulders up on a round backdrop: long hair for a woman."""
    skin, hair, shirt = SKINS[turn], HAIR[(turn + 2) % 5], SHIRTS[(turn + (3 if woman else 1)) % 5]
    backdrop = (250, 214, 226) if woman else (206, 222, 250)
    size = AVATAR
    c = size / 2

    def paint_at(x, y):
        if not inside_circle(x, y, c, c, c - 1):
            return None
        head_y = size * 0.42
        if ((x - c) / (size * 0.36)) ** 2 + ((y - size * 1.02) / (size * 0.3)) ** 2 <= 1:
            return shirt
        if woman and inside_circle(x, y, c, head_y, size * 0.25) and y > head_y - size * 0.02:
            if abs(x - c) > size * 0.17:
                return hair  # hair down beside the face
        if inside_circle(x, y, c, head_y, size * 0.19):
            if y < head_y - size * (0.07 if woman else 0.09):
                return hair
            return skin
        if woman and inside_circle(x, y, c, head_y + size * 0.06, size * 0.25) and y < size * 0.7:
            return hair
        return backdrop

    rows = []
    for row in range(size):
        line = bytearray([0])
        for column in range(size):
            colour = [0.0, 0.0, 0.0]
            alpha = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    paint = paint_at(column + (sx + 0.5) / SAMPLES, row + (sy + 0.5) / SAMPLES)
                    if paint is None:
                        continue
                    colour = [a + b for a, b in zip(colour, paint)]
                    alpha += 1
            if alpha:
                colour = [a / alpha for a in colour]
            line += bytes(round(a) for a in colour) + bytes([round(255 * alpha / SAMPLES**2)])
        rows.append(bytes(line))
    return b"".join(rows)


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


def png(pixels, width=WIDTH, height=HEIGHT):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = pathlib.Path(__file__).resolve().parent.parent / "assets" / "ui"
    out.mkdir(parents=True, exist_ok=True)
    (out / "switch-on.png").write_bytes(png(draw(ON_TRACK, True)))
    (out / "switch-off.png").write_bytes(png(draw(OFF_TRACK, False)))
    for turn in range(5):
        for who, woman in (("woman", True), ("man", False)):
            (out / f"{who}-{turn}.png").write_bytes(png(avatar(turn, woman), AVATAR, AVATAR))


if __name__ == "__main__":
    main()
