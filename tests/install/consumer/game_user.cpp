#include "Core/GameManager.h"
#include <cstdio>

// Links the game library: a constants lookup that needs no running game.
int main() { std::printf("%d\n", GameManager::getCardBuffNum(CardNum_7)); return 0; }
