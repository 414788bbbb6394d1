/*
 * Builds an auto-released hero card record from an album entry, asking the game manager for the
 * entry when the caller passes none. A type without an entry is logged but still gives a card.
 */
#include "Core/HeroCard.h"

#include <cstdlib>

#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "base/Log.h"

namespace {


}  // namespace

HeroCard* HeroCard::heroCard(int type, engine::Dictionary* albumEntry)
{
    // The type is checked before the cast, so a number outside the hero types never reaches the
    // album lookup.
    if (!albumEntry && isHeroCardType(type)) {
        albumEntry = GameManager::sharedManager()->getPlayerHeroCardAlbumDataDict(static_cast<HeroCardType>(type));
    }
    if (!albumEntry) engine::log("HeroCard: hero card %d is not in the general data; its texts stay empty", type);
    auto* card = engine::createAutoreleased<HeroCard>();
    card->heroCardType = type;
    const engine::String* name = albumEntry ? albumEntry->valueForKey("heroCardDisplayName") : nullptr;
    card->heroCardDisplayName = engine::String::create(name ? name->getString() : "");
    // Type 12 gives "heroCard0012.png"; the name depends on the type alone, not on the entry.
    card->heroCardImageName = engine::String::createWithFormat("heroCard%04d.png", type);
    card->heroCardHPStar = integerOf(albumEntry, "heroCardHPStar");
    card->heroCardATKStar = integerOf(albumEntry, "heroCardATKStar");
    card->heroCardRECStar = integerOf(albumEntry, "heroCardRECStar");
    return card;
}
