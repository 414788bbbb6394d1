#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Core/GameConstants.h"
#include "Core/ParamObject.h"
#include "Deck/DeckManager.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "UIBase/AnimExtLayer.h"
#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/NodeLoadedListener.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class Action;
class FiniteTimeAction;
class Layer;
class LabelBMFont;
class LabelTTF;
class MenuItem;
class ProgressTimer;
class Sprite;
class Texture2D;
class Touch;
}  // namespace engine
class CardLockSprite;
class CardObject;
class CardSprite;
class ComboResultBoardSprite;
class DevilAvatarSprite;
class DevilIconSprite;
class DevilShowLayer;
class DevilSkill;
class Effect;
class GameEndLayer;
class PausePopup;
class Player;
class PlayerAvatarSprite;
class Skill;
class UseSkillLayer;
class effectObject;
class spriteRe;
class Item;

// The kind of an attack on the battle screen.
enum PlayerAttackAnimType {
    PlayerAttackAnimType_Player = 0,
    PlayerAttackAnimType_DevilNormal = 1,
    PlayerAttackAnimType_DevilSkill = 2,
};

// The battle screen, read from "InGameLayer.ccbi": it owns every node of a
// battle (scenery, avatars, HP bars, the 3×3 board, the hand, the devil-card
// icons, the combo boards and the overlays) and carries the battle's
// behaviour. The battle loop of the flow controller runs one turn step at a
// time on it; each step asks for its successor with setNextState.
//
// Every delayed change runs as an action on this layer or on one of its
// nodes, so it goes with the layer, and stopping the layer's actions also
// drops step requests still in their delay. Scene members a file lacks, or
// binds with the wrong kind, stay empty: every use checks them.
class InGameLayer : public AnimExtLayer,
                    public engine::SelectorResolver,
                    public engine::MemberAssigner,
                    public engine::NodeLoadedListener,
                    public RQPopupDelegate {
public:
    static InGameLayer* create();
    bool init() override;
    InGameLayer();
    ~InGameLayer() override;

    // ---- scene binding (the reader's callbacks)
    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* selectorName) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* selectorName) override;
    // Every name is handled; a node of the wrong kind leaves its field empty
    // and raises the "Assert error" box.
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // ---- properties: a setter given the held value does nothing
    virtual PlayerAvatarSprite* getPlayerAvatarSprite() const { return playerAvatarSprite.get(); }
    virtual void setPlayerAvatarSprite(PlayerAvatarSprite* avatar);
    virtual DevilAvatarSprite* getDevilAvatarSprite() const { return devilAvatarSprite.get(); }
    virtual void setDevilAvatarSprite(DevilAvatarSprite* avatar);
    virtual UseSkillLayer* getUseSkillLayer() const { return useSkillLayer.get(); }
    virtual void setUseSkillLayer(UseSkillLayer* layer);
    virtual PausePopup* getPauseLayer() const { return pauseLayer.get(); }
    virtual void setPauseLayer(PausePopup* popup);
    virtual GameEndLayer* getGameEndLayer() const { return gameEndLayer.get(); }
    virtual void setGameEndLayer(GameEndLayer* layer);

    // ---- the layer's popups (only popupTriggerClose acts)
    void popupTriggerClose(RQPopup* popup) override;
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup*) override {}

    // ---- set-up (InGameLayerSetUp.cpp)
    // Sets the screen up and starts the battle; once, after the scene shows.
    void startUp();
    void loadSS();
    void loadTopBg();
    void loadHPBarUI();
    void loadTowerUI();
    void loadDevilIconBoardLayer();
    void loadComboResultBoardLayer();
    void loadOtherUI();
    void loadPlayerAvatar();
    void loadPlayer();
    // World W of a level: ((L mod 103) - 1) / 17 + 1, truncating.
    static int worldOfLevel(int level);

    // ---- the turn-step frame (InGameLayerFrame.cpp)
    // Sets the battle up: combatants, the first devil, the pile (the one a
    // BattleReplay asked for, else shuffled) and its seed, the deal.
    void startGame();
    void cleanGame();
    // Asks the battle loop to restart this battle; nothing while a restart
    // is asked already, a card moves or an animation runs.
    void restartGame();
    using engine::Node::update;
    // One frame of the effect list; the battle loop calls it once a frame.
    void update();
    // The layer, its effect list, the hero avatar (idle loops aside) and the
    // dark overlay are all quiet.
    bool isAllAnimationEnd() const;
    bool isAvatarFinishedAnim() const { return true; }
    // Delivers the step to GameManager::setNextState after `delay` seconds
    // (every handler passes 0.01); answers the action running it.
    engine::Action* setNextState(GameLoopState step, float delay);
    // The step that follows the current one on the active side's turn; used
    // when a stop of the layer's actions dropped a request still in its delay.
    GameLoopState getSuccessorOfCurrentState() const;

    // ---- the turn steps; the later ones only ask for their successor so far
    void sendCard();
    void castCardSkill();
    void checkPokerHand();
    void attack();
    void pushCard();
    void drawCard();
    void swapActivePlayer();
    void autoSendCard(engine::Ref* sender);

    // ---- attack, push and swap (InGameLayerTurn.cpp)
    void devilAttack();
    void resetAttackAnim();
    void resetComboResultBoard();
    void setPushCardAnim();
    void turnCardToBackAndDestroy(CardObject* card);
    void cleanCardSprite(CardObject* card);
    // Refreshes the six lock sprites after the deck manager counted the locks
    // down, and lets the devil lock again once every cell is free.
    void updateCardLockAnim();
    void deactivateDevilCard();
    void deactivateSpecialCard();
    void decreAllCD();
    // No turn step calls these three. For each upper cell whose card carries
    // the devil-selected mark, the card below moves up into it 0.8 s on (and
    // for a top cell the card two below into the middle row), as
    // DeckManager::pushCardWithDevilSelected moves the model.
    void setPushCardAnimForDevil();
    // An action callback: the card's sprite stops showing its back.
    void turnCardToShow(engine::Node* node, CardObject* card);
    // The owned cards of the discarded devil cards are made inactive with a
    // full cooldown, and that pile is emptied.
    void cleanUsedDevilCard();

    // ---- attack resolution (InGameLayerAttack.cpp)
    void runAttackAnim(PlayerAttackAnimType type);
    void runDevilNormalAttackAnim();
    void runDevilSkillAttackAnim();
    void runAttackAnimWithPlayer(PlayerAttackAnimType type, Player* attacker, Player* defender);
    void setPlayerAttackAnim();
    void setDevilNormalAttackAnim();
    void setDevilSkillAttackAnim();
    void setTopLayerShake(float delay, float amplitude, float step);
    // Shows -value on the label after the delay, rolling from 0.
    void setDamageLabelAnim(engine::LabelBMFont* label, int value, float delay);
    void resetDevilIconAnim(DevilIconSprite* icon);

    // ---- touch (InGameLayerTouch.cpp): one tracked touch while SendCard waits
    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;
    // Places, taps into the first free cell or sends back the selected card.
    void reSetCardPosition(const engine::Vec2& fingerPoint, const engine::Vec2& cardPoint);
    // Raises the devil-card hand over its icons; the flag asks for the ready sound.
    void showDevilCard(bool withSound);
    void resetIsClick();
    void setTutorialDragCardShineAndUnshine();
    bool isCardTouch(const engine::Vec2& point) const;

    // ---- the poker-hand check (InGameLayerCheck.cpp)
    // Resolves the line at the deck manager's loop index; the tutorial calls it to resume.
    void setCheckLineAnim();
    void increCheckLineIndex();
    void setDevilIconDamageLabelAnim(CheckLine line);
    void addAbsorbAttributeIconEffect(DevilIconSprite* icon, CardObject* card, int skillPercent, int crystal,
                                      float delay);
    // The packed form: icon, crystal percent, skill percent.
    void addDevilIconDamage(engine::Array* list);
    void setComboResultBoard(CheckLine line);
    void healPlayerForHealingCombo(CheckLine line);
    void resolvePokerCardSkill(CheckLine line);
    void setComboLabelAnim();
    void setFinishCheckLineAnim();
    void setComboResultBoardAnim();
    void setDevilIconDamageAnim(ComboResultBoardSprite* board);
    void setDevilIconTalentSkillBuffAnim();
    void setFinishComboResultBoardAnim();
    ComboResultBoardSprite* getComboResultBoard(int tag) const;
    // round(base × (sum + 100) / 100 × talent / 100), in double precision rounded as a float.
    static int comboDamage(int base, int percentSum, int talent);

    // ---- devil waves and the walk (InGameLayerWaves.cpp)
    void genNextDevilDict();
    void loadNextDevil();
    // Starts the walk to the next devil when one is due; otherwise nothing.
    void moveForward();
    void setMoveToNextDevilAnim();
    void setTopBgAnim();
    void setPlayerAnim(const std::string& name);
    void finishMovingAnim();
    // The devil number of a "devilID" text ("devil" and four digits), or -1.
    static int devilNumberOfId(const std::string& devilId);

    // ---- end of battle and the layer's popups (InGameLayerEnd.cpp)
    void setResultBoard();
    void loadGameEndLayer();
    GameEndLayer* preLoadGameEndLayer();
    void removeGameEndLayer();
    void revivePlayer();
    // A revive the server refused or answered unusably: the paid gems come
    // back until the server's balance arrives, and the lose popup opens again
    // in its confirm-lose layout, so the loss can still be sent.
    void reviveFailed();
    void loadPauseLayer(engine::Ref* sender);
    void removePauseLayer();
    void popupButtonOnclik();
    // Shared by every battle layer: the player paid for a revive in the lose popup.
    static bool isReviveChosen;

    // ---- dealing, the hand and board card sprites (InGameLayerCards.cpp)
    void lock6CardSlot();
    void draw6CardForCardBoard();
    void drawCardForPlayer();
    bool refillCard();
    void setDrawCardAnim(CardObject* card, int index);
    void setMoveCardAnim(CardObject* card);
    void sortCardForPlayer();
    void setSortCardAnim(float unused);
    void setSortCardAnimForRemainDeck();
    void reorderPlayerHandCard(int zOrder);
    void reorderAllPlayerCard();
    void resetBotLineCardAnim();
    void reorderAllBattleBoardCard(int zOrder);
    void setAllBattleBoardCardColor(int grey);
    void setAllBattleBoardCardColorWithAnim(int grey, int seconds);
    void setBattleBoardCardColorForCheckLine(int line, int grey);
    void setAllPlayerDeckCardColor(int grey);
    void setCardColor(CardSprite* sprite, int grey);
    float getCardOffsetAtPlayerDeck(CardObject* card) const;
    // The packed-list callbacks: numbers are decimal texts read by position;
    // a list shorter than its form is refused with a log line.
    void transformCard(engine::Array* list);
    void transformSpecialCard(engine::Array* list);
    void transformInactiveDevilCard(engine::Array* list);
    void transformDevilCard(engine::Array* list);
    void transformCardFinalAnim(CardObject* card);
    void resetCardAnim(CardObject* card);
    void showCardBackSprite(engine::Node* node, CardSprite* sprite);
    void hideCardBackSprite(engine::Node* node, CardSprite* sprite);

    // ---- positions (InGameLayerPositions.cpp)
    engine::Vec2 getCardPosAtPlayerDeck(CardObject* card, bool unused = false) const;
    float getCardRotAtPlayerDeck(CardObject* card) const;
    engine::Vec2 getCardBoardPos(const engine::Vec2& point) const;
    engine::Vec2 getAvailableCardBoardPos() const;
    engine::Vec2 getInterceptCardSlotPos(const engine::Vec2& cell) const;
    engine::Sprite* getCardSlotSprite(int tag) const;
    DevilIconSprite* getDevilIconSprite(int tag) const;
    engine::Layer* getBotLayer() const { return botLayer.get(); }
    // The hero avatar for the game's hero, the devil avatar for its devil; else null.
    engine::Node* getAvatarSprite(Player* player) const;
    engine::Vec2 getAvatarRealPos(Player* player) const;
    engine::Vec2 getAvatarAbsorbPos(Player* player) const;
    // The hand fan: offset o stands at (160 + 34 o, 37 - 2 |o|^1.5), turned 3 o degrees.
    static engine::Vec2 fanPosition(float offset);
    static float fanRotation(float offset) { return 3.0f * offset; }

    // ---- sending, special cards and devil-card skills (InGameLayerSend.cpp, InGameLayerCardSkills.cpp)
    void sendCardForPlayer();
    void checkSpecialCard();
    void runEffectActiveAnimation(CardObject* card);
    void startCardAnimation();
    void resetDevilIconSprite();
    void addDevilShowLayer(engine::Array* cards);
    void removeDevilShowLayer();
    void checkDevilCardForSkill();
    void addCastSkillToPlayerEffect(CardObject* card);
    void addCastSkillToDevilEffect(engine::Ref* object);
    void addCastSkillValueToCard(CardObject* card);
    void addCastSkillValueToPlayer(CardObject* card);
    void addCastSkillValueToDevil(CardObject* card);
    void runFrameAnimation(spriteRe* sprite);
    // The one wait of a placement's activated special cards, however many.
    static constexpr float kSpecialCardWait = 3.5f;

    // ---- HP bars, labels and status icons (InGameLayerHUD.cpp)
    void setHPBar(Player* player, float fraction);
    void restoreFullHPBar(Player* player);
    void hideDevilTypeBar();
    void upatePlayerGoldAndRewardLabel();
    void updateDevilCntLabel();
    void updateDevilAttackCD();
    void hideDevilAttackCDBg() {}
    void setStatNode(int debuffType, int rounds);
    void updateStatNode(int debuffType, int rounds);
    void setDisableStatNode(int debuffType);
    void hideStatNode(int debuffType);
    void hideAllStateNode();
    engine::Sprite* getStatIconByType(int debuffType) const;
    engine::Sprite* getEmptyStatIcon() const;
    static constexpr int STATE_SLOT_COUNT = 4;
    // A bar is never driven to exactly 100.
    static constexpr float kFullBarPercent = 99.9999f;

    // ---- the effect list, damage and heal (InGameLayerEffects.cpp)
    void updateEffect();
    engine::Array* getEffectArry() const { return effectArry.get(); }
    Effect* getEffectByType(int effectType) const;
    // Fades nodes 1 and 2 of the first effect of that type, then lets it go.
    void removeEffect(int effectType);
    void removeEffect(Effect* effect);
    void stopEffect(Effect* effect);
    // Empty, or every effect in it held or tied to a debuff.
    bool isEffectArryNoEffect() const;
    void addEffect(Effect* effect);
    void addNukeDamageEffect(Player* target, int amount, const engine::Vec2& point, int attribute,
                             bool ignoreDefence, ParamObject* param);
    void addDamageEffect(Player* target, int amount, const engine::Vec2& point, int attribute, int attackEffectType,
                         ParamObject* param);
    // The packed forms actions call: target, amount and attribute, then
    // optionally the label point (x, y) and a poison percentage.
    void addDamageEffect(engine::Array* list);
    // No label and no hit-point change.
    void addDamageEffectWithoutGiveDmg(engine::Array* list);
    // A hidden label; the hit points change.
    void addDamageEffectWithoutDmgLabel(engine::Array* list);
    void giveDmg(engine::Array* list);
    engine::Vec2 getDamagePos();
    static void resetDamagePos();
    void addDevilShakeEffect();
    void addHealEffect(Player* player, int amount);
    // The packed form: target, amount.
    void addHealEffect(engine::Array* list);
    void healHP(engine::Array* list);
    void finishSkill();
    void addRageEffect();
    void removeRageEffect();
    bool isRageEffectShown() const { return rageEffectSprite != nullptr; }

    // ---- attack effects (InGameLayerAttackEffects.cpp)
    // The line's slots charge (their tag-0 child shown on the player's turn),
    // the combo sound of the check's count plays and the magic circle flashes.
    void setBattleBoardEffect(int line);
    // Item 0: the combatant whose avatar flashes.
    void addDevilAttackEffect(engine::Array* list);
    // The puff where the card sprite running the action stands.
    void setDiscardEffect(engine::Node* card, void* data);
    // Item 0 passed on to the explosion; items 1, 2 the start; 3, 4 the end.
    void addFireballAttackEffect(engine::Array* list);
    // Item 0 the particle file, items 1, 2 the point, item 3 (optional) whole seconds.
    void addGeneralParticleEffect(engine::Array* list);

    // ---- smaller effects (InGameLayerWords.cpp, InGameLayerAnimations.cpp)
    void addExplosionEffect(engine::Array* list);
    // Duration 0 or less keeps the file's own.
    void addGeneralParticleEffect(const std::string& file, const engine::Vec2& point, float duration);
    void addPopUpWordEffect(const std::string& text, const engine::Vec2& point, const std::string& font);
    // One floating word at a time: while one shows, that record is answered and nothing new is made.
    Effect* addFloatingWordEffect(const std::string& text, const engine::Vec2& point, const std::string& font,
                                  float holdSeconds);
    void addPopUpWordEffectWithPNGBg(const std::string& text, const std::string& picture, const engine::Vec2& point);
    void addGeneralDebuffEffect(const std::string& text);
    void addGeneralChatBubbleEffect(const std::string& text);
    // With the flag, just left of and below the magic circle; else the hero avatar's position.
    engine::Vec2 getEffectPosition(bool devilSide) const;
    void addObjectChild(engine::Node* node);
    void removeFromParentFunc(engine::Node* node);
    // A new sprite of the sprite's picture with every pixel's colour replaced
    // by the colour (with `light`, brightened by it instead) and its
    // transparency kept; the given sprite is not changed. Null, logged,
    // without a picture. Each tinted picture is made once per layer and
    // shared by the sprites answered for it.
    engine::Sprite* changeSpriteColorWithLight(engine::Sprite* sprite, const engine::Color3B& color, bool light);
    void addAnimtaionEffect(effectObject* record);
    void addStarEffect(effectObject* record);
    // Where the stop card of a trap flashes: between the two avatars, above the devil.
    engine::Vec2 getStopCardPos() const;

    // ---- magic circle and combo tips (InGameLayerMagicCircle.cpp)
    void setMagicCircleEffect();
    void setMagicCircleShineEffect(bool on);
    void setMagicCircleGreatlyShineEffect();
    void stopMagicCircleShineEffect();
    void resetCardTipsEffect();
    // Marks the cards that would complete a hand with the placed cards and shows how many lines would score.
    void setCardTips();

    // ---- upkeep (InGameLayerUpkeep.cpp)
    void updateDebuff();
    void updateDebuffUI();
    void updatePlayerPoisonCard();
    // 50, lowered by the leader's and the partner's PoisonGuard talents in turn.
    static int getPoisonTickPercent();
    void addWarningAlert(const std::string& frame);
    void setGetBuffWhenKillSkill();

    // ---- devil-skill and hero-skill handlers, the skill-use overlay (InGameLayerSkills.cpp)
    // The cast's presentation, then the skill's own handler.
    void runDevilSkill(DevilSkill* skill);
    void setDevilSkillGeneralAnim(DevilSkill* skill);
    void setDevilSkillAttack(int damage);
    void setDevilSkillHealing(int amount);
    void setDevilSkillSlotLock(ParamObject bag);
    void setDevilSkillEscape();
    void setDevilSkillSpecialCard(engine::Array* bags, int position);
    void setDevilSkillImprison(ParamObject bag);
    void setDevilSkillRage(int value);
    void setSkillNukeAttack(Player* caster, Player* target, int damage);
    void setSkillBingo();
    // Has no effect: the input lock the cast set ends with the next frame.
    void setSkillSuitTransformation();
    // A hero skill holds the input lock while it plays.
    bool isSkillInProgress() const { return isUsingSkill; }
    void loadUseSkillLayer();
    // Removes the overlay and both dark overlays; nothing without an overlay.
    void removeUseSkillLayer(engine::Ref* sender);
    void loadUseHeroSkillLayer(engine::Ref* sender);
    void loadUseDevilCardLayer(Item* item);
    void runSkillAction(engine::Ref* sender);
    void runHeroActiveSkill();
    // Turns a random plain hand card into the overlay's ready devil card;
    // anything missing closes the overlay and changes nothing.
    void getDevilCard();
    // Action callbacks nothing schedules: the hand card leaves the hand
    // (destroyDevilCard: gone with its sprite; discardCard: to the discard
    // pile), the hand re-sorts, and a card is drawn 1 s later.
    void destroyDevilCard(engine::Node* node, CardObject* card);
    void discardCard(engine::Node* node, CardObject* card);

    // The screen times of the presentations.
    static constexpr float kDevilSkillAttackDelay = 2.8f;
    static constexpr float kDevilSkillHealingDelay = 1.0f;
    static constexpr float kSpecialCardChangeDelay = 0.2f;
    static constexpr float kRageGlowDelay = 1.0f;
    static constexpr float kEffectFadeSeconds = 0.3f;
    static constexpr float kSpecialCardBannerExtra = 2.3f;
    static constexpr float kNukeFlightDelay = 0.5f;
    static constexpr float kNukeFlightSeconds = 0.3f;
    static constexpr float kBingoSpinSeconds = 1.3f;

    // ---- fields, in the order of the battle screen's table
    engine::RefPtr<engine::Layer> cardSlotSpriteLayer;
    engine::RefPtr<engine::Layer> topLayer;
    engine::RefPtr<engine::Layer> topMenuLayer;
    engine::RefPtr<engine::Layer> topBgLayer;
    engine::RefPtr<engine::Node> rageEffectSprite;
    engine::RefPtr<engine::Sprite> topBg1;
    engine::RefPtr<engine::Sprite> topBg2;
    engine::RefPtr<engine::Sprite> topBg3;
    engine::RefPtr<engine::Layer> topRoadLayer;
    engine::RefPtr<engine::Layer> topFgLayer;
    engine::RefPtr<engine::Layer> botLayer;
    engine::RefPtr<engine::Node> magicCircleContainer;
    engine::RefPtr<engine::Node> alertShineEffectNode;
    engine::RefPtr<engine::Node> tipsShineEffectNode;
    engine::RefPtr<engine::LabelBMFont> playerGoldLabel;
    engine::RefPtr<engine::LabelBMFont> playerRewardLabel;
    engine::RefPtr<engine::Layer> HPBarLayer;
    engine::RefPtr<engine::Layer> playerHandBoardLayer;
    engine::RefPtr<engine::Layer> playerTowerLayer;
    engine::RefPtr<engine::Layer> devilTowerLayer;
    engine::RefPtr<engine::Layer> middleBoardLayer;
    engine::RefPtr<engine::LabelBMFont> curComboLabel;
    engine::RefPtr<engine::Sprite> VSBg;
    engine::RefPtr<engine::Sprite> skillNameBg;
    engine::RefPtr<engine::LabelTTF> devilSkillNameLabel;
    engine::RefPtr<engine::Node> stateIconNode;
    engine::RefPtr<engine::LabelBMFont> devilCntLabel;
    engine::RefPtr<engine::Layer> cardLockLayer;
    engine::RefPtr<engine::Sprite> playerHPBar;
    engine::ProgressTimer* playerHPBarGreen = nullptr;  // not owned: children of HPBarLayer
    engine::ProgressTimer* playerHPBarYellow = nullptr;
    engine::ProgressTimer* playerHPBarRed = nullptr;
    engine::RefPtr<engine::Sprite> playerHPBarBg;
    engine::RefPtr<engine::Sprite> devilHPBar;
    engine::ProgressTimer* devilHPBarGreen = nullptr;  // not owned: children of HPBarLayer
    engine::ProgressTimer* devilHPBarYellow = nullptr;
    engine::ProgressTimer* devilHPBarRed = nullptr;
    engine::RefPtr<engine::Sprite> devilHPBarBg;
    engine::RefPtr<engine::Sprite> devilTypeBar;
    engine::RefPtr<engine::Node> playerAvatarSpriteNode;
    engine::RefPtr<engine::Node> devilAvatarSpriteNode;
    engine::RefPtr<engine::LabelBMFont> playerDmgLabel;
    engine::RefPtr<engine::LabelBMFont> devilDmgLabel;
    engine::RefPtr<engine::Sprite> magicCircleSprite1;
    engine::RefPtr<engine::Sprite> magicCircleSprite2;
    engine::RefPtr<engine::LabelBMFont> playerHPLabel;
    engine::RefPtr<engine::LabelBMFont> devilHPLabel;
    engine::RefPtr<engine::MenuItem> heroCardSkillButton;
    engine::RefPtr<engine::Layer> comboResultBoardLayer;
    engine::RefPtr<engine::Layer> playerResultBoardLayer;
    engine::RefPtr<engine::Layer> devilBoardLayer;
    engine::RefPtr<engine::Layer> devilIconBoardLayer;
    engine::RefPtr<engine::MenuItem> autoSendCardButton;
    engine::RefPtr<engine::LabelBMFont> finalComboLabel;
    engine::RefPtr<engine::LabelBMFont> finalComboPercentLabel;
    engine::RefPtr<engine::Sprite> finalComboSprite;
    engine::RefPtr<DevilShowLayer> devilShowLayer;
    engine::RefPtr<engine::Array> effectArry;
    engine::RefPtr<engine::Array> draggedCardArry;
    engine::RefPtr<engine::Dictionary> nextDevilDict;
    bool isUsingSkill = false;
    bool isShowingDevilCard = false;
    bool isCheckLineStopped = false;
    engine::Vec2 playerAvatarOrgPos;
    engine::Vec2 devilAvatarOrgPos;
    engine::Vec2 touchBeganPos;
    bool isCardTouched = false;
    bool isPlayerTurnStarted = false;
    int playerDmgValue = 0;
    int playerDmgPercent = 0;
    int absorbCardCnt = 0;
    int statIconType[STATE_SLOT_COUNT] = {-1, -1, -1, -1};
    engine::RefPtr<engine::Touch> curTouch;
    engine::RefPtr<engine::MenuItem> playerStatButtonBack;
    CardObject* selectedCard = nullptr;  // not owned: a card of the deck manager's lists
    engine::RefPtr<PlayerAvatarSprite> playerAvatarSprite;
    engine::RefPtr<DevilAvatarSprite> devilAvatarSprite;
    engine::RefPtr<UseSkillLayer> useSkillLayer;
    int _flyingBoardCount = 0;  // the boards of the running finish
    engine::RefPtr<PausePopup> pauseLayer;
    engine::RefPtr<GameEndLayer> gameEndLayer;

private:
    void layDeckAndSeed();
    std::vector<ComboResultBoardSprite*> countedComboBoards() const;
    // The hits of the hero's attack (0 the combo, 1..6 the icons); answers how many count.
    int computePlayerHits(int hits[7]) const;
    void readyDevilCard(Item* item);
    // -1 no icon under the point, 0 the touch is refused, 1 claimed.
    int touchDevilIcon(const engine::Vec2& point);
    void pickUpHandCard(const engine::Vec2& point);
    // Takes the card's sprite onto this layer above the finger.
    void liftCard(CardObject* card, const engine::Vec2& point);
    // Where a tap drops the selected card; the null cell when nowhere.
    engine::Vec2 tapCell(int tutorialAnswer) const;
    void placeCard(CardObject* card, const engine::Vec2& cell);
    void returnCard(CardObject* card);
    void afterDrop();
    void runLater(float seconds, const std::function<void()>& call);
    void detachAnimationManagers();
    struct HPBarSet {
        engine::ProgressTimer* bars[3] = {};  // green, yellow, red
        engine::LabelBMFont* label = nullptr;
    };
    // The bars and label of the hero or the devil; false for anyone else.
    bool hpBarsOf(Player* player, HPBarSet& set) const;
    engine::ProgressTimer* makeHPBar(const char* frame, engine::Sprite* marker, float percent, bool mirrored,
                                     bool visible);
    void showStatIcon(int slot, int debuffType, int rounds);
    void emptyStatSlot(int slot);
    void addAttributeFlash(Effect* effect, Player* target, int attribute);
    // A damage list read into the damage effect; flag is the param flag the form sets (-1 none).
    void addDamageEffectOfList(engine::Array* list, int flag, const char* form);
    void runAndRemove(engine::Node* sprite, engine::FiniteTimeAction* timeline);
    void playPoisonBubbles(engine::Node* layer, engine::Node* target);
    void playCardCatch(engine::Node* layer, engine::Node* target);
    void playTreasureBox(engine::Node* holder, engine::Node* target);
    void playStopCard(engine::Node* layer);
    void playFireflyCatch(engine::Node* layer);
    void playCircleLight(engine::Node* layer, engine::Node* target);
    engine::Sprite* devilCopyOf(DevilAvatarSprite* avatar);
    void lockSlot(int slot, int turns);
    // Where the skill attack and heal wait: the upper layer, or this layer without one.
    engine::Node* upperTimer();
    void showMagicCircles(float extraHold);
    void showDevilSkillName(const char* name, float extraHold);
    // The plate's label of a skill name: one per name, made at its first cast
    // after the scene's label.
    engine::LabelTTF* bannerLabel(const std::string& name);
    void fitLabel(engine::LabelTTF* label, const char* text, const engine::Size& box, bool byCharacter);
    void loadTopBgPictures(const std::string names[4], bool fromWritableFolder);
    void scrollTiles(engine::Layer* row, float tileSpacing);
    void showNoDevilNotice();
    void loadDevilOfEntry(engine::Dictionary* entry);
    void castOneSkill(CardObject* card, Skill* skill, engine::Array* row, int hand, int order);

    std::map<std::string, engine::RefPtr<engine::LabelTTF>> _bannerLabels;
    // A tinted copy of a sprite's picture: the special-card effects tint the
    // same glow for every card on every cast.
    struct TintedPicture {
        engine::RefPtr<engine::Texture2D> source;  // held, so no other picture takes its address
        engine::Rect rect;
        bool rotated = false;
        engine::Vec2 offset;
        engine::Size size;
        bool flipX = false, flipY = false;
        engine::Color3B color;
        bool light = false;
        engine::RefPtr<engine::Texture2D> tinted;
        bool sameSource(const TintedPicture& o) const
        {
            return source.get() == o.source.get() && rect == o.rect && rotated == o.rotated && offset == o.offset &&
                   size == o.size && flipX == o.flipX && flipY == o.flipY && color == o.color && light == o.light;
        }
    };
    std::vector<TintedPicture> _tintedPictures;
    // The notice telling that the next devil has no data; closing it gives the battle up.
    engine::RefPtr<RQPopup> _noDevilNotice;
};
