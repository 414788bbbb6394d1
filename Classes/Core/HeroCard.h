#pragma once
#include "Core/GameConstants.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"
#include "base/String.h"
#include "scene/Node.h"

// One hero card of the profile; data only, never added to a scene.
class HeroCard : public engine::Node {
public:
    // Built from the hero album entry of the type (the given entry, or the
    // album's own when null): level 1, locked. Auto-released.
    static HeroCard* heroCard(int type, engine::Dictionary* albumEntry);
    bool isUnlocked() const { return isHeroCardUnlocked; }

    int heroCardType = HeroCardType_None;
    engine::RefPtr<engine::String> heroCardDisplayName;
    engine::RefPtr<engine::String> heroCardImageName;
    bool isHeroCardUnlocked = false;
    int heroCardHPStar = 0;
    int heroCardATKStar = 0;
    int heroCardRECStar = 0;
    int heroCardCurLevel = 1;
};
