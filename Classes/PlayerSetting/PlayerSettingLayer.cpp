// The card room itself: construction, the scene file's members and
// selectors, the popups it is the delegate of and the other callbacks.
#include "PlayerSetting/PlayerSettingLayer.h"

#include "Core/GameAssert.h"
#include "Core/GameLayerFlowController.h"
#include "Core/GameManager.h"
#include "GameMenu/GameMenuLayer.h"
#include "GamePopupManager.h"
#include "PlayerSetting/HeroCardBoardSprite.h"
#include "Popup/ConfirmEvolutionPopup.h"
#include "Popup/ConfirmHeroUpgradePopup.h"
#include "Popup/ConfirmUnlockHeroPopup.h"
#include "Popup/ConfirmUpgradePopup.h"
#include "Popup/ConfirmUpgradeWithStrongDevilPopup.h"
#include "UIBase/SceneMember.h"
#include "base/Log.h"
#include "input/Touch.h"
#include "labels/LabelBMFont.h"
#include "labels/LabelTTF.h"
#include "menus/Menu.h"
#include "menus/MenuItemImage.h"
#include "scenefile/AnimationManager.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSource = "Classes/PlayerSetting/PlayerSettingLayer";

#define ROOM_MEMBER(field) SCENE_MEMBER(PlayerSettingLayer, field)
// Lookup table for onAssignCCBMemberVariable. A node named in the scene file reaches its field
// only through an entry here, so a new scene member needs both the field and a line in this table.
const SceneMemberBinding<PlayerSettingLayer> kMembers[] = {
    // the hero change view
    ROOM_MEMBER(heroChangeLayer), ROOM_MEMBER(heroChangeTopLayer), ROOM_MEMBER(heroChangeLeftLayer),
    ROOM_MEMBER(heroChangeBotLayer), ROOM_MEMBER(heroDesBg), ROOM_MEMBER(heroCardLevelLabel),
    ROOM_MEMBER(heroCardHPLabel), ROOM_MEMBER(heroCardATKLabel), ROOM_MEMBER(heroCardRECLabel),
    ROOM_MEMBER(changeHeroMenu), ROOM_MEMBER(levelUpHeroMenu), ROOM_MEMBER(changeHeroBackButton),
    ROOM_MEMBER(heroCardTitleLabel), ROOM_MEMBER(heroCardSkillNameLabel), ROOM_MEMBER(heroCardSkillCDLabel),
    ROOM_MEMBER(heroCardSkillDesLabel), ROOM_MEMBER(heroSelectedSprite),
    // the inventory
    ROOM_MEMBER(backpackLayer), ROOM_MEMBER(equipItemMenu), ROOM_MEMBER(evolveItemMenu), ROOM_MEMBER(upgradeItemMenu),
    ROOM_MEMBER(sellItemMenu), ROOM_MEMBER(backpackBackMenuItem), ROOM_MEMBER(SortCardButton),
    ROOM_MEMBER(playerAvatarLayer), ROOM_MEMBER(playerSprite), ROOM_MEMBER(itemTableLayer),
    ROOM_MEMBER(itemDevilCardLayer), ROOM_MEMBER(itemTableBg), ROOM_MEMBER(itemPageNumLabel),
    ROOM_MEMBER(nextPageLeftBut), ROOM_MEMBER(nextPageRightBut),
    // the upgrade and evolve panel
    ROOM_MEMBER(upgradeDevilCardLayer), ROOM_MEMBER(upgradeBackground), ROOM_MEMBER(evolutionBackground),
    ROOM_MEMBER(runMenuItem), ROOM_MEMBER(runMenuItemLable), ROOM_MEMBER(evolutionCostLabel),
    ROOM_MEMBER(upgradeCostLabel), ROOM_MEMBER(curGoldNum),
    // the sell panel
    ROOM_MEMBER(itemSellLayer), ROOM_MEMBER(itemSellSpriteNode1), ROOM_MEMBER(itemSellSpriteNode2),
    ROOM_MEMBER(itemSellSpriteNode3), ROOM_MEMBER(itemSellSpriteNode4), ROOM_MEMBER(itemSellSpriteNode5),
    ROOM_MEMBER(itemSellPriceLabel1), ROOM_MEMBER(itemSellPriceLabel2), ROOM_MEMBER(itemSellPriceLabel3),
    ROOM_MEMBER(itemSellPriceLabel4), ROOM_MEMBER(itemSellPriceLabel5), ROOM_MEMBER(currentGold),
    ROOM_MEMBER(sellGold), ROOM_MEMBER(inventorySpace),
    // the stats panel and the team
    ROOM_MEMBER(playerStatLayer), ROOM_MEMBER(backpackButNode), ROOM_MEMBER(heroChangeButNode),
    ROOM_MEMBER(statMenuItemLayer), ROOM_MEMBER(playerTitleLabel), ROOM_MEMBER(playerHPLabel),
    ROOM_MEMBER(playerCostLabel), ROOM_MEMBER(playerHPRecoverLabel), ROOM_MEMBER(equipDevilCardLayer),
    ROOM_MEMBER(devilCardLevelLabel1), ROOM_MEMBER(devilCardLevelLabel2), ROOM_MEMBER(devilCardLevelLabel3),
    ROOM_MEMBER(devilCardLevelLabel4), ROOM_MEMBER(devilCardLevelLabel5), ROOM_MEMBER(playerTalentSkillNameLabel),
    ROOM_MEMBER(playerTalentSkillDesLabel), ROOM_MEMBER(devilCard1MenuImage), ROOM_MEMBER(devilCard2MenuImage),
    ROOM_MEMBER(devilCard3MenuImage), ROOM_MEMBER(devilCard4MenuImage), ROOM_MEMBER(devilCard5MenuImage),
    ROOM_MEMBER(label_playerId), ROOM_MEMBER(backpackMenu), ROOM_MEMBER(heroChangeMenu),
    ROOM_MEMBER(label_attack_spade), ROOM_MEMBER(label_attack_club), ROOM_MEMBER(label_attack_diamond),
    ROOM_MEMBER(label_attack_heart), ROOM_MEMBER(playerStatBG), ROOM_MEMBER(playerIdBackgroundSprite),
    ROOM_MEMBER(cardBoardPageNum), ROOM_MEMBER(playerTotalAttackLabel),
};
#undef ROOM_MEMBER

// Turns a pointer to one of this class's methods into the engine's general handler type. The cast
// compiles only for methods with the handler's signature, and the result may be called only on an
// object that really is a PlayerSettingLayer, which is why the resolver below checks its target
// first.
template <class Method>
SEL_MenuHandler menuHandler(Method method)
{
    return static_cast<SEL_MenuHandler>(method);
}

// The strings are matched at run time against the selectors in the scene file, so a method can be
// renamed freely while its string has to stay. The two already differ for "unlockBackpackAction",
// which runs extendBagAction.
const SceneSelectorBinding kSelectors[] = {
    {"startHeroChange", menuHandler(&PlayerSettingLayer::startHeroChange)},
    {"startEquipItem", menuHandler(&PlayerSettingLayer::startEquipItem)},
    {"setNextPage", menuHandler(&PlayerSettingLayer::setNextPage)},
    {"setPrevPage", menuHandler(&PlayerSettingLayer::setPrevPage)},
    {"changeHero", menuHandler(&PlayerSettingLayer::changeHero)},
    {"levelUpHeroAction", menuHandler(&PlayerSettingLayer::levelUpHeroAction)},
    {"unlockBackpackAction", menuHandler(&PlayerSettingLayer::extendBagAction)},
    {"unequipSelectedItemAction", menuHandler(&PlayerSettingLayer::unequipSelectedItemAction)},
    {"unequipUpgradeItemAction", menuHandler(&PlayerSettingLayer::unequipUpgradeItemAction)},
    {"upgradeDevilCardAction", menuHandler(&PlayerSettingLayer::upgradeDevilCardAction)},
    {"unequipSellItemAction", menuHandler(&PlayerSettingLayer::unequipSellItemAction)},
    {"equipSellItem", menuHandler(&PlayerSettingLayer::equipSellItem)},
    {"sellItemAction", menuHandler(&PlayerSettingLayer::sellItemAction)},
    {"backToLastPage", menuHandler(&PlayerSettingLayer::backToLastPage)},
    {"buttonPressed", menuHandler(&PlayerSettingLayer::buttonPressed)},
};

// True when the popup is of the class named and was closed with its OK button.
template <class Popup>
bool closedConfirmed(RQPopup* popup, int identity)
{
    // The popup must not be null, since its identity is read without a check; popupFinishHide
    // tests that first. A popup with the right identity but another class gives a null cast and
    // counts as not confirmed.
    auto* typed = dynamic_cast<Popup*>(popup);
    return popup->getIdentity() == identity && typed && typed->getConfirmed();
}

bool anyFeederOfRarityThreeOrMore()
{
    // Looks through element positions 0 to 2 and skips empty ones. Rarities 2, none and 4 give
    // true at the third position; 2, 2 and none give false.
    GameManager* game = GameManager::sharedManager();
    for (int slot = 0; slot < 3; ++slot) {
        Item* feeder = game->getItemByElementPos(slot);
        if (feeder && feeder->itemRarity >= 3) return true;
    }
    return false;
}
}  // namespace

PlayerSettingLayer* PlayerSettingLayer::create() { return createAutoreleased<PlayerSettingLayer>(); }

PlayerSettingLayer::PlayerSettingLayer()
{
    preloadSpriteSheet("playersetting.plist");
    preloadSpriteSheet("hero.plist");
}

bool PlayerSettingLayer::init() { return AnimLayer::initWithReader(nullptr); }

PlayerSettingLayer::~PlayerSettingLayer()
{
    // The layer lets go of its helpers before its own fields are destroyed. The boards are reached
    // through their container, and children of another class are passed over.
    if (heroBoardContainer) {
        for (Node* child : heroBoardContainer->getChildren()) {
            auto* board = dynamic_cast<HeroCardBoardSprite*>(child);
            if (!board) continue;
            board->setAnimationManager(nullptr);
            log("RETAIN COUNT = %d", static_cast<int>(board->retainCount()));
        }
    }
    // The scroll view reports to this layer as its delegate, so the link is cut here; a view that
    // something else still held would otherwise call into a destroyed object.
    if (heroCardScrollView) heroCardScrollView->setDelegate(nullptr);
    if (itemDesLayer) itemDesLayer->setAnimationManager(nullptr);
    if (upgradeAnimLayer) upgradeAnimLayer->setAnimationManager(nullptr);
    if (levelUpHeroAnimLayer) levelUpHeroAnimLayer->setAnimationManager(nullptr);
    curUpgradingItem = nullptr;
    selectedItem = nullptr;
    pendingTouch = nullptr;
}

// Asks the flow controller anew on each call instead of keeping a pointer. The result can be null,
// so callers have to check it.
GameMenuLayer* PlayerSettingLayer::hub() const { return GameLayerFlowController::sharedManager()->_gameMenuLayer; }

bool PlayerSettingLayer::isShownByHub() const
{
    GameMenuLayer* menu = hub();
    // With no hub there is nothing to say that another screen is in front, so the room counts as
    // shown. Otherwise the hub's state has to be the card room's.
    return !menu || menu->getMenuState() == GameMenuState_PlayerSetting;
}

// ---- the scene file ----------------------------------------------------------------------------

SEL_MenuHandler PlayerSettingLayer::onResolveMenuItemSelector(Ref* target, const char* selectorName)
{
    // Selectors meant for another target get null, because the handlers in the table can be called
    // only on this class.
    return target == this ? findSceneSelector(kSelectors, selectorName) : nullptr;
}

SEL_ControlHandler PlayerSettingLayer::onResolveControlSelector(Ref*, const char*) { return nullptr; }

bool PlayerSettingLayer::onAssignCCBMemberVariable(Ref* target, const char* memberName, Node* node)
{
    // Members addressed to another target are reported as handled but bound to nothing here.
    if (target != this) return true;
    // A refused node trips the assert, while a name missing from the table does not count as a
    // refusal and the method still returns true.
    GAME_ASSERT(bindNamedSceneMember(kMembers, this, memberName, node) != SceneMemberLookup::Refused, kSource);
    return true;
}

// ---- popups and other callbacks -----------------------------------------------------------

void PlayerSettingLayer::popupFinishHide(RQPopup* popup)
{
    // Runs for every popup that closes, confirmed or not, and even when the pointer is null,
    // before any confirmed action starts.
    loadItemDevilCardLayer(false);
    if (popup) {
        // Identities are shared (23 is also the news page): the class decides.
        if (closedConfirmed<ConfirmHeroUpgradePopup>(popup, ConfirmHeroUpgradePopup::IDENTITY)) {
            // At most one branch runs for each closed popup. One that was cancelled matches none
            // of them, so only the calls before and after the chain take effect.
            levelUpHero();
        } else if (closedConfirmed<ConfirmEvolutionPopup>(popup, ConfirmEvolutionPopup::IDENTITY)) {
            evolveDevilCard();
        } else if (closedConfirmed<ConfirmUpgradePopup>(popup, ConfirmUpgradePopup::IDENTITY)) {
            // A confirmed upgrade asks a second time when a card to be used up has rarity 3 or
            // more. This layer is the delegate of that second popup too, so its closing comes back
            // through this method and reaches the next branch; nothing is upgraded until then.
            if (anyFeederOfRarityThreeOrMore())
                GamePopupManager::sharedInstance()->showPopup(ConfirmUpgradeWithStrongDevilPopup::create(), nullptr,
                                                              getParent(), getZOrder(), this);
            else
                upgradeDevilCard();
        } else if (closedConfirmed<ConfirmUpgradeWithStrongDevilPopup>(popup, ConfirmUpgradeWithStrongDevilPopup::IDENTITY)) {
            // The rarity test is not repeated here, as the player has just answered it; testing
            // again would show the same question without end.
            upgradeDevilCard();
        } else if (closedConfirmed<ConfirmUnlockHeroPopup>(popup, ConfirmUnlockHeroPopup::IDENTITY)) {
            unlockHero();
        }
    }
    // The next waiting popup is fetched last, after the confirmed action has run. The parent is
    // looked up again at this point because the popup needs a node to be shown on, and without one
    // the queue is left alone.
    if (getParent()) GamePopupManager::sharedInstance()->dequeuePopupToNode(getParent(), getZOrder(), this);
}

void PlayerSettingLayer::scrollViewDidEndDecelerating(ScrollView* view)
{
    // Only the hero pager turns its resting page into a refresh of the hero view. Any other scroll
    // view that ends here fails the cast and merely drops the pending touch.
    if (auto* pager = dynamic_cast<HeroCardScrollView*>(view)) refreshHeroLayer(pager->getHorizontalPageNumber());
    dropPendingTouch();
}

// Forgets the remembered touch without acting on it. Calling it with none pending changes nothing.
void PlayerSettingLayer::dropPendingTouch() { pendingTouch = nullptr; }
