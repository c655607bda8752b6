"""The game in a page, as the browser tests see it: its trace (`window.lumisette.trace`, the
desktop trace's events), waits counted in game time, and screenshots of the canvas.

    game = Game(browser, shots_dir)
    game.boot(url)                        # to the main screen; returns the seconds it took
    since = game.trace_length()
    browser.tap(269, 300.8)
    game.wait_for_scene('Level_Screen', since)
"""
import argparse
import os
import shutil
import time

import png
import serve
from browser import Browser, BrowserError

SMALL = 0.25  # screenshots for pixel checks are taken at this scale


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


SITE_FILES = ('index.html', 'sw.js', 'manifest.webmanifest', 'site.json')


def command_line():
    """The checks' arguments: the built site and the screenshot folder (made). Where the
    check cannot run it fails, saying why; it never skips."""
    parser = argparse.ArgumentParser()
    parser.add_argument('site')
    parser.add_argument('--shots', default=None)
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    shots = os.path.abspath(args.shots or os.path.join(site, '..', 'browser-test'))
    missing = [f for f in SITE_FILES if not os.path.isfile(os.path.join(site, f))]
    if missing:
        print('FAIL: the web build is incomplete (%s missing in %s); build it with '
              'scripts/web --build-only (emcc comes from scripts/setup)' %
              (', '.join(missing), site))
        raise SystemExit(1)
    if not shutil.which('chromium'):
        print('FAIL: chromium is not installed; scripts/setup installs it')
        raise SystemExit(1)
    os.makedirs(shots, exist_ok=True)
    return site, shots


def run_in_browser(site, window, checks):
    """Serves `site`, opens a browser with a `window` (width, height) page and runs
    `checks(browser, url)`; returns the exit status, printing a failure with the page's last
    console lines."""
    server, url = serve.start(site)
    browser = None
    try:
        browser = Browser(*window)
        checks(browser, url)
    except (Failure, BrowserError) as error:
        return report_failure(error, browser)
    finally:
        if browser:
            browser.close()
        server.shutdown()
    return 0


def report_failure(error, browser):
    """Prints a failed check with the page's last console lines; returns the exit status."""
    print('FAIL:', error)
    if browser and browser.console:
        print('the page\'s console, last lines:\n  ' + '\n  '.join(browser.console[-20:]))
    return 1


class Game:
    def __init__(self, browser, shots):
        self.browser, self.shots = browser, shots

    def boot(self, url, timeout=240):
        """Opens the page and waits for the main screen; returns (seconds to the first frame,
        seconds to the main screen). Starts the frame counter `mark` and `settle` use."""
        started = time.monotonic()
        self.browser.open(url)
        self.browser.wait_for('window.lumisette && window.lumisette.ready', timeout,
                              'the first frame (window.lumisette.ready)')
        first = time.monotonic() - started
        self.wait_for_scene('Main_Scren', 0, timeout)
        main = time.monotonic() - started
        self.count_frames()
        self.measure_slowness()
        return first, main

    def count_frames(self):
        """Starts the test's own frame counter in the page, with each animation frame's time
        (the browser's pace), which `mark` and `settle` use."""
        self.browser.evaluate(
            'window.__frames = 0; window.__frameAt = []; (function count(at) { '
            'window.__frames++; window.__frameAt.push(at); '
            'if (window.__frameAt.length > 600) window.__frameAt.shift(); '
            'requestAnimationFrame(count); })(performance.now())')

    def measure_slowness(self, frames=30):
        """Times `frames` animation frames and sets the browser's slowness from their pace
        (at least 1, at most 20)."""
        started = time.monotonic()
        self.browser.frames(frames)
        pace = (time.monotonic() - started) / (frames / 60)
        self.browser.slowness = min(20.0, max(1.0, pace))

    def trace(self, since=0):
        return self.browser.evaluate('window.lumisette.trace.slice(%d)' % since) or []

    def trace_length(self):
        return self.browser.evaluate('window.lumisette.trace.length')

    def wait_for_event(self, test, since, timeout, what):
        """The first trace event from index `since` on for which `test` holds."""
        timeout *= self.browser.slowness
        deadline = time.monotonic() + timeout
        while True:
            for event in self.trace(since):
                if test(event):
                    return event
            if time.monotonic() > deadline:
                kinds = [(e['kind'], e.get('name', e.get('file'))) for e in self.trace(since)
                         if e['kind'] in ('scene', 'effect')]
                raise Failure('waited %d s for %s; scenes and effects meanwhile: %s' %
                              (timeout, what, kinds))
            time.sleep(0.05)

    def wait_for_scene(self, name, since, timeout=60):
        return self.wait_for_event(lambda e: e['kind'] == 'scene' and e['name'] == name,
                                   since, timeout, 'the scene %s' % name)

    def wait_for_effect(self, file, since, timeout, what):
        return self.wait_for_event(lambda e: e['kind'] == 'effect' and e['file'] == file,
                                   since, timeout, what)

    def mark(self):
        """A point in time to wait from: (animation frames so far, wall clock)."""
        return (self.browser.evaluate('window.__frames'), time.monotonic())

    def settle(self, mark, seconds):
        """Lets at least `seconds` of game time pass since `mark`: as many animation frames
        (each one game step at least) and as much wall time."""
        frames = int(seconds * 60) - (self.browser.evaluate('window.__frames') - mark[0])
        if frames > 0:
            self.browser.frames(frames)
        time.sleep(max(0.0, seconds - (time.monotonic() - mark[1])))

    def shot(self, name):
        """Saves a full screenshot as `name`.png for looking at and returns a small one of
        the canvas (SMALL of its size) for pixel checks."""
        self.browser.screenshot(os.path.join(self.shots, name + '.png'))
        box = self.browser.canvas_box()
        return png.read(self.browser.screenshot(clip=box, scale=SMALL))
