#!/usr/bin/python3
"""Serves the built web site on 127.0.0.1 only, and prints its address.

usage: serve.py SITE [--port N]    (default port 8080; 0 picks a free one)

The browser test imports `start` to serve the same way on a free port.
"""
import argparse
import errno
import functools
import http.server
import os
import sys
import threading

TYPES = {
    '.wasm': 'application/wasm',  # needed for streaming compilation
    '.js': 'text/javascript',
    '.html': 'text/html; charset=utf-8',
    '.data': 'application/octet-stream',
    '.png': 'image/png',
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    quiet = False

    def end_headers(self):
        # A rebuilt game is picked up by a reload, never an old cached half of it.
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)


def make_server(site, port, quiet=False):
    """An HTTP server for the folder `site` on 127.0.0.1:`port` (0: any free port)."""
    handler = functools.partial(type('Handler', (SiteHandler,), {'quiet': quiet}),
                                directory=os.path.abspath(site))
    return http.server.ThreadingHTTPServer(('127.0.0.1', port), handler)


def start(site, port=0):
    """Serves `site` from a background thread; returns (server, address)."""
    server = make_server(site, port, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, 'http://127.0.0.1:%d/' % server.server_address[1]


def main():
    parser = argparse.ArgumentParser(description='Serve the web build on 127.0.0.1.')
    parser.add_argument('site', help='the built site (build/web/site)')
    parser.add_argument('--port', type=int, default=8080, help='port (default 8080)')
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.site, 'index.html')):
        sys.exit('serve: %s has no index.html; build it first (scripts/web --build-only)' %
                 args.site)
    if not 0 <= args.port <= 65535:
        sys.exit('serve: --port must be between 0 and 65535')
    try:
        server = make_server(args.site, args.port)
    except OSError as error:
        if error.errno == errno.EADDRINUSE:
            sys.exit('serve: port %d is in use; pick another with --port' % args.port)
        raise
    print('Lumisette is served at http://127.0.0.1:%d/ (Ctrl+C stops it)' %
          server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == '__main__':
    main()
