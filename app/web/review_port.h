#pragma once

#include "game/review.h"

namespace orvak {

// The page's part in a review: the kept game and the moment its buttons ask for, and the list of
// moves beside the picture (page.js, Module.orvakReviewShown and Module.orvakReviewLeft).
ReviewPort& pageReviewPort();

}  // namespace orvak
