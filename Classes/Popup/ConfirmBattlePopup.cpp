/*
 * Shows the chosen battle with its team and partner, then takes the player from the start press
 * into the fight. load() builds the empty labels first and fills them from the game manager
 * afterwards; the presence of dungeon data decides throughout whether an event battle or a map
 * level is meant. A start press runs the checks, spends the stamina and sends the request, and
 * singleBattleRequestCompleted() either enters the tower or refunds the cost. The stamina noted
 * before spending is what the refund is measured against.
 */
#include "Popup/ConfirmBattlePopup.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Battle/Item.h"
#include "Battle/PlayerMain.h"
#include "Battle/Skill.h"
#include "Core/FriendData.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/RecordStoreManager.h"
#include "Core/Utilities.h"
#include "Deck/CardSprite.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupAnimationMove.h"
#include "GamePopupManager.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "Popup/BeyoundUserSTAPopup.h"
#include "Popup/FriendListPopup.h"
#include "Popup/InsufficientInventoryNoticePopup.h"
#include "Popup/RestoreEnergyNoticePopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "Tools/ServerManager.h"
#include "Tutorial/TutorialManager.h"
#include "UIElement/MZMainMenuBar.h"
#include "actions/EaseInOut.h"
#include "actions/MoveTo.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Log.h"
#include "scene/Director.h"

using namespace engine;

namespace {
const Vec2 kLeaderPlace(-110, 60);
const Vec2 kPartnerPlace(110, 60);
const float kTeamX[4] = {-62, -21, 21, 62};
constexpr float kTeamY = 76;
// Hold areas of the team sit at this height, while their card faces are moved one unit higher, to
// kTeamY.
constexpr float kTeamItemY = 75;
constexpr float kTeamScale = 0.82f;
const Size kSkillBox(200, 45);
// Figures by suit selector order of the layout: hearts, spades, clubs, diamonds.
const int kAttackSelectors[4] = {4, 3, 2, 1};
// Shares its index with kAttackSelectors, so the hearts figure stands at x -64 and the diamonds
// figure at 106. Reorder both together.
const float kAttackX[4] = {-64, -4, 51, 106};

const char* noSkillBody() { return LanguageManager::sharedManager()->getLocalizedStringByKey(MessageKey_NoSkillBody)->getCString(); }

// The suit selector that matches a card suit: 1 diamonds, 2 clubs, 3 spades, 4 hearts.
int selectorOfSuit(int suit)
{
    switch (suit) {
    case CardSuit_Diamond: return 1;
    case CardSuit_Club: return 2;
    case CardSuit_Spade: return 3;
    case CardSuit_Heart: return 4;
    // Selectors run from 1 to 4, so 0 matches none of them and a card of another suit adds no
    // attack.
    default: return 0;
    }
}

}  // namespace

ConfirmBattlePopup* ConfirmBattlePopup::create() { return create(nullptr, DungeonDifficulty_C); }

ConfirmBattlePopup* ConfirmBattlePopup::create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty)
{
    auto* popup = new ConfirmBattlePopup();
    // Dungeon and difficulty go in before the init call, so anything built from then on already
    // reads the right battle.
    popup->setDungeonData(dungeon);
    popup->setDifficulty(difficulty);
    popup->initConfirmBattlePopup();
    popup->setIsEnabled(false);
    popup->autorelease();
    return popup;
}

ConfirmBattlePopup::ConfirmBattlePopup() { _bgType = 4; }

ConfirmBattlePopup::~ConfirmBattlePopup()
{
    // The button and the card sprites are reference counted and could outlive the popup, so their
    // running actions and animation managers are cut here.
    if (_startButton) _startButton->stopAllActions();
    for (const RefPtr<CardSprite>& sprite : _cardSprites) sprite->setAnimationManager(nullptr);
}

void ConfirmBattlePopup::initConfirmBattlePopup() { init(IDENTITY); }

const char* ConfirmBattlePopup::heroClassName(int heroType)
{
    switch (heroType) {
    case HeroCardType_RoyalWarrior: return "皇家戰士";
    case HeroCardType_DemonHunter: return "獵魔遊俠";
    case HeroCardType_LegendWizard: return "傳說法師";
    case HeroCardType_ShiningAssassin: return "閃電刺客";
    default: return "HERO";
    }
}

const char* ConfirmBattlePopup::difficultyName(int difficulty)
{
    static const char* const kNames[] = {"初級", "中級", "上級", "高級", "地獄", "煉獄"};
    // The table holds six names, for 0 to 5, and the count constant guards the index. A new
    // difficulty needs a new name here, or the lookup would run past the end.
    return (difficulty >= 0 && difficulty < DungeonDifficulty_Count) ? kNames[difficulty] : "";
}

Dictionary* ConfirmBattlePopup::dungeonEntry() const
{
    Dictionary* dungeons = GameManager::sharedManager()->getDungeonGeneralDict();
    // Null when this is a map level or the dungeon table is absent. The cast below adds a third
    // case: no entry under the key for this difficulty. Callers must test the result.
    if (!_dungeonData || !dungeons) return nullptr;
    String* key = _dungeonData->getKeyForDifficulty(_difficulty);
    return dynamic_cast<Dictionary*>(dungeons->objectForKey(key->getString()));
}

LabelTTF* ConfirmBattlePopup::attackLabel(int suitSelector) const
{
    for (int i = 0; i < 4; ++i) {
        // Turns a selector back into a label index: 4 (hearts) finds index 0 and 1 (diamonds)
        // finds index 3. A number outside 1 to 4 gives null.
        if (kAttackSelectors[i] == suitSelector) return _attackLabels[i].get();
    }
    return nullptr;
}

// ---- building

void ConfirmBattlePopup::load()
{
    MZPopup::load();
    _holdMenu = CustomTouchMenu::createWithItems(this, {});
    // At the popup's origin, positions in this menu equal positions in the popup. addCardFace()
    // relies on that when it copies a holder's position to a sprite added to the popup itself.
    _holdMenu->setPosition(Vec2(0, 0));
    addChild(_holdMenu.get());
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Right));
    buildTitle();
    // The steps from here depend on each other: the figures, the contracts and the battle texts
    // are all written into labels made by this call.
    buildStaticLabels();
    initPlayerDetails();
    buildTeamCards();
    buildPartnerCard();
    setBattleTexts();
}

void ConfirmBattlePopup::buildTitle()
{
    // A placeholder, so that the title parts can be arranged; setBattleTexts() writes the battle's
    // name later.
    setTitle("123");
    // Without a banner or title label no subtitle is made either, which is why later code tests
    // _subtitleLabel before using it.
    if (!_titleBanner || !_titleLabel) return;
    _titleBanner->setPosition(Vec2(0, getContentSize().height / 2 - 15));
    _titleLabel->setFontSize(16);
    _titleLabel->setPositionY(_titleLabel->getPositionY() + 5);
    _subtitleLabel = LabelTTF::create("", "Arial", 11);
    _subtitleLabel->setColor(Color3B::BLACK);
    // Measured from the title after its move: a title at y 0 has gone up to 5, so the subtitle
    // lands at -10.
    _subtitleLabel->setPosition(_titleLabel->getPosition() - Vec2(0, 15));
    _titleBanner->addChild(_subtitleLabel.get());
}

LabelTTF* ConfirmBattlePopup::addLabel(const char* text, const Vec2& position, float size)
{
    LabelTTF* label = LabelTTF::create(text, "Arial", size);
    label->setPosition(position);
    addChild(label);
    return label;
}

void ConfirmBattlePopup::buildStaticLabels()
{
    addLabel("所需體力", Vec2(67, -87), 12);
    _staminaLabel = addLabel("", Vec2(115, -87), 12);
    addLabel("勇者", Vec2(-120, -87), 12);
    _heroClassLabel = addLabel(heroClassName(GameManager::sharedManager()->getPlayerSelectedHeroCardType()), Vec2(-75, -87), 12);
    addLabel("HP", Vec2(-59, 31), 11);
    _hpLabel = addLabel("", Vec2(-25, 31), 12);
    addLabel("回復", Vec2(17, 31), 11);
    _recoveryLabel = addLabel("", Vec2(44, 31), 12);
    addLabel("攻擊力", Vec2(-118, 5), 10);
    for (int i = 0; i < 4; ++i) _attackLabels[i] = addLabel("", Vec2(kAttackX[i], 5), 12);

    // The anchor decides which way a label grows. Titles are anchored at their bottom edge and
    // extend upwards, texts at their top edge and extend downwards, and the x anchor of 0 or 1
    // keeps each pair flush with its side of the popup.
    auto contract = [this](const Vec2& anchor, const Vec2& position, float size, TextHAlignment align, const char* text) {
        LabelTTF* label = addLabel(text, position, size);
        label->setAnchorPoint(anchor);
        label->setHorizontalAlignment(align);
        return label;
    };
    _leftTitle = contract(Vec2(0, 0), Vec2(-133, -26), 10, TextHAlignment::Left, "契約效果");
    _leftText = contract(Vec2(0, 1), Vec2(-130, -33), 8, TextHAlignment::Left, noSkillBody());
    _leftText->setDimensions(Size(85, 45));
    _rightTitle = contract(Vec2(1, 0), Vec2(133, -26), 10, TextHAlignment::Right, "契約效果");
    _rightText = contract(Vec2(1, 1), Vec2(130, -33), 8, TextHAlignment::Right, noSkillBody());
    _rightText->setDimensions(Size(85, 45));

    // Half the height below the centre puts the button's position on the popup's lower edge.
    _startButton = makeButton(MZMenuItemType_LevelDetail, "開始", Vec2(0, -getContentSize().height / 2));
    _startButton->setLabelText("開始", 18);
    _menu->addChild(_startButton.get());
}

void ConfirmBattlePopup::initPlayerDetails()
{
    GameManager* game = GameManager::sharedManager();
    PlayerMain* hero = game->getPlayer();
    // Both setups run before any figure is read, so the labels show the hero as computed from the
    // current data.
    hero->setupAllPlayerData();
    hero->setupPlayerHeroCard();
    _hpLabel->setString(std::to_string(hero->getMaxHP()));
    _recoveryLabel->setString(std::to_string(hero->getPlayerTotREC()));
    for (int i = 0; i < 4; ++i) {
        const int selector = kAttackSelectors[i];
        const int sum = GameManager::getPlayerAttackByType(game->getSelectedHeroType(), 0, selector);
        // Each figure is the hero's own attack for that suit, raised only for the partner's suit.
        _attackLabels[i]->setString(std::to_string(addPartnerDevilATK(sum, selector)));
    }
}

int ConfirmBattlePopup::addPartnerDevilATK(int sum, int suitSelector)
{
    GameManager* game = GameManager::sharedManager();
    // Looked up anew on every call, so the bonus follows the currently chosen partner;
    // _partnerCard also keeps that card referenced.
    _partnerCard = game->getFriendPartnerItem();
    if (!_partnerCard) return sum;
    // The buff works as a percentage and the product is rounded before it is added. An attack of
    // 145 with a buff of 115 gives 166.75, so 167, and a sum of 500 becomes 667 for the matching
    // suit; the other three stay at 500.
    const float bonus = std::round(static_cast<float>(game->getDevilCardATK(_partnerCard.get())) *
                                   GameManager::getSkillAttackBuffToDevilCard(_partnerCard.get()) / 100.0f);
    if (selectorOfSuit(game->getDevilCardSuit(_partnerCard->itemID)) != suitSelector) return sum;
    return toIntSafely(static_cast<float>(sum) + bonus);
}

void ConfirmBattlePopup::addCardFace(Item* card, MenuItem* holder, int tag)
{
    CardSprite* sprite = CardSprite::create();
    sprite->setDevilCardSprite(card->itemID, CardNum_None, CardSuit_None);
    sprite->setPosition(holder->getPosition());
    sprite->setScale(holder->getScale());
    addChild(sprite);
    _cardSprites.emplace_back(sprite);
    // Tag and size are set only for a holder with a card. The tag leads a hold back to its card in
    // loadEquipItemDetailDesLayer(), and the size makes the hold area follow the picture.
    holder->setTag(tag);
    holder->setContentSize(sprite->getContentSize());
    char text[24];
    std::snprintf(text, sizeof(text), "Lv: %d", card->getItemCurLevel());
    // The level goes 6 below the scaled card's lower edge. For a card 100 high at scale 0.82 and y
    // 75 that is 75 - 41 - 6 = 28.
    LabelTTF* level = addLabel(text, Vec2(holder->getPositionX(), holder->getPositionY() -
                                                                       sprite->getContentSize().height * holder->getScale() / 2 - 6), 9);
    (void)level;
    // Only the leader in slot 0 and the partner start the shine animation.
    if (tag == 0 || tag == kPartnerTag) sprite->runAnimations("ShineOn");
}

void ConfirmBattlePopup::showContract(Item* card, bool partner)
{
    Skill* skill = card->talentSkill.get();
    // A card without a talent skill leaves the default title and the no-skill text from
    // buildStaticLabels() in place.
    if (!skill) return;
    LabelTTF* title = partner ? _rightTitle.get() : _leftTitle.get();
    LabelTTF* text = partner ? _rightText.get() : _leftText.get();
    title->setString(skill->getSkillDisplayName());
    text->setString(skill->getSkillDisplayDes());
    adjustTTFLabelLengthForChinese(text, kSkillBox);
}

void ConfirmBattlePopup::buildTeamCards()
{
    GameManager* game = GameManager::sharedManager();
    // Slot 0 is the leader at full size; slots 1 to 4 are the smaller team cards and read kTeamX
    // at slot - 1, so slot 1 stands at x -62.
    for (int slot = 0; slot <= 4; ++slot) {
        MenuItem* holder = MenuItem::create();
        holder->setAnchorPoint(Vec2(0.5f, 0.5f));
        const bool leader = slot == 0;
        holder->setScale(leader ? 1.0f : kTeamScale);
        holder->setPosition(leader ? kLeaderPlace : Vec2(kTeamX[slot - 1], kTeamItemY));
        _holdMenu->addChild(holder);
        Item* card = game->getItemBySelectedPos(slot);
        if (!card) continue;
        addCardFace(card, holder, slot);
        // Relies on addCardFace() having just appended this slot's sprite, so back() must be read
        // before another card is added.
        if (!leader) _cardSprites.back()->setPositionY(kTeamY);
        if (leader) showContract(card, false);
    }
    for (const RefPtr<CardSprite>& sprite : _cardSprites) sprite->setAnimationManager(nullptr);
}

void ConfirmBattlePopup::buildPartnerCard()
{
    MenuItem* holder = MenuItem::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder->setPosition(kPartnerPlace);
    _holdMenu->addChild(holder);
    Item* partner = GameManager::sharedManager()->getFriendPartnerItem();
    // With no partner the holder stays empty, and the right contract keeps its default text.
    if (!partner) return;
    addCardFace(partner, holder, kPartnerTag);
    showContract(partner, true);
}

void ConfirmBattlePopup::setBattleTexts()
{
    GameManager* game = GameManager::sharedManager();
    Dictionary* entry = isDungeonBattle() ? dungeonEntry() : game->getLevelDataDict(-1);
    Array* bosses = isDungeonBattle() ? (entry ? dynamic_cast<Array*>(entry->objectForKey("levelBossList")) : nullptr)
                                      : game->getLevelDataBossList();
    // This also covers a missing dungeon entry, because the boss list is then null and the entry
    // is not read further down.
    if (!bosses || bosses->count() == 0) return;
    _staminaLabel->setString(entryText(entry, "levelRequireSTA"));
    if (isDungeonBattle()) {
        setTitle(entryText(entry, "levelDisplayName").c_str());
        if (_subtitleLabel) _subtitleLabel->setString(difficultyName(_difficulty));
        return;
    }
    // A map level shows its region as title and its own name below, whereas a dungeon shows its
    // name with the difficulty below.
    setTitle(entryText(entry, "levelDisplayRegionName").c_str());
    if (_subtitleLabel) _subtitleLabel->setString(entryText(entry, "levelDisplayName"));
}

MZMenuItem* ConfirmBattlePopup::initCloseItem()
{
    const Size& size = getContentSize();
    return makeButton(MZMenuItemType_Back, nullptr, Vec2(size.width / 2 - 14, size.height / 2 - 10));
}

// ---- card detail

void ConfirmBattlePopup::enable(int tag)
{
    // One callback serves two purposes, so the dismiss tag has to be ruled out before the number
    // is taken for a card's slot.
    if (tag == _holdMenu->getSingleClickItemTag()) {
        log("ConfirmBattlePopup::enable(), Touch here");
        closeDetail();
        return;
    }
    loadEquipItemDetailDesLayer(tag);
}

void ConfirmBattlePopup::closeDetail()
{
    if (_detailLayer) {
        // The layer is only hidden here; it stays attached and referenced until the next detail
        // replaces it.
        _detailLayer->setVisible(false);
        _detailLayer->setAnimationManager(nullptr);
    }
    _holdMenu->setSingleClickLinsener(false);
}

void ConfirmBattlePopup::loadEquipItemDetailDesLayer(int tag)
{
    GameManager* game = GameManager::sharedManager();
    Item* card = tag == kPartnerTag ? game->getFriendPartnerItem() : game->getItemBySelectedPos(tag);
    // An empty slot or an absent partner has no detail to open.
    if (!card) return;
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    if (tag == -1) return;
    // Detaches the previous layer before its reference is overwritten, otherwise the hidden one
    // would stay under the parent and pile up with each hold.
    if (_detailLayer) _detailLayer->removeFromParent();
    _detailLayer = ItemDetailLayer::create();
    _detailLayer->loadItemDetail(card, 0);
    if (_tapCatcher) _tapCatcher->removeFromParent();
    _tapCatcher = MenuItem::create();
    _tapCatcher->setContentSize(Size(2000, 2000));
    _tapCatcher->setPosition(Vec2(-500, -500));
    // Carrying the dismiss tag, a tap on this large item comes back through enable() and closes
    // the detail.
    _tapCatcher->setTag(_holdMenu->getSingleClickItemTag());
    _holdMenu->addChild(_tapCatcher.get());
    _holdMenu->setSingleClickLinsener(true);

    Node* held = _holdMenu->getChildByTag(tag);
    const Vec2 from = _holdMenu->getPosition() + (held ? held->getPosition() : Vec2(0, 0));
    // The detail starts at the held card's place at a fifth of its size, then grows and moves to
    // the parent's origin. Both actions take 0.1 seconds and run together, so it seems to spring
    // out of the card.
    _detailLayer->setPosition(from);
    _detailLayer->setScale(0.2f);
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    parent->addChild(_detailLayer.get());
    _detailLayer->runAction(Spawn::create(EaseInOut::create(ScaleTo::create(0.1f, 1.0f), 2),
                                          EaseInOut::create(MoveTo::create(0.1f, Vec2(0, 0)), 2)));
}

// ---- start

bool ConfirmBattlePopup::buttonPressed(Ref* sender)
{
    // While the single-click state is on, any press only dismisses the detail. Testing this first
    // keeps such a tap from starting the battle or closing the popup.
    if (_holdMenu && _holdMenu->getSingleClickState()) {
        enable(_holdMenu->getSingleClickItemTag());
        return true;
    }
    if (MZPopup::buttonPressed(sender)) return true;
    if (!_startButton || sender != _startButton.get()) return false;
    // A null result means there is no popup left to show here: the request is out, or the failure
    // notice is already up.
    if (RQPopup* refusal = refusalOrStart()) showChild(refusal);
    return true;
}

RQPopup* ConfirmBattlePopup::refusalOrStart()
{
    GameManager* game = GameManager::sharedManager();
    // Noted before anything is spent, because restoreEnergy() compares the later stamina with this
    // value.
    _originalSTA = game->getPlayerSTA();
    Dictionary* entry = isDungeonBattle() ? dungeonEntry() : nullptr;
    if (isDungeonBattle() && !entry) {
        // The event has no battle at this difficulty: nothing to spend on.
        log("ConfirmBattlePopup: no dungeon entry for difficulty %d", _difficulty);
        showStartFailure();
        return nullptr;
    }
    _requiredSTA = isDungeonBattle() ? entryInt(entry, "levelRequireSTA") : game->getLevelRequireSTA();
    // The limit is tested before the current stamina, since a refill cannot help when the cost
    // exceeds the maximum. At a cost of 30, a maximum of 25 gets this notice, while a maximum of
    // 40 with 20 left gets the refill offer.
    if (game->getPlayerMaxSTA() < _requiredSTA) return BeyoundUserSTAPopup::create(true);
    if (game->getPlayerSTA() < _requiredSTA) return RestoreEnergyNoticePopup::create(false);
    if (game->isBackpackFull()) return InsufficientInventoryNoticePopup::create();
    // Spending comes after all the other checks, so a refusal costs nothing. The deduction can
    // itself refuse, and then the refill offer is shown as well.
    if (!game->deductPlayerSTA(_requiredSTA)) return RestoreEnergyNoticePopup::create(false);

    _staminaSpent = true;
    if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) hub->reloadSTALabel();
    game->_isDungeonGame = isDungeonBattle();
    // Has to precede the getLevelKey() call below, which supplies the key sent to the server.
    if (!isDungeonBattle()) game->setLevelKey();
    // The partner is spent on a battle only when one is asked for.
    markPartnerUnavailable();
    ServerManager* server = ServerManager::sharedManager();
    // The popup registers for the answer before the request is sent, so that
    // singleBattleRequestCompleted() can receive it.
    server->setGeneralHelperEventHandler(this);
    const std::string key = isDungeonBattle() ? _dungeonData->getKeyForDifficulty(_difficulty)->getString() : game->getLevelKey(0);
    server->inGame_startSinglePlayBattle(key.c_str());
    return nullptr;
}

void ConfirmBattlePopup::showChild(RQPopup* popup)
{
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    // Passing this popup as the delegate brings the end of the child back to popupFinishHide().
    GamePopupManager::sharedInstance()->showPopup(popup, nullptr, parent, getZOrder(), this);
}

void ConfirmBattlePopup::markPartnerUnavailable()
{
    GameManager* game = GameManager::sharedManager();
    Array* friends = game->getFriendListData()->friendArray.get();
    if (!friends) return;
    const int partnerId = game->getSystemData()->partnerPlayerId;
    for (unsigned int i = 0; i < friends->count(); ++i) {
        auto* friendData = dynamic_cast<FriendData*>(friends->objectAtIndex(i));
        if (!friendData || friendData->playerId != partnerId) continue;
        FriendBattleState* before = friendData->getLastseen();
        // The state is replaced by one marked false that keeps the old login time, or a zero date
        // if there was none.
        friendData->setLastseen(FriendBattleState::create(before ? before->getLoginTime() : CCDate(0), false));
        friends->setObject(friendData, i);
        RecordStoreManager::sharedManager()->save();
        // The first match ends the search, and the records are saved only when a friend was
        // changed. A partner outside the friend list changes nothing.
        return;
    }
}

void ConfirmBattlePopup::singleBattleRequestCompleted(bool success)
{
    if (!success) {
        // On failure the popup stays open with the stamina refunded, so the player can press start
        // again.
        showStartFailure();
        restoreEnergy();
        return;
    }
    if (TutorialManager::isInTutorial()) TutorialManager::sharedManager()->unlockState();
    _battleConfirmed = true;
    // The slide set in load() is removed before hide(), so leaving for the battle does not use it.
    setAnimation(nullptr);
    hide();
    if (MZMainMenuBar* bar = MZMainMenuBar::current()) bar->setEnableForAllMainMenuItem(false);
    if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) hub->reloadSTALabel();
    enterTheTower();
}

void ConfirmBattlePopup::showStartFailure()
{
    const char* reason = isDungeonBattle() ? "副本已失效，請稍後再試。如有問題請聯絡我們。" : "進入戰鬥失敗，請重試。如有問題請聯絡我們。";
    char body[256];
    // The id is padded with zeros to nine digits, 1234 becoming 000001234, and snprintf keeps the
    // text within the buffer.
    std::snprintf(body, sizeof(body), "%s\n\n我的ID: %09d\n", reason, GameManager::sharedManager()->getPlayerData()->playerId);
    SimpleNoticePopup* notice = SimpleNoticePopup::create(SimpleNoticeType_Warning, "開始戰鬥失敗", body);
    Node* stage = Director::getInstance()->getRunningScene();
    if (!stage) stage = getParent() ? getParent() : static_cast<Node*>(this);
    // The z-order is the largest 32-bit int, which puts the notice above whatever else the stage
    // holds.
    GamePopupManager::sharedInstance()->showPopup(notice, nullptr, stage, 2147483647, this);
}

// The stamina may have regenerated or been spent elsewhere while the request ran.
void ConfirmBattlePopup::restoreEnergy()
{
    GameManager* game = GameManager::sharedManager();
    if (_staminaSpent) {
        const int cur = game->getPlayerSTA();
        const int refunded = cur + _requiredSTA;
        // Take a start at 50 with a cost of 10. Unchanged at 40, the sum is 50 and 50 is restored.
        // Regenerated to 42, it is 52 and 52 is kept. Down to 30, it is 40, below the start, so 50
        // is set if the maximum allows it, otherwise the maximum.
        if (_originalSTA == refunded) game->setPlayerSTA(_originalSTA);
        else if (_originalSTA > refunded && game->getPlayerMaxSTA() >= _originalSTA) game->setPlayerSTA(_originalSTA);
        else if (_originalSTA < refunded) game->setPlayerSTA(refunded);  // regenerated meanwhile: not capped
        else game->setPlayerSTA(game->getPlayerMaxSTA());
    }
    // Runs even when nothing was spent, so the hub's player info is refreshed after every refund
    // call.
    if (GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer) {
        hub->loadPlayerInfoLayer();
        hub->refreshPlayerInfoLayer();
    }
}

// ---- leaving

void ConfirmBattlePopup::closeItemPressed()
{
    GameManager* game = GameManager::sharedManager();
    game->getFriendListData()->partnerPlayerId = -1;
    FriendListPopup* list = FriendListPopup::create(PlayerCellType_HelperChoice);
    // The list takes over the dungeon and difficulty, so choosing a partner there can lead back to
    // the same battle.
    list->setDungeonData(_dungeonData.get());
    list->setDifficulty(_difficulty);
    list->setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Left, PopupAnimationDirection_Right));
    // The list is queued before this popup starts to close, so it is already waiting when the
    // close is done.
    GamePopupManager::sharedInstance()->queuePopup(list);
    setAnimation(GamePopupAnimationMove::create(PopupAnimationDirection_Right, PopupAnimationDirection_Right));
    triggerClose();
}

void ConfirmBattlePopup::popupFinishHide(RQPopup* popup)
{
    auto* backpack = dynamic_cast<InsufficientInventoryNoticePopup*>(popup);
    // Only the full-backpack notice can take this popup down with it, and only when it reports a
    // dismissal; after other notices the player is back at the confirmation.
    if (backpack && backpack->ifDismiss()) triggerClose();
    Node* parent = getParent() ? getParent() : static_cast<Node*>(this);
    // Lets the next queued popup appear on the same parent, with this popup as its delegate again.
    GamePopupManager::sharedInstance()->dequeuePopupToNode(parent, getZOrder(), this);
}

void ConfirmBattlePopup::setStartBattleFlashAnim()
{
    if (_startButton) runTintFlash(_startButton->getItemBody());
    // With the close button hidden, the flashing start button is the one left to press.
    if (_closeItem) _closeItem->setVisible(false);
}

void ConfirmBattlePopup::enterTheTower()
{
    // The world map walks the avatar into the tower (a dungeon goes in at once) and loads the battle.
    GameMenuLayer* hub = GameLayerFlowController::sharedManager()->_gameMenuLayer;
    // A missing hub and a missing map are treated alike: both fall through to the direct state
    // switch.
    if (WorldMapLayer* map = hub ? hub->getWorldMapLayer() : nullptr) {
        map->setPlayerAvatarEnterTowerAnim(isDungeonBattle());
        return;
    }
    // Without the map nothing else would load the battle the server has opened.
    GameLayerFlowController::sharedManager()->switchState(GameState_InGame);
}
