#!/usr/bin/python3
"""Builds the Debian package from this build and checks it the way Debian judges packages,
then runs the installed tree as a copied prefix.

    check_package.py REPO BUILD-DIR WORK-DIR

- desktop-file-validate on the desktop entry, appstreamcli validate --no-net on the metainfo;
- lintian: no error on the .deb (warnings are listed in the README);
- the package's tree, unpacked and moved elsewhere, runs headless without --assets, finds its
  set beside itself and prints its version."""
import glob
import os
import shutil
import subprocess
import sys

failures = []


def check(ok, message):
    if not ok:
        failures.append(message)
        print('FAIL: ' + message)


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def main():
    repo, build, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    made = run(os.path.join(repo, 'scripts', 'package'), '--build', build, '--out', work)
    if made.returncode != 0:
        print('scripts/package failed:\n' + made.stdout + made.stderr)
        return 1
    deb = made.stdout.strip().splitlines()[-1]

    tree = os.path.join(work, 'unpacked')
    run('dpkg-deb', '-x', deb, tree).check_returncode()
    share = os.path.join(tree, 'usr', 'share')
    entry = glob.glob(os.path.join(share, 'applications', '*.desktop'))
    metainfo = glob.glob(os.path.join(share, 'metainfo', '*.metainfo.xml'))
    check(len(entry) == 1 and len(metainfo) == 1, 'one desktop entry and one metainfo file')
    for path in entry:
        done = run('desktop-file-validate', path)
        check(done.returncode == 0 and not done.stdout.strip(),
              'desktop-file-validate: ' + done.stdout + done.stderr)
    for path in metainfo:
        done = run('appstreamcli', 'validate', '--no-net', path)
        check(done.returncode == 0, 'appstreamcli: ' + done.stdout + done.stderr)
    for size in (48, 64, 128, 256, 512):
        icon = os.path.join(share, 'icons', 'hicolor', '%dx%d' % (size, size), 'apps',
                            'lumisette.png')
        with open(icon, 'rb') as f:
            header = f.read(24)
        check(int.from_bytes(header[16:20], 'big') == size, '%s is %d pixels wide' % (icon, size))

    done = run('lintian', '--fail-on', 'error', '--tag-display-limit', '0', deb)
    print(done.stdout, end='')
    check(done.returncode == 0 and '\nE: ' not in '\n' + done.stdout, 'lintian reports errors')

    # A copied prefix: the tree moved to a new name, the build's own set out of reach.
    moved = os.path.join(work, 'moved')
    os.rename(os.path.join(tree, 'usr'), moved)
    exe = os.path.join(moved, 'games', 'lumisette')
    data = os.path.join(work, 'data')
    done = run(exe, '--headless', '--seconds', '2', '--data', data, '--verbose')
    check(done.returncode == 0, 'the copied tree ran: ' + done.stderr[-2000:])
    beside = os.path.join(moved, 'share', 'lumisette')
    check('assets from %s\n' % beside in done.stderr,
          'the copied tree did not take the set beside it:\n' + done.stderr[-2000:])
    version = run(exe, '--version').stdout
    check(version.startswith('lumisette '), '--version printed %r' % version)
    return 1 if failures else 0


if __name__ == '__main__':
    raise SystemExit(main())
