#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Serves a folder on 127.0.0.1 as a static web server would, with .wasm as application/wasm,
and a file's .br or .gz copy (with its Content-Encoding) to a browser that accepts it, as a host
set up as README says does.

Usage: serve.py FOLDER PORT (PORT 0 takes a free one). Prints "serving http://127.0.0.1:PORT/"
once it listens, then one line per request with KVELDOR_WEB_LOG set.
"""

import email.utils
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers compile a .wasm as it arrives only when it comes as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def accepted(self):
        """The encodings the request accepts (q=0 refuses one)."""
        found = set()
        for part in self.headers.get('Accept-Encoding', '').split(','):
            name, *params = [p.strip() for p in part.split(';')]
            if not any(p.replace(' ', '') in ('q=0', 'q=0.0', 'q=0.00', 'q=0.000')
                       for p in params):
                found.add(name.lower())
        return found

    def not_modified(self, path):
        """Whether the request's If-Modified-Since is as late as the file (as the base class
        answers for the files it sends itself)."""
        since = self.headers.get('If-Modified-Since')
        if not since or self.headers.get('If-None-Match'):
            return False
        try:
            when = email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False
        return int(os.stat(path).st_mtime) <= when

    def send_head(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            return super().send_head()
        accepted = self.accepted()
        for encoding, suffix in (('br', '.br'), ('gzip', '.gz')):
            if encoding in accepted and os.path.isfile(path + suffix):
                if self.not_modified(path):
                    self.send_response(304)
                    self.send_header('Vary', 'Accept-Encoding')
                    self.end_headers()
                    return None
                f = open(path + suffix, 'rb')
                self.send_response(200)
                self.send_header('Content-Type', self.guess_type(path))
                self.send_header('Content-Encoding', encoding)
                self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
                self.send_header('Last-Modified', self.date_time_string(os.stat(path).st_mtime))
                self.send_header('Vary', 'Accept-Encoding')
                self.end_headers()
                return f
        return super().send_head()

    def log_message(self, format, *args):
        if os.environ.get('KVELDOR_WEB_LOG'):
            super().log_message(format, *args)


class Server(http.server.ThreadingHTTPServer):
    def handle_error(self, request, client_address):
        # A browser that leaves or reloads mid-download drops its connection: no fault here.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(Handler, directory=folder)
    with Server(('127.0.0.1', port), handler) as server:
        print(f'serving http://127.0.0.1:{server.server_address[1]}/', flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == '__main__':
    main()
