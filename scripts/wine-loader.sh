#!/bin/sh
# $WINE of the run scripts and the tests: Wine's loader started with the
# address space laid out the same way every time (no randomisation), and so
# every program it starts.
#
# Why: Debian's wine64 has no preloader to hold Wine's fixed addresses free
# before Linux lays out the process. Its loader is a non-PIE program at
# 0x7d000000, and Linux puts its brk heap at a random place in the GiB above
# it. About one start in 1900 the heap covers 0x7ffe0000, where Wine must map
# the shared user data page; that program then ends at once with exit code 1
# and no output ("failed to map the shared user data: c0000018" is an err:
# line that WINEDEBUG=-all hides). A test run starts a few thousand Wine
# programs, so now and then one "did not start". Without randomisation the
# heap lies right after the loader, 47 MiB below that page.
exec setarch -R "$QUILLET_WINE_LOADER" "$@"
