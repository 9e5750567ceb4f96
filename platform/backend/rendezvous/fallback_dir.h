// The stand-in meeting place for a usual base directory that cannot serve (another user's
// file, folder or link at its name, or a runtime folder too long for socket paths): a
// directory made with mkdtemp in /tmp, short enough for sockets and named so that no other
// user can foresee it, recorded by a link in the user's own cache folder so that every later
// start of the user's finds the same one.
#pragma once

#include <chrono>
#include <string>

namespace rendezvous {

// How long a start waits for another start that is choosing the stand-in at the same moment.
constexpr std::chrono::milliseconds STAND_IN_LOCK_WAIT{2000};

// The user's folder of records: $XDG_CACHE_HOME/swipelist when that variable holds an absolute
// path, else ~/.cache/swipelist.
std::string recordFolder();

// The stand-in recorded for the usual base, when one is recorded and still a private directory
// of the user's; nothing is made.
bool recordedStandIn(const std::string& usual, std::string* path);

// The stand-in for the usual base: the recorded one while it lives, else a new one, recorded
// in its place. Starts that choose at once take turns (a lock in the record folder), so they
// all get the same one. False with the reason when the record folder cannot be had.
bool standIn(const std::string& usual, std::string* path, std::string* why);

}  // namespace rendezvous
