#include "Core/SpecialDrawsControllerData.h"

// Data only; filled by the record store and the server client after construction.
