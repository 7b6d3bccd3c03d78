# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The command line of the page's tests beside test_page.py: the same options, test_page's
globals set from them, the site served on 127.0.0.1 while the tests run."""

import argparse
import json
import os
import subprocess
import sys
import unittest

import test_page as tp


def run():
    """Parses --site, --layout, --fonts and --screenshots into test_page's globals, serves the
    site and runs the calling script's tests (the rest of the command line goes to unittest);
    exits with their outcome."""
    parser = argparse.ArgumentParser()
    parser.add_argument('--site', required=True)
    parser.add_argument('--layout', required=True)
    parser.add_argument('--fonts', required=True)
    parser.add_argument('--screenshots')
    tp.options, rest = parser.parse_known_args()
    with open(tp.options.layout, encoding='utf-8') as f:
        tp.layout = json.load(f)
    server = subprocess.Popen([sys.executable, os.path.join(tp.HERE, 'serve.py'),
                               tp.options.site, '0'], stdout=subprocess.PIPE, text=True)
    try:
        tp.server_url = server.stdout.readline().split()[-1]
        program = unittest.main(module='__main__', argv=[sys.argv[0], '-v', *rest], exit=False)
    finally:
        server.terminate()
        server.wait()
    sys.exit(0 if program.result.wasSuccessful() else 1)
