#!/usr/bin/python3
"""The browser's platform services in the web build, checked in headless Chromium: sound
starts with the first touch (the browser's rule), the privacy link opens a new tab only past
the parental gate drawn in the canvas, the photo is offered as a download, and the data folder outlasts
a reload (a broken settings file in it is kept aside and the game goes on, as on the desktop).

usage: check_platform.py SITE [--shots DIR]

SITE is the built site (build/web/site, from scripts/web --build-only).
"""
import os
import re
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'web'))
import browser as driver  # noqa: E402
from game import Game, check, command_line, run_in_browser  # noqa: E402

WINDOW = (1000, 1024)
# When each screen takes touches, in seconds after its scene starts: the title after its
# entrance, the selection screen after 2 s, the photo shoot after its 9 s entry lock.
MAIN_LOCK, LEVEL_LOCK, PHOTO_LOCK = 5.5, 2.5, 9.5
# Design points; the selection screen's layer is squashed to 0.8 about y = 512, the photo
# shoot's to 0.85 (see tests/game/photo/photo_walkthrough.txt).
PRIVACY, PLAY, NEXT_PAGE, PHOTO_TILE, CAMERA = ((150, 174.4), (269, 300.8), (690, 530.4),
                                               (203, 354.4), (697, 234.9))
NUMBERS = ['zero', 'one', 'two', 'three', 'four', 'five', 'six', 'seven', 'eight', 'nine', 'ten',
           'eleven', 'twelve', 'thirteen', 'fourteen', 'fifteen', 'sixteen', 'seventeen',
           'eighteen', 'nineteen']
PHOTO_NAME = re.compile(r'^\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d\.png$')
SETTINGS = '/data/settings.plist'


class Page(Game):
    """The game's page with what these checks add: visits, reloads and the data folder."""

    def visit(self, url=None):
        """Opens the page at `url`, or reloads it, and waits for the main screen."""
        if url:
            self.boot(url)
        else:
            self.browser.evaluate('window.__before = true')
            self.browser.reload()
            # The old page's trace must not be mistaken for the new one's.
            self.browser.wait_for('!window.__before && window.lumisette && window.lumisette.ready',
                                  120, 'the reloaded page\'s first frame')
            self.wait_for_scene('Main_Scren', 0, 120)

    def logged(self, text, since=0):
        return [e['text'] for e in self.trace(since) if e['kind'] == 'log' and text in e['text']]

    def saved(self, what):
        """Waits until every write-back of the data folder to IndexedDB has finished."""
        self.browser.wait_for('window.lumisette.dataSaving === false', 30,
                              'the data folder written back after ' + what)

    def spine_flags(self):
        # The launch clears these flags once per pass over the stored keys: once on a first
        # visit, twice when the last visit's settings were read back.
        return sum(1 for e in self.trace() if e['kind'] == 'setting' and
                   e['key'] == 'SpineDataFlag_')

    def audio(self):
        return self.browser.evaluate(
            '({state: LumisetteAudio.context.state, voices: Object.keys(LumisetteAudio.voices)})')


def silent_before_the_first_touch(page):
    sound = page.audio()
    asked = [e['file'] for e in page.trace() if e['kind'] in ('music', 'effect')]
    check('lumisette.mp3' in asked and '1 main music.mp3' in asked,
          'the title voice and the music were not asked for: %s' % asked)
    check(sound == {'state': 'suspended', 'voices': []},
          'before any touch the page must be silent (the browser\'s rule): %s' % sound)


def sound_runs_after_the_touch(page):
    """The music plays from the first touch; the title voice asked for before it was dropped,
    not kept to sound late."""
    sound = page.browser.wait_for(
        '(s => s.state === "running" && s.voices.includes("0") && s)'
        '({state: LumisetteAudio.context.state, voices: Object.keys(LumisetteAudio.voices)})',
        10, 'the music after the first touch')
    title = [e['id'] for e in page.trace() if e['kind'] == 'effect' and e['file'] == 'lumisette.mp3']
    check(title and str(title[0]) not in sound['voices'],
          'the title voice asked for before the touch plays after it: %s' % sound)


def privacy_link_passes_the_gate(page):
    browser = page.browser
    page.settle(page.at_main, MAIN_LOCK)
    silent_before_the_first_touch(page)

    # The gate is drawn in the canvas; its log line says what it asks, answers in button order.
    def ask():
        since = page.trace_length()
        browser.tap(*PRIVACY)
        page.wait_for_event(lambda e: e['kind'] == 'host' and e['method'] == 'openPrivacyPolicy',
                            since, 10, 'the privacy link tapped')
        asked = page.wait_for_event(
            lambda e: e['kind'] == 'log' and 'parental gate asks: ' in e['text'], since, 10,
            'the parental gate drawn')
        question, answers = re.match(r'.*parental gate asks: (.*) \((.*)\)$', asked['text']).groups()
        words = re.findall(r'[a-z]+', question.lower())
        right = sum(NUMBERS.index(w) for w in words if w in NUMBERS)
        answers = [int(a) for a in answers.split(', ')]
        check(right in answers, 'no button answers "%s" with %d: %s' % (question, right, answers))
        return since, answers.index(right) if right in answers else 0

    def button(k):
        return (204 + 180 * k, 452)

    # A wrong answer: nothing opens, the gate closes, the game stays where it was.
    since, right = ask()
    sound_runs_after_the_touch(page)
    browser.tap(*button((right + 1) % 3))
    page.wait_for_event(lambda e: e['kind'] == 'log' and 'parental gate not passed' in e['text'],
                        since, 10, 'a wrong answer counted as a no')
    check(not any(e['kind'] == 'host' and e['method'] == 'getInstance' for e in page.trace(since)),
          'the wrong answer reached the game below the gate')

    # The right answer, tapped: the privacy page in a new tab.
    since, right = ask()
    browser.tap(*button(right))
    page.wait_for_event(lambda e: e['kind'] == 'log' and 'parental gate passed' in e['text'],
                        since, 10, 'the gate passed after the right answer')
    deadline = time.monotonic() + 10 * browser.slowness
    while True:
        tabs = [t for t in browser.send_browser('Target.getTargets')['targetInfos']
                if t['type'] == 'page']
        privacy = [t for t in tabs if 'lumisette.org/privacy' in t['url']]
        if privacy:
            break
        check(time.monotonic() < deadline, 'no new tab with the privacy page: %s' %
              [t['url'] for t in tabs])
        time.sleep(0.1)
    check(len(tabs) == 2, 'one new tab, not %s' % [t['url'] for t in tabs])
    # The reader comes back to the game: its page in front again, hidden meanwhile.
    browser.send_browser('Target.closeTarget', targetId=privacy[0]['targetId'])
    browser.send('Page.bringToFront')
    browser.wait_for('document.visibilityState === "visible"', 10, 'the game\'s page in front')


def photo_is_offered(page, downloads):
    browser = page.browser
    since = page.trace_length()
    browser.tap(*PLAY)
    page.wait_for_scene('Level_Screen', since)
    # Waits in game time as well as wall time: a slow machine may fall behind the clock.
    page.settle(page.mark(), LEVEL_LOCK)
    browser.tap(*NEXT_PAGE)
    page.settle(page.mark(), 0.5)
    browser.tap(*PHOTO_TILE)
    page.wait_for_scene('cameraView', since, 20)
    page.settle(page.mark(), PHOTO_LOCK)
    since = page.trace_length()
    browser.tap(*CAMERA)
    page.wait_for_event(lambda e: e['kind'] == 'file' and e['path'] == '/data/Image_Save.png',
                        since, 20, 'the photo written')
    deadline = time.monotonic() + 20 * browser.slowness
    while True:
        begun = browser.events('Browser.downloadWillBegin')
        done = [e for e in browser.events('Browser.downloadProgress')
                if e['params']['state'] == 'completed']
        if begun and done:
            break
        check(time.monotonic() < deadline, 'no download offered after the photo (%d begun)' %
              len(begun))
        time.sleep(0.1)
    check(len(begun) == 1, 'one download per photo, not %d' % len(begun))
    name = begun[0]['params']['suggestedFilename']
    check(PHOTO_NAME.match(name), 'the download is named %r, not as the desktop album names '
          'its photos' % name)
    with open(os.path.join(downloads, name), 'rb') as f:
        png = f.read()
    check(png.startswith(b'\x89PNG\r\n\x1a\n') and b'lumisette-look' in png,
          'the downloaded photo is not a PNG carrying the look (%d bytes)' % len(png))
    check(page.browser.evaluate('FS.readdir("/data").filter(n => n.startsWith("photos"))') == [],
          'the page kept an album in its data folder')
    page.saved('the photo')


def data_outlasts_reloads(page):
    browser = page.browser
    check(page.spine_flags() == 1, 'a first visit clears the flags once: %d' % page.spine_flags())
    page.saved('the first launch')

    page.visit()
    check(page.spine_flags() == 2, 'the second visit did not read the first one\'s settings '
          '(%d flag passes)' % page.spine_flags())
    check(browser.evaluate('FS.readdir("/data").includes("Image_Save.png")'),
          'the photo did not outlast the reload')
    page.saved('the second launch')

    # A broken settings file, as a crash of some other writer could leave it, stored as the
    # game would store it.
    browser.evaluate('new Promise((done, fail) => { FS.writeFile(%r, "<?xml version=\\"1.0\\"?>'
                     '<plist><dict><key>Spi"); FS.syncfs(false, e => e ? fail(e) : done(1)); })'
                     % SETTINGS)
    page.visit()
    kept = page.logged('are unreadable; kept as %s.corrupt-' % SETTINGS)
    check(len(kept) == 1, 'the broken settings were not logged and kept aside: %s' % kept)
    check(page.spine_flags() == 1, 'broken settings must read as empty (%d flag passes)' %
          page.spine_flags())
    page.saved('the third launch')
    files = browser.evaluate('FS.readdir("/data")')
    check(any(f.startswith('settings.plist.corrupt-') for f in files),
          'the broken file is not kept beside the settings: %s' % files)
    sound = browser.evaluate('FS.readFile(%r, {encoding: "utf8"})' % SETTINGS)
    check('<key>SpineResetData</key>' in sound and sound.rstrip().endswith('</plist>'),
          'the launch did not write sound settings over the broken ones')
    check(not [f for f in files if f.endswith('.tmp')], 'a temporary file was left: %s' % files)


def main():
    site, shots = command_line()
    downloads = tempfile.mkdtemp(prefix='lumisette-downloads-')
    # Sound waits for the page's first touch, as a browser with a real reader requires.
    driver.FLAGS = driver.FLAGS + ['--autoplay-policy=document-user-activation-required']
    started, cpu = time.monotonic(), []

    def checks(browser, url):
        browser.send_browser('Browser.setDownloadBehavior', behavior='allow',
                             downloadPath=downloads, eventsEnabled=True)
        page = Page(browser, shots)
        page.visit(url)
        page.at_main = page.mark()
        privacy_link_passes_the_gate(page)
        photo_is_offered(page, downloads)
        browser.screenshot(os.path.join(shots, 'platform-photo.png'))
        data_outlasts_reloads(page)
        cpu.append(browser.cpu_seconds())

    try:
        if run_in_browser(site, WINDOW, checks):
            return 1
    finally:
        shutil.rmtree(downloads, ignore_errors=True)
    print('web platform: sound from the first touch, the gate and the privacy tab, the photo '
          'download and the data folder across reloads all checked in %.0f s (chromium %.1f '
          'CPU seconds)' % (time.monotonic() - started, cpu[0]))
    return 0


if __name__ == '__main__':
    sys.exit(main())
