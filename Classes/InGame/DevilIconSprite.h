#pragma once
#include "Core/ParamObject.h"
#include "UIBase/AnimSprite.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

class Item;
namespace engine {
class LabelBMFont;
}

// The icon of one equipped devil card (six on the battle screen, tags 0 to 5
// by team slot) and the accumulator of its attack during one poker-hand
// check: the check stores the card's attack, crystals, skills and hands add
// their percentages, the damage label rolls to the running value and the
// attack reads the final damage back.
class DevilIconSprite : public AnimSprite, public engine::SelectorResolver, public engine::MemberAssigner {
public:
    // Built by a scene file's reader, with the reader's animation manager.
    static DevilIconSprite* devilIconSprite(engine::SceneReader* reader);
    DevilIconSprite();
    ~DevilIconSprite() override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;
    virtual ParamObject* getSpecialAttackTypeParamObject() const { return _specialAttackParam.get(); }
    virtual void setSpecialAttackTypeParamObject(ParamObject* param) { _specialAttackParam = param; }

    // Shows the card: background and badge by its suit, its picture
    // (downloaded copy first). Sets neither devilId nor cardSuit.
    void setDevilIcon(Item* item);
    void hideDevilIcon();
    // Between checks: the percentages back to their starts, labels hidden.
    void resetDevilIconDamageLabel();
    // cardATK × skill% × absorbed% × hand%; 0 for an empty slot.
    float getDevilIconDamage() const;
    float getTalentSkillBuff() const;
    float getDevilIconDamageWithTalentBuff() const;
    void setDevilIconDamageLabelAnim();
    void setDevilIconDamageLabelAnim(int value);
    void setDevilIconBuffNumAnim();
    void setDevilIconbuffNumAddAnim();
    // The ready pulse of the background, endless until the send step stops it.
    void setDevilIconActiveAnim();
    void setDevilIconCDLabel(int rounds);
    void setDevilIconCDLabelVisible(bool visible);
    void hideDevilIconInGameDetail();
    void setJailEffect(int rounds);
    void hideJailEffect();
    void setDevilIconImprovedAttackBuff(const char*) {}
    void resetDevilIconArry();

    int devilId = -1;
    int cardSuit = 4;
    int baseATK = 0;
    int cardATK = 0;
    int shownDamage = 0;
    float skillAttackPercent = 100;
    float absorbedPercent = 0;
    float handPercent = 100;
    float talentSkillFactor = 1.0f;
    float killBuffPercent = 100;
    engine::RefPtr<engine::Array> devilIconArry;

    engine::RefPtr<engine::Sprite> devilIconEmptyBg;
    engine::RefPtr<engine::Node> devilIconNode;
    engine::RefPtr<engine::Sprite> devilIconBg;
    engine::RefPtr<engine::Sprite> devilIcon;
    engine::RefPtr<engine::Sprite> devilIconFrame;
    engine::RefPtr<engine::Sprite> devilIconFrame_cooldown;
    engine::RefPtr<engine::Sprite> devilIconSuit;
    engine::RefPtr<engine::LabelBMFont> devilIconDamageLabel;
    engine::RefPtr<engine::LabelBMFont> devilIconBuffNumLabel;
    engine::RefPtr<engine::LabelBMFont> devilCDLabel;
    engine::RefPtr<engine::Node> devilIconInGameDetailNode;
    engine::RefPtr<engine::Sprite> devilIconJailEffect;
    engine::RefPtr<engine::LabelBMFont> devilIconJailCntLabel;

private:
    void colourDamageLabel();
    void rollDamageLabel(int to, float delay);
    // Colours, pops and rolls the damage label to the value, which becomes shownDamage.
    void showDamageRoll(int value);

    engine::RefPtr<ParamObject> _specialAttackParam;
};
