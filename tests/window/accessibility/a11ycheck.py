# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the screen-reader tests share: a missing tool's verdict and the failure of a check."""

import os
import sys


def missing(test, what):
    """A tool the test needs is not there: skipped on a desktop, a failure in CI."""
    if os.environ.get("CI"):
        print(f"FAIL: {what} is missing (scripts/setup.sh installs it)")
        sys.exit(1)
    print(f"{test}: {what} is missing (scripts/setup.sh installs it): skipped")
    sys.exit(77)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)
