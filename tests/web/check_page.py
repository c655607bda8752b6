#!/usr/bin/python3
"""The web build played in headless Chromium, the way a child starts it: wait for the main
screen, tap play, open the hand mehndi with the mouse, tap the first design, go home and
press Escape (the back key) to the main screen. Each step is
checked in the page's trace (the desktop trace's events) and in screenshots; the page's
fitting of the canvas is checked on several window shapes, and browsers without WebGL or
WebAssembly get a plain message instead of the game. Prints the time to the main screen
and the main screen's frame time in the browser (reported, not judged).

usage: check_page.py SITE [--shots DIR]

SITE is the built site (build/web/site, from scripts/web --build-only); the screenshots go
to DIR (default: build/web/browser-test) for looking at.
"""
import gzip
import json
import math
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'web'))
import png  # noqa: E402
from browser import Browser  # noqa: E402
from game import SMALL, Game, check, command_line, run_in_browser  # noqa: E402

PAGE_BACKGROUND = (0x2a, 0x16, 0x30)  # index.html's body colour, seen beside the canvas
WINDOW = (1000, 1024)  # wider than 3:4: the canvas is 768 x 1024, 116 px in from each side
# When each screen takes touches, in seconds after its scene starts (the README's table, with
# room): the title after its entrance, the selection screen after 2 s, hand mehndi after 1 s
# (its start voice says when).
MAIN_LOCK, LEVEL_LOCK = 5.5, 2.5
PLAY, HAND_TILE, FIRST_DESIGN, HOME = (269, 300.8), (203, 692.8), (244, 172.0), (80, 934.4)
PALM = (270, 300, 490, 490)  # design points: left, bottom, right, top; bare before a design
APPRECIATION = {'Amazing mehndi design.mp3', 'awesome design.mp3', 'pretty.mp3',
                'febulous design.mp3', 'beautiful.mp3', 'impressive design.mp3', 'impressive.mp3'}


def small_box(left, bottom, right, top):
    """A design-point box as (left, top, right, bottom) in a small canvas screenshot."""
    return (round(left * SMALL), round((1024 - top) * SMALL), round(right * SMALL),
            round((1024 - bottom) * SMALL))


def mehndi_brown(rgb):
    r, g, b = rgb
    return r > g + 60 and g < 110 and b < 80


def summary(values):
    values = sorted(values)
    return {'frames': len(values), 'median': round(statistics.median(values), 2),
            'p95': round(values[int(0.95 * (len(values) - 1))], 2),
            'mean': round(statistics.fmean(values), 2)}


def check_fit(browser, width, height, scale=1):
    """In a width x height window at device pixel ratio `scale`, the canvas is the largest
    3:4 box on whole device pixels, centred, its buffer those device pixels; nothing scrolls."""
    browser.send('Emulation.setDeviceMetricsOverride', width=width, height=height,
                 deviceScaleFactor=scale, mobile=False)
    browser.frames(3)
    box = browser.canvas_box()
    page = browser.evaluate('({w: innerWidth, h: innerHeight, sw: document.documentElement'
                            '.scrollWidth, sh: document.documentElement.scrollHeight, '
                            'bw: canvas.width, bh: canvas.height})')
    unit = math.floor(min(width / 3, height / 4) * scale)
    # The buffer is the canvas's device pixels, but never more than the pictures' 768 x 1024.
    css, buffer = (3 * unit / scale, 4 * unit / scale), (3 * min(unit, 256), 4 * min(unit, 256))
    window = 'window %dx%d at %gx' % (width, height, scale)
    check(abs(box['width'] - css[0]) < 0.01 and abs(box['height'] - css[1]) < 0.01,
          '%s: canvas box %sx%s, expected %gx%g' % (window, box['width'], box['height'], *css))
    check((page['bw'], page['bh']) == buffer, '%s: drawing buffer %sx%s, expected %dx%d' %
          (window, page['bw'], page['bh'], *buffer))
    check(abs(box['left'] - (width - css[0]) / 2) <= 0.5 and
          abs(box['top'] - (height - css[1]) / 2) <= 0.5,
          '%s: canvas at (%s, %s), not centred' % (window, box['left'], box['top']))
    check(page['sw'] <= page['w'] and page['sh'] <= page['h'],
          '%s: the page scrolls (%dx%d)' % (window, page['sw'], page['sh']))


def play(game, url, figures):
    browser = game.browser

    # Launch: the splash, then the main screen; the loading screen gone.
    figures['first_frame_s'], figures['main_screen_s'] = (round(s, 2) for s in game.boot(url))
    at_main = game.mark()
    scenes = [e['name'] for e in game.trace() if e['kind'] == 'scene']
    check(scenes == ['SplashScreen', 'Main_Scren'],
          'the game starts with the splash, then the main screen: %s' % scenes)
    check(browser.evaluate("document.getElementById('loading').hidden"),
          'the loading screen still shows over the game')
    bar = browser.evaluate("document.querySelector('#loading .fill').style.width")
    check(bar == '100%', 'the loading bar never filled (the download\'s progress did not reach '
          'the page): %r' % bar)

    main_shot = game.shot('1-main-screen')
    check(main_shot.colours() >= 40,
          'the main screen looks blank: %d colours' % main_shot.colours())
    full = png.read(browser.screenshot(scale=SMALL))
    margin = round((WINDOW[0] - 768) / 2 * SMALL)
    check(all(full.pixel(x, y) == PAGE_BACKGROUND for x in (1, margin - 2, full.width - 2)
              for y in (1, full.height // 2, full.height - 2)),
          'the bands beside the canvas are not the page background')
    inside = (margin + 1, 0, full.width - margin - 1, full.height)
    check(full.count(lambda p: p == PAGE_BACKGROUND, inside) < 0.01 * main_shot.width *
          main_shot.height, 'the game does not fill the canvas')

    # The page keeps the 3:4 box fitted and centred as the window changes.
    check_fit(browser, *WINDOW)
    check_fit(browser, 600, 500)
    check_fit(browser, 600, 500, 2)
    check_fit(browser, 390, 844, 1.5)  # a phone held upright
    check_fit(browser, *WINDOW, 2)  # a 2x screen: the buffer stays at the pictures' size
    check_fit(browser, *WINDOW)

    # The main screen's frame time, measured by the game (update + draw) over 3 s once it
    # is settled (its entrance and the first pictures' decoding left out), and the browser's
    # pace of animation frames meanwhile.
    browser.frames(180)
    frames = browser.evaluate('window.lumisette.frameMs.slice(-180)')
    check(frames and all(isinstance(f, (int, float)) for f in frames),
          'window.lumisette.frameMs holds no frame times: %s' % frames)
    figures['main_frame_ms'] = summary(frames)
    at = browser.evaluate('window.__frameAt.slice(-181)')
    figures['main_frame_interval_ms'] = summary([b - a for a, b in zip(at, at[1:])])

    # Play, by touch, once the title takes touches: its sound, then the selection screen.
    game.settle(at_main, MAIN_LOCK)
    since = game.trace_length()
    browser.tap(*PLAY)
    game.wait_for_effect('Sparkle 2.mp3', since, 20, 'the play button\'s sound after the tap')
    game.wait_for_scene('Level_Screen', since)
    at_level = game.mark()
    scenes = [e['name'] for e in game.trace() if e['kind'] == 'scene']
    check(scenes == ['SplashScreen', 'Main_Scren', 'Level_Screen'],
          'play leads from the main screen to the selection screen: %s' % scenes)
    game.settle(at_level, LEVEL_LOCK)
    level_shot = game.shot('2-selection')
    check(png.differing(main_shot, level_shot) > 0.3,
          'the selection screen looks like the main screen (%.2f changed)' %
          png.differing(main_shot, level_shot))

    # The hand mehndi tile, with the mouse this time.
    since = game.trace_length()
    browser.click(*HAND_TILE)
    game.wait_for_effect('Sparkle 2.mp3', since, 20, 'the tile\'s sound after the click on it')
    game.wait_for_scene('HandMehndi', since)
    game.wait_for_event(lambda e: e['kind'] == 'screen' and e['name'] == 'Lumisette : HandMehendi',
                        since, 5, 'the hand mehndi screen reported to the host')
    voice = game.wait_for_effect('She likes to do mehndi2.mp3', since, 20,
                                 'the hand mehndi start voice (touches are on from then)')
    browser.frames(10)
    bare = game.shot('3-hand-mehndi')
    palm = small_box(*PALM)
    palm_area = (palm[2] - palm[0]) * (palm[3] - palm[1])
    check(png.differing(level_shot, bare) > 0.3, 'hand mehndi looks like the selection screen')
    check(bare.count(mehndi_brown, palm) < 0.01 * palm_area,
          'the palm is not bare before a design is chosen')

    # The first design, by touch: the click, one appreciation voice, the start voice stopped,
    # and the design drawn on the palm.
    since = game.trace_length()
    browser.tap(*FIRST_DESIGN)
    click = game.wait_for_effect('Other button.mp3', since, 20, 'the design button\'s sound')
    browser.frames(30)
    after = game.trace(since)
    voices = [e['file'] for e in after if e['kind'] == 'effect' and e['file'] in APPRECIATION
              and e['t'] == click['t']]
    check(len(voices) == 1, 'one appreciation voice with the design tap, got %s' % voices)
    check(any(e['kind'] == 'stop_effect' and e['id'] == voice['id'] for e in after),
          'the design tap did not stop the start voice')
    designed = game.shot('4-hand-design')
    share = designed.count(mehndi_brown, palm) / palm_area
    check(share > 0.04, 'the design does not show on the palm (%.3f of it is mehndi)' % share)
    figures['palm_mehndi_share'] = round(share, 3)

    # Home, then Escape (the back key) on the selection screen: back to the main screen.
    since = game.trace_length()
    browser.tap(*HOME)
    game.wait_for_scene('Level_Screen', since)
    game.settle(game.mark(), LEVEL_LOCK)
    since = game.trace_length()
    browser.key('Escape')
    game.wait_for_scene('Main_Scren', since, 20)


# A browser without WebGL or WebAssembly gets a plain message and no game.
MISSING = [(['--disable-webgl'], 'This browser cannot draw the game'),
           (['--js-flags=--jitless'], 'This browser cannot run the game')]  # no JIT, no wasm


def check_missing_features(url, site):
    # Opened as a file, the page cannot load the game, and says how to serve it.
    with Browser(600, 800) as browser:
        browser.open('file://' + os.path.join(site, 'index.html'))
        shown = browser.wait_for("(() => { const box = document.getElementById('problem'); "
                                 "return box && !box.hidden && box.innerText; })()", 30,
                                 'the message of the page opened as a file')
        check(shown.startswith('This page must be served') and 'scripts/web' in shown,
              'opened as a file, the page says %r' % shown)
    for flags, title in MISSING:
        with Browser(600, 800, flags=flags) as browser:
            browser.open(url)
            shown = browser.wait_for(
                "(() => { const box = document.getElementById('problem'); "
                "return box && !box.hidden && box.querySelector('h1').textContent; })()", 30,
                'the message of a browser started with %s' % flags)
            check(shown == title, '%s: the page says %r, expected %r' % (flags, shown, title))
            browser.frames(30)
            check(browser.evaluate("typeof window.lumisette === 'undefined' && !document."
                                   "querySelector('script[src*=\"lumisette.\"]')"),
                  '%s: the game was loaded all the same' % flags)


def download_sizes(site):
    """Each site file's size as it is and gzip-compressed (as a web server would send it)."""
    sizes = {}
    for name in sorted(os.listdir(site)):
        if name == 'site.json':
            continue
        with open(os.path.join(site, name), 'rb') as f:
            data = f.read()
        sizes[name] = {'bytes': len(data), 'gzip': len(gzip.compress(data, 6))}
    return sizes


def main():
    site, shots = command_line()
    figures = {}

    def checks(browser, url):
        play(Game(browser, shots), url, figures)
        figures['chromium_cpu_s'] = round(browser.cpu_seconds(), 1)
        check_missing_features(url, site)

    if run_in_browser(site, WINDOW, checks):
        return 1
    figures['download'] = download_sizes(site)
    with open(os.path.join(shots, 'figures.json'), 'w') as f:
        json.dump(figures, f, indent=1)
    frame = figures['main_frame_ms']
    print('web: first frame %.1f s and main screen %.1f s after opening the page' %
          (figures['first_frame_s'], figures['main_screen_s']))
    print('web: main screen frame time (update + draw) over %d frames: median %.2f ms, '
          'p95 %.2f ms, mean %.2f ms' % (frame['frames'], frame['median'], frame['p95'],
                                         frame['mean']))
    pace = figures['main_frame_interval_ms']
    print('web: main screen animation frames %.1f ms apart (median; p95 %.1f ms)' %
          (pace['median'], pace['p95']))
    sizes = figures['download']
    print('web: download, gzip-compressed: %s; total %.2f MB (%.2f MB uncompressed)' % (
        ', '.join('%s %.0f kB' % (n, s['gzip'] / 1e3) for n, s in sizes.items()),
        sum(s['gzip'] for s in sizes.values()) / 1e6, sum(s['bytes'] for s in sizes.values()) / 1e6))
    print('web: chromium used %.1f CPU seconds' % figures['chromium_cpu_s'])
    print('web: play, hand mehndi, a design, home and back all happened; screenshots in %s' % shots)
    return 0


if __name__ == '__main__':
    sys.exit(main())
