/*
 * Passes the search's mark and clock requests on to the platform.
 */
#include "engine/panel_hooks.h"

#include "display/panel.h"

namespace orvak {

void PanelSearchHooks::showThinkingMark(char mark) {
    platform_.gotoCell(5, 2);
    platform_.writeText(mark);
}

double PanelSearchHooks::clockSeconds() {
    // Without the qualifier the name would find this member, which takes no arguments.
    return orvak::clockSeconds(platform_, state_);
}

}  // namespace orvak
