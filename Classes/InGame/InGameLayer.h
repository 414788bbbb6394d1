#pragma once
#include <functional>
#include <string>

#include "Core/GameConstants.h"
#include "Core/ParamObject.h"
#include "UIBase/AnimExtLayer.h"
#include "base/Array.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"

namespace engine {
class Action;
class LabelTTF;
class LayerColor;
class Sprite;
}
class DevilSkill;
class Effect;
class Player;
class effectObject;

// The battle layer: the combatants' HUD, the battle's effect list and the
// operations the skills and devil skills ask of the battle screen. Every
// delayed change runs as an action on this layer, so it goes with the layer.
// The HUD keeps only what the game state needs (label texts, bar sizes and
// colours); its drawing comes with the battle screen.
class InGameLayer : public AnimExtLayer {
public:
    static InGameLayer* create();
    bool init() override;
    ~InGameLayer() override;

    // ---- the battle's frame (the flow controller calls these)
    // Right after the battle scene runs: stops the layer's actions and starts the game.
    void startUp();
    // Resets the battle part of the game state and the card locks.
    void startGame();
    // Turn step none and the deck's card lists emptied.
    void cleanGame();
    bool isAvatarFinishedAnim() const { return true; }
    // Runs a delay of that length, then the game state's step request with
    // the step; a request still in its delay is lost with the layer's actions.
    engine::Action* setNextState(GameLoopState state, float delay);
    // The handlers of turn steps 1 to 7; each asks for its successor 0.01 s later.
    void sendCard();
    void castCardSkill();
    void checkPokerHand();
    void attack();
    void pushCard();
    void drawCard();
    // Leaves the active side as it is after a devil fell mid-turn; always
    // clears that mark.
    void swapActivePlayer();
    // The walk to the next devil, while one is due.
    void moveForward();
    void setGetBuffWhenKillSkill();
    void setResultBoard();
    void upatePlayerGoldAndRewardLabel();
    void updateDevilCntLabel();
    // The gold label's text ("%d") and the reward cards' count ("%d").
    const std::string& getGoldLabel() const { return _goldLabel; }
    const std::string& getRewardLabel() const { return _rewardLabel; }
    // "Wave %d/%d" while devils remain.
    const std::string& getDevilCntLabel() const { return _devilCntLabel; }

    // ---- avatars and nodes
    // Where the special-card effects start: over the devil (true) or over the hero (false).
    engine::Vec2 getEffectPosition(bool devilSide) const;
    void addObjectChild(engine::Node* node);
    void removeFromParentFunc(engine::Node* node);
    engine::Node* getPlayerAvatarSprite() const { return _playerAvatar; }
    engine::Node* getDevilAvatarSprite() const { return _devilAvatar; }
    // The game's hero gets the hero avatar, the game's devil the devil avatar; anything else null.
    engine::Node* getAvatarSprite(Player* player) const;
    void setAvatars(engine::Node* player, engine::Node* devil);
    // A new sprite of the sprite's picture with every pixel's colour replaced by
    // the colour (with `light`, brightened by it instead) and its transparency
    // kept; the given sprite is not changed. Null, logged, without a picture.
    engine::Sprite* changeSpriteColorWithLight(engine::Sprite* sprite, const engine::Color3B& color, bool light);
    // True when the layer runs no action, its effect list holds no running
    // effect, the hero avatar runs none or only its idle timeline ("HeroIdle",
    // "HeroIdleWithEyeBlink") and the dimming layer, when shown, runs none.
    bool isAllAnimationEnd() const;

    // ---- HP bars and status icons
    // Refreshes the hero's or the devil's "%d/%d" label and bar; others are ignored.
    void setHPBar(Player* player, float fraction);
    void restoreFullHPBar(Player* player);
    // The "%d/%d" HP label of the hero or the devil; "" for anything else.
    std::string getHPLabel(Player* player) const;
    // The drawn bar in percent (a full bar is drawn at 99.9999); -1 for anything else.
    float getHPBarPercent(Player* player) const;
    // 0 green, 1 yellow, 2 red; -1 for anything else.
    int getHPBarColour(Player* player) const;
    // The badge of the devil's element shown since its bar was filled.
    const std::string& getDevilElementBadge() const { return _devilElementBadge; }
    static constexpr int STATE_SLOT_COUNT = 4;
    // The status-icon slots of the HUD (0..3); outside reads null and sets nothing.
    void setStateNode(int slot, engine::Node* icon);
    engine::Node* getStateNode(int slot) const;
    void hideAllStateNode();

    // ---- the effect list
    using engine::Node::update;
    // One frame of the effect list; the battle loop calls it once per frame.
    void update();
    void addEffect(Effect* effect);
    engine::Array* getEffectArry() const { return _effectArry.get(); }
    // The first effect of that type in the list, or null.
    Effect* getEffect(int effectType) const;
    // Empty, or every effect in it held or linked to a debuff.
    bool isEffectArryNoEffect() const;
    // Fades the first effect of that type out and releases its hold.
    void removeEffect(int effectType);
    void removeRageEffect();
    bool isRageEffectShown() const { return _rageEffect != nullptr; }
    // Heals the combatant with a "+%d" label (an effect of type 6) and a sound.
    void addHealEffect(Player* player, int amount);
    // Plays the record's one-shot animation on its target.
    void addAnimtaionEffect(effectObject* effect);
    // The text in a bubble over the devil that pops in and out again after
    // a second: the devil's message, an effect of type 35.
    void addGeneralChatBubbleEffect(const char* text);

    // ---- hero skills
    void setSkillNukeAttack(Player* caster, Player* target, int damage);
    void setSkillBingo();
    void setSkillSuitTransformation() {}
    // A hero skill's presentation is under way.
    bool isSkillInProgress() const { return _skillInProgress; }

    // ---- devil skills
    // The devil-skill presentation (its banner, an effect of type 35), then the cast.
    void runDevilSkill(DevilSkill* skill);
    void setDevilSkillAttack(int damage);
    void setDevilSkillHealing(int amount);
    void setDevilSkillSlotLock(ParamObject bag);
    void setDevilSkillEscape();
    void setDevilSkillSpecialCard(engine::Array* bags, int position);
    void setDevilSkillImprison(ParamObject bag);
    void setDevilSkillRage(int value);
    // One round of the cell locks: counts them down, refreshes their numbers
    // and lets the devil lock again once every cell is free.
    void updateCardLock();
    // The number shown on an upper-board slot's lock ("" when none is shown).
    std::string getLockLabel(int slot) const;
    // The number on the leader icon's jail ("" while the leader is free).
    const std::string& getLeaderJailLabel() const { return _leaderJailLabel; }

    // The screen times of the presentations.
    static constexpr float kDevilSkillAttackDelay = 2.8f;
    static constexpr float kDevilSkillHealingDelay = 1.0f;
    static constexpr float kSpecialCardChangeDelay = 0.2f;
    // A paid revive (InGameLayerResult.cpp): the result is cleared, the hero
    // is back to full HP and the music fades back in.
    void revivePlayer();
    static constexpr float kMusicBackSeconds = 0.8f;

    static constexpr float kRageGlowDelay = 1.0f;
    static constexpr float kEffectFadeSeconds = 0.3f;
    static constexpr float kDevilSkillBannerSeconds = 1.5f;
    static constexpr float kSpecialCardBannerExtra = 2.3f;
    static constexpr float kNukeFlightDelay = 0.5f;
    static constexpr float kNukeFlightSeconds = 0.3f;
    static constexpr float kBingoSpinSeconds = 1.3f;

private:
    struct HPBar {
        std::string label;
        engine::Node* bars[3] = {};  // not owned: children of this layer
        float percent = 0;
        int colour = 0;
        bool restored = false;
    };
    HPBar* barOf(Player* player);
    const HPBar* barOf(Player* player) const;
    HPBar makeBar(float y);
    void refreshHPLabel(Player* player, HPBar& bar);
    void showBarColour(HPBar& bar, int colour);
    void fadeOutAndRelease(Effect* effect);
    void lockSlot(int slot, int turns);
    void showDim();
    void hideDim();
    void runLater(float seconds, const std::function<void()>& call);
    void showDevilSkillBanner(const char* name, float hold);

    engine::Node* _playerAvatar = nullptr;  // not owned: a child of this layer
    engine::Node* _devilAvatar = nullptr;   // not owned: a child of this layer
    HPBar _heroBar;
    HPBar _devilBar;
    std::string _devilElementBadge;
    engine::RefPtr<engine::Node> _stateNodes[STATE_SLOT_COUNT];
    engine::RefPtr<engine::Array> _effectArry;
    engine::RefPtr<engine::Node> _rageEffect;
    engine::RefPtr<engine::Node> _rageOverlay;
    engine::RefPtr<engine::LayerColor> _dimLayer;
    engine::RefPtr<engine::LabelTTF> _banner;
    engine::RefPtr<Effect> _bannerEffect;
    std::string _lockLabels[6];
    std::string _leaderJailLabel;
    std::string _goldLabel;
    std::string _rewardLabel;
    std::string _devilCntLabel;
    bool _skillInProgress = false;
};
