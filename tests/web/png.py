"""Reads the browser's screenshots (8-bit RGB or RGBA PNG, not interlaced) into pixel rows,
with the few measures the browser test needs. Pure Python: keep the pictures small (the
driver's screenshot can scale them down)."""
import struct
import zlib


class Picture:
    def __init__(self, width, height, rows):
        self.width, self.height = width, height
        self.rows = rows  # one bytes object of RGB triples per row, top row first

    def pixel(self, x, y):
        return tuple(self.rows[y][3 * x:3 * x + 3])

    def pixels(self, box=None):
        """RGB triples in `box` = (left, top, right, bottom) in this picture's pixels."""
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(max(0, top), min(self.height, bottom)):
            row = self.rows[y]
            for x in range(max(0, left), min(self.width, right)):
                yield tuple(row[3 * x:3 * x + 3])

    def colours(self, box=None, step=8):
        """How many distinct colours `box` holds, each channel rounded to `step`."""
        return len({(r // step, g // step, b // step) for r, g, b in self.pixels(box)})

    def count(self, test, box=None):
        return sum(1 for p in self.pixels(box) if test(p))


def differing(a, b, box=None, threshold=24):
    """The share of pixels in `box` whose largest channel difference is over `threshold`."""
    if (a.width, a.height) != (b.width, b.height):
        raise ValueError('pictures of different sizes')
    pairs = list(zip(a.pixels(box), b.pixels(box)))
    changed = sum(1 for p, q in pairs if max(abs(p[i] - q[i]) for i in range(3)) > threshold)
    return changed / max(1, len(pairs))


def read(data):
    """A Picture from PNG bytes."""
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise ValueError('not a PNG')
    at, idat, header = 8, [], None
    while at < len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + size]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat.append(body)
        at += size + 12
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError('only 8-bit RGB or RGBA PNG without interlacing is read here')
    channels = 3 if colour == 2 else 4
    stride = width * channels
    raw = zlib.decompress(b''.join(idat))
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line) if channels == 3 else bytes(
            b for i in range(0, stride, 4) for b in line[i:i + 3]))
        previous = line
    return Picture(width, height, rows)


def unfilter(kind, line, previous, bpp):
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, len(line)):
            line[i] = (line[i] + line[i - bpp]) & 255
    elif kind == 2:
        for i in range(len(line)):
            line[i] = (line[i] + previous[i]) & 255
    elif kind == 3:
        for i in range(len(line)):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + previous[i]) >> 1)) & 255
    elif kind == 4:
        for i in range(len(line)):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    else:
        raise ValueError('unknown PNG filter %d' % kind)
