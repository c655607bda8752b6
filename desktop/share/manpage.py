"""Writes the manual page (section 6) from `lumisette --help`, so that the options it lists
are the table the runner parses, never a second list."""
import re
import subprocess
import sys

HEAD = r'''.TH LUMISETTE 6 "" "lumisette %(version)s" "Games"
.SH NAME
lumisette \- beauty salon and dress-up game for young players
.SH SYNOPSIS
.B lumisette
[\fIOPTION\fR]...
.SH DESCRIPTION
A child gets one bride-like character ready: hand and leg mehndi, ornaments with a glitter
tattoo sticker, make-up, dress-up and a face spa, and ends with a photo shoot that saves a
picture. The left mouse button is one finger; Ctrl and a drag are two. Esc or Backspace is the
back key, F11 or Alt+Enter toggles fullscreen and F12 saves a screenshot.
.SH OPTIONS
'''
TAIL = r'''.SH FILES
.TP
.I $XDG_DATA_HOME/lumisette
(by default \fI~/.local/share/lumisette\fR): the settings, the photos and the screenshots.
.SH ENVIRONMENT
.TP
.BR LC_ALL ", " LC_MESSAGES ", " LANG
On the first launch, the language they name is the game's when it has it.
.SH EXIT STATUS
0 after a run without problems, 1 after a run that logged errors, 2 for a bad command line,
a missing asset set or a data directory that cannot be used.
'''


def escape(text):
    return text.replace('\\', '\\\\').replace('-', '\\-')


def main():
    exe, out = sys.argv[1], sys.argv[2]
    help_text = subprocess.run([exe, '--help'], check=True, capture_output=True, text=True).stdout
    version = subprocess.run([exe, '--version'], check=True, capture_output=True,
                             text=True).stdout.split()[-1]
    page = HEAD % {'version': escape(version)}
    for line in help_text.splitlines()[1:]:
        m = re.match(r'  (\S+)(?: (\S+))?\s{2,}(.*)$', line)
        if not m:
            sys.exit('manpage: cannot read the help line %r' % line)
        name, argument, what = m.groups()
        page += '.TP\n.B %s' % escape(name)
        page += (' \\fI%s\\fR\n' % escape(argument)) if argument else '\n'
        page += escape(what) + '\n'
    with open(out, 'w') as f:
        f.write(page + TAIL)


if __name__ == '__main__':
    main()
