#include "game/ending_status.h"

#include "model/texts.h"

namespace orvak {

std::optional<GameEnding> endingOf(Verdict verdict) {
    switch (verdict) {
        case Verdict::PrincessCaptured:
            return GameEnding::PrincessCaptured;
        case Verdict::ChiefCapturesChief:
            return GameEnding::ChiefCapturesChief;
        case Verdict::ChiefCaptured:
            return GameEnding::ChiefCaptured;
        case Verdict::ForcesTooLow:
            return GameEnding::ForcesTooLow;
        case Verdict::Quiet:
        case Verdict::WeakForces:
        case Verdict::PrincessInDanger:
            break;
    }
    return std::nullopt;
}

std::string_view endingStatus(GameEnding ending, bool personDecided) {
    switch (ending) {
        case GameEnding::PrincessCaptured:
            return personDecided ? texts::StatusYouTookThePrincess
                                 : texts::StatusComputerTookThePrincess;
        case GameEnding::ChiefCapturesChief:
            return personDecided ? texts::StatusYourChiefTookTheChief
                                 : texts::StatusItsChiefTookYourChief;
        case GameEnding::ChiefCaptured:
            return texts::StatusDrawnChiefCaptured;
        case GameEnding::ForcesTooLow:
            return texts::StatusDrawnForcesTooLow;
        case GameEnding::NoMoves:
            return texts::StatusDrawnNoMoves;
        case GameEnding::Quit:
            break;
    }
    return texts::StatusGameOver;
}

}  // namespace orvak
