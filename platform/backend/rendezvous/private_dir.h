// Where programs sharing a named device meet: a directory only the user can reach, with one
// sub-directory per device name. Names come from the command line, so they are encoded into
// a safe file name before they touch the file system.
#pragma once

#include <string>

namespace rendezvous {

// $XDG_RUNTIME_DIR/swipelist when that variable holds an absolute path, else
// /tmp/swipelist-<uid>.
std::string baseDirectory();

// A file-name form of a device name: letters, digits, '-' and '_' kept, every other byte as
// %XX, so that distinct names stay distinct and no form is "." or ".." or holds a '/'.
// Empty for an empty name or one whose form would be longer than a socket path allows.
std::string encodeDeviceName(const std::string& name);

// Creates the directory (mode 0700) when missing and checks it: a real directory (not a
// symbolic link), owned by the user, with no access for group or others. False with the
// reason otherwise; nothing is changed on a directory that fails.
bool ensurePrivateDirectory(const std::string& path, std::string* why);

// The private directory of the named device, made and checked at both levels.
bool deviceDirectory(const std::string& name, std::string* path, std::string* why);

}  // namespace rendezvous
