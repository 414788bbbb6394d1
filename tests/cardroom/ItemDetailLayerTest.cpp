// The full-screen card detail view: frame colours by suit or element, the
// devil and element boards, the banner, the boards' slide, the reveal with
// its stars and the share panel.
#include <gtest/gtest.h>

#include "Battle/Item.h"
#include "Battle/Skill.h"
#include "CardRoomWorld.h"
#include "GamePopupManager.h"
#include "Popup/FacebookLoginPopup.h"
#include "UIElement/MZMenuItem.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
// Each test builds a card, hands it to a full-screen detail view and reads back the frames,
// labels, colours and opacities it chose. A devil card fills one set of boards and an element card
// the other, so the tests check both the chosen pieces and which board is visible. The tests of
// the boards' slide, the reveal and the share panel move time on by known amounts and look between
// the steps. Pictures are compared through the shared frame cache, so they must be present there
// when a view loads.
class DetailView : public CardRoomWorld {
protected:
    // These tests use no room: open() hangs each view directly on the scene.
    bool wantsRoom() const override { return false; }

    // The view joins the scene before the card is loaded, and the scene keeps it alive behind the
    // raw pointer returned. A second call adds another view beside the first rather than replacing
    // it. A test that removes its view and still needs it must hold its own reference.
    ItemDetailLayer* open(Item* card, int word = ShareWordNone)
    {
        ItemDetailLayer* view = ItemDetailLayer::create();
        view->setPosition(Vec2(0, 0));
        scene->addChild(view);
        view->loadItemDetail(card, word);
        return view;
    }
    // False has three causes: no sprite, a name the cache does not know, or another frame on
    // display. The tests therefore only expect true from it. Accepting null lets a failed
    // dynamic_cast be passed straight in.
    static bool shows(const Sprite* sprite, const std::string& frame)
    {
        SpriteFrame* wanted = SpriteFrameCache::getInstance()->spriteFrameByName(frame);
        return sprite && wanted && sprite->isFrameDisplayed(wanted);
    }
    // Stars count from 1 while the array counts from 0. A hidden star gives -1, which keeps it
    // apart from a visible star that is still fully transparent at 0.
    static int starOpacity(ItemDetailLayer* view, int star)
    {
        auto* sprite = static_cast<Sprite*>(view->rarityStars->objectAtIndex(static_cast<unsigned int>(star - 1)));
        return sprite->isVisible() ? sprite->getOpacity() : -1;
    }
};

// The sample album: devil 1 is 2♥, 5 K♥ (rarity 5), 6 A♥, 7 3♠, 24 a material (race 8).
constexpr int kHeartsDevil = 1;
constexpr int kKingOfHearts = 5;
constexpr int kAceOfHearts = 6;
constexpr int kSpadesDevil = 7;
constexpr int kMaterialDevil = 24;
}  // namespace

TEST_F(DetailView, HeartsAreRedWithBrownPiecesAndSpadesBlueWithSilverSides)
{
    ItemDetailLayer* hearts = open(Item::createItemDevilCardFromDevil(kHeartsDevil, 1));
    EXPECT_TRUE(shows(hearts->cardBg.get(), "cardfront_bg_red.png"));
    EXPECT_TRUE(shows(hearts->leftFrame.get(), "card_frame_brown_side.png"));
    EXPECT_TRUE(shows(hearts->topFrame.get(), "card_frame_brown_top.png"));
    EXPECT_TRUE(shows(hearts->bottomLeftPiece.get(), "devil_detail_card_bot_red.png"));
    EXPECT_TRUE(shows(hearts->topBanner.get(), "devil_detail_card_top_red.png"));
    EXPECT_TRUE(hearts->devilInfoBoard->isVisible());
    EXPECT_FALSE(hearts->elementInfoBoard->isVisible());

    // The spades check the right side, the bottom edge and the mirrored corner, so together with
    // the hearts above both halves of the frame are covered.
    ItemDetailLayer* spades = open(Item::createItemDevilCardFromDevil(kSpadesDevil, 1));
    EXPECT_TRUE(shows(spades->cardBg.get(), "cardfront_bg_blue.png"));
    EXPECT_TRUE(shows(spades->rightFrame.get(), "card_frame_silver_side.png"));
    // Only the side pieces turn silver for spades; the top and bottom stay brown as for hearts.
    EXPECT_TRUE(shows(spades->topFrame.get(), "card_frame_brown_top.png"));
    EXPECT_TRUE(shows(spades->bottomFrame.get(), "card_frame_brown_top.png"));
    // The right corner is the mirrored picture, so it must stay flipped or it would face the wrong
    // way.
    EXPECT_TRUE(spades->bottomRightPiece->isFlipX());
}

TEST_F(DetailView, TheDevilBoardsShowNumbersRaceAndSkills)
{
    Item* seven = Item::createItemDevilCardFromDevil(kSpadesDevil, 4);
    // The cooldown is set before the view loads the card. It differs from the 99 the label holds
    // without a skill, so a label that was not filled would show.
    seven->itemDevilCardCurCD = 3;
    ItemDetailLayer* view = open(seven);
    EXPECT_EQ(view->cardNoLabel->getString(), "No. 007");
    EXPECT_EQ(view->levelValueLabel->getString(), "4");
    // Cost and HP are compared with the game's own calculation for the same card, so a change in
    // the sample album's numbers does not break this test.
    EXPECT_EQ(view->costValueLabel->getString(), std::to_string(game()->getDevilCardCost(seven)));
    EXPECT_EQ(view->hpValueLabel->getString(), std::to_string(game()->getDevilCardHP(seven)));
    // A single digit gets a leading space.
    EXPECT_EQ(view->attackSkillCDLabel->getString(), " 3");
    EXPECT_EQ(view->attackSkillNameLabel->getString(), seven->attackSkill->getSkillDisplayName());
    EXPECT_EQ(view->boardAttributeLabel->getString(), "水");
    EXPECT_EQ(view->boardRaceLabel->getString(), "獸族");
    EXPECT_TRUE(shows(view->boardRaceIcon.get(), "devil_type_icon_beast.png"));
    EXPECT_TRUE(view->boardsShown);

    // The number drawn on the card is the playing-card rank, not the album id: devil 6 is the ace
    // and shows 1, devil 5 is the king and shows 13.
    struct Case {
        int devil;
        int number;
    } numbers[] = {{kAceOfHearts, 1}, {kKingOfHearts, 13}};
    for (const Case& c : numbers) {
        ItemDetailLayer* card = open(Item::createItemDevilCardFromDevil(c.devil, 1));
        EXPECT_TRUE(shows(card->cardNumberSprite.get(), "common_card_number_" + std::to_string(c.number) + ".png")) << c.devil;
        EXPECT_TRUE(shows(card->cardNumberOutline.get(), "common_card_number_outline_" + std::to_string(c.number) + ".png"));
        // The outline is a separate sprite that takes its colour by tinting. Both cards here are
        // hearts, so both expect the same red.
        EXPECT_EQ(card->cardNumberOutline->getColor(), Color3B(255, 0, 25));
    }

    // A material has no race to show, so the icon and its label must both be hidden, not left with
    // what the scene file gave them.
    ItemDetailLayer* material = open(Item::createItemDevilCardFromDevil(kMaterialDevil, 1));
    EXPECT_FALSE(material->boardRaceIcon->isVisible());
    EXPECT_FALSE(material->boardRaceLabel->isVisible());

    // Without an attack skill the name and text hide; the cooldown keeps what it had.
    Item* plain = Item::createItemDevilCardFromDevil(kHeartsDevil, 1);
    // The skill is removed after the card is made and before the view loads it, so the missing
    // skill is the only difference from an ordinary card.
    plain->attackSkill = nullptr;
    ItemDetailLayer* bare = open(plain);
    EXPECT_FALSE(bare->attackSkillNameLabel->isVisible());
    EXPECT_FALSE(bare->attackSkillDesLabel->isVisible());
    EXPECT_EQ(bare->attackSkillCDLabel->getString(), "99");
}

TEST_F(DetailView, ElementCardsTakeTheirRowOfTheElementTable)
{
    // Two rows change a card's value to separate what follows the card from what follows the
    // value. Card 14 with value 9 keeps its green background and board, yet loses the icon, reads
    // as having no attribute and takes the purple top banner. Card 24 with value 0 likewise stays
    // blue but has no icon or attribute.
    struct Case {
        int id;
        int valueOverride;  // -2: the data's own value
        const char* banner;
        const char* icon;  // null: hidden
        const char* text;
        const char* background;
        const char* board;
        // With null the loop skips the top banner check, because no colour is promised for that
        // row.
        const char* topBanner;  // the frame's colour, or null when none is chosen
    } cases[] = {
        {1, -2, "common_card_number_1.png", nullptr, "無屬性", "cardfront_bg_purple.png", "element_detail_card_info_purple.png", "devil_detail_card_top_purple.png"},
        {14, -2, "devil_card_pattern_club.png", "common_card_element_leaf.png", "木", "cardfront_bg_green.png", "element_detail_card_info_green.png", "devil_detail_card_top_green.png"},
        {15, -2, "devil_card_type_light.png", "common_card_element_light.png", "金", "cardfront_bg_yellow.png", "element_detail_card_info_yellow.png", "devil_detail_card_top_yellow.png"},
        {16, -2, "devil_card_pattern_heart.png", "common_card_element_fire.png", "火", "cardfront_bg_red.png", "element_detail_card_info_red.png", "devil_detail_card_top_red.png"},
        {17, -2, "devil_card_type_water.png", "common_card_element_water.png", "水", "cardfront_bg_blue.png", "element_detail_card_info_blue.png", "devil_detail_card_top_blue.png"},
        {14, 9, "devil_card_type_leaf.png", nullptr, "無屬性", "cardfront_bg_green.png", "element_detail_card_info_green.png", "devil_detail_card_top_purple.png"},
        {18, -2, "common_card_text_exp.png", nullptr, "無屬性", "cardfront_bg_purple.png", "element_detail_card_info_purple.png", "devil_detail_card_top_purple.png"},
        {21, -2, "devil_card_element_light.png", "common_card_element_light.png", "金", "cardfront_bg_yellow.png", "element_detail_card_info_yellow.png", "devil_detail_card_top_yellow.png"},
        {22, -2, "devil_card_element_leaf.png", "common_card_element_leaf.png", "木", "cardfront_bg_green.png", "element_detail_card_info_green.png", "devil_detail_card_top_green.png"},
        {23, -2, "devil_card_element_fire.png", "common_card_element_fire.png", "火", "cardfront_bg_red.png", "element_detail_card_info_red.png", "devil_detail_card_top_red.png"},
        {24, -2, "devil_card_element_water.png", "common_card_element_water.png", "水", "cardfront_bg_blue.png", "element_detail_card_info_blue.png", "devil_detail_card_top_blue.png"},
        {24, 0, "devil_card_type_water.png", nullptr, "無屬性", "cardfront_bg_blue.png", "element_detail_card_info_blue.png", nullptr},
    };
    for (const Case& c : cases) {
        Item* card = Item::createItemElementCard(c.id);
        // The override must come before open(), since the view reads the value while loading.
        if (c.valueOverride != -2) card->elementCardValue = c.valueOverride;
        ItemDetailLayer* view = open(card);
        // The message is built after the override, so a failure names the value the view really
        // saw.
        const std::string row = std::to_string(c.id) + " value " + std::to_string(card->elementCardValue);
        EXPECT_TRUE(shows(view->elementBannerPicture.get(), c.banner)) << row;
        EXPECT_EQ(view->elementAttributeIcon->isVisible(), c.icon != nullptr) << row;
        // A hidden icon may hold any frame, so its picture is compared only when it should be
        // visible.
        if (c.icon) {
            EXPECT_TRUE(shows(view->elementAttributeIcon.get(), c.icon)) << row;
        }
        EXPECT_EQ(view->elementAttributeLabel->getString(), c.text) << row;
        EXPECT_TRUE(shows(view->cardBg.get(), c.background)) << row;
        EXPECT_TRUE(shows(view->elementInfoBoard.get(), c.board)) << row;
        if (c.topBanner) {
            EXPECT_TRUE(shows(view->topBanner.get(), c.topBanner)) << row;
        }
        // Exactly one of the two boards may be visible; both at once would overlap on the card.
        EXPECT_TRUE(view->elementInfoBoard->isVisible() && !view->devilInfoBoard->isVisible()) << row;
        // The id is padded to three digits: card 1 gives "No. 001" and card 14 gives "No. 014".
        // This way of building the text holds for ids below 100.
        EXPECT_EQ(view->elementNumberLabel->getString(), "No. 0" + std::string(c.id < 10 ? "0" : "") + std::to_string(c.id));
    }
    // A number card's outline is shown and tinted; an icon missing from the sheets shows none.
    ItemDetailLayer* number = open(Item::createItemElementCard(1));
    EXPECT_TRUE(number->elementBannerOutline->isVisible());
    EXPECT_EQ(number->elementBannerOutline->getColor(), Color3B(145, 0, 220));
    // This has to follow the table, whose rows for cards 16 and 23 need the fire icon in the
    // shared cache. Card 23 showed the icon and 火 there; without the frame it must hide the icon
    // and fall back to 無屬性.
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("common_card_element_fire.png");
    ItemDetailLayer* missing = open(Item::createItemElementCard(23));
    EXPECT_FALSE(missing->elementAttributeIcon->isVisible());
    EXPECT_EQ(missing->elementAttributeLabel->getString(), "無屬性");
}

TEST_F(DetailView, ATapOnTheBoardsSlidesThemAwayAndTheNextAnywhereBringsThemBack)
{
    ItemDetailLayer* view = open(Item::createItemDevilCardFromDevil(kHeartsDevil, 1));
    // The size and position are noted before the first tap, because the tap changes both and the
    // second tap must restore them.
    const Size boards = view->boardTapItem->getContentSize();
    const Vec2 upperAt = view->devilInfoBoard->getPosition();
    view->buttonPressed(view->boardTapItem.get());
    advance(0.4f);
    EXPECT_FALSE(view->boardsShown);
    // Below zero means the board has moved under the bottom edge of its parent.
    EXPECT_LT(view->devilInfoBoard->getPositionY(), 0);
    // The tap area grows to the whole card while the boards are away, which is what lets a tap
    // anywhere bring them back.
    EXPECT_EQ(view->boardTapItem->getContentSize(), view->cardBg->getContentSize());
    view->buttonPressed(view->boardTapItem.get());
    advance(0.4f);
    EXPECT_TRUE(view->boardsShown);
    // The comparison is exact, so repeated slides may not let the board drift from its place.
    EXPECT_EQ(view->devilInfoBoard->getPosition(), upperAt);
    EXPECT_EQ(view->boardTapItem->getContentSize(), boards);
}

TEST_F(DetailView, TheRevealPopsTheStarsFromTwoSecondsAndOffersTheShareForRareDraws)
{
    Item* card = Item::createItemDevilCardFromDevil(kKingOfHearts, 1);
    // The times and the rarity picture below hold for five stars, so the test stops here if the
    // sample album changes.
    ASSERT_EQ(card->itemRarity, 5);
    ItemDetailLayer* view = open(card, ShareWordLuckyDraw);
    view->setItemShowAnimation();
    advance(1.9f);
    // All six stars are still visible but transparent here. The sixth must read 0 and not -1, as
    // it is hidden only later in the reveal.
    for (int star = 1; star <= 6; ++star) EXPECT_EQ(starOpacity(view, star), 0) << star;
    EXPECT_EQ(view->cardSharePanel, nullptr);
    advance(0.2f);  // 2.1 s: the first star fades in, the second waits for 2.2 s
    EXPECT_GT(starOpacity(view, 1), 0);
    EXPECT_EQ(starOpacity(view, 2), 0);
    // At 2.3 s the second star has begun and the third has not, which fits a spacing of 0.2 s
    // between stars.
    advance(0.2f);
    EXPECT_GT(starOpacity(view, 2), 0);
    EXPECT_EQ(starOpacity(view, 3), 0);
    // With that spacing the fifth star starts at 2.0 + 4 × 0.2 = 2.8 s, so by 3.8 s it has had a
    // full second to become opaque.
    advance(1.5f);  // 3.8 s
    for (int star = 1; star <= 5; ++star) EXPECT_EQ(starOpacity(view, star), 255) << star;
    EXPECT_EQ(starOpacity(view, 6), -1) << "the sixth star is hidden";
    // The panel already exists by now but is transparent; existing and being seen are checked
    // separately.
    ASSERT_NE(view->cardSharePanel, nullptr);
    EXPECT_EQ(view->cardSharePanel->getOpacity(), 0);
    advance(1.6f);  // 5.4 s: 3.4 s after the panel was made
    EXPECT_EQ(view->cardSharePanel->getOpacity(), 0);
    // At 5.8 s, 3.8 s after the panel was made, it must be opaque and back at its normal size.
    advance(0.4f);
    EXPECT_EQ(view->cardSharePanel->getOpacity(), 255);
    EXPECT_EQ(view->cardSharePanel->getScale(), 1);
    // The rarity picture is looked up among the panel's children by its frame. Children that are
    // not sprites become null in the cast and count as no match.
    bool rarityText = false;
    for (Node* child : view->cardSharePanel->getChildren())
        rarityText = rarityText || shows(dynamic_cast<Sprite*>(child), "card_detail_share_text5.png");
    EXPECT_TRUE(rarityText);
}

TEST_F(DetailView, NoSharePanelBelowRarityFiveOrWithoutTheDrawWord)
{
    struct Case {
        const char* name;
        int rarity;
        int word;
        bool panel;
    } cases[] = {{"rarity 4", 4, ShareWordLuckyDraw, false},
                 {"no share word", 5, ShareWordNone, false},
                 {"rarity 6", 6, ShareWordLuckyDraw, true}};
    for (const Case& c : cases) {
        Item* card = Item::createItemDevilCardFromDevil(kKingOfHearts, 1);
        // Overwriting the rarity keeps the devil the same in each case, so only the rarity and the
        // share word can decide whether there is a panel.
        card->itemRarity = c.rarity;
        ItemDetailLayer* view = open(card, c.word);
        view->setItemShowAnimation();
        // Six seconds is longer than the 5.8 s in which the panel above was fully shown, so a null
        // pointer here means it is not coming.
        advance(6);
        EXPECT_EQ(view->cardSharePanel != nullptr, c.panel) << c.name;
        // Rarity 6 has its own text picture, so the panel must not reuse the one for rarity 5.
        if (c.rarity == 6) {
            bool six = false;
            for (Node* child : view->cardSharePanel->getChildren())
                six = six || shows(dynamic_cast<Sprite*>(child), "card_detail_share_text6.png");
            EXPECT_TRUE(six);
        }
    }
    // An element card's reveal shows the seal and the frame but no stars and no panel.
    ItemDetailLayer* element = open(Item::createItemElementCard(21), ShareWordLuckyDraw);
    // The card gets the share word, so the missing panel is due to its being an element card and
    // not to the word.
    element->setItemShowAnimation();
    advance(6);
    EXPECT_NE(element->revealSealIcon, nullptr);
    EXPECT_EQ(element->cardBg->getOpacity(), 255);
    EXPECT_EQ(element->cardSharePanel, nullptr);
    EXPECT_TRUE(logs.contains("aaaaaaaaaa"));
}

TEST_F(DetailView, SharingLoggedOutAsksToLogInAndTheViewLeavesTheSocialSlotWhenItGoes)
{
    Item* card = Item::createItemDevilCardFromDevil(kKingOfHearts, 1);
    // The test holds its own reference because it looks at the view's slot after the view has left
    // the scene.
    RefPtr<ItemDetailLayer> view = open(card, ShareWordLuckyDraw);
    // The panel is made directly, without the reveal, so only its own delay has to pass: 4 s
    // covers the 3.8 s seen above.
    view->showShareNode();
    advance(4);
    view->buttonPressed(view->cardShareButton.get());
    frames(2);
    auto* login = dynamic_cast<FacebookLoginPopup*>(topPopup());
    ASSERT_NE(login, nullptr);
    ASSERT_NE(login->getMode(), nullptr);
    EXPECT_EQ(login->getMode()->getValue(), 1);
    EXPECT_EQ(view->cardSharePanel->getChildrenCount(), 3u + 1u) << "the panel stays as it was";
    // The login popup and the popup manager are cleared away so that the second press starts
    // without the first one's popup.
    login->removeFromParentAndCleanup(true);
    GamePopupManager::purgeSharedInstance();

    // Logged in: the view is the social handler while the share runs.
    game()->getPlayerData()->facebookId = String::create("100200300");
    // The same button is pressed again; only the stored Facebook id has changed, and that is what
    // turns the login question into a share.
    view->buttonPressed(view->cardShareButton.get());
    EXPECT_EQ(client()->getSocialRequestEventHandler(), view.get());
    view->handleFBShareCompleted(false);
    EXPECT_TRUE(logs.contains("fb share failed"));
    // Removal drops the scene's reference and the assignment below drops the test's own. The slot
    // is read only after both, when it must no longer name the view.
    view->removeFromParentAndCleanup(true);
    view = nullptr;
    EXPECT_EQ(client()->getSocialRequestEventHandler(), nullptr);
}
