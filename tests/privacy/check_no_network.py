#!/usr/bin/python3
"""Fails if any of the given binaries or static libraries imports a network function.

usage: check_no_network.py FILE...   (executables, shared objects, .a archives)

Reads the undefined symbols each file links against (nm) and the shared libraries it needs
(readelf), so a call that only a rarely taken path makes is found all the same.
"""
import re
import subprocess
import sys

# Sockets, name resolution and the usual HTTP and TLS libraries.
FORBIDDEN = re.compile(r'^(socket|socketpair|connect|bind|listen|accept4?|send|sendto|sendmsg|'
                       r'sendmmsg|recv|recvfrom|recvmsg|recvmmsg|getaddrinfo|getnameinfo|'
                       r'gethostbyname2?(_r)?|gethostbyaddr(_r)?|res_n?query|res_n?search|'
                       r'curl_\w+|SSL_\w+|soup_\w+|g_socket_\w+|lws_\w+)$')
FORBIDDEN_LIBS = re.compile(r'lib(curl|ssl|gnutls|soup|websockets|microhttpd|cpprest|nghttp)')


def undefined_symbols(path):
    dynamic = [] if path.endswith('.a') else ['-D']
    out = subprocess.run(['nm', '--undefined-only', *dynamic, path], capture_output=True,
                         text=True, check=True).stdout
    for line in out.splitlines():
        parts = line.split()
        if len(parts) >= 2 and parts[-2] in ('U', 'w'):
            yield parts[-1].split('@')[0]


def needed_libraries(path):
    if path.endswith('.a'):
        return []
    out = subprocess.run(['readelf', '-d', path], capture_output=True, text=True).stdout
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', out)


def main(paths):
    if not paths:
        sys.exit(__doc__)
    found = []
    for path in paths:
        found += ['%s imports %s' % (path, s) for s in sorted(set(undefined_symbols(path)))
                  if FORBIDDEN.match(s)]
        found += ['%s needs %s' % (path, lib) for lib in needed_libraries(path)
                  if FORBIDDEN_LIBS.search(lib)]
    for line in found:
        print('FAIL:', line)
    if not found:
        print('no network functions in %d files' % len(paths))
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
