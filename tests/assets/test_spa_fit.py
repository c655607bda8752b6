"""The spa's pictures fit where the scene puts them: measured on the generated pictures,
placed as the scene places them (its layer coordinates, anchors and scales)."""
import os
import sys
import unittest

SRC = os.environ.get('LUMISETTE_ASSETS_SRC',
                     os.path.join(os.path.dirname(__file__), '..', '..', 'assets'))
sys.path.insert(0, SRC)
BUILT = os.environ.get('LUMISETTE_ASSET_DIR', '')

try:
    import cairo
    from lumi import contact
    from lumi import spa_layout as L
except ImportError:  # run by a Python without cairo: the check says so and skips
    cairo = None

W, H = 768, 1024
TOLERANCE = 4          # points a drawn edge may stand beyond the picture it lies on


def _ready():
    return cairo is not None and os.path.isfile(os.path.join(BUILT, 'onlyFace.png'))


class Mask:
    """The drawn part (alpha > 0) of pictures placed in the layer, one byte per point."""

    def __init__(self, items, grow=0):
        self.surface = cairo.ImageSurface(cairo.FORMAT_A8, W, H)
        c = cairo.Context(self.surface)
        # Growing by n: the union of the shapes moved by up to n points in x and y.
        steps = []
        while grow > 0:
            steps.append(min(grow, 1 << len(steps)))
            grow -= steps[-1]
        for it in items:
            contact.place(c, cairo.ImageSurface.create_from_png(os.path.join(BUILT, it['name'])),
                          it, squash=1)
        for n in steps:
            grown = cairo.ImageSurface(cairo.FORMAT_A8, W, H)
            g = cairo.Context(grown)
            for dx in (-n, 0, n):
                for dy in (-n, 0, n):
                    g.set_source_surface(self.surface, dx, dy)
                    g.paint()
            self.surface = grown
        self.surface.flush()

    def rows(self):
        data, stride = bytes(self.surface.get_data()), self.surface.get_stride()
        return [data[y * stride:y * stride + W] for y in range(H)]

    def count(self):
        return sum(W - row.count(0) for row in self.rows())

    def minus(self, other):
        """Points drawn here and not in other (any alpha there removes the point)."""
        solid = cairo.ImageSurface(cairo.FORMAT_A8, W, H)
        s = cairo.Context(solid)
        s.set_source_surface(other.surface, 0, 0)
        s.paint()
        s.set_operator(cairo.OPERATOR_ADD)
        for _ in range(8):      # doubling saturates every non-zero alpha at 255
            s.set_source_surface(solid, 0, 0)
            s.paint()
        c = cairo.Context(self.surface)
        c.set_operator(cairo.OPERATOR_DEST_OUT)
        c.set_source_surface(solid, 0, 0)
        c.paint()
        self.surface.flush()
        return self

    def keep(self, x0, y0, x1, y1):
        """Only the points inside the rectangle (layer points, y up)."""
        c = cairo.Context(self.surface)
        c.set_operator(cairo.OPERATOR_CLEAR)
        c.rectangle(0, 0, W, H)
        c.rectangle(x1, H - y1, x0 - x1, y1 - y0)   # the opposite winding cuts it out
        c.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
        c.fill()
        self.surface.flush()
        return self

    def centre(self):
        n = sx = sy = 0
        for y, row in enumerate(self.rows()):
            for x, a in enumerate(row):
                if a:
                    n += a
                    sx += a * x
                    sy += a * y
        return sx / n, H - sy / n     # back to y up


def drawn_bounds(img):
    """(x0, y0, x1, y1) of the pixels with alpha > 0, rows from the top."""
    img.flush()
    data, stride, w = bytes(img.get_data()), img.get_stride(), img.get_width()
    alpha = 3 if sys.byteorder == 'little' else 0
    rows = [y for y in range(img.get_height())
            if any(data[y * stride + alpha:y * stride + 4 * w:4])]
    cols = [x for x in range(w)
            if any(data[y * stride + 4 * x + alpha] for y in rows)]
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def points_outside(items, within, grow=TOLERANCE):
    return Mask(items).minus(Mask(within, grow)).count()


@unittest.skipUnless(_ready(), 'needs the generated set (LUMISETTE_ASSET_DIR) and cairo')
class SpaFit(unittest.TestCase):
    def test_face_pictures_lie_on_the_face(self):
        skin = [L.FACE]
        cases = ([(it, skin) for it in [L.mask(k) for k in (1, 2, 3)] + [L.DUST, L.STAIN]
                  + L.POUCHES + L.PIMPLES + L.drops(0.0) + L.drops(1.0)]
                 # The cucumbers cover the eyes, which are holes in the face picture.
                 + [(L.cucumber(name, eye), skin + [L.EYE_WHITES])
                    for name, eye in (('cucumber_l.png', 'left'), ('cucumber_r.png', 'right'))])
        for it, within in cases:
            with self.subTest(picture=it['name'], at=(it['x'], it['y'])):
                self.assertGreater(Mask([it]).count(), 0, 'draws nothing')
                self.assertEqual(points_outside([it], within), 0)

    def test_cucumbers_are_centred_on_the_eyes(self):
        # The eye centres as the eye-white picture draws them, left and right of the middle.
        halves = [Mask([L.EYE_WHITES]).keep(0, 0, 400, H).centre(),
                  Mask([L.EYE_WHITES]).keep(400, 0, W, H).centre()]
        for (picture, eye), (ex, ey) in zip((('cucumber_l.png', 'left'),
                                             ('cucumber_r.png', 'right')), halves):
            with self.subTest(picture=picture):
                cx, cy = Mask([L.cucumber(picture, eye)]).centre()
                self.assertLess(abs(cx - ex), 3, (cx, cy, ex, ey))
                self.assertLess(abs(cy - ey), 3, (cx, cy, ex, ey))

    def test_stray_hairs_grow_from_the_brows(self):
        brows = Mask([L.BROWS])
        near = Mask([L.BROWS], grow=14)
        for it in L.STRAY:
            with self.subTest(picture=it['name']):
                hair = Mask([it]).count()
                self.assertGreater(hair, 20, 'too small to see')
                on_brow = hair - Mask([it]).minus(brows).count()
                self.assertGreater(on_brow, hair // 5, 'not rooted in the brow')
                self.assertEqual(Mask([it]).minus(near).count(), 0, 'strays off the brow')
                # It shows: a good part lies outside the brow.
                self.assertGreater(hair - on_brow, hair // 3)

    def test_towel_covers_the_crown_and_leaves_the_face_free(self):
        keep_free = [L.BROWS, L.EYE_WHITES] + L.PIMPLES + L.drops(0.0)
        for it in keep_free:
            with self.subTest(covers=it['name'], at=(it['x'], it['y'])):
                inside = Mask([it]).count()
                self.assertEqual(Mask([it]).minus(Mask([L.TOWEL])).count(), inside)
        # The top of the head (the face's drawn part above the brows' band) is under it.
        crown = Mask([L.FACE]).keep(0, L.BROWS['y'] + 120, W, H)
        total = crown.count()
        self.assertGreater(total, 1000)
        self.assertLess(crown.minus(Mask([L.TOWEL])).count(), total * 0.02)

    def test_pimple_spots_are_fingertip_sized(self):
        spot = cairo.ImageSurface.create_from_png(os.path.join(BUILT, L.SPOT_PICTURE))
        self.assertGreaterEqual(min(spot.get_width(), spot.get_height()), 44)
        m = Mask([dict(L.PIMPLES[0])])
        data = b''.join(m.rows())
        self.assertGreater(max(data), 200, 'the spot must be plainly visible')
        xs = [x for row in m.rows() for x, a in enumerate(row) if a > 40]
        self.assertGreaterEqual(max(xs) - min(xs), 30)

    def test_tools_work_where_they_are_drawn(self):
        # The working point of each tool in hand lies on its drawn part; for the tools that
        # work with their tip (brush bristles, steamer nozzle, remover loop, tweezer tips)
        # it is also the drawn part's far end seen from the finger.
        tipped = ('brush1', 'brush2', 'brush3', 'steamer', 'remover', 'tweezers')
        fx, fy = 384, 300
        for tool, (name, _, _, (ox, oy)) in L.IN_HAND.items():
            with self.subTest(tool=tool):
                x, y = fx + ox, fy + oy
                self.assertGreater(Mask([L.in_hand(tool, fx, fy)]).keep(x - 6, y - 6, x + 6,
                                                                         y + 6).count(), 0,
                                   (name, ox, oy))
                if tool not in tipped:
                    continue
                length = (ox * ox + oy * oy) ** 0.5
                ux, uy = ox / length, oy / length
                far = max(((px - fx) * ux + (H - py - fy) * uy)
                          for py, row in enumerate(Mask([L.in_hand(tool, fx, fy)]).rows())
                          for px, a in enumerate(row) if a > 128)
                # The remover works at its loop's centre: the ring stands beyond it.
                self.assertLess(abs(far - length), 16 if tool == 'remover' else 8,
                                (name, far, length))

    def test_stage_three_tools_take_their_own_touches(self):
        # A touch in two tool boxes picks both (the steamer last), so the boxes must not meet.
        boxes = []
        for it in L.STAGE_TOOLS[3]:
            img = cairo.ImageSurface.create_from_png(os.path.join(BUILT, it['name']))
            w, h = img.get_width(), img.get_height()
            ax, ay = it['anchor']
            boxes.append((it['name'], it['x'] - ax * w, it['y'] - ay * h,
                          it['x'] + (1 - ax) * w, it['y'] + (1 - ay) * h))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                with self.subTest(a=a[0], b=b[0]):
                    self.assertTrue(a[3] <= b[1] or b[3] <= a[1] or a[4] <= b[2] or b[4] <= a[2],
                                    (a, b))

    def test_panel_and_buttons_stay_in_the_window(self):
        items = [L.PANEL, L.HOME, L.HOME_GROWN] + L.ARROWS + [it for tools in L.STAGE_TOOLS.values()
                                                 for it in tools]
        items += [L.FACE, L.TOWEL, L.EYE_WHITES, L.BROWS, L.LIPS]
        for it in items:
            with self.subTest(picture=it['name']):
                img = cairo.ImageSurface.create_from_png(os.path.join(BUILT, it['name']))
                (px0, py0, px1, py1), (w, h) = drawn_bounds(img), (img.get_width(),
                                                                   img.get_height())
                sx, sy = it['scale']
                ax, ay = it['anchor']
                # Picture rows run from the top; layer y runs up.
                x0, y0 = L.to_screen(it['x'] + (px0 - ax * w) * sx,
                                     it['y'] + (h - py1 - ay * h) * sy)
                x1, y1 = L.to_screen(it['x'] + (px1 - ax * w) * sx,
                                     it['y'] + (h - py0 - ay * h) * sy)
                # Two points for the panel's place at 383 and anti-aliased edges.
                self.assertGreaterEqual(x0, -2)
                self.assertLessEqual(x1, W + 2)
                self.assertGreaterEqual(y0, -2)
                self.assertLessEqual(y1, H + 2)

if __name__ == '__main__':
    unittest.main()
