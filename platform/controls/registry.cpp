// The standard control classes the device registers at its start, one line each.
#include "platform/controls/control_support.h"
#include "platform/controls/registry.h"
#include "platform/dialogs/dlg_internal.h"

namespace controls {

bool registerAll() {
    return dlg::registerStaticClass() &&
           registerButtonClass() &&
           registerEditClass() &&
           dlg::registerScrollBarClass() &&
           dlg::registerListBoxClass() &&
           dlg::registerComboBoxClass();
}

}  // namespace controls
