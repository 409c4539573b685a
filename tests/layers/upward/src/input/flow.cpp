#include "model/state.h"

void leave(orvak::GameRecord& record) {
    record.leaveGame = 1;
}
