// Where programs sharing a named device meet: a directory only the user can reach, with one
// sub-directory per device name. Names come from the command line, so they are encoded into
// a safe file name before they touch the file system.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rendezvous {

// The longest base directory whose sockets still fit a socket address (108 bytes with the
// terminating zero): base, '/', a device's file name of at most MAX_DEVICE_FILE_NAME, '/',
// and the longest socket name, ".<pid>.sock.new" with ten digits.
constexpr size_t MAX_DEVICE_FILE_NAME = 32;
constexpr size_t MAX_BASE_LENGTH = 107 - (1 + MAX_DEVICE_FILE_NAME + 1 + 20);

// The usual meeting place: $XDG_RUNTIME_DIR/swipelist when that variable holds an absolute
// path, else /tmp/swipelist-<uid>.
std::string usualBase();

// The base directory programs meet in now: the usual one when it can serve (a private
// directory of the user's, short enough for socket paths), else the stand-in every start of
// the user's finds through fallback_dir.h. notice is set, for the user, when the stand-in is
// used; false with the reason when neither can be had.
bool meetingBase(std::string* path, std::string* notice, std::string* why);

// A 64-bit hash (FNV-1a) of a name of any length, for short file names made from it.
uint64_t nameHash(std::string_view bytes);

// A file-name form of a device name: letters, digits, '-' and '_' kept, every other byte as
// %XX, so that distinct names stay distinct and no form is "." or ".." or holds a '/'. A form
// longer than MAX_DEVICE_FILE_NAME is replaced by '~' and a 64-bit hash of the name ('~' is
// never in an encoded form). Empty only for an empty name.
std::string encodeDeviceName(const std::string& name);

// Creates the directory (mode 0700) when missing and checks it: a real directory (not a
// symbolic link), owned by the user, with no access for group or others. False with the
// reason otherwise; nothing is changed on a directory that fails.
bool ensurePrivateDirectory(const std::string& path, std::string* why);
// The same check on an existing path, without creating it; errno-style reasons.
bool isPrivateDirectory(const std::string& path, std::string* why);

// The private directory of the named device, made and checked at both levels.
bool deviceDirectory(const std::string& name, std::string* path, std::string* notice, std::string* why);

}  // namespace rendezvous
