#include "enemies/lines/QuickLineDamager.h"

// The class is whole in its header.
