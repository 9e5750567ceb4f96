# The device's ordinary programs that are also built for Windows and whose message sequences
# the Wine test compares with the device's: one a line, each tests/install/programs/NAME.cpp,
# replayed with tests/install/scripts/NAME.txt. (The dialog form, with its resource script, is
# built beside them by both builds.)
set(SWIPELIST_COMPARED_PROGRAMS
  scratch
  controls
  worker
  list_host
  scribble
  typer
  bounce
  primes
)
