#pragma once
#include "Tools/RequestEventHandler/SocialRequestEventHandler.h"
#include "UIBase/AnimLayer.h"
#include "base/Array.h"
#include "base/RefPtr.h"

class DevilIconSprite;
class FacebookLoginPopupDelegateClass;
class Item;
class MZMenuItem;
class RQPopup;
class Skill;
namespace engine {
class LabelTTF;
class Menu;
class MenuItemSprite;
class Sprite;
}  // namespace engine

// What the share panel of the detail view says.
enum shareWordType {
    ShareWordNone = 0,
    ShareWordEvolution = 1,
    ShareWordLuckyDraw = 2,
};

// The full-screen picture of one owned card: the large art in a frame
// coloured by the devil's suit or the element, a banner with name, attribute,
// poker number and rarity stars, and two information boards at the bottom
// that a tap slides away and back (0.3 s). A newly obtained card can be
// revealed (seal, frame fade, stars from 2.0 s); a rare drawn card then
// offers a panel that shares a picture of the screen. Openers place, grow
// and remove the view; it has no close button of its own. While a share is
// under way the view is the server client's social handler; it leaves that
// slot when destroyed.
class ItemDetailLayer : public AnimLayer, public SocialRequestEventHandler {
public:
    static ItemDetailLayer* create();
    ItemDetailLayer();
    ~ItemDetailLayer() override;
    // Builds frame, boards and banner; always true once the base is set up.
    bool init() override;

    // Fills the view for the card (a shareWordType); a null card does nothing.
    void loadItemDetail(Item* item, int shareWord);
    // Frame pictures by the devil's suit, or by the colour (1-5) when not 0.
    void loadItemDetailBg(Item* item, int colour);
    void loadDevilCardLayout(Item* item);
    void loadElementCardLayout(Item* item);
    void setPhyleAttributes(bool show, Item* item);
    // The title picture kind of an element card: none is defined, so 0.
    int getTitleType(Item* item) const;

    void setItemStarNumber(int count);
    void setItemShowAnimation();
    // The count as an Integer object (a delayed call's data).
    void setItemStarShowAnimation(engine::Ref* count);
    void showBotBoard(float delay);
    void hideBotBoard(float delay);
    void enableHideBotBoard() {}
    void showCardAnimation() {}
    void showShareNode();
    void hideShareNode();
    void buttonPressed(engine::Ref* sender);
    void handleFBShareCompleted(bool success) override;
    void completedAnimationSequenceNamed(const char*) override {}
    void popupTriggerClose(engine::Ref*) {}
    void popupStartShow(engine::Ref*) {}
    void popupFinishShow(engine::Ref*) {}
    void popupStartHide(engine::Ref*) {}
    void popupFinishHide(engine::Ref*) {}

    Item* getItem() const { return shownItem.get(); }
    int getShareWordType() const { return shareWord; }

    int winWidth = 0;
    int winHeight = 0;
    bool boardsShown = false;
    engine::RefPtr<Item> shownItem;
    engine::RefPtr<engine::Sprite> cardBg;
    engine::RefPtr<engine::Sprite> leftFrame, rightFrame, topFrame;
    engine::RefPtr<engine::Sprite> topBanner;
    engine::RefPtr<engine::Sprite> bottomLeftPiece, bottomRightPiece;
    engine::RefPtr<engine::Sprite> bottomFrame;
    engine::RefPtr<engine::MenuItemSprite> boardTapItem;
    engine::RefPtr<engine::Sprite> devilInfoBoard;
    engine::RefPtr<engine::Sprite> cardArt;
    // The devil boards' contents.
    engine::RefPtr<DevilIconSprite> boardDevilIcon;
    engine::RefPtr<engine::Sprite> boardAttributeIcon, boardRaceIcon;
    engine::RefPtr<engine::LabelTTF> levelValueLabel, maxLevelValueLabel, expValueLabel, costValueLabel;
    engine::RefPtr<engine::LabelTTF> hpValueLabel, atkValueLabel, recValueLabel;
    engine::RefPtr<engine::LabelTTF> boardAttributeLabel, boardRaceLabel, cardNoLabel;
    engine::RefPtr<engine::Sprite> devilSkillBoard;
    engine::RefPtr<engine::LabelTTF> attackSkillNameLabel, talentSkillNameLabel, attackSkillCDLabel;
    engine::RefPtr<engine::LabelTTF> attackSkillDesLabel, talentSkillDesLabel;
    // The element boards' contents.
    engine::RefPtr<engine::Sprite> elementBannerPicture, elementBannerOutline;
    engine::RefPtr<engine::Sprite> elementInfoBoard, elementDesBoard;
    engine::RefPtr<engine::LabelTTF> elementNameLabel, elementDesLabel;
    engine::RefPtr<engine::Sprite> elementTitlePicture, elementAttributeIcon;
    engine::RefPtr<engine::LabelTTF> elementAttributeLabel, elementNumberLabel;
    // The banner's contents.
    engine::RefPtr<engine::Sprite> bannerAttributeIcon, cardNumberSprite, cardNumberOutline;
    engine::RefPtr<engine::Array> rarityStars;
    engine::RefPtr<engine::LabelTTF> cardTitleLabel;
    engine::RefPtr<engine::Sprite> revealSealIcon;
    engine::RefPtr<engine::Sprite> cardSharePanel;
    engine::RefPtr<MZMenuItem> cardShareCloseButton, cardShareButton;
    engine::RefPtr<FacebookLoginPopupDelegateClass> shareLoginHelper;
    engine::RefPtr<engine::Menu> boardTapMenu;
    // Set by the item-detail overlay that opens the view.
    bool closableOnTouch = false;
    int shareWord = ShareWordNone;
    engine::RefPtr<engine::Layer> boardContainer;
    // Read by the overlay's closing rule; nothing sets them.
    bool wideCloseBand = false;
    bool closableAnywhere = false;

    static constexpr float kBoardSlideSeconds = 0.3f;
    static constexpr float kRevealBoardDelay = 1.8f;
    static constexpr float kStarStepSeconds = 0.2f;
    static constexpr float kSharePanelDelay = 3.5f;

private:
    void initItemFrame();
    void initItemBoard();
    void initItemBanner();
    void initDevilInfoBoard();
    void initDevilSkillBoard();
    void initElementBoards();
    void showBoardsOfKind(bool devil);
    void fillDevilSkill(Skill* skill, engine::LabelTTF* name, engine::LabelTTF* description);
    void shareOrAskToLogIn();
    void setShareTouch(bool enabled);
    void runRevealFades();
    void finishRevealOfDevil();
    engine::Sprite* star(int index) const;
    // The upper and lower board of the shown card's kind.
    engine::Sprite* upperBoard() const;
    engine::Sprite* lowerBoard() const;
    float bottomFrameHeight() const;
};
