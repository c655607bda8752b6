#!/usr/bin/python3
"""Assembles the web site: the game's files under names that carry their content's hash, the
page that names them, the icons drawn from the game's art, the web app manifest and the
service worker that keeps this build for offline visits.

usage: make_site.py --built DIR --pack FILE --page DIR --assets DIR --site DIR

DIR (--built) holds Emscripten's lumisette.js, .wasm and .data; FILE is the rest of the data
(stage_assets.py's rest.pack); the page folder holds index.html, sw.js and what goes beside
them; the assets are the generated set (for the icons). The site folder is made afresh, with
site.json: the build's name and each file's name in the site.
"""
import argparse
import hashlib
import io
import json
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, '..', 'assets'))

COLOUR = '#2a1630'  # the page's background, also the splash's and the manifest's
# The icons: (logical name, size, the share of the square the girl keeps within, or None for
# the desktop's rounded square). The large ones fill their square with her in its middle
# (the maskable safe zone), so that the 512 one serves either purpose: a rounded square's
# soft edge does not keep close to itself as a palette, and cost 70 kB more.
ICONS = [('icon-192.png', 192, 0.8), ('icon-512.png', 512, 0.8),
         ('apple-touch-icon.png', 180, 0.8), ('favicon.png', 48, None)]


def digest(data):
    return hashlib.sha256(data).hexdigest()


def hashed(name, data):
    stem, extension = os.path.splitext(name)
    return '%s.%s%s' % (stem, digest(data)[:16], extension)


def icons(assets):
    """The icons' PNGs, as palettes where that stays close, as the game's pictures."""
    import cairo
    import icons as drawing
    from lumi import quantise
    girl = cairo.ImageSurface.create_from_png(os.path.join(assets, 'Char1.png'))
    made = {}
    for name, size, safe in ICONS:
        surface = drawing.draw_full(girl, size, safe) if safe else drawing.draw(girl, size)
        out = io.BytesIO()
        surface.write_to_png(out)
        made[name] = quantise.smaller(out.getvalue())[0]
    return made


def manifest(names):
    icon = lambda name, size, purpose: {'src': names[name], 'sizes': '%dx%d' % (size, size),
                                        'type': 'image/png', 'purpose': purpose}
    return {
        'name': 'Lumisette', 'short_name': 'Lumisette',
        'description': 'A beauty-salon and dress-up game for young players.',
        'id': './', 'start_url': './', 'scope': './',
        'display': 'fullscreen', 'orientation': 'portrait',
        'theme_color': COLOUR, 'background_color': COLOUR,
        'icons': [icon('icon-192.png', 192, 'any'), icon('icon-512.png', 512, 'any'),
                  icon('icon-512.png', 512, 'maskable')],
    }


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    for option in ('--built', '--pack', '--page', '--assets', '--site'):
        ap.add_argument(option, required=True)
    a = ap.parse_args()
    shutil.rmtree(a.site, ignore_errors=True)
    os.makedirs(a.site)

    contents = {}  # logical name -> bytes, for the files under hashed names
    for name in ('lumisette.js', 'lumisette.wasm', 'lumisette.data'):
        with open(os.path.join(a.built, name), 'rb') as f:
            contents[name] = f.read()
    with open(a.pack, 'rb') as f:
        contents['rest.pack'] = f.read()
    contents.update(icons(a.assets))
    names = {logical: hashed(logical, data) for logical, data in contents.items()}
    site = {}  # name in the site -> bytes

    for logical, data in contents.items():
        site[names[logical]] = data
    site['manifest.webmanifest'] = json.dumps(manifest(names), indent=1).encode()
    names['manifest.webmanifest'] = 'manifest.webmanifest'

    with open(os.path.join(a.page, 'index.html'), encoding='utf-8') as f:
        page = f.read()
    head = ('<link rel="manifest" href="manifest.webmanifest">\n'
            '<link rel="icon" type="image/png" sizes="48x48" href="%s">\n'
            '<link rel="apple-touch-icon" href="%s">\n'
            '<script>window.LUMISETTE_FILES = %s; window.LUMISETTE_REST_BYTES = %d;</script>' % (
                names['favicon.png'], names['apple-touch-icon.png'],
                json.dumps({k: names[k] for k in ('lumisette.js', 'lumisette.wasm',
                                                  'lumisette.data', 'rest.pack')}),
                len(contents['rest.pack'])))
    if '<!-- site -->' not in page:
        sys.exit('make_site: index.html has no <!-- site --> line for the names')
    site['index.html'] = page.replace('<!-- site -->', head).encode()
    for extra in sorted(os.listdir(a.page)):
        if extra not in ('index.html', 'sw.js') and not extra.startswith('.'):
            with open(os.path.join(a.page, extra), 'rb') as f:
                site[extra] = f.read()

    # The worker keeps every file of this build, each checked against its hash; it is the
    # one file whose bytes change with every build, so the browser sees a new build by it.
    kept = {name: digest(data) for name, data in sorted(site.items())}
    build = digest(json.dumps(kept, sort_keys=True).encode())[:16]
    with open(os.path.join(a.page, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    site['sw.js'] = ('// Made by web/make_site.py for this build.\n'
                     'const BUILD = %s;\nconst FILES = %s;\n\n' % (
                         json.dumps(build), json.dumps(kept, indent=1)) + worker).encode()

    for name, data in site.items():
        with open(os.path.join(a.site, name), 'wb') as f:
            f.write(data)
    with open(os.path.join(a.site, 'site.json'), 'w') as f:
        json.dump({'build': build, 'names': names}, f, indent=1)
    print('make_site: build %s, %d files, %.2f MB' % (build, len(site),
                                                      sum(map(len, site.values())) / 1e6))


if __name__ == '__main__':
    main()
