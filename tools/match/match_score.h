#pragma once

namespace orvak {

// A match's tally from the first player's side, and what it says about the difference in
// strength: the Elo difference of its score with the 95 % interval of that score.
struct MatchScore {
    int wins = 0;
    int draws = 0;
    int losses = 0;

    int games() const { return wins + draws + losses; }
    double score() const;  // 0..1, a draw counting half
    double elo() const;
    double eloLow() const;
    double eloHigh() const;
};

// The Elo difference that a score of 0..1 stands for, kept finite at 0 and 1.
double eloOfScore(double score);

}  // namespace orvak
