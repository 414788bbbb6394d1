// GameEndLayer: the reward board. The gold earned rolls up, then each won
// card turns over (a quarter turn, its back off, the last quarter); a card
// shown as new waits in the card-detail overlay for a touch. After the last
// card, a first clear shows its reward notice (and queues a dungeon's
// all-clear reward behind it); the exit is enabled as that notice starts to
// hide, or at once when there is no notice to show.
#include "Battle/Item.h"
#include "Core/GameManager.h"
#include "Core/LanguageManager.h"
#include "Core/RollScore.h"
#include "Core/SoundManager.h"
#include "Deck/CardSprite.h"
#include "GamePopupManager.h"
#include "InGame/GameEndLayer.h"
#include "Popup/DungeonAllClearRewardPopup.h"
#include "Popup/SimpleNoticePopup.h"
#include "actions/CallFunc.h"
#include "actions/CallFuncN.h"
#include "actions/DelayTime.h"
#include "actions/FadeIn.h"
#include "actions/OrbitCamera.h"
#include "actions/ScaleTo.h"
#include "actions/Sequence.h"
#include "actions/Spawn.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "labels/LabelTTF.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {

// Runs the rewards as a chain in which each step starts the next: showRewardBoard locks the exit
// and starts the gold roll, whose end calls setPlayerEarnCardAnim. That method handles one card
// per call and keeps its place in earnedCardIndex. A known card calls it again when its turn ends;
// a new card stops the chain until the method is called from outside this path. Past the last card
// showGetReward either enables the exit itself or hands that to the notice it shows, with this
// layer as the delegate.
constexpr float kQuarterTurnSeconds = 0.2f;

// One candidate for the first-clear notice; an amount below 1 rules it out.
struct RewardNotice {
    SimpleNoticeType type;
    MessageKey title, body;
    int amount;
};

Integer* integerIn(Dictionary* dict, const char* key)
{
    // A missing dictionary and a value of another kind both give null, so callers can tell a
    // missing amount from an amount of 0.
    return dict ? dynamic_cast<Integer*>(dict->objectForKey(key)) : nullptr;
}

}  // namespace

void GameEndLayer::showRewardBoard()
{
    runAnimations("ShowRewardBoard", 0);
    setExitButtonAbility(false);
    setFBshareButtonAbility(false);
    // The gold rolls from 0.5 s to 1.0 s, the same half second in which the first-win icon below
    // fades in and shrinks from 1.5 to its normal size.
    runLater(0.5f, &GameEndLayer::setPlayerEarnGoldAnim);
    if (GameManager::sharedManager()->_isFirstClear && firstWinIcon) {
        firstWinIcon->setScale(1.5f);
        firstWinIcon->runAction(Sequence::create(DelayTime::create(0.5f),
                                                 Spawn::create(FadeIn::create(0.5f), ScaleTo::create(0.5f, 1.0f))));
    }
}

void GameEndLayer::setPlayerEarnGoldAnim()
{
    FiniteTimeAction* next = CallFunc::create([this] { setPlayerEarnCardAnim(); });
    const int gold = GameManager::sharedManager()->_earnedGold;
    if (!rewardGoldLabel) {
        // Without the label the step still takes the 0.5 s of the roll, then goes on to the cards.
        runAction(Sequence::create(DelayTime::create(0.5f), next));
        return;
    }
    rewardGoldLabel->stopAllActions();
    rewardGoldLabel->runAction(Sequence::create(RollScore::create(0.5f, 0, gold, RollScoreType_Number, true), next));
}

void GameEndLayer::setPlayerEarnCardAnim()
{
    if (earnedCardIndex >= shownRewardCardCount()) {
        // With the exit already enabled the first-clear step is skipped, so its notice is not
        // shown again.
        if (!exitEnabled) showGetReward();
        return;
    }
    // A card's place on the board and its item share one index: the child with tag 3 shows item 3
    // of the won cards.
    auto* card = rewardCardNode ? dynamic_cast<CardSprite*>(rewardCardNode->getChildByTag(earnedCardIndex)) : nullptr;
    auto* item = dynamic_cast<Item*>(rewardCardArray->objectAtIndex(static_cast<unsigned int>(earnedCardIndex)));
    // The index moves on before the checks below, so a place without a card sprite or an item is
    // passed over and the recursion still ends.
    ++earnedCardIndex;
    if (!card || !item) {
        setPlayerEarnCardAnim();
        return;
    }
    if (item->isDevilCard()) card->setDevilCardSprite(item->itemID, 13, 4);
    else card->setElementCardSprite(item->itemID, true);
    // The face is set first and then covered, so taking the back off in mid-turn reveals the right
    // card.
    card->showCardBackSprite();
    const bool isNew =
        GameManager::sharedManager()->ifShowItem(item->itemID, item->isDevilCard() ? 1 : -1, item->itemRarity, false);
    // The callback holds its own reference, so the item lives until the turn is over even if the
    // array lets go of it.
    RefPtr<Item> kept = item;
    FiniteTimeAction* then = CallFunc::create([this, kept, isNew] {
        if (isNew) addUnlockItemAnim(kept.get());
        else setPlayerEarnCardAnim();
    });
    // At 90 degrees the card stands edge-on, so neither the removal of its back nor the jump to
    // 270 degrees can be seen. The second quarter runs from 270 to 360, which leaves the face the
    // right way round; going on from 90 to 180 would show it mirrored. The turn takes 0.4 s in
    // all.
    card->runAction(Sequence::create(OrbitCamera::create(kQuarterTurnSeconds, 1, 0, 0, 90, 0, 0),
                                     CallFuncN::create([this](Node* node) { hideCardBackSprite(node, nullptr); }),
                                     OrbitCamera::create(kQuarterTurnSeconds, 1, 0, 270, 90, 0, 0), then));
}

void GameEndLayer::hideCardBackSprite(Node* node, void*)
{
    if (auto* card = dynamic_cast<CardSprite*>(node)) card->hideCardBackSprite();
}

void GameEndLayer::addUnlockItemAnim(Item* item)
{
    log("addUnlockItemAnim:");
    // Nothing here calls the next card: the chain rests while the overlay is open.
    addItemDetailDesLayer(item);
    if (ItemDetailLayer* overlay = getItemDetailDesLayer()) overlay->setItemShowAnimation();
    SoundManager::sharedManager()->playsfx(SE_GemReward);
}

void GameEndLayer::showGetReward()
{
    GameManager* game = GameManager::sharedManager();
    const RewardNotice choices[] = {
        {SimpleNoticeType_Gem, MessageKey_GetMagicGemTitle, MessageKey_GetMagicGemBody, rewardGem},
        {SimpleNoticeType_Coin, MessageKey_GetGoldTitle, MessageKey_GetGoldBody, rewardGold},
        {SimpleNoticeType_FriendPoint, MessageKey_GetHeroPointTitle, MessageKey_GetHeroPointBody, rewardFriendPoint},
    };
    const RewardNotice* chosen = nullptr;
    // The order of the list is the priority and only one notice is shown: with 0 gems, 500 gold
    // and 20 friend points, the gold notice tells of 500 and the friend points are not mentioned.
    for (const RewardNotice& choice : choices) {
        if (choice.amount >= 1) {
            chosen = &choice;
            break;
        }
    }
    // No first clear, or one that brought nothing to tell: no notice would
    // ever hide to enable the exit, so it is enabled now.
    if (!game->_isFirstClear || !chosen) {
        enableExit();
        return;
    }
    LanguageManager* texts = LanguageManager::sharedManager();
    const std::string title = texts->getLocalizedStringByKey(chosen->title)->getString();
    const std::string body = texts->getLocalizedStringWithInteger(chosen->body, chosen->amount);
    // Passing this layer as the delegate is what later enables the exit, through popupStartHide.
    GamePopupManager::sharedInstance()->showPopup(SimpleNoticePopup::create(chosen->type, title.c_str(), body.c_str()),
                                                  nullptr, Director::getInstance()->getRunningScene(), 10, this);
    if (game->_isFirstAllClear) queueAllClearReward();
    SoundManager::sharedManager()->playsfx(SE_GemReward);
}

void GameEndLayer::queueAllClearReward()
{
    Dictionary* reward = GameManager::sharedManager()->getAllClearRewardDict();
    Integer* gem = integerIn(reward, "Gem");
    Integer* gold = integerIn(reward, "Gold");
    Integer* friendPoint = integerIn(reward, "FriendPoint");
    // All three amounts have to be present or no popup is queued. The pointers are tested, not the
    // values, so an amount of 0 is accepted.
    if (!gem || !gold || !friendPoint) return;
    DungeonAllClearRewardPopup* popup = DungeonAllClearRewardPopup::create();
    popup->resetReward(gem->getValue(), gold->getValue(), friendPoint->getValue());
    GamePopupManager::sharedInstance()->queuePopup(popup);
}
