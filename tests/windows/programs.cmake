# The device's ordinary programs that are also built for Windows and whose message sequences
# the Wine test compares with the device's: one source a line, tests/install/programs/NAME.c
# or NAME.cpp, replayed with tests/install/scripts/NAME.txt (a NAME.rc beside it is compiled in
# too). The dialog form, with its resource script, is built beside them by both builds. dlgapp
# is not here: its script names its header in another letter case than the file's, which the
# device finds and a cross-compiler's windres on a case-sensitive file system does not.
set(SWIPELIST_COMPARED_PROGRAMS
  scratch.cpp
  controls.cpp
  worker.cpp
  list_host.cpp
  scribble.cpp
  typer.cpp
  bounce.cpp
  primes.cpp
  textview.c
  keyview.c
  sketch.c
  checker.c
  clock.c
  buttons.cpp
  ownerlist.c
  clipcopy.cpp
  crunch.c
)
