#!/usr/bin/python3
"""Serves the built web site, read-only, and prints its address.

usage: serve.py SITE [--port N] [--lan]

By default it listens on 127.0.0.1 only (port 8080; 0 picks a free one). With --lan it
listens on every address of this computer, so that a tablet on the same network can open
the game, and prints the local network address (and a QR code of it, where python3-qrcode is
installed).

Only the files of the site are served: GET and HEAD, no directory listing, nothing outside
the folder, no hidden files. Answers go gzip-compressed to browsers that take it; names that
carry their content's hash may be cached for a year, the others are checked again at each
visit (an unchanged one answered "not modified"). A request whose Host header names neither the address listened on nor this computer
is refused (a page elsewhere cannot reach the server through a name of its own: DNS
rebinding).

The browser test imports `start` to serve the same way on a free port.
"""
import argparse
import email.utils
import errno
import gzip
import http.server
import os
import re
import socket
import sys
import threading
import urllib.parse

TYPES = {
    '.wasm': 'application/wasm',  # needed for streaming compilation
    '.js': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.data': 'application/octet-stream',
    '.pack': 'application/octet-stream',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.ico': 'image/x-icon',
}
# Pictures and sounds inside the data are compressed already, but the data's plists, the code
# and the page are not: everything but plain PNGs goes compressed.
UNCOMPRESSED = {'.png', '.ico'}
# "name.0123456789abcdef.ext": made by web/make_site.py from the file's SHA-256.
HASHED = re.compile(r'\.[0-9a-f]{16}\.[a-z]+$')


def local_address():
    """This computer's address on the local network (the one its default route leaves by);
    None without a network."""
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        try:
            probe.connect(('192.0.2.1', 9))  # no packet is sent for a UDP connect
            return probe.getsockname()[0]
        except OSError:
            return None


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = ''
    hosts = frozenset()  # the names and addresses (with the port) that may be asked for
    quiet = False
    server_version = 'lumisette-serve'
    sys_version = ''
    _compressed = {}  # (path, mtime, size) -> gzip bytes, shared by the handlers
    _lock = threading.Lock()

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def refuse(self, code, text):
        data = (text + '\n').encode()
        self.send_response(code)
        self.send_header('Content-Type', 'text/plain; charset=utf-8')
        self.send_header('Content-Length', str(len(data)))
        self.send_header('Cache-Control', 'no-store')
        self.end_headers()
        if self.command != 'HEAD':
            self.wfile.write(data)

    def file_for(self, url_path):
        """The site file a URL path names, or None: nothing outside the site, no hidden
        names, no folders ("/" is index.html)."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(url_path).path)
        if path.endswith('/'):
            path += 'index.html'
        parts = [p for p in path.split('/') if p]
        if any(p.startswith('.') or '\\' in p or '\0' in p for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.site, *parts))
        if not full.startswith(self.site + os.sep) or not os.path.isfile(full):
            return None
        return full

    def answer(self, body):
        host = (self.headers.get('Host') or '').lower()
        if host not in self.hosts:
            return self.refuse(421, 'This server answers only for %s.' %
                               ', '.join(sorted(self.hosts)))
        full = self.file_for(self.path)
        if not full:
            return self.refuse(404, 'Not found.')
        stat = os.stat(full)
        extension = os.path.splitext(full)[1]
        tag = '"%x-%x"' % (stat.st_mtime_ns, stat.st_size)
        if self.unchanged(tag, stat):
            # The browser's copy is current: the page and its worker are checked this way.
            self.send_response(304)
            self.send_header('ETag', tag)
            self.send_header('Cache-Control', self.cache_control(full))
            self.end_headers()
            return
        accepts = 'gzip' in (self.headers.get('Accept-Encoding') or '')
        compress = accepts and extension not in UNCOMPRESSED
        data = self.compressed(full, stat) if compress else None
        if data is None:
            with open(full, 'rb') as f:
                data = f.read()
        self.send_response(200)
        self.send_header('Content-Type', TYPES.get(extension, 'application/octet-stream'))
        self.send_header('Content-Length', str(len(data)))
        if compress:
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Vary', 'Accept-Encoding')
        self.send_header('Last-Modified', email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header('ETag', tag)
        self.send_header('Cache-Control', self.cache_control(full))
        self.send_header('X-Content-Type-Options', 'nosniff')
        self.end_headers()
        if body:
            self.wfile.write(data)
            self.server.count(os.path.basename(full), len(data))

    def unchanged(self, tag, stat):
        """Whether the request's copy (by its ETag, else its date) is the file's."""
        tags = self.headers.get('If-None-Match')
        if tags is not None:
            return tag in tags
        since = self.headers.get('If-Modified-Since')
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp() if since else None
        except (TypeError, ValueError):
            return False
        return when is not None and int(stat.st_mtime) <= when

    @staticmethod
    def cache_control(full):
        # A hashed name never changes its bytes; the page, its worker and manifest do.
        return 'public, max-age=31536000, immutable' if HASHED.search(full) else 'no-cache'

    def compressed(self, full, stat):
        key = (full, stat.st_mtime_ns, stat.st_size)
        with self._lock:
            if key in self._compressed:
                return self._compressed[key]
        with open(full, 'rb') as f:
            data = gzip.compress(f.read(), 9, mtime=0)
        with self._lock:
            self._compressed[key] = data
        return data

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def allowed_hosts(bound, port):
    """The Host headers answered for a server on address `bound`: that address and, for one
    that listens beyond this computer, this computer's names and local network address."""
    names = {bound}
    if bound in ('0.0.0.0', '::'):
        names = {'127.0.0.1', 'localhost', socket.gethostname().lower()}
        if local_address():
            names.add(local_address())
    elif bound == '127.0.0.1':
        names.add('localhost')
    return frozenset('%s:%d' % (n, port) for n in names) | (
        frozenset(names) if port == 80 else frozenset())


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, *args, **kwargs):
        super().__init__(*args, **kwargs)
        self.sent = {}  # file name -> bytes of its bodies sent, as sent (compressed or not)
        self._sent_lock = threading.Lock()

    def count(self, name, size):
        with self._sent_lock:
            self.sent[name] = self.sent.get(name, 0) + size


def make_server(site, port, quiet=False, lan=False):
    """An HTTP server for the folder `site` on 127.0.0.1:`port` (0: any free port), or on
    every address with `lan`."""
    handler = type('Handler', (SiteHandler,), {'quiet': quiet,
                                               'site': os.path.realpath(site)})
    server = Server(('0.0.0.0' if lan else '127.0.0.1', port), handler)
    handler.hosts = allowed_hosts(server.server_address[0], server.server_address[1])
    return server


def start(site, port=0, lan=False):
    """Serves `site` from a background thread; returns (server, address)."""
    server = make_server(site, port, quiet=True, lan=lan)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


def print_qr(url):
    try:
        import qrcode
    except ImportError:
        return
    code = qrcode.QRCode(border=1)
    code.add_data(url)
    code.print_ascii(invert=True)


def main():
    parser = argparse.ArgumentParser(description='Serve the web build.')
    parser.add_argument('site', help='the built site (build/web/site)')
    parser.add_argument('--port', type=int, default=8080, help='port (default 8080)')
    parser.add_argument('--lan', action='store_true',
                        help='listen on the local network too, for a tablet')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit('serve: %s has no index.html; build it first (scripts/web --build-only)' %
                 args.site)
    if not 0 <= args.port <= 65535:
        sys.exit('serve: --port must be between 0 and 65535')
    try:
        server = make_server(args.site, args.port, lan=args.lan)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            sys.exit('serve: port %d is in use; pick another with --port' % args.port)
        raise
    port = server.server_address[1]
    print('Lumisette is served at http://127.0.0.1:%d/ (Ctrl+C stops it)' % port, flush=True)
    if args.lan:
        address = local_address()
        if address:
            url = 'http://%s:%d/' % (address, port)
            print('On a tablet on the same network, open %s' % url, flush=True)
            print_qr(url)
        else:
            print('serve: no local network address found; only this computer can connect',
                  flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
