#pragma once
#include "PlayerSetting/ItemSprite.h"
#include "UIBase/AnimLayer.h"
#include "UIElement/CCExtScrollView.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

// What a card grid lists.
enum ItemTableType {
    ItemTableType_OwnedCard = 0,
    ItemTableType_HeroCard = 1,
};

// A scrollable grid of small card sprites, five to a row (62 points apart,
// rows 75 apart, first row at the top), over a 320 × 350 view whose content
// is at least as tall as the view. A refill replaces every sprite; the
// scroll view and its container are made on the first fill and kept.
class ItemTableLayer : public AnimLayer, public engine::MemberAssigner, public engine::SelectorResolver {
public:
    static ItemTableLayer* create();
    ~ItemTableLayer() override;
    bool init() override;

    // The player's owned cards (type 0) or hero cards (type 1); other types fill nothing.
    void loadItemTableLayer(int type);
    void loadTableLayer(engine::Array* cards, int type);
    void setTableScrollViewPos(const engine::Vec2& position);
    // The sprite of the current fill with that tag, or null.
    ItemSprite* getTableItem(int tag) const;
    // The card face at full opacity, or at 100 when disabled; an unknown tag does nothing.
    void setTableItemSpriteEnable(int tag, bool enabled);
    void setTableItemSpriteEnable(ItemSprite* sprite, bool enabled);

    CCExtScrollView* getScrollView() const { return _scrollView.get(); }
    engine::Layer* getContainer() const { return _container.get(); }
    engine::Array* getCardSprites() const { return _cardSprites.get(); }

    // Every name is accepted and none kept.
    bool onAssignCCBMemberVariable(engine::Ref*, const char*, engine::Node*) override { return true; }
    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }

    static constexpr float kViewWidth = 320;
    static constexpr float kViewHeight = 350;

private:
    void clearSprites();
    void makeScrollView();
    ItemSprite* spriteForOwnedCard(engine::Ref* object) const;
    ItemSprite* spriteForHeroCard(engine::Ref* object) const;

    engine::RefPtr<CCExtScrollView> _scrollView;
    engine::RefPtr<engine::Layer> _container;
    engine::RefPtr<engine::Array> _cardSprites;
};
