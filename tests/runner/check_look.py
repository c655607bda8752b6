#!/usr/bin/python3
"""A photo remembers the look: taken after a scripted dress-up, its look restored with --look
gives the same character, and the same photo again pixel for pixel.

usage: check_look.py LUMISETTE DRESSUP_SCRIPT

1. The dress-up script ends with a photo (drawn without GL: only its look is used).
2. --look with that photo, --start cameraView, a photo at the same moment: photo B.
3. --look with photo B, the same again: photo C, which must equal B pixel for pixel and
   carry the same look. (B and the first photo cannot be compared by pixels: the photo
   shoot's petals and sparkles draw from the game's random stream, whose state depends on
   everything played before.)
4. The same photo without --look must differ from B: the comparison can fail.
Also: the album holds each photo, and damaged looks are refused with a message.
"""
import json
import os
import subprocess
import sys
import tempfile
import zlib

import cairo

CAMERA = '9.6 tap 697 234.9\n11 quit\n'  # the photo shoot takes touches after 9 s


def look_of(png_path):
    data = open(png_path, 'rb').read()
    at = 8
    while at < len(data):
        size = int.from_bytes(data[at:at + 4], 'big')
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + size]
        if kind == b'iTXt' and body.startswith(b'lumisette-look\0'):
            return json.loads(body.split(b'\0', 5)[5])
        at += size + 12
    return None


def with_look(png_bytes, text):
    """The PNG with its look chunk's text replaced, the chunk's CRC made to hold."""
    out, at = png_bytes[:8], 8
    while at < len(png_bytes):
        size = int.from_bytes(png_bytes[at:at + 4], 'big')
        kind, body = png_bytes[at + 4:at + 8], png_bytes[at + 8:at + 8 + size]
        if kind == b'iTXt' and body.startswith(b'lumisette-look\0'):
            body = b'lumisette-look\0\0\0\0\0' + text.encode()
            chunk = kind + body
            out += len(body).to_bytes(4, 'big') + chunk + zlib.crc32(chunk).to_bytes(4, 'big')
        else:
            out += png_bytes[at:at + size + 12]
        at += size + 12
    return out


def pixels(png_path):
    surface = cairo.ImageSurface.create_from_png(png_path)
    return bytes(surface.get_data())


def run(exe, tmp, name, script, *args, draw=True):
    data = os.path.join(tmp, name)
    path = os.path.join(tmp, name + '.txt')
    with open(path, 'w') as f:
        if draw:  # a screenshot makes the whole run draw with GL
            f.write('0.1 screenshot %s/first.png\n' % data)
        f.write(script)
    done = subprocess.run([exe, '--headless', '--data', data, '--script', path, *args],
                          capture_output=True, text=True,
                          env=dict(os.environ, LP_NUM_THREADS='2'))
    return done, data


def main(exe, dressup):
    failures = []
    check = lambda ok, what: ok or failures.append(what)
    with tempfile.TemporaryDirectory() as tmp:
        done, first = run(exe, tmp, 'dressup', open(dressup).read(), '--start',
                          'SimpleCharacterDressUp', draw=False)
        check(done.returncode == 0, 'the dress-up run failed: ' + done.stderr[-2000:])
        photo = os.path.join(first, 'Image_Save.png')
        look = look_of(photo) if os.path.exists(photo) else None
        if not look:
            print('FAIL: the dress-up run saved no photo with a look')
            return 1
        check(look['version'] == 1, 'look version %s' % look.get('version'))
        check(look['dress_dressGLob'] == 2 and look['dress_hairGlob'] == 2,
              'the look is not the dress-up\'s picks: %s' % look)
        album = os.listdir(os.path.join(first, 'photos'))
        check(len(album) == 1 and open(os.path.join(first, 'photos', album[0]), 'rb').read()
              == open(photo, 'rb').read(), 'the album does not hold the photo: %s' % album)

        photos = {}
        for name, source in (('b', photo), ('c', None), ('plain', None)):
            if name == 'c':
                source = os.path.join(photos['b'], 'Image_Save.png')
            args = ['--start', 'cameraView'] + (['--look', source] if source else [])
            done, photos[name] = run(exe, tmp, name, CAMERA, *args)
            check(done.returncode == 0, '%s run failed: %s' % (name, done.stderr[-2000:]))
        b, c, plain = (os.path.join(photos[n], 'Image_Save.png') for n in ('b', 'c', 'plain'))
        check(look_of(b) == look, 'photo B does not carry the restored look')
        check(look_of(c) == look, 'photo C does not carry the restored look')
        check(pixels(b) == pixels(c), 'photos B and C differ: the look does not reproduce it')
        check(pixels(b) != pixels(plain), 'a photo without the look equals B: check is blind')

        # Damaged looks: a message, nothing restored, the game runs on.
        with open(b, 'rb') as f:
            good = f.read()
        for label, bad in (('not a png', b'not a png'),
                           ('other version', with_look(good, json.dumps(dict(look, version=7)))),
                           ('out of range',
                            with_look(good, json.dumps(dict(look, dress_dressGLob=99)))),
                           ('a hue missing', with_look(good, json.dumps(
                               {k: v for k, v in look.items() if k != 'makeup_hairHue'}))),
                           ('bad json', with_look(good, '{"version": 1,'))):
            path = os.path.join(tmp, 'bad.png')
            with open(path, 'wb') as f:
                f.write(bad)
            done, _ = run(exe, tmp, 'bad', '1 quit\n', '--look', path, draw=False)
            message = [line for line in done.stderr.splitlines() if '--look' in line]
            check(done.returncode == 0 and len(message) == 1 and 'nothing restored' in message[0],
                  '%s: exit %d, %s' % (label, done.returncode, message))
            print('%s: %s' % (label, message[0] if message else '(no message)'))
    for f in failures:
        print('FAIL:', f)
    return 1 if failures else 0


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
