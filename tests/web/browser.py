"""Headless Chromium driven through the DevTools protocol over a pipe (no websocket needed):
the browser reads commands from fd 3 and writes replies and events to fd 4, each message a
JSON text ended by a NUL byte.

    with Browser() as browser:
        browser.open('http://127.0.0.1:8080/')
        browser.wait_for('window.lumisette && window.lumisette.ready', 120)
        browser.tap(269, 300.8)                 # a design point, origin bottom-left
        png = browser.screenshot('main.png')
"""
import base64
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time

DESIGN_WIDTH, DESIGN_HEIGHT = 768, 1024
FLAGS = ['--headless=new', '--no-sandbox', '--use-angle=swiftshader',
         '--enable-unsafe-swiftshader', '--remote-debugging-pipe', '--no-first-run',
         '--no-default-browser-check', '--disable-extensions', '--disable-sync',
         '--disable-background-networking', '--disable-component-update', '--mute-audio',
         '--disable-features=Translate,MediaRouter']


class BrowserError(Exception):
    """Chromium is missing, went away, refused a command or a wait ran out."""


class Browser:
    def __init__(self, width=1000, height=1024, scale=1, chromium=None, flags=()):
        """A fresh headless Chromium (its own profile) with one page of `width` x `height` CSS
        pixels at device scale `scale`, touch enabled; `flags` go to Chromium as well."""
        chromium = chromium or shutil.which('chromium')
        if not chromium:
            raise BrowserError('chromium is not installed (scripts/setup installs it)')
        self.width, self.height = width, height
        # How many times slower than real time the page's frames come (1: a full 60 a second).
        # Waits stretch by it, so a loaded machine makes the checks slower, not failed.
        self.slowness = 1.0
        self.console = []  # the page's console lines and uncaught exceptions, in order
        self._profile = tempfile.mkdtemp(prefix='lumisette-chromium-')
        self._stderr = open(os.path.join(self._profile, 'stderr.txt'), 'w+')
        # fds well above 4 in this process, so that moving them to 3 and 4 in the child
        # cannot overwrite one with the other.
        to_browser, from_us = self._pipe()
        from_browser, to_us = self._pipe()
        self._proc = subprocess.Popen(
            [chromium, *FLAGS, *flags, '--user-data-dir=' + self._profile,
             '--window-size=%d,%d' % (width, height), 'about:blank'],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._stderr,
            pass_fds=(3, 4), preexec_fn=lambda: (os.dup2(to_browser, 3), os.dup2(to_us, 4)))
        os.close(to_browser)
        os.close(to_us)
        self._out, self._in = from_us, from_browser
        self._next_id = 0
        self._replies = {}
        self._events = []
        self._lock = threading.Condition()
        self._gone = False
        threading.Thread(target=self._read, daemon=True).start()
        self._session = None
        try:
            deadline = time.monotonic() + 30
            while True:
                pages = [t for t in self.send_browser('Target.getTargets')['targetInfos']
                         if t['type'] == 'page']
                if pages or time.monotonic() > deadline:
                    break
                time.sleep(0.1)
            if not pages:
                raise BrowserError('chromium opened no page' + self._stderr_tail())
            self._session = self.send_browser('Target.attachToTarget',
                                              targetId=pages[0]['targetId'],
                                              flatten=True)['sessionId']
            self.send('Page.enable')
            self.send('Runtime.enable')
            self.send('Emulation.setDeviceMetricsOverride', width=width, height=height,
                      deviceScaleFactor=scale, mobile=False)
            self.send('Emulation.setTouchEmulationEnabled', enabled=True, maxTouchPoints=5)
        except BaseException:
            self.close()
            raise

    @staticmethod
    def _pipe():
        r, w = os.pipe()
        moved = [fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, 10) for fd in (r, w)]
        os.close(r)
        os.close(w)
        return moved

    # --- the protocol -------------------------------------------------------------------

    def _read(self):
        buffer = bytearray()
        while True:
            try:
                chunk = os.read(self._in, 1 << 20)
            except OSError:
                chunk = b''
            if not chunk:
                os.close(self._in)
                with self._lock:
                    self._gone = True
                    self._lock.notify_all()
                return
            start = len(buffer)
            buffer += chunk
            end = buffer.find(b'\0', start)
            while end >= 0:
                message = json.loads(buffer[:end])
                del buffer[:end + 1]
                self._dispatch(message)
                end = buffer.find(b'\0')

    def _dispatch(self, message):
        method = message.get('method')
        params = message.get('params', {})
        if method == 'Runtime.consoleAPICalled':
            self.console.append('%s: %s' % (params['type'], ' '.join(
                str(a.get('value', a.get('description', ''))) for a in params['args'])))
        elif method == 'Runtime.exceptionThrown':
            details = params['exceptionDetails']
            self.console.append('exception: %s' % details.get('exception', {}).get(
                'description', details.get('text')))
        with self._lock:
            if 'id' in message:
                self._replies[message['id']] = message
            else:
                self._events.append(message)
            self._lock.notify_all()

    def send(self, method, timeout=60, **params):
        """Sends a command to the page and returns its result; a protocol error raises."""
        return self._send(method, timeout, self._session, params)

    def send_browser(self, method, timeout=60, **params):
        """Sends a command to the browser itself (Target.*, Browser.*)."""
        return self._send(method, timeout, None, params)

    def events(self, method=None):
        """The protocol events received so far (those named `method`), oldest first."""
        with self._lock:
            return [e for e in self._events if method is None or e['method'] == method]

    def _send(self, method, timeout, session, params):
        with self._lock:
            self._next_id += 1
            ident = self._next_id
        message = {'id': ident, 'method': method, 'params': params}
        if session:
            message['sessionId'] = session
        data = json.dumps(message).encode() + b'\0'
        try:
            while data:
                data = data[os.write(self._out, data):]
        except OSError as error:
            raise BrowserError('chromium went away (%s)%s' % (error, self._stderr_tail()))
        deadline = time.monotonic() + timeout
        with self._lock:
            while ident not in self._replies:
                left = deadline - time.monotonic()
                if self._gone:
                    raise BrowserError('chromium went away during %s%s' %
                                       (method, self._stderr_tail()))
                if left <= 0:
                    raise BrowserError('no reply to %s in %d s' % (method, timeout))
                self._lock.wait(left)
            reply = self._replies.pop(ident)
        if 'error' in reply:
            raise BrowserError('%s: %s' % (method, reply['error'].get('message')))
        return reply.get('result', {})

    def _stderr_tail(self):
        self._stderr.flush()
        self._stderr.seek(0)
        lines = [l for l in self._stderr.read().splitlines() if 'dbus' not in l]
        return ('; its last words:\n' + '\n'.join(lines[-15:])) if lines else ''

    # --- what a test does ---------------------------------------------------------------

    def open(self, url):
        """Navigates the page to `url` (returns once the navigation is committed)."""
        result = self.send('Page.navigate', url=url)
        if result.get('errorText'):
            raise BrowserError('cannot open %s: %s' % (url, result['errorText']))

    def reload(self):
        self.send('Page.reload')

    def evaluate(self, expression, timeout=60):
        """The value of a JavaScript expression in the page (promises are awaited)."""
        result = self.send('Runtime.evaluate', timeout=timeout, expression=expression,
                           returnByValue=True, awaitPromise=True)
        if 'exceptionDetails' in result:
            details = result['exceptionDetails']
            raise BrowserError('%s: %s' % (expression[:80], details.get('exception', {}).get(
                'description', details.get('text'))))
        return result['result'].get('value')

    def wait_for(self, expression, timeout, what=None, interval=0.05):
        """Polls a JavaScript expression until it is truthy and returns its value; raises
        after `timeout` seconds (times the page's slowness), naming `what` (or the expression)."""
        timeout *= self.slowness
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise BrowserError('waited %g s for %s' % (timeout, what or expression))
            time.sleep(interval)

    def frames(self, count):
        """Waits until the page has shown `count` more animation frames."""
        self.evaluate('new Promise(done => { let n = 0; const f = () => ++n >= %d ? done(n) : '
                      'requestAnimationFrame(f); requestAnimationFrame(f); })' % count,
                      timeout=max(60, count))

    def canvas_box(self, selector='#canvas'):
        """The element's box in CSS pixels: {left, top, width, height}."""
        return self.evaluate('(() => { const r = document.querySelector(%s)'
                             '.getBoundingClientRect(); return {left: r.left, top: r.top, '
                             'width: r.width, height: r.height}; })()' % json.dumps(selector))

    def to_css(self, x, y, box=None):
        """A design point (768 x 1024, origin bottom-left) in the canvas's CSS pixels."""
        box = box or self.canvas_box()
        return (box['left'] + x / DESIGN_WIDTH * box['width'],
                box['top'] + (1 - y / DESIGN_HEIGHT) * box['height'])

    def touch(self, kind, points):
        """One touch event: kind 'touchStart', 'touchMove', 'touchEnd' or 'touchCancel';
        points are (id, x, y) in design points (the fingers still down, for touchEnd)."""
        box = self.canvas_box()
        touch_points = []
        for ident, x, y in points:
            cx, cy = self.to_css(x, y, box)
            touch_points.append({'x': cx, 'y': cy, 'id': ident, 'radiusX': 4, 'radiusY': 4,
                                 'force': 1})
        self.send('Input.dispatchTouchEvent', type=kind, touchPoints=touch_points)

    def tap(self, x, y, hold=0.08):
        """A one-finger tap at a design point."""
        self.touch('touchStart', [(0, x, y)])
        time.sleep(hold)
        self.touch('touchEnd', [])

    def click(self, x, y, hold=0.08):
        """A left-button mouse click at a design point."""
        cx, cy = self.to_css(x, y)
        mouse = dict(x=cx, y=cy, button='left', clickCount=1)
        self.send('Input.dispatchMouseEvent', type='mouseMoved', x=cx, y=cy)
        self.send('Input.dispatchMouseEvent', type='mousePressed', buttons=1, **mouse)
        time.sleep(hold)
        self.send('Input.dispatchMouseEvent', type='mouseReleased', buttons=0, **mouse)

    def key(self, key='Escape', code='Escape', key_code=27):
        """Presses and releases one key."""
        for kind in ('keyDown', 'keyUp'):
            self.send('Input.dispatchKeyEvent', type=kind, key=key, code=code,
                      windowsVirtualKeyCode=key_code, nativeVirtualKeyCode=key_code)

    def screenshot(self, path=None, clip=None, scale=1):
        """The page as PNG bytes (saved to `path` if given); `clip` is a CSS-pixel box
        {left, top, width, height} and `scale` shrinks the picture."""
        params = {'format': 'png'}
        if clip or scale != 1:
            clip = clip or {'left': 0, 'top': 0, 'width': self.width, 'height': self.height}
            params['clip'] = {'x': clip['left'], 'y': clip['top'], 'width': clip['width'],
                              'height': clip['height'], 'scale': scale}
        png = base64.b64decode(self.send('Page.captureScreenshot', **params)['data'])
        if path:
            with open(path, 'wb') as f:
                f.write(png)
        return png

    def cpu_seconds(self):
        """CPU time (user + system) used so far by Chromium's processes still running and
        the ones they reaped."""
        children, used = {}, {}
        for name in filter(str.isdigit, os.listdir('/proc')):
            try:
                with open('/proc/%s/stat' % name) as f:
                    fields = f.read().rsplit(')', 1)[1].split()
            except (OSError, IndexError):
                continue
            children.setdefault(int(fields[1]), []).append(int(name))
            used[int(name)] = sum(int(v) for v in fields[11:15])
        total, todo = 0, [self._proc.pid]
        while todo:
            pid = todo.pop()
            total += used.get(pid, 0)
            todo += children.get(pid, [])
        return total / os.sysconf('SC_CLK_TCK')

    def close(self):
        if self._proc.poll() is None:
            try:
                self.send_browser('Browser.close', timeout=10)
            except BrowserError:
                pass
            try:
                self._proc.wait(10)
            except subprocess.TimeoutExpired:
                self._proc.kill()
                self._proc.wait()
        os.close(self._out)
        self._stderr.close()
        shutil.rmtree(self._profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
