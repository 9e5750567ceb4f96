// The built-in tour, replayed headless when no display is available: about 20 seconds of a
// flick, taps, a hold, circular mode, the About box and the OK key, in screen pixels of a
// 240 x 320 screen at 96 dots per inch.
#include "app/tour.h"

extern const char TOUR_SCRIPT[] = R"(# navuro: a tour of the swipe list
wait 800
# a flick upwards and its glide
drag 120 250 120 130 120
wait 3000
# a tap expands the first item, a second tap collapses it
tap 120 60
wait 1000
tap 120 60
wait 1000
# a hold on the second item shows its index; the box is dismissed with its OK
down 120 100
wait 1200
up 120 100
wait 800
tap 120 183
wait 1000
# circular mode from the menu, then a glide through the wrap
key softkey2
wait 800
tap 200 257
wait 1000
drag 120 80 120 230 120
wait 3000
# the About box from the menu, closed with its done button
key softkey2
wait 800
tap 200 282
wait 2000
tap 220 10
wait 1000
# OK ends the program
key softkey1
)";

extern const DWORD TOUR_SCRIPT_BYTES = sizeof(TOUR_SCRIPT) - 1;
