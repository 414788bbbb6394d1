// InGameLayer: a revive the server has accepted.
#include "Battle/PlayerMain.h"
#include "Core/GameManager.h"
#include "Core/MusicFade.h"
#include "Core/SoundManager.h"
#include "InGame/InGameLayer.h"
#include "base/Log.h"

// Puts the hero back into the battle: it clears the result, restores the HP before redrawing the
// bar, whose label prints the current HP, and fades the music to its track volume.
void InGameLayer::revivePlayer()
{
    engine::log("InGameLayer::revivePlayer()");
    GameManager* game = GameManager::sharedManager();
    game->_gameResult = GameResult_None;
    if (PlayerMain* hero = game->getPlayer()) {
        hero->restoreFullHP();
        restoreFullHPBar(hero);
    }
    runAction(MusicFade::create(kMusicBackSeconds, SoundManager::volumeOfTrack(BGM_InGame), false));
}
