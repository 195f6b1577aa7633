#include "fight/DelayedShot.h"

// DelayedShot has no behaviour: its header is the whole class.
