#pragma once
#include "PlayerSetting/ItemSprite.h"
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class HeroCard;
class Item;
namespace engine {
class LabelBMFont;
class Sprite;
}  // namespace engine

// A short description panel of one owned card or hero card: name, icon,
// values and skill, in the members of the scene file that places it.
class ItemShortDesSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static ItemShortDesSprite* itemShortDesSprite(engine::SceneReader* reader);
    ~ItemShortDesSprite() override;

    void loadItemIconDes(Item* item);
    void loadItemEquipDes(Item* item);
    // As above, without the cooldown and without touching the skill background.
    void loadItemEquipDes(Item* item, int);
    void loadHeroCardEquipDes(HeroCard* hero);
    void loadHeroCardIconDes(HeroCard* hero);

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;

    engine::RefPtr<engine::LabelBMFont> itemShortDesItemName;
    engine::RefPtr<ItemSprite> itemShortDesIconSprite;
    engine::RefPtr<engine::LabelBMFont> itemHPLabel, itemATKLabel, itemRECLabel, itemSkillLabel, itemCardCDLabel;
    engine::RefPtr<engine::Sprite> itemShortDesSkillBgSprite;
    engine::RefPtr<engine::LabelBMFont> itemHeroSkillNameLabel, itemHeroSkillDesLabel;

private:
    void loadItemValues(Item* item);
};
