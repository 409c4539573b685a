#include "lab/notation.h"
#include "replay/script.h"
