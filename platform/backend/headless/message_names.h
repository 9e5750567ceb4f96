// Names of the messages the message log knows, and how to show their parameters. The list
// control's own numbers are named here too, by table: the device may not include the
// control's headers, and the log should still read as the control's developer writes them.
#pragma once

#include "platform/winapi.h"

#include <string>

namespace headless {

// How the log shows a parameter or a result.
enum class ParamKind {
    Hex,      // a number or handle, in hexadecimal
    Signed,   // a signed number, in decimal
    Point,    // signed 16-bit x and y packed as in pointer messages
    Text,     // a pointer to a UTF-16 text, shown as the text
    TextOut,  // a buffer the window fills (shown at return)
    Create,   // a CREATESTRUCTW: the window name is shown
};

struct MessageInfo {
    const char* name;  // nullptr for a number the table does not know
    ParamKind wParam;
    ParamKind lParam;
    ParamKind result;
};

MessageInfo messageInfo(UINT message);
// The message's name, or "0x%04X" for one the table does not know.
std::string messageName(UINT message);

}  // namespace headless
