/*
 * Leaves the new debuff to the autorelease pool; a longer life needs a retain.
 */
#include "Battle/DebuffNerfDEF.h"

DebuffNerfDEF* DebuffNerfDEF::debuff()
{
    auto* made = new DebuffNerfDEF();
    made->autorelease();
    return made;
}
