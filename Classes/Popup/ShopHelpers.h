#pragma once

class GameMenuLayer;

// What the draw and shop screens ask of the hub they are shown on.

// The hub of the game-menu state, or null outside it.
GameMenuLayer* currentHub();
// The hub's top bar, made when it has none, shows the balances of the
// records again (after a draw, an extension, a refill or an exchange).
void refreshHubPlayerInfo();
