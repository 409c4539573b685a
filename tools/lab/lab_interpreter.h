#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "model/position.h"

namespace orvak {

// The lab's command interpreter: one position and the Thoat setting, changed and inspected one
// command line at a time. Its whole state is fixed-size; nothing grows with the input.
class LabInterpreter {
  public:
    // The opening position with the Thoat's full move on.
    LabInterpreter();

    // Carries out one line and writes its answer, if any, to `out`. Returns false when the line
    // failed; it then wrote one "error: ..." line and changed nothing. Empty lines, lines of
    // blanks and lines whose first non-blank character is '#' are ignored; one carriage return
    // at the end of the line is dropped.
    bool execute(std::string_view line, std::ostream& out);

    // True once a `quit` line was carried out.
    bool quitRequested() const { return quit_; }

    const Position& position() const { return position_; }
    bool fullThoatMove() const { return fullThoatMove_ != 0; }

  private:
    class Fields;

    bool dispatch(std::string_view command, Fields& fields, std::ostream& out);
    bool commandSetup(Fields& fields, std::ostream& out);
    bool commandThoat(Fields& fields, std::ostream& out);
    bool commandLoad(Fields& fields, std::ostream& out);
    bool commandPlay(Fields& fields, std::ostream& out);
    bool commandLists(std::ostream& out) const;
    bool commandTaken(std::ostream& out) const;
    bool commandMoves(Fields& fields, std::ostream& out) const;
    bool commandPerft(Fields& fields, std::ostream& out) const;
    bool commandEval(Fields& fields, std::ostream& out) const;
    bool commandSearch(Fields& fields, std::ostream& out) const;
    bool commandStrong(Fields& fields, std::ostream& out) const;
    void commandShow(std::ostream& out) const;
    bool commandTakeBack(Fields& fields, std::ostream& out);

    // Makes one move of a `play` line if it is accepted; otherwise says why in `reason`.
    bool playOne(Square from, Square to, std::string_view& reason);

    // The positions before the last moves `play` made, newest last in a ring, for take-back; a
    // new position (start, setup, load) forgets them.
    static constexpr int KeptMoves = 32;
    std::array<Position, KeptMoves> before_{};
    int beforeEnd_ = 0;
    int beforeCount_ = 0;

    Position position_{};
    std::uint8_t fullThoatMove_ = 1;
    bool quit_ = false;
};

// The lines of `help`, each beginning with '|'.
void writeLabHelp(std::ostream& out);

}  // namespace orvak
