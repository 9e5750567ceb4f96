// Every file the device writes (recordings, snapshots, frames, the message log) goes through
// here: made under a name no other user can plant or predict and renamed over the asked-for
// name when complete, every write checked, a link at the final name followed only when it is
// safe, and the permission bits of a file it replaces kept. A failure is one line,
// "PROGRAM: FILE: reason", and makes the run's exit code 1.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace headless {

class OutputFile {
public:
    OutputFile() = default;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() { discard(); }

    // Whether path could be written now: a link at path that may be followed or replaced,
    // an existing file the user may write, a folder that takes a new file (tried, leaving
    // nothing). Empty when it could, else the problem, to follow "PATH: " in a message.
    static std::string check(const std::string& path);

    // Creates the file that is to become path: an unnamed file in its folder (O_TMPFILE), else
    // a new file of a random name there, made with O_EXCL and O_NOFOLLOW so that nothing already
    // at that name, a link included, is opened. A link at path is followed only when it belongs
    // to the user (or root) and its folder is not a sticky folder others can write to; any
    // other link is replaced. A file being replaced gives the new one its permission bits and,
    // where the user may, its group. False with "PATH: reason" in error.
    bool create(const std::string& path, std::string* error);
    // Appends bytes through a buffer of the file's own; false once any write has failed (the
    // reason is kept for commit's message).
    bool write(const void* data, size_t size);
    // Writes out the buffer; false, with the reason kept, when the system refuses it.
    bool flush();
    // The errno of the first failed write; 0 while every write has succeeded.
    int writeError() const { return writeErrno_; }
    // Gives the complete file its name, replacing what was there; false with "PATH: reason".
    bool commit(std::string* error);
    // For a file written in place as it grows (the message log): gives it its name now and
    // keeps it open for more writes; false with "PATH: reason".
    bool publish(std::string* error);
    // Removes a published file, if its name is still its own, and closes it.
    void unpublish();
    // Closes a published file; false with "PATH: reason" when its last writes fail.
    bool close(std::string* error);
    // Drops the file: closes it and removes its temporary name, if it has one.
    void discard();

    // Whether the unnamed-file way was taken (for tests and the reliability report).
    bool unnamed() const { return unnamed_; }

private:
    bool fail(const std::string& reason, std::string* error);  // "PATH: reason"; discards
    bool linkTemporary(std::string* error);    // an unnamed file linked under a temporary name
    bool renameIntoPlace(std::string* error);  // the temporary name renamed to the final one

    int fd_ = -1;
    bool unnamed_ = false;
    bool published_ = false;
    dev_t publishedDevice_ = 0;  // the published file, told apart from one put there later
    ino_t publishedInode_ = 0;
    std::vector<unsigned char> buffer_;  // bytes written but not yet handed to the system
    int writeErrno_ = 0;                 // why the first failed write failed
    std::string path_;       // the name asked for, for messages
    std::string target_;     // the name it is to get: path_, or where a trusted link leads
    std::string temporary_;  // its name until commit; empty for an unnamed file
    std::string failure_;    // why the last create failed, without the name (check's answer)
};

// The run's one way to report a file that could not be written: "PROGRAM: MESSAGE" on standard
// error (MESSAGE is "FILE: reason"), and the run ends with exit code 1.
void setProgramName(const std::string& name);
void reportOutputFailure(const std::string& message);
bool anyOutputFailed();

// For tests: whether the unnamed way may be tried (default true), and the source of the random
// part of temporary names (null: the system's random numbers).
void setUnnamedFilesAllowed(bool allowed);
using TemporaryNameSource = std::string (*)();
void setTemporaryNameSource(TemporaryNameSource source);

}  // namespace headless
