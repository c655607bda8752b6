"""The asset check must fail for the faults it exists to catch."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.environ.get('LUMISETTE_ASSETS_SRC',
                                  os.path.join(os.path.dirname(__file__), '..', '..', 'assets')))

import check  # noqa: E402


class Literals(unittest.TestCase):
    def test_comments_and_char_literals_are_skipped(self):
        src = '\n'.join([
            'play("a.png"); // "commented.png"',
            '/* "block.png"', '   still comment "x.mp3" */ q("b.mp3");',
            "char c = '\"'; r(\"c d.mp3\");",
            'auto s = R"(raw.plist)";',
            'e("esc\\"aped.png");',
        ])
        self.assertEqual([v for _, v in check.string_literals(src)],
                         ['a.png', 'b.mp3', 'c d.mp3', 'raw.plist', 'esc"aped.png'])

    def test_line_numbers_follow_the_source(self):
        src = 'x\n/* a\n b */\n"one.png"\n\n"two.png"'
        self.assertEqual(check.string_literals(src), [(4, 'one.png'), (6, 'two.png')])


class References(unittest.TestCase):
    PATTERNS = {'HMhand%d.png': (1, 3)}
    HAVE = {'HMhand1.png', 'HMhand2.png', 'HMhand3.png', 'Other button.mp3'}

    def problems(self, lit):
        return check.check_references([('a.cpp', 7, lit)], self.HAVE.__contains__, self.PATTERNS,
                                      written=('Image_Save.png',), fragments=('%d.png',),
                                      absent=('Tikka_Use_-1.png',))

    def test_cases(self):
        cases = [  # literal, expected fragment of the problem or None
            ('Other button.mp3', None),
            ('HMhand%d.png', None),
            ('Image_Save.png', None),
            ('%d.png', None),
            ('Tikka_Use_-1.png', None),
            ('Otherbutton.mp3', 'is not in the asset set'),
            ('LMleg%d.png', 'has no range in the manifest'),
            ('HMhand%02d.png', 'cannot expand'),
            ('Title_%s.png', 'cannot expand'),
        ]
        for lit, want in cases:
            with self.subTest(lit=lit):
                got = self.problems(lit)
                if want is None:
                    self.assertEqual(got, [])
                else:
                    self.assertEqual(len(got), 1)
                    self.assertIn(want, got[0])
                    self.assertIn('a.cpp:7', got[0])

    def test_a_hole_in_a_range_is_named(self):
        have = self.HAVE - {'HMhand2.png'}
        got = check.check_references([('a.cpp', 1, 'HMhand%d.png')], have.__contains__,
                                     self.PATTERNS)
        self.assertEqual(len(got), 1)
        self.assertIn('HMhand2.png', got[0])
        self.assertNotIn('HMhand1.png', got[0])


class Scan(unittest.TestCase):
    def test_no_game_code_and_new_code_are_both_handled(self):
        with tempfile.TemporaryDirectory() as d:
            self.assertEqual(check.game_references(os.path.join(d, 'missing')), [])
            self.assertEqual(check.game_references(d), [])
            os.makedirs(os.path.join(d, 'menus'))
            with open(os.path.join(d, 'menus', 'Main.cpp'), 'w') as f:
                f.write('auto a = "Img_Play.png";\nauto b = "not an asset";\n')
            with open(os.path.join(d, 'menus', 'notes.txt'), 'w') as f:
                f.write('"ignored.png"')
            self.assertEqual(check.game_references(d), [(os.path.join('menus', 'Main.cpp'), 1,
                                                         'Img_Play.png')])


class GeneratedSet(unittest.TestCase):
    def test_missing_rows_broken_files_and_present_absent_names_fail(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, 'ok.plist'), 'wb') as f:
                f.write(b'<?xml version="1.0"?><plist version="1.0"><dict/></plist>')
            with open(os.path.join(d, 'bad.json'), 'w') as f:
                f.write('{nope')
            with open(os.path.join(d, 'gone.png'), 'wb') as f:
                f.write(b'\x89PNG\r\n\x1a\n')
            entries = [{'name': 'ok.plist', 'kind': 'plist'}, {'name': 'bad.json', 'kind': 'json'},
                       {'name': 'never.mp3', 'kind': 'mp3'}]
            got = check.check_set(d, entries, ['', 'gone.png'])
            self.assertEqual(len(got), 3, got)
            self.assertTrue(any('bad.json' in p and 'parse' in p for p in got))
            self.assertTrue(any('never.mp3' in p and 'not generated' in p for p in got))
            self.assertTrue(any('gone.png' in p and 'absent' in p for p in got))


class SizeTable(unittest.TestCase):
    def test_each_picture_needs_its_real_size_in_the_table(self):
        with tempfile.TemporaryDirectory() as d:
            def png(name, w, h):
                with open(os.path.join(d, name), 'wb') as f:
                    f.write(b'\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR' + w.to_bytes(4, 'big')
                            + h.to_bytes(4, 'big'))
            png('a.png', 40, 24)
            png('b.png', 8, 8)
            png('c.png', 5, 5)
            entries = [{'name': n, 'kind': 'png'} for n in ('a.png', 'b.png', 'c.png')]
            self.assertEqual(check.check_size_table(d, entries), ['picture-sizes.txt was not generated'])
            with open(os.path.join(d, 'picture-sizes.txt'), 'w') as f:
                f.write('40 24 a.png\n8 9 b.png\n')
            got = check.check_size_table(d, entries)
            self.assertEqual(len(got), 2, got)
            self.assertTrue(any('"b.png"' in p and '8x8' in p for p in got))
            self.assertTrue(any('"c.png"' in p and 'None' in p for p in got))


class Distinct(unittest.TestCase):
    def test_two_equal_files_in_one_range_fail(self):
        with tempfile.TemporaryDirectory() as d:
            for name, data in (('a1.png', b'x'), ('a2.png', b'y'), ('a3.png', b'x'),
                               ('b1.png', b'x')):
                with open(os.path.join(d, name), 'wb') as f:
                    f.write(data)
            rows = [{'name': 'a%d.png' % k, 'pattern': 'a%d.png'} for k in (1, 2, 3)]
            rows.append({'name': 'b1.png', 'pattern': 'b%d.png'})
            self.assertEqual(check.check_distinct(d, rows),
                             ['"a3.png" is the same file as "a1.png"'])


class SpokenTable(unittest.TestCase):
    ROWS = [{'name': 'WOW .mp3', 'recipe': 'voice'}, {'name': 'SPLENDED .mp3', 'recipe': 'voice'},
            {'name': 'Other button.mp3', 'recipe': 'sfx'}]

    def test_cases(self):
        cases = [  # table, expected problems
            ({'WOW .mp3': 'Wow!', 'SPLENDED .mp3': 'Splendid!'}, []),
            ({'WOW .mp3': 'Wow!'}, ['voice "SPLENDED .mp3" has no spoken text in lumi/spoken.py']),
            ({'WOW .mp3': 'Wow!', 'SPLENDED .mp3': '  '},
             ['voice "SPLENDED .mp3" has no spoken text in lumi/spoken.py']),
            ({'WOW .mp3': 'Wow!', 'SPLENDED .mp3': 'Splendid!', 'Other button.mp3': 'Click'},
             ['spoken text "Other button.mp3" is for no voice file']),
        ]
        for table, want in cases:
            with self.subTest(table=table):
                self.assertEqual(check.check_spoken(self.ROWS, table), want)

    def test_the_real_table_covers_every_voice_of_the_manifest(self):
        import manifest
        from lumi import spoken
        self.assertEqual(check.check_spoken(manifest.expand(), spoken.SPOKEN), [])


class Levels(unittest.TestCase):
    TARGETS = {'voice': -21.0, 'sfx': -26.0, 'music': -30.0}

    def test_cases(self):
        def st(rms, peak=-6.0):
            return {'rms': rms, 'peak': peak, 'rms_pk': rms + 6}
        cases = [  # levels, targets, expected fragments of the problems
            ({'voice': [('a.mp3', st(-21.4))], 'music': [('m.mp3', st(-29.2))]}, self.TARGETS,
             []),
            ({'sfx': [('click.mp3', st(-23.9))]}, self.TARGETS, ['"click.mp3" is at -23.9']),
            ({'voice': [('a.mp3', st(-21.0, -0.3))]}, self.TARGETS, ['"a.mp3" peaks at -0.3']),
            ({}, dict(self.TARGETS, music=-20.0), ['louder than effects']),
        ]
        for levels, targets, want in cases:
            with self.subTest(levels=levels, targets=targets):
                got = check.check_levels(levels, targets)
                self.assertEqual(len(got), len(want), got)
                for g, w in zip(got, want):
                    self.assertIn(w, g)

    def test_levels_are_read_from_the_files(self):
        import subprocess
        with tempfile.TemporaryDirectory() as d:
            # A sine at half scale: RMS about -9 dB, far above an effect's level.
            subprocess.run(['sox', '-R', '-n', '-r', '16000', os.path.join(d, 'loud.mp3'),
                            'synth', '0.5', 'sine', '400', 'vol', '0.5'], check=True,
                           capture_output=True)
            rows = [{'name': 'loud.mp3', 'kind': 'mp3', 'recipe': 'sfx'},
                    {'name': 'gone.mp3', 'kind': 'mp3', 'recipe': 'voice'}]
            levels = check.sound_levels(d, rows)
            self.assertEqual(list(levels), ['sfx'])
            got = check.check_levels(levels, self.TARGETS)
            self.assertEqual(len(got), 1, got)
            self.assertRegex(got[0], r'"loud.mp3" is at -(8|9|10)\.\d dB RMS')


class LayerEdges(unittest.TestCase):
    def test_a_crop_that_cuts_its_item_fails_unless_it_bleeds(self):
        import cairo
        with tempfile.TemporaryDirectory() as d:
            for name, x in (('inside.png', 10), ('cut.png', 0)):
                img = cairo.ImageSurface(cairo.FORMAT_ARGB32, 20, 20)
                c = cairo.Context(img)
                c.rectangle(x, 8, 4, 4)
                c.set_source_rgba(1, 0, 0, 1)
                c.fill()
                img.write_to_png(os.path.join(d, name))
            rows = [{'name': 'inside.png', 'recipe': 'layer', 'params': {}},
                    {'name': 'cut.png', 'recipe': 'limb', 'params': {}},
                    {'name': 'cut.png', 'recipe': 'layer', 'params': {'bleed': True}},
                    {'name': 'cut.png', 'recipe': 'button', 'params': {}}]
            got = check.check_layer_edges(d, rows)
            self.assertEqual(got, ['"cut.png" is cut at its edge: the crop is too small'])


if __name__ == '__main__':
    unittest.main()
