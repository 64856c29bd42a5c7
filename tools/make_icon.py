#!/usr/bin/env python3
"""Draws the program's icon, a mouse pointer with a click burst, and writes
resources/tavimo.ico: 48, 32 and 16 pixels, each in 16 colours, in 256
colours and in 32-bit colour with alpha. Standard library only.

Usage: tools/make_icon.py [output.ico]
"""

import math
import os
import struct
import sys

SIZES = (48, 32, 16)
SAMPLES = 4  # per pixel along each axis, for smooth edges in 32-bit colour

# The pointer's outline, tip first, in units of the icon's size, pointing up
# and to the left.
POINTER = [(0.0, 0.0), (0.0, 0.60), (0.14, 0.47), (0.24, 0.66), (0.33, 0.62),
           (0.23, 0.43), (0.42, 0.43)]
# Where the tip sits and how large the pointer is; the smallest image gets a
# larger pointer so that it stays legible.
TIP = (0.34, 0.31)
POINTER_SCALE = 1.0

# At 16 pixels a drawn shape blurs; the smallest image is drawn pixel by
# pixel: K outline, W pointer, O burst, Y the burst's core.
SMALL = [
    ".O..O..O........",
    "..O.O.O.........",
    "...Y............",
    "OO..K...........",
    "....KK..........",
    "..O.KWK.........",
    ".O..KWWK........",
    "....KWWWK.......",
    "....KWWWWK......",
    "....KWWWWWK.....",
    "....KWWWKKKK....",
    "....KWKWK.......",
    "....KK.KWK......",
    "....K...KWK.....",
    ".........KK.....",
    "................",
]

OUTLINE = (27, 42, 65)
POINTER_TOP = (255, 255, 255)
POINTER_BOTTOM = (214, 224, 238)
BURST = (255, 170, 20)
BURST_CORE = (255, 215, 70)

# The 16 colours of the standard Windows palette.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
       (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
       (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def pointer_polygon():
    return [(TIP[0] + x * POINTER_SCALE, TIP[1] + y * POINTER_SCALE) for x, y in POINTER]


def inside(polygon, x, y):
    result = False
    j = len(polygon) - 1
    for i, (xi, yi) in enumerate(polygon):
        xj, yj = polygon[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            result = not result
        j = i
    return result


def segment_distance(px, py, x1, y1, x2, y2):
    dx, dy = x2 - x1, y2 - y1
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / length))
    return math.hypot(x1 + t * dx - px, y1 + t * dy - py)


def edge_distance(polygon, x, y):
    return min(segment_distance(x, y, *polygon[i - 1], *polygon[i]) for i in range(len(polygon)))


def burst_rays():
    """The click burst's strokes, away from the pointer."""
    rays = []
    for degrees in (135, 180, 225, 270, 315):
        a = math.radians(degrees)
        rays.append((TIP[0] + 0.12 * math.cos(a), TIP[1] + 0.12 * math.sin(a),
                     TIP[0] + 0.25 * math.cos(a), TIP[1] + 0.25 * math.sin(a)))
    return rays


def sample_color(size, x, y, polygon, rays):
    """The colour (r, g, b, a) at a point of the icon, in units of its size."""
    pixel = 1.0 / size
    ray_width = max(0.06, 1.0 * pixel)
    outline_width = max(0.045, 1.0 * pixel)
    color = None
    for x1, y1, x2, y2 in rays:
        if segment_distance(x, y, x1, y1, x2, y2) <= ray_width / 2:
            color = BURST
    if math.hypot(x - TIP[0], y - TIP[1]) <= max(0.05, 1.2 * pixel):
        color = BURST_CORE
    in_pointer = inside(polygon, x, y)
    near_edge = edge_distance(polygon, x, y) <= outline_width / 2
    if in_pointer or near_edge:
        color = OUTLINE
    if in_pointer and not near_edge:
        t = max(0.0, min(1.0, (y - TIP[1]) / 0.65))
        color = tuple(round(a + (b - a) * t) for a, b in zip(POINTER_TOP, POINTER_BOTTOM))
    return (0, 0, 0, 0) if color is None else color + (255,)


def render(size, samples):
    """Rows of (r, g, b, a) pixels, top row first: with one sample a pixel
    the edges are crisp (for the palette images, whose transparency is all
    or nothing, and for the smallest size), with more they are smooth."""
    polygon = pointer_polygon()
    rays = burst_rays()
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            r = g = b = a = 0
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    cr, cg, cb, ca = sample_color(size, x, y, polygon, rays)
                    r += cr * ca
                    g += cg * ca
                    b += cb * ca
                    a += ca
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(r / a), round(g / a), round(b / a),
                            round(a / (samples * samples))))
        rows.append(row)
    return rows


def small_pixels():
    """The 16-pixel image from its pixel map, the pointer shaded downwards."""
    rows = []
    for y, line in enumerate(SMALL):
        t = y / (len(SMALL) - 1)
        pointer = tuple(round(a + (b - a) * t) for a, b in zip(POINTER_TOP, POINTER_BOTTOM))
        colors = {'K': OUTLINE, 'W': pointer, 'O': BURST, 'Y': BURST_CORE}
        rows.append([colors[c] + (255,) if c in colors else (0, 0, 0, 0) for c in line])
    return rows


def nearest(palette, color):
    r, g, b = color[:3]
    best = min(range(len(palette)),
               key=lambda i: (palette[i][0] - r) ** 2 * 3 + (palette[i][1] - g) ** 2 * 4 +
               (palette[i][2] - b) ** 2 * 2)
    return best


def popular_palette(rows, count):
    """Up to `count` colours for the opaque pixels, by how often they occur."""
    buckets = {}
    for row in rows:
        for r, g, b, a in row:
            if a < 128:
                continue
            key = (r >> 3, g >> 3, b >> 3)
            total = buckets.setdefault(key, [0, 0, 0, 0])
            total[0] += r
            total[1] += g
            total[2] += b
            total[3] += 1
    ranked = sorted(buckets.values(), key=lambda t: -t[3])[:count]
    palette = [(round(t[0] / t[3]), round(t[1] / t[3]), round(t[2] / t[3])) for t in ranked]
    return palette + [(0, 0, 0)] * (count - len(palette))


def row_bytes(bits, width):
    return ((bits * width + 31) // 32) * 4


def and_mask(rows, size):
    """The transparency mask, bottom row first: a set bit is transparent."""
    data = bytearray()
    for row in reversed(rows):
        line = bytearray(row_bytes(1, size))
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        data += line
    return bytes(data)


def header(size, bits, colors):
    image = row_bytes(bits, size) * size + row_bytes(1, size) * size
    return struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, bits, 0, image, 0, 0, colors, 0)


def palette_image(rows, size, palette, bits):
    data = bytearray(header(size, bits, len(palette)))
    for r, g, b in palette:
        data += bytes((b, g, r, 0))
    cache = {}
    for row in reversed(rows):
        line = bytearray(row_bytes(bits, size))
        for x, color in enumerate(row):
            if color[3] < 128:
                index = 0
            else:
                index = cache.setdefault(color[:3], nearest(palette, color))
            if bits == 8:
                line[x] = index
            else:
                line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        data += line
    return bytes(data + and_mask(rows, size))


def true_color_image(rows, size):
    data = bytearray(header(size, 32, 0))
    for row in reversed(rows):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    return bytes(data + and_mask(rows, size))


def icon_file(images):
    """images: (size, bits, data) each."""
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b''
    body = b''
    for size, bits, data in images:
        colors = 16 if bits == 4 else 0
        entries += struct.pack('<BBBBHHII', size % 256, size % 256, colors, 0, 1, bits,
                               len(data), offset + len(body))
        body += data
    return directory + entries + body


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources',
                                                                'tavimo.ico')
    images = []
    for size in SIZES:
        crisp = small_pixels() if size == 16 else render(size, 1)
        smooth = crisp if size == 16 else render(size, SAMPLES)
        images.append((size, 4, palette_image(crisp, size, VGA, 4)))
        images.append((size, 8, palette_image(crisp, size, popular_palette(crisp, 256), 8)))
        images.append((size, 32, true_color_image(smooth, size)))
    with open(target, 'wb') as out:
        out.write(icon_file(images))


if __name__ == '__main__':
    main()
