"""Where a picture is not fully transparent, recorded in its PNG so the engine need not scan
the decoded pixels for it.

The rule is the engine's (`visibleArea`): the box of the pixels whose alpha is not 0, widened
by one pixel on each side within the picture; and the box cut into 32 x 32 tiles with such a
pixel within one pixel of them, runs of tiles along a row joined, a run under one of the same
columns in the row above making that part taller; the parts are kept only when they cover at
most half the box. A test compares what is recorded with the engine's scan of every picture.

The chunk, `lmVb` (ancillary, private, safe to copy), sits just after IHDR:
version (1 byte, 1), box x, y, width, height (4 x uint16), part count (uint32), then each
part's x, y, width, height (4 x uint16); big-endian, pixels, rows from the top.
"""
import struct
import sys
import zlib

CHUNK = b'lmVb'
VERSION = 1
TILE = 32


def _alpha_rows(surface):
    """Each row's alpha bytes of a cairo ARGB32 surface (native-endian words, alpha on top)."""
    surface.flush()
    w, h, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    plane = bytes(surface.get_data())[3 if sys.byteorder == 'little' else 0::4]
    words = stride // 4
    return w, h, [plane[y * words:y * words + w] for y in range(h)]


def _box(w, h, rows):
    shown = [y for y in range(h) if rows[y].strip(b'\0')]
    if not shown:
        return (0, 0, 0, 0)
    top, bottom = shown[0], shown[-1]
    left = min(w - len(rows[y].lstrip(b'\0')) for y in shown)
    right = max(len(rows[y].rstrip(b'\0')) - 1 for y in shown)
    left, top = max(0, left - 1), max(0, top - 1)
    right, bottom = min(w - 1, right + 1), min(h - 1, bottom + 1)
    return (left, top, right - left + 1, bottom - top + 1)


def _parts(rows, box):
    x0, y0, bw, bh = box
    x1, y1 = x0 + bw, y0 + bh
    columns, bands = -(-bw // TILE), -(-bh // TILE)
    if columns * bands < 4:
        return []
    # Tile t takes the pixels from one before it to one after it (linear filtering spreads
    # each pixel by up to one), within the box.
    spans = [(max(x0, x0 + t * TILE - 1), min(x1, x0 + (t + 1) * TILE + 1)) for t in range(columns)]
    zeros = bytes(TILE + 2)
    row_tiles = {}
    for y in range(y0, y1):
        row = rows[y]
        if not row[x0:x1].strip(b'\0'):
            continue
        row_tiles[y] = [row[a:b] != zeros[:b - a] for a, b in spans]
    parts, above, covered = [], [], 0
    for ty in range(bands):
        top, bottom = y0 + ty * TILE, min(y1, y0 + (ty + 1) * TILE)
        shown = [False] * columns
        for y in range(max(y0, top - 1), min(y1, bottom + 1)):
            flags = row_tiles.get(y)
            if flags:
                shown = [a or b for a, b in zip(shown, flags)]
        here, tx = [], 0
        while tx < columns:
            if not shown[tx]:
                tx += 1
                continue
            start = tx
            while tx < columns and shown[tx]:
                tx += 1
            left, right = x0 + start * TILE, min(x1, x0 + tx * TILE)
            same = next((o for o in above if o[0] == start and o[1] == tx), None)
            if same:
                part = same[2]
                px, py, pw, _ = parts[part]
                parts[part] = (px, py, pw, bottom - py)
            else:
                part = len(parts)
                parts.append((left, top, right - left, bottom - top))
            covered += (right - left) * (bottom - top)
            here.append((start, tx, part))
        above = here
    return [] if covered > 0.5 * bw * bh else parts


def visible_area(surface):
    """(box, parts) of a cairo ARGB32 surface, as the engine finds them in its pixels."""
    w, h, rows = _alpha_rows(surface)
    box = _box(w, h, rows)
    return box, (_parts(rows, box) if box[2] else [])


def chunk(box, parts):
    data = struct.pack('>B4HI', VERSION, *box, len(parts))
    data += b''.join(struct.pack('>4H', *p) for p in parts)
    return struct.pack('>I', len(data)) + CHUNK + data + struct.pack('>I', zlib.crc32(CHUNK + data))


def with_chunk(png, box, parts):
    """`png` with the chunk inserted after its IHDR (which is 8 + 25 bytes in)."""
    assert png[12:16] == b'IHDR'
    return png[:33] + chunk(box, parts) + png[33:]
