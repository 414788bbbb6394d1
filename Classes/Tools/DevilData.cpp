/*
 * Hands out blank, auto-released records for the caller to fill in.
 */
#include "Tools/DevilData.h"

DevilData* DevilData::create() { return static_cast<DevilData*>((new DevilData())->autorelease()); }
