"""What the scripted walkthrough checkers share: run the game headless on a script, read its
trace, and collect the problems found in it."""
import json
import subprocess
import sys
import tempfile

FRAME = 1.0 / 60
problems = []


def check(condition, message):
    if not condition:
        problems.append(message)


def run(exe, script, extra=()):
    """The trace events of `exe --headless --script script [extra...]`, in order."""
    with tempfile.TemporaryDirectory() as tmp:
        trace = tmp + '/trace.jsonl'
        done = subprocess.run([exe, '--headless', '--script', script, '--trace', trace,
                               '--data', tmp + '/data', *extra], capture_output=True, text=True)
        if done.returncode != 0:
            sys.exit('lumisette exited with %d:\n%s' % (done.returncode, done.stderr))
        with open(trace) as f:
            return [json.loads(line) for line in f]


def near(found, expected, frames=1):
    # A quarter frame of slack for the clock's rounding; frames=0 means the same frame.
    return [t for t in found if abs(t - expected) <= (frames + 0.25) * FRAME]


def once(found, expected, what, frames=1):
    check(len(near(found, expected, frames)) == 1,
          '%s: expected once at %.3f s, found at %s' % (what, expected, found))
