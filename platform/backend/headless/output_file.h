// Files the device writes whole or not at all (recordings, snapshots, frames): written under a
// name no other user can plant or predict, then renamed over the asked-for name. Where the
// file system allows, the file has no name at all until it is complete, so an interrupted or
// killed run leaves nothing behind.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace headless {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { discard(); }

    // Creates the file that is to become path: an unnamed file in path's folder (O_TMPFILE),
    // else a new file of a random name there, made with O_EXCL and O_NOFOLLOW so that nothing
    // already at that name, a link included, is opened. A path that is a symbolic link is
    // followed once here: its target is what gets replaced. False with "PATH: reason" in error.
    bool create(const std::string& path, std::string* error);
    // The descriptor to write to, -1 before create.
    int fd() const { return fd_; }
    // A stdio stream over a duplicate of the descriptor, for writers that take one; the
    // caller closes it (before commit). Null when it cannot be made.
    FILE* stream();
    // Appends bytes through a buffer of the file's own; false once any write has failed (the
    // reason is kept for commit's message).
    bool write(const void* data, size_t size);
    // Writes out the buffer; false, with the reason kept, when the system refuses it.
    bool flush();
    // The errno of the first failed write; 0 while every write has succeeded.
    int writeError() const { return writeErrno_; }
    // Gives the complete file its name, replacing what was there; false with the reason.
    bool commit(std::string* error);
    // Drops the file: closes it and removes its temporary name, if it has one.
    void discard();

    // Whether the unnamed-file way was taken (for tests and the reliability report).
    bool unnamed() const { return unnamed_; }

private:
    int fd_ = -1;
    bool unnamed_ = false;
    std::vector<unsigned char> buffer_;  // bytes written but not yet handed to the system
    int writeErrno_ = 0;                 // why the first failed write failed
    std::string target_;     // the name it is to get, links resolved
    std::string temporary_;  // its name until commit; empty for an unnamed file
};

// For tests: whether the unnamed way may be tried (default true), and the source of the random
// part of temporary names (null: the system's random numbers).
void setUnnamedFilesAllowed(bool allowed);
using TemporaryNameSource = std::string (*)();
void setTemporaryNameSource(TemporaryNameSource source);

}  // namespace headless
