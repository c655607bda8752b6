"""The web server of scripts/web: what it serves, to whom, and how."""
import gzip
import http.client
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'web'))
import serve  # noqa: E402

HASHED = 'lumisette.0123456789abcdef.js'


class Serving(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.site = os.path.join(self.tmp, 'site')
        os.makedirs(os.path.join(self.site, 'sub'))
        files = {'index.html': b'<!doctype html>' + b'<p>page</p>' * 200,
                 HASHED: b'var x = 1;' * 300, 'icon.png': b'\x89PNG fake',
                 '.hidden': b'secret', 'sub/inner.txt': b'inner'}
        for name, data in files.items():
            with open(os.path.join(self.site, name), 'wb') as f:
                f.write(data)
        with open(os.path.join(self.tmp, 'outside.txt'), 'wb') as f:
            f.write(b'not part of the site')
        os.symlink(os.path.join(self.tmp, 'outside.txt'), os.path.join(self.site, 'link.txt'))
        self.files = files
        self.servers = []

    def tearDown(self):
        for server in self.servers:
            server.shutdown()
            server.server_close()
        shutil.rmtree(self.tmp)

    def serve(self, lan=False):
        server, _ = serve.start(self.site, lan=lan)
        self.servers.append(server)
        return server.server_address[1]

    def get(self, port, path, host=None, method='GET', headers=None):
        connection = http.client.HTTPConnection('127.0.0.1', port, timeout=10)
        connection.putrequest(method, path, skip_host=True, skip_accept_encoding=True)
        connection.putheader('Host', host or '127.0.0.1:%d' % port)
        for key, value in (headers or {}).items():
            connection.putheader(key, value)
        connection.endheaders()
        reply = connection.getresponse()
        body = reply.read()
        connection.close()
        return reply, body

    def test_only_the_sites_files_are_served(self):
        port = self.serve()
        cases = [('/', 200), ('/index.html', 200), ('/' + HASHED, 200), ('/sub/inner.txt', 200),
                 ('/sub/', 404), ('/sub', 404),            # no listing of a folder
                 ('/.hidden', 404), ('/missing.js', 404),
                 ('/../outside.txt', 404), ('/%2e%2e/outside.txt', 404),
                 ('/link.txt', 404)]                       # a link out of the site
        for path, status in cases:
            with self.subTest(path=path):
                reply, body = self.get(port, path)
                self.assertEqual(reply.status, status)
                self.assertNotIn(b'not part of the site', body)
        for method in ('POST', 'PUT', 'DELETE'):
            with self.subTest(method=method):
                self.assertEqual(self.get(port, '/index.html', method=method)[0].status, 501)
        self.assertEqual(sorted(os.listdir(self.site)),
                         sorted(['index.html', HASHED, 'icon.png', '.hidden', 'sub', 'link.txt']))

    def test_only_its_own_host_names_are_answered(self):
        port = self.serve()
        cases = [('127.0.0.1:%d' % port, 200), ('localhost:%d' % port, 200),
                 ('LOCALHOST:%d' % port, 200),
                 ('evil.example:%d' % port, 421), ('evil.example', 421),
                 ('127.0.0.1:%d' % (port + 1), 421), ('', 421)]
        for host, status in cases:
            with self.subTest(host=host):
                reply, body = self.get(port, '/index.html', host=host or ' ')
                self.assertEqual(reply.status, status)
                if status != 200:
                    self.assertNotIn(b'page', body)

    def test_the_local_network_is_opt_in_and_checked_too(self):
        port = self.serve(lan=True)
        self.assertEqual(self.get(port, '/')[0].status, 200)
        self.assertEqual(self.get(port, '/', host='evil.example:%d' % port)[0].status, 421)
        address = serve.local_address()
        if address:
            self.assertEqual(self.get(port, '/', host='%s:%d' % (address, port))[0].status, 200)
        # Without --lan only this computer's loopback is listened on.
        server = serve.make_server(self.site, 0)
        self.addCleanup(server.server_close)
        self.assertEqual(server.server_address[0], '127.0.0.1')

    def test_compression_and_caching_fit_the_names(self):
        port = self.serve()
        for path, name, cache in (('/', 'index.html', 'no-cache'),
                                  ('/' + HASHED, HASHED, 'public, max-age=31536000, immutable')):
            with self.subTest(path=path):
                reply, body = self.get(port, path, headers={'Accept-Encoding': 'gzip, br'})
                self.assertEqual(reply.getheader('Content-Encoding'), 'gzip')
                self.assertEqual(gzip.decompress(body), self.files[name])
                self.assertLess(len(body), len(self.files[name]) / 4)
                self.assertEqual(reply.getheader('Cache-Control'), cache)
                plain, raw = self.get(port, path)
                self.assertIsNone(plain.getheader('Content-Encoding'))
                self.assertEqual(raw, self.files[name])
        # The page is checked again at each visit: unchanged, it costs no body.
        reply, _ = self.get(port, '/')
        tag = reply.getheader('ETag')
        reply, body = self.get(port, '/', headers={'If-None-Match': tag})
        self.assertEqual((reply.status, body), (304, b''))
        with open(os.path.join(self.site, 'index.html'), 'ab') as f:
            f.write(b'<p>changed</p>')
        reply, body = self.get(port, '/', headers={'If-None-Match': tag})
        self.assertEqual(reply.status, 200)
        self.assertTrue(body.endswith(b'<p>changed</p>'))
        reply, body = self.get(port, '/icon.png', headers={'Accept-Encoding': 'gzip'})
        self.assertIsNone(reply.getheader('Content-Encoding'))
        self.assertEqual(body, self.files['icon.png'])


if __name__ == '__main__':
    unittest.main()
