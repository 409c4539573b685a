/*
 * Each function changes the panel first through its platform-and-state overload, then raises the
 * event; clearing reports an empty text.
 */
#include "input/messages.h"

#include "display/panel.h"

namespace orvak {

void showMessage(GameContext& game, std::string_view text) {
    showMessage(game.platform, game.state, text);
    game.events.messageShown(text);
}

void clearMessage(GameContext& game) {
    clearMessage(game.platform, game.state);
    game.events.messageShown({});
}

}  // namespace orvak
