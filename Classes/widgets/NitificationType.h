#pragma once

// The picture notice kinds moved to the data layer, which the stores share with the screens.
#include "data/NitificationType.h"
