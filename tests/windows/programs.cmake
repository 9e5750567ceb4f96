# The device's ordinary programs that are also built for Windows and whose message sequences
# the Wine test compares with the device's: one source a line, tests/install/programs/NAME.c
# or NAME.cpp, replayed with tests/install/scripts/NAME.txt (a NAME.rc beside it is compiled in
# too, its files found whatever their letter case in both builds). The dialog form, with its
# resource script, is built beside them by both builds.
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
  dlgapp.c
  menupad.c
)
