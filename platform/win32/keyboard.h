// Virtual keys beyond the handheld's own buttons: the editing keys, and VK_PACKET, the key
// that carries a character no key gives (its UTF-16 unit in the scan-code field of lParam).
#pragma once

#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_PACKET 0xE7
