#!/usr/bin/python3
"""Plays scripts under strace and fails if the game writes anywhere but its data directory
and its album (Lumisette in the pictures folder the desktop names).

usage: check_writes.py LUMISETTE [--draw] SCRIPT [[--draw] SCRIPT]...

A script after --draw is played drawing with GL, as a player's window does (and as a run
with screenshots does); the others run without drawing, which is much cheaper.

Every path a call creates, opens for writing, renames, links or removes is listed, whether
the call succeeded or not. The only other place allowed is the GL driver's shader cache,
which the driver (not the game) keeps; the run points it at a folder of its own so that it
is told apart by path and not by a guess at its name.
"""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

CALLS = ('open,openat,creat,rename,renameat,renameat2,unlink,unlinkat,rmdir,mkdir,mkdirat,'
         'link,linkat,symlink,symlinkat,truncate')
WRITE_FLAGS = re.compile(r'O_WRONLY|O_RDWR|O_CREAT|O_TRUNC')
# A path argument, with strace -y showing a directory descriptor as 3</its/path>.
ARG = re.compile(r'(?:(AT_FDCWD|\d+<([^>]*)>),\s*)?"((?:[^"\\]|\\.)*)"')


def written_paths(line, cwd):
    m = re.match(r'^\d+\s+(\w+)\((.*)$', line)
    if not m:
        return []
    call, rest = m.groups()
    if call in ('open', 'openat') and not WRITE_FLAGS.search(rest):
        return []
    args = ARG.findall(rest)
    if call in ('rename', 'renameat', 'renameat2', 'link', 'linkat'):
        args = args[:2]
    elif call in ('symlink', 'symlinkat'):
        args = args[1:2]  # the link made, not what it points to
    else:
        args = args[:1]
    paths = []
    for _, dirpath, path in args:
        base = dirpath or cwd
        paths.append(os.path.normpath(os.path.join(base, path)))
    return paths


def inside(path, folder):
    return path == folder or path.startswith(folder + os.sep)


def play(exe, script, draw):
    with tempfile.TemporaryDirectory() as tmp:
        tmp = os.path.realpath(tmp)
        data, cwd, cache = tmp + '/data', tmp + '/cwd', tmp + '/driver-cache'
        album = tmp + '/home/Pictures/Lumisette'
        os.mkdir(cwd)
        # A desktop that names its pictures folder, as xdg-user-dirs-update leaves it.
        os.makedirs(tmp + '/home/.config')
        os.makedirs(tmp + '/home/Pictures')
        with open(tmp + '/home/.config/user-dirs.dirs', 'w') as f:
            f.write('XDG_PICTURES_DIR="$HOME/Pictures"\n')
        played = tmp + '/script.txt'
        with open(script) as src, open(played, 'w') as dst:
            if draw:  # a screenshot makes the whole run draw
                dst.write('0.5 screenshot %s/first-frame.png\n' % data)
            dst.write(src.read())
        log = tmp + '/strace.log'
        env = dict(os.environ, HOME=tmp + '/home', MESA_SHADER_CACHE_DIR=cache, LP_NUM_THREADS='2')
        env.pop('XDG_CONFIG_HOME', None)
        done = subprocess.run(['strace', '-f', '-qq', '-y', '-s', '4096', '-e', 'trace=' + CALLS,
                               '-o', log, exe, '--headless', '--script', played, '--data', data],
                              cwd=cwd, env=env, capture_output=True, text=True)
        if done.returncode != 0:
            return ['%s: lumisette exited with %d: %s' % (script, done.returncode,
                                                          done.stderr[-2000:])], set()
        seen = set()
        with open(log) as f:
            for line in f:
                seen.update(written_paths(line, cwd))
        outside = sorted(p for p in seen
                         if not inside(p, data) and not inside(p, album) and not inside(p, cache))
        return (['%s: wrote outside the data directory: %s' % (os.path.basename(script), p)
                 for p in outside],
                {p.replace(data, '<data>') for p in seen if inside(p, data)} |
                {p.replace(album, '<album>') for p in seen if inside(p, album)})


def main(argv):
    if len(argv) < 2:
        sys.exit(__doc__)
    exe, runs, draw = argv[0], [], False
    for arg in argv[1:]:
        if arg == '--draw':
            draw = True
        else:
            runs.append((arg, draw))
            draw = False
    scripts = [s for s, _ in runs]
    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count()) as pool:
        results = list(pool.map(lambda run: play(exe, *run), runs))
    failures = [f for fails, _ in results for f in fails]
    written = sorted(set().union(*(w for _, w in results)))
    print('paths written in %d runs:' % len(scripts))
    for p in written:
        print('  ' + p)
    if not any('settings.plist' in p for p in written):
        failures.append('the runs never wrote settings.plist: the trace of writes is not working')
    if not any(p.startswith('<album>/') for p in written):
        failures.append('the runs kept no photo in the album: its folder is not checked')
    for f in failures:
        print('FAIL:', f)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
