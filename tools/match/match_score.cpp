#include "match/match_score.h"

#include <algorithm>
#include <cmath>

namespace orvak {

namespace {

// Scores this close to 0 or 1 are taken as this, so that a clean sweep has a finite Elo.
constexpr double Edge = 0.001;
constexpr double Z95 = 1.959964;

double halfWidth(const MatchScore& m) {
    const int n = m.games();
    if (n == 0) {
        return 0;
    }
    const double s = m.score();
    const double variance =
        (m.wins * (1 - s) * (1 - s) + m.draws * (0.5 - s) * (0.5 - s) + m.losses * s * s) / n;
    return Z95 * std::sqrt(variance / n);
}

}  // namespace

double eloOfScore(double score) {
    const double s = std::clamp(score, Edge, 1 - Edge);
    return -400.0 * std::log10(1.0 / s - 1.0);
}

double MatchScore::score() const {
    return games() == 0 ? 0.5 : (wins + 0.5 * draws) / games();
}

double MatchScore::elo() const {
    return eloOfScore(score());
}

double MatchScore::eloLow() const {
    return eloOfScore(score() - halfWidth(*this));
}

double MatchScore::eloHigh() const {
    return eloOfScore(score() + halfWidth(*this));
}

}  // namespace orvak
