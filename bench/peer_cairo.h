// The peer the list's frame is held against: the same rows (texts, font file, pixel sizes,
// colours, separators) drawn with cairo and pango into an image surface of the list's size
// and copied once to a screen-sized buffer, as a compositor would put it on the screen.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace bench {

struct PeerRows {
    int width = 0, height = 0;              // the list's client area, pixels
    int screenWidth = 0, screenHeight = 0;  // the buffer the frame is copied to, pixels
    int originX = 0, originY = 0;           // where the list lies on the screen, pixels
    std::string family;                     // the face's family, as fontconfig names it
    int emPixels = 0;                       // the font's em size, pixels
    int rowHeight = 0;                      // pixels
    bool shadow = false;                    // text drawn twice, one pixel down and right first
    uint32_t itemBk = 0, text = 0, shadowColor = 0, line = 0, emptyBk = 0;  // 0x00RRGGBB
    std::vector<std::string> texts;         // UTF-8, one per item, lines split by '\n'
};

class PeerRenderer {
public:
    explicit PeerRenderer(const PeerRows& rows);
    ~PeerRenderer();
    PeerRenderer(const PeerRenderer&) = delete;
    PeerRenderer& operator=(const PeerRenderer&) = delete;

    // One frame: rows from item first, its top edge at line y, down to the bottom, then the
    // copy to the screen buffer.
    void frame(int first, int y);
    // The file of the face pango chose, to check that it is the device's.
    std::string fontFile() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bench
