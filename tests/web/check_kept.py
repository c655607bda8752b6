#!/usr/bin/python3
"""The web version kept by a family, checked in headless Chromium: installable (no
installability error), a first visit over an emulated 10 Mbit/s line with 40 ms round trips
(the main screen before the rest of the pictures and sounds has arrived; a scene that needs
them waits behind its fade, and shows its own pictures once they are there), then the visits
from the kept copy: a repeat visit, one whose browser refuses persistent storage, one with a
damaged file in the cache (fetched again), one without the network (to the main screen and
into an activity), and one after a new build was served (the new one taken, the old cache
gone). Prints and writes the figures beside their goals.

usage: check_kept.py SITE [--shots DIR]
"""
import base64
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, '..', '..', 'web'))
import png  # noqa: E402
import serve  # noqa: E402
from browser import Browser, BrowserError  # noqa: E402
from check_platform import Page  # noqa: E402
from game import check, command_line, report_failure, Failure  # noqa: E402

WINDOW = (600, 800)
LINE = dict(offline=False, latency=40, downloadThroughput=10e6 / 8, uploadThroughput=10e6 / 8)
GOALS = {'first_visit_bytes': 4.5e6, 'first_visit_main_s': 4.0, 'repeat_visit_main_s': 1.5}
MAIN_LOCK, LEVEL_LOCK = 5.5, 2.5
PLAY, HAND_TILE = (269, 300.8), (203, 692.8)


def names(site):
    with open(os.path.join(site, 'site.json')) as f:
        return json.load(f)


def brightness(picture):
    total = picture.count(lambda p: True)
    return sum(sum(picture.pixel(x, y)) / 3 for y in range(picture.height)
               for x in range(picture.width)) / max(1, total)


def cache_state(browser):
    return browser.evaluate(
        '(async () => { const out = {}; for (const k of await caches.keys()) '
        '{ out[k] = (await (await caches.open(k)).keys()).length; } return out; })()')


def wait_kept(page, build, files):
    """Waits for the worker to control the page and for this build's cache to be whole."""
    page.browser.wait_for('window.lumisette.restArrived === true', 120, 'the rest of the data')
    page.browser.wait_for('navigator.serviceWorker.controller !== null', 60,
                          'the service worker controlling the page')
    key = 'lumisette-' + build
    deadline = time.monotonic() + 60
    while True:
        state = cache_state(page.browser)
        if state == {key: files}:
            return
        check(time.monotonic() < deadline, 'the cache never held the build alone whole: %s' % state)
        time.sleep(0.2)


def first_visit(page, url, server, figures):
    """Throttled, with the rest held back until a scene needs it."""
    browser = page.browser
    browser.send('Network.enable')
    browser.send('Network.emulateNetworkConditions', **LINE)
    browser.send('Fetch.enable', patterns=[{'urlPattern': '*rest.*.pack'}])
    figures['first_frame_s'], figures['first_visit_main_s'] = (round(s, 2) for s in
                                                               page.boot(url, 120))
    paused = browser.events('Fetch.requestPaused')
    check(paused, 'the page asked for no rest of the data')
    # The line drops once: the page says so and asks again.
    browser.send('Fetch.failRequest', requestId=paused[0]['params']['requestId'],
                 errorReason='InternetDisconnected')
    deadline = time.monotonic() + 20
    while len(browser.events('Fetch.requestPaused')) < 2:
        check(time.monotonic() < deadline, 'the rest of the data was not asked for again')
        time.sleep(0.1)
    paused = browser.events('Fetch.requestPaused')[1:]
    check(browser.evaluate("!document.getElementById('later-note').hidden"),
          'the page does not say it waits for the network')
    check(not browser.evaluate('window.lumisette.restArrived === true'),
          'the rest arrived though it was held back')
    # Play: the selection screen's fade starts, and waits at black for the pictures.
    page.settle(page.mark(), MAIN_LOCK)
    since = page.trace_length()
    browser.tap(*PLAY)
    page.wait_for_scene('Level_Screen', since, 20)
    page.settle(page.mark(), 1.5)
    held = page.shot('kept-1-held-fade')
    check(brightness(held) < 25, 'the fade does not wait at black without the pictures '
          '(brightness %.0f)' % brightness(held))
    browser.send('Fetch.continueRequest', requestId=paused[0]['params']['requestId'])
    browser.send('Fetch.disable')
    browser.wait_for('window.lumisette.restArrived === true', 60, 'the rest of the data')
    page.settle(page.mark(), LEVEL_LOCK)
    shown = page.shot('kept-2-selection')
    check(brightness(shown) > 80, 'the selection screen does not show after the rest arrived '
          '(brightness %.0f)' % brightness(shown))
    early = [line for line in page.logged('not arrived yet') + page.logged('placeholder') +
             page.logged('missing picture') + page.logged('missing effect: ')
             if not line.endswith('missing effect: ')]
    check(not early, 'something was used before it arrived: %s' % early)
    check(browser.evaluate("document.getElementById('later').hidden && "
                           "document.getElementById('later-note').hidden"),
          'the bar of the rest, or its note, still shows')


def installable(browser):
    errors = browser.send('Page.getInstallabilityErrors')['installabilityErrors']
    check(not errors, 'installability errors: %s' % errors)
    manifest = browser.send('Page.getAppManifest')
    check(not manifest.get('errors'), 'manifest errors: %s' % manifest.get('errors'))


def revisit(page, what, timeout=60):
    """Reloads and returns the seconds to the main screen."""
    started = time.monotonic()
    page.visit()
    return round(time.monotonic() - started, 2)


def damage(browser, build, name):
    browser.evaluate('(async () => { const c = await caches.open(%s); '
                     'await c.put(%s, new Response("damaged")); })()' %
                     (json.dumps('lumisette-' + build), json.dumps(name)))


def kept_sha(browser, build, name):
    data = browser.evaluate(
        '(async () => { const r = await (await caches.open(%s)).match(%s); if (!r) return null; '
        'const b = new Uint8Array(await r.arrayBuffer()); let s = ""; '
        'for (let i = 0; i < b.length; i += 8192) s += String.fromCharCode(...b.subarray(i, i + 8192)); '
        'return btoa(s); })()' % (json.dumps('lumisette-' + build), json.dumps(name)), timeout=120)
    return data and hashlib.sha256(base64.b64decode(data)).hexdigest()


def into_an_activity(page):
    browser = page.browser
    page.count_frames()
    page.settle(page.mark(), MAIN_LOCK)
    since = page.trace_length()
    browser.tap(*PLAY)
    page.wait_for_scene('Level_Screen', since, 20)
    page.settle(page.mark(), LEVEL_LOCK)
    browser.tap(*HAND_TILE)
    page.wait_for_scene('HandMehndi', since, 20)
    page.settle(page.mark(), 1.5)
    shot = page.shot('kept-3-offline-activity')
    check(shot.colours() >= 40, 'the activity looks blank offline')


def new_build(site, into):
    """The site as the next build would make it: its page changed, so its worker too."""
    shutil.copytree(site, into)
    with open(os.path.join(into, 'index.html')) as f:
        text = f.read()
    with open(os.path.join(into, 'index.html'), 'w') as f:
        f.write(text.replace('</body>', '<!-- the next build -->\n</body>'))
    with open(os.path.join(into, 'index.html'), 'rb') as f:
        page_sha = hashlib.sha256(f.read()).hexdigest()
    with open(os.path.join(into, 'sw.js')) as f:
        worker = f.read()
    worker = re.sub(r'"index.html": "[0-9a-f]+"', '"index.html": "%s"' % page_sha, worker)
    build = hashlib.sha256(worker.encode()).hexdigest()[:16]
    worker = re.sub(r'const BUILD = "[0-9a-f]+";', 'const BUILD = "%s";' % build, worker)
    with open(os.path.join(into, 'sw.js'), 'w') as f:
        f.write(worker)
    return build


def main():
    site, shots = command_line()
    site_names = names(site)
    build = site_names['build']
    with open(os.path.join(site, 'sw.js')) as f:
        files = len(json.loads(re.search(r'const FILES = (\{.*?\});', f.read(), re.S).group(1)))
    figures = {}
    server, url = serve.start(site)
    port = server.server_address[1]
    browser = None
    scratch = tempfile.mkdtemp(prefix='lumisette-next-build-')
    started = time.monotonic()
    try:
        browser = Browser(*WINDOW)
        page = Page(browser, shots)
        first_visit(page, url, server, figures)
        wait_kept(page, build, files)
        figures['first_visit_bytes'] = sum(server.sent.values())
        figures['first_visit_bytes_by_file'] = dict(server.sent)
        installable(browser)
        figures['persistent_storage'] = browser.evaluate('window.lumisette.persisted')

        server.sent.clear()
        figures['repeat_visit_main_s'] = revisit(page, 'a repeat visit')
        figures['repeat_visit_bytes'] = sum(server.sent.values())

        # A browser that refuses to keep the storage: the game goes on.
        browser.send('Page.addScriptToEvaluateOnNewDocument', source=(
            'navigator.storage.persist = () => Promise.reject(new Error("refused"));'))
        revisit(page, 'a visit refused persistent storage')
        browser.wait_for('window.lumisette.persisted === false', 30, 'the refusal seen')

        # A damaged file in the cache is never run: fetched again, the cache mended.
        rest = site_names['names']['rest.pack']
        damage(browser, build, rest)
        server.sent.clear()
        revisit(page, 'a visit with a damaged cache entry')
        browser.wait_for('window.lumisette.restArrived === true', 60, 'the rest, fetched again')
        check(server.sent.get(rest, 0) > 0, 'the damaged file was not fetched again')
        with open(os.path.join(site, rest), 'rb') as f:
            check(kept_sha(browser, build, rest) == hashlib.sha256(f.read()).hexdigest(),
                  'the cache still holds the damaged file')

        # Without the network at all: the server gone and the browser offline.
        server.shutdown()
        server.server_close()
        server = None
        browser.send('Network.emulateNetworkConditions', offline=True, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        figures['offline_main_s'] = revisit(page, 'a visit without the network')
        into_an_activity(page)

        # A new build served: the next visit takes it, and the old cache goes.
        browser.send('Network.emulateNetworkConditions', offline=False, latency=0,
                     downloadThroughput=-1, uploadThroughput=-1)
        next_build = new_build(site, os.path.join(scratch, 'site'))
        server, _ = serve.start(os.path.join(scratch, 'site'), port=port)
        revisit(page, 'a visit after a new build')
        check(browser.evaluate("document.documentElement.outerHTML.includes('the next build')"),
              'the visit after a new build did not run it (caches %s, served %s)' % (
                  cache_state(browser), server.sent))
        deadline = time.monotonic() + 60
        while cache_state(browser) != {'lumisette-' + next_build: files}:
            check(time.monotonic() < deadline, 'the new build did not replace the cache whole: '
                  '%s' % cache_state(browser))
            time.sleep(0.2)
        figures['chromium_cpu_s'] = round(browser.cpu_seconds(), 1)
    except (Failure, BrowserError) as error:
        return report_failure(error, browser)
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
            server.server_close()
        shutil.rmtree(scratch, ignore_errors=True)
    figures['goals'] = GOALS
    with open(os.path.join(shots, 'kept.json'), 'w') as f:
        json.dump(figures, f, indent=1)
    mark = lambda key: 'met' if figures[key] <= GOALS[key] else 'NOT MET'
    print('web kept: installable (no installability errors); persistent storage %s' %
          ('granted' if figures['persistent_storage'] else 'refused (the game goes on)'))
    print('web kept: first visit %.2f MB as served (goal %.1f MB: %s)' % (
        figures['first_visit_bytes'] / 1e6, GOALS['first_visit_bytes'] / 1e6,
        mark('first_visit_bytes')))
    print('web kept: main screen %.2f s after opening at 10 Mbit/s, 40 ms (goal %.1f s: %s), '
          'before the rest of the data; repeat visit %.2f s (goal %.1f s: %s, %d bytes '
          'fetched); offline %.2f s' % (
              figures['first_visit_main_s'], GOALS['first_visit_main_s'],
              mark('first_visit_main_s'), figures['repeat_visit_main_s'],
              GOALS['repeat_visit_main_s'], mark('repeat_visit_main_s'),
              figures['repeat_visit_bytes'], figures['offline_main_s']))
    print('web kept: the held fade, a damaged cache entry, the offline activity and the next '
          'build all checked in %.0f s' % (time.monotonic() - started))
    return 0


if __name__ == '__main__':
    sys.exit(main())
