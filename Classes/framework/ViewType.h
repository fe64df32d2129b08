#pragma once

// The view ids moved to the data layer, which the dispatcher shares with the screens.
#include "data/ViewType.h"
