// The example's built-in tour, replayed and recorded when the program runs without a display:
// a flick through the list, a tap that opens a person's details, a hold that deletes one, and
// the keys, in screen pixels of a 240 x 320 screen at 96 dots per inch.
#include "platform/winapi.h"

namespace {

const char TOUR[] = R"(# contacts: a tour
wait 800
# a flick and its glide
drag 120 280 120 120 100
wait 4000
# a tap opens the person's details; OK closes them
tap 120 100
wait 1500
tap 120 180
wait 800
# a hold offers "Delete", which is chosen
down 120 150
wait 1200
up 120 150
wait 1000
tap 120 163
wait 1000
# End and Home
key end
wait 1000
key home
wait 1000
quit
)";

const RESOURCE_ENTRY RESOURCES[] = {
    {RT_RCDATA, u"TOUR", 0x0409, TOUR, sizeof(TOUR) - 1},
};

}  // namespace

DEVICE_RESOURCE_TABLE(RESOURCES);
