#pragma once

#include <array>
#include <string_view>

namespace orvak {

// Every text the person reads and every tone the person hears, in one place. Messages are
// shown as three lines of ten characters, and their runs of blanks place the words on those
// lines, so each is written exactly as it appears.

// A tone from the speaker.
struct Tone {
    int hz;
    int ms;
};

namespace texts {

// The title and the adapter check.
inline constexpr std::string_view Title = "ORVAK";
inline constexpr std::string_view VersionWord = "  Version";
inline constexpr std::string_view NoColourDisplay = " CGA Required";

// The judgement of a move played.
inline constexpr std::string_view PrincessCaptured = " Princess  captured";
inline constexpr std::string_view ChiefCapturesChief = "  Chief    captures   chief";
inline constexpr std::string_view ChiefCaptured = "  Chief   captured--Game drawn";
inline constexpr std::string_view ForcesTooLow = "Game drawn --forces   too low";
inline constexpr std::string_view PrincessInDanger = " Princess     in      danger";
inline constexpr std::string_view NoMoves = "Game drawn--no moves";

// The computer's fallbacks; the person's Escape shares the first.
inline constexpr std::string_view Escape = "  Escape";
inline constexpr std::string_view PrincessTrapped = " Princess  trapped";

// The command keys.
inline constexpr std::string_view ChangeColour = "  Change    color     w/move";
inline constexpr std::string_view YouFirst = "   You       move      first";
inline constexpr std::string_view ComputerFirst = " Computer   moves     first";
inline constexpr std::string_view Invert = "  Invert    board";
inline constexpr std::string_view Level = "Level =     (+/-)";
inline constexpr std::string_view NewGame = "New game?   (Y/N)";
inline constexpr std::string_view Quit = "Quit game?  (Y/N)";
inline constexpr std::string_view ChangeSides = "  Change    sides";
inline constexpr std::string_view ThoatOn = "Full thoat move on";
inline constexpr std::string_view ThoatOff = "Full thoat move off";
inline constexpr std::string_view SoundOn = "Sound on";
inline constexpr std::string_view SoundOff = "Sound off";

// The status outside the screen, which the desktop window and the page show as their title:
// whose move it is, and how a game ended. Plain ASCII: X11 takes other characters in a title
// only from a program that has set a UTF-8 locale, and garbles them otherwise.
inline constexpr std::string_view StatusYourMoveBlack = "ORVAK - your move (Black)";
inline constexpr std::string_view StatusYourMoveOrange = "ORVAK - your move (Orange)";
inline constexpr std::string_view StatusThinking = "ORVAK - the computer is thinking";
inline constexpr std::string_view StatusStrongThinking = "ORVAK - the strong computer is thinking";
// How a game ended, in words, then what to press next (the page's keyboard cannot give Ctrl-N,
// so it names Alt+N, and on a touch screen it names its own button); and the end of the program
// after Quit.
inline constexpr std::string_view StatusYouTookThePrincess =
    "ORVAK - you won: you captured the Princess";
inline constexpr std::string_view StatusComputerTookThePrincess =
    "ORVAK - the computer won: it captured your Princess";
inline constexpr std::string_view StatusYourChiefTookTheChief =
    "ORVAK - you won: your Chief captured the Chief";
inline constexpr std::string_view StatusItsChiefTookYourChief =
    "ORVAK - the computer won: its Chief captured your Chief";
inline constexpr std::string_view StatusDrawnChiefCaptured =
    "ORVAK - game drawn: a Chief was captured by a piece other than a Chief";
inline constexpr std::string_view StatusDrawnForcesTooLow = "ORVAK - game drawn: forces too low";
inline constexpr std::string_view StatusDrawnNoMoves = "ORVAK - game drawn: no moves";
inline constexpr std::string_view StatusNewGameCtrlN = " - Ctrl-N: new game";
inline constexpr std::string_view StatusNewGameAltN = " - Alt+N: new game";
inline constexpr std::string_view StatusNewGameButton = " - ^N New button: new game";
inline constexpr std::string_view StatusGameOver = "ORVAK - game over";
// Notes on what just happened that the picture does not show: the status adds them to its words
// after a " - " and the spoken panel says them. A refused fair Escape (otherwise only the low
// tone), the hint (the move as the record writes it follows), and a game that goes on from where
// it was kept, with how to start afresh on the desktop and on the page.
inline constexpr std::string_view NoteSeparator = " - ";
inline constexpr std::string_view NoteFairEscapeRefused =
    "Escape refused: the fair Escape may not capture the Princess or the Chief";
inline constexpr std::string_view NoteHint = "Hint: ";
inline constexpr std::string_view NoteContinuedCtrlN =
    "The kept game goes on; Ctrl-N: new game (or start with --new)";
inline constexpr std::string_view NoteContinuedAltN = "The kept game goes on; Alt+N: new game";
inline constexpr std::string_view NoteContinuedButton =
    "The kept game goes on; ^N New button: new game";
// Backspace with take back on: why nothing was taken back, and what was.
inline constexpr std::string_view NoteNothingToTakeBack =
    "Nothing to take back: no move of yours and the computer's answer since the start";
inline constexpr std::string_view NoteTakeBackNotKept =
    "Nothing to take back: the moves before are those of the kept game";
inline constexpr std::string_view NoteTakeBackAfterPass =
    "Nothing to take back: a turn passed without a move since your last move";
inline constexpr std::string_view NoteTakeBackComputersTurn =
    "No take back during the computer's turn";
inline constexpr std::string_view NoteTakenBack =
    "Your last move and the computer's answer are taken back";

// The desktop's note after the status when the game in progress is not being kept, and why;
// the window's title before any status is the program's name.
inline constexpr std::string_view StatusName = "ORVAK";
inline constexpr std::string_view NoteKeptGameInTheWay =
    " - this game is not kept: the old kept game is in the way";
inline constexpr std::string_view NoteAnotherCopyKeeps =
    " - this game is not kept: another ORVAK is keeping its game";
inline constexpr std::string_view NoteCannotKeep =
    " - this game is not kept: its file cannot be written";
inline constexpr std::string_view NoteNowhereToKeep =
    " - this game is not kept: neither HOME nor XDG_STATE_HOME is set";
inline constexpr std::string_view NoteTooLongToKeep =
    " - the game is too long to keep: the start of it is kept";
// After those, when the last game that ended or was left could not be added to the list of
// games.
inline constexpr std::string_view NoteCannotList =
    " - the last game is not in the list of games: its file cannot be written";
// The page's words, in the status line and the live region, when its storage refuses a game.
inline constexpr std::string_view NoteCannotListPage =
    "The last game is not in the list of games: the browser's storage refused it";
// A move typed in the page's field beside the board, when it is not played: the text's fault,
// or the typed squares ("E1 E2") and the end.
inline constexpr std::string_view TypedMoveShape = "Type a move as two squares, such as E1 E2";
inline constexpr std::string_view TypedMoveNotASquare =
    " is not a square: columns A to J, rows 0 to 9";
inline constexpr std::string_view TypedMoveSameSquare =
    "A move takes two different squares, such as E1 E2";
inline constexpr std::string_view TypedMoveNotNow =
    "Not now: a move can be typed while it is your move";
inline constexpr std::string_view TypedMoveNotPlayed = " not played";

// A review of a game, in the status line: the moment shown ("move 12 of 40"), then the keys.
inline constexpr std::string_view StatusReview = "ORVAK - Review: move ";
inline constexpr std::string_view StatusReviewOf = " of ";
inline constexpr std::string_view StatusReviewKeys =
    " - Home, Left, Right, End: first, back, forward, last; Esc: leave the review";
// Said for a screen reader as each moment is shown, before the moment and the move.
inline constexpr std::string_view SpokenReviewMove = "Review, move ";
inline constexpr std::string_view SpokenReviewStart = "Review, the set-up";
// The note after a review, back in the game as it stands.
inline constexpr std::string_view NoteReviewLeft = "Back in the game";

// What the panel shows, in words for a screen reader: the sides by index (Orange 0, Black 1) and
// the piece kinds by code (Thoat 0 to Chief 7), whose turn it is, the level being set, and the
// position by square on request.
inline constexpr std::array<std::string_view, 2> SpokenSides = {"Orange", "Black"};
inline constexpr std::array<std::string_view, 8> SpokenPieces = {
    "Thoat", "Panthan", "Warrior", "Padwar", "Dwar", "Flier", "Princess", "Chief"};
inline constexpr std::array<std::string_view, 8> SpokenPiecesPlural = {
    "Thoats", "Panthans", "Warriors", "Padwars", "Dwars", "Fliers", "Princesses", "Chiefs"};
inline constexpr std::string_view SpokenYourMove = "Your move";
inline constexpr std::string_view SpokenThinking = "The computer is thinking";
inline constexpr std::string_view SpokenLevel = "Level";
inline constexpr std::string_view SpokenToMove = "to move";
// Move entry in words: the square under the cursor and what stands on it ("E1, Black Panthan",
// "E2, empty", and ", held" on the piece in hand), the piece taken in hand or put back, the
// edge, and why a key was turned down ("The Warrior on A0 cannot reach A2").
inline constexpr std::string_view SpokenEmpty = "empty";
inline constexpr std::string_view SpokenHeld = ", held";
inline constexpr std::string_view SpokenPickedUp = "Picked up the ";
inline constexpr std::string_view SpokenPutBack = "Put back the ";
inline constexpr std::string_view SpokenOn = " on ";
inline constexpr std::string_view SpokenEdge = "Edge of the board";
inline constexpr std::string_view SpokenNotYours = "None of your pieces on ";
inline constexpr std::string_view SpokenThe = "The ";
inline constexpr std::string_view SpokenCannotReach = " cannot reach ";
inline constexpr std::string_view SpokenEscapeSpent = ": the Escape is spent";
inline constexpr std::string_view SpokenStillHeld = " is still held: put it back on ";
inline constexpr std::string_view SpokenStillHeldEnd = " before taking another";
inline constexpr std::string_view SpokenNoSuchKey = "That key does nothing here";
// A move with its pieces: "Orange Panthan B8 takes your Flier on C7", "Black Thoat G0 to H2";
// the person's pieces are "your", the computer's are the side's ("the Orange Flier").
inline constexpr std::string_view SpokenTakes = " takes ";
inline constexpr std::string_view SpokenTo = " to ";
inline constexpr std::string_view SpokenYour = "your ";
inline constexpr std::string_view SpokenTheLower = "the ";
inline constexpr std::string_view SpokenInDanger = " is in danger from ";
inline constexpr std::string_view SpokenAnd = " and ";
inline constexpr std::string_view SpokenListSeparator = ", ";
// The hint and the targets of the piece in hand, as the assist layer marks them.
inline constexpr std::string_view SpokenHint = "Hint: ";
inline constexpr std::string_view SpokenCanReach = " can reach ";
inline constexpr std::string_view SpokenCanReachNothing = " has no move";
inline constexpr std::string_view SpokenIt = "; it";
inline constexpr std::string_view SpokenOrEscape =
    ", or any other empty or enemy square by the Escape";
inline constexpr std::string_view SpokenNothingHeld = "No piece held";
// The answers to the questions.
inline constexpr std::string_view SpokenNoMoveYet = "No move yet";
inline constexpr std::string_view SpokenLastMove = "Last move: ";
inline constexpr std::string_view SpokenNoGame = "No game in play";
inline constexpr std::string_view SpokenNoSuchSquare = "No such square";
inline constexpr std::string_view SpokenWhichSquare = "Which square? Its letter, then its digit";
inline constexpr std::string_view SpokenNone = "none";
inline constexpr std::string_view SpokenClocks = "Clocks: ";
inline constexpr std::string_view SpokenEscapeUnused = " Escape unused";
inline constexpr std::string_view SpokenEscapeUsed = " Escape spent";
inline constexpr std::string_view SpokenShortOn = "Short words";
inline constexpr std::string_view SpokenShortOff = "Full words";
// The desktop's note, said once, when its speech service cannot be reached.
inline constexpr std::string_view SpokenNoSpeechService =
    "orvak: no speech service (speech-dispatcher): the words go unsaid";
// Said when the menu changes which computer plays.
inline constexpr std::string_view SpokenStrongOpponent = "The strong computer plays";
inline constexpr std::string_view SpokenClassicOpponent = "The classic computer plays";

}  // namespace texts

namespace tones {

// A key that is not accepted.
inline constexpr Tone Reject{440, 250};
// The level is set.
inline constexpr Tone LevelSet{880, 100};
// One of the five after a Chief or a Princess is taken; each is followed by a pause that is kept
// with the sound off too.
inline constexpr Tone Capture{880, 100};
inline constexpr int CapturePauseMs = 100;
inline constexpr int CaptureCount = 5;
// The weak-forces draw, and a side left without a move.
inline constexpr Tone ForcesTooLow{880, 500};
inline constexpr Tone NoMoves{880, 250};
// The move just played attacks the other Princess.
inline constexpr Tone PrincessInDanger{880, 250};
// The computer's turn: the end of its choice, and a list with nothing to play.
inline constexpr Tone ComputerMoved{220, 500};
inline constexpr Tone ComputerHasNoMove{800, 250};

}  // namespace tones

}  // namespace orvak
