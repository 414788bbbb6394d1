/*
 * Fills a scrolling grid with small card sprites, one for each owned card or hero card, and finds
 * or dims them later by tag. A fill runs in a fixed order: the old sprites are cleared, the scroll
 * view is made if it does not exist yet, sprites are built and placed from the top, and the
 * content is sized and scrolled to its top. Each sprite is held twice, by the container that draws
 * it and by the array that lookups walk, so both have to be emptied together.
 */
#include "PlayerSetting/ItemTableLayer.h"

#include <algorithm>

#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/HeroCard.h"

using namespace engine;

namespace {
constexpr int kColumns = 5;
constexpr float kColumnStep = 62;
constexpr float kRowStep = 75;
}  // namespace

ItemTableLayer* ItemTableLayer::create() { return createAutoreleased<ItemTableLayer>(); }

bool ItemTableLayer::init() { return AnimLayer::initWithReader(nullptr); }

ItemTableLayer::~ItemTableLayer()
{
    if (_cardSprites) _cardSprites->removeAllObjects();
    _cardSprites = nullptr;
    _scrollView = nullptr;
    _container = nullptr;
}

void ItemTableLayer::loadItemTableLayer(int type)
{
    GameManager* game = GameManager::sharedManager();
    if (type == ItemTableType_OwnedCard)
        loadTableLayer(game->getPlayerData()->getPlayerItemArray(), type);
    else if (type == ItemTableType_HeroCard)
        loadTableLayer(game->getHeroCardAlbumArry(), type);
}

void ItemTableLayer::clearSprites()
{
    // The first fill only creates the array here, and loadTableLayer later adds to it without a
    // null check, so this has to run first.
    if (!_cardSprites) {
        _cardSprites = Array::create();
        return;
    }
    // The array still holds every sprite while it leaves its parent, so none is destroyed under
    // the loop; the references go only afterwards.
    for (Ref* object : *_cardSprites) {
        auto* sprite = static_cast<ItemSprite*>(object);
        sprite->setAnimationManager(nullptr);
        sprite->removeFromParentAndCleanup(true);
    }
    _cardSprites->removeAllObjects();
}

void ItemTableLayer::makeScrollView()
{
    if (_scrollView) return;
    _container = Layer::create();
    _container->setContentSize(Size(kViewWidth, kViewHeight));
    _scrollView = CCExtScrollView::create(Size(kViewWidth, kViewHeight), _container.get());
    _scrollView->setDirection(ScrollView::Direction::Vertical);
    _scrollView->setClippingToBounds(true);
    _scrollView->setBounceable(false);
    addChild(_scrollView.get());
}

ItemSprite* ItemTableLayer::spriteForOwnedCard(Ref* object) const
{
    auto* card = dynamic_cast<Item*>(object);
    if (!card) return nullptr;
    ItemSprite* sprite = ItemSprite::create();
    sprite->setTag(card->itemUniqueID);
    sprite->setItemDevilCardSprite(card->itemID);
    return sprite;
}

ItemSprite* ItemTableLayer::spriteForHeroCard(Ref* object) const
{
    auto* hero = dynamic_cast<HeroCard*>(object);
    if (!hero) return nullptr;
    ItemSprite* sprite = ItemSprite::create();
    if (hero->isUnlocked()) {
        sprite->setTag(hero->heroCardType);
        sprite->setItemCardSpriteWithFrameName(hero->heroCardImageName.get());
    } else {
        // All locked heroes share the tag -1, so a lookup of -1 gives the first of them.
        sprite->setTag(-1);
        sprite->setItemHeroCardBackSprite();
    }
    return sprite;
}

void ItemTableLayer::loadTableLayer(Array* cards, int type)
{
    clearSprites();
    makeScrollView();
    const int count = cards ? static_cast<int>(cards->count()) : 0;
    // A count divisible by five still gets an empty row below.
    const int rows = count / kColumns + 1;
    const float height = std::max(rows * kRowStep + 50, kViewHeight);
    for (int i = 0; cards && i < count; ++i) {
        Ref* object = cards->objectAtIndex(static_cast<unsigned int>(i));
        ItemSprite* sprite = nullptr;
        int z = 0;
        if (type == ItemTableType_OwnedCard) {
            sprite = spriteForOwnedCard(object);
            if (sprite) z = sprite->getTag();
        } else if (type == ItemTableType_HeroCard) {
            sprite = spriteForHeroCard(object);
            // The cast is sound because spriteForHeroCard returned a sprite only after its own
            // type check. Locked heroes are still layered by type, not by their tag.
            if (sprite) z = static_cast<HeroCard*>(object)->heroCardType;
        }
        // A skipped object leaves its cell empty, since positions follow the index i.
        if (!sprite) continue;
        // With 23 cards there are 5 rows and a height of 425, so card 7 (column 2, row 1) sits at
        // x 154, y 313.
        sprite->setPosition(Vec2((i % kColumns) * kColumnStep + 30, height - 37 - (i / kColumns) * kRowStep));
        _container->addChild(sprite, z);
        _cardSprites->addObject(sprite);
    }
    _scrollView->setContentSize(Size(kViewWidth, height));
    // A height of 425 gives an offset of -75, which brings the first row into view; each fill
    // scrolls back to the top.
    _scrollView->setContentOffset(Vec2(0, kViewHeight - height), false);
}

void ItemTableLayer::setTableScrollViewPos(const Vec2& position)
{
    if (_scrollView) _scrollView->setPosition(position);
}

ItemSprite* ItemTableLayer::getTableItem(int tag) const
{
    if (!_cardSprites) return nullptr;
    for (Ref* object : *_cardSprites) {
        auto* sprite = static_cast<ItemSprite*>(object);
        if (sprite->getTag() == tag) return sprite;
    }
    return nullptr;
}

void ItemTableLayer::setTableItemSpriteEnable(int tag, bool enabled) { setTableItemSpriteEnable(getTableItem(tag), enabled); }

void ItemTableLayer::setTableItemSpriteEnable(ItemSprite* sprite, bool enabled)
{
    if (sprite && sprite->faceSprite) sprite->faceSprite->setCardOpacity(enabled ? 255 : 100);
}
