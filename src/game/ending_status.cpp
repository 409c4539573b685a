/*
 * Turns the way a game ended into a fixed status text. Who decided the move matters for the two
 * wins alone.
 */
#include "game/ending_status.h"

#include "model/texts.h"

namespace orvak {

std::string_view endingStatus(GameEnd end, bool personDecided) {
    switch (end) {
        case GameEnd::PrincessCaptured:
            return personDecided ? texts::StatusYouTookThePrincess
                                 : texts::StatusComputerTookThePrincess;
        case GameEnd::ChiefCapturesChief:
            return personDecided ? texts::StatusYourChiefTookTheChief
                                 : texts::StatusItsChiefTookYourChief;
        case GameEnd::ChiefCaptured:
            return texts::StatusDrawnChiefCaptured;
        case GameEnd::ForcesTooLow:
            return texts::StatusDrawnForcesTooLow;
        case GameEnd::NoMoves:
            // Leaves the switch for the return below it, so a value outside the listed ends would
            // also get the no-moves text.
            break;
    }
    return texts::StatusDrawnNoMoves;
}

}  // namespace orvak
