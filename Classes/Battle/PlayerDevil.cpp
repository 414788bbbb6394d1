#include "Battle/PlayerDevil.h"

PlayerDevil* PlayerDevil::create()
{
    PlayerDevil* devil = new PlayerDevil();
    devil->autorelease();
    return devil;
}
