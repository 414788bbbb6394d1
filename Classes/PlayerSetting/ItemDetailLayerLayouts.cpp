// ItemDetailLayer: the two sets of information boards and the banner, and
// how a devil card or an element card fills them.
#include "Battle/Item.h"
#include "Battle/Skill.h"
#include "Core/GameLayerFlowController.h"
#include "Core/DevilIconSpriteLoader.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "InGame/DevilIconSprite.h"
#include "PlayerSetting/ItemDetailLayer.h"
#include "base/Log.h"
#include "labels/LabelTTF.h"
#include "menus/MenuItemSprite.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteFrameCache.h"

using namespace engine;

namespace {
constexpr const char* kFont = "Arial";
// The holder strings are sample texts for labels created before a card is known: eleven characters
// for a skill name, two lines of eighteen for a description. The fill methods replace them.
constexpr const char* kNameHolder = "一二三四五六七八九十一";
constexpr const char* kSkillHolder = "一二三四五六七八九十一二三四五六七八\n一二三四五六七八九十一二三四五六七八";
constexpr const char* kNoAttribute = "無屬性";
const Color3B kBlack(0, 0, 0);
// The box that fillDevilSkill fits both skill descriptions into, whatever the board's own size.
const Size kSkillBox(270, 32);

// Creates a label, places it and adds it to its parent, which is why a caller may drop the result
// when it never changes the text. Without black the label keeps its default colour.
LabelTTF* label(const char* text, float size, Node* parent, const Vec2& position, bool black)
{
    LabelTTF* made = LabelTTF::create(text, kFont, size);
    if (black) made->setColor(kBlack);
    made->setPosition(position);
    parent->addChild(made);
    return made;
}

// Builds a child sprite from a frame name. Positions are in the parent's coordinates, and z orders
// the sprite among the parent's other children.
Sprite* picture(const char* frame, Node* parent, const Vec2& position, int z = 0)
{
    Sprite* made = frameSpriteOrEmpty(frame);
    made->setPosition(position);
    parent->addChild(made, z);
    return made;
}

void setText(LabelTTF* target, const std::string& text)
{
    if (target) target->setString(text);
}

// A card without a text object yields an empty string, so the label is cleared and does not keep
// the previous card's text. The pointer belongs to the String and is meant for immediate use.
const char* textOf(const String* text) { return text ? text->getCString() : ""; }

// The attribute by the devil's suit.
struct SuitLook {
    const char* picture;  // null: "devilDetailCardSuit%02d.png"
    const char* text;
    bool tinted;
    Color3B tint;
};

// Gives the picture, text and outline tint that go with a devil's suit. The default row has no
// picture, so the caller builds a file name from the suit's number, and no tint, so the caller
// leaves the outline's colour alone.
SuitLook lookOfSuit(CardSuit suit)
{
    switch (suit) {
    case CardSuit_Club: return {"devil_card_type_leaf.png", "木", true, Color3B(0, 255, 100)};
    case CardSuit_Diamond: return {"devil_card_type_light.png", "雷", true, Color3B(255, 220, 0)};
    case CardSuit_Heart: return {"devil_card_type_fire.png", "火", true, Color3B(255, 0, 25)};
    case CardSuit_Spade: return {"devil_card_type_water.png", "水", true, Color3B(0, 160, 255)};
    default: return {nullptr, "水", false, Color3B()};
    }
}

// The race icon and text; null icon: race hidden.
struct RaceLook {
    const char* icon;
    const char* text;
};

RaceLook lookOfRace(DevilGroup race)
{
    switch (race) {
    case DevilGroup_Demon: return {"devil_type_icon_demon.png", "魔族"};
    case DevilGroup_Beast: return {"devil_type_icon_beast.png", "獸族"};
    case DevilGroup_Human: return {"devil_type_icon_human.png", "人族"};
    case DevilGroup_God: return {"devil_type_icon_god.png", "神族"};
    case DevilGroup_Dragon: return {"devil_type_icon_dragon.png", "龍族"};
    case DevilGroup_Elf: return {"devil_type_icon_fairy.png", "精靈"};
    case DevilGroup_Undead: return {"devil_type_icon_undead.png", "不死"};
    // The null icon tells setPhyleAttributes to hide both the race icon and its text.
    default: return {nullptr, nullptr};
    }
}

// An element card's look by group and value. A null icon shows no icon and
// "無屬性"; colour 0 keeps the frame as the suit left it.
struct ElementLook {
    std::string banner;
    const char* icon;
    const char* text;
    const char* background;
    const char* board;
    int colour;
};

// The group decides how the value is read: as a CardSuit, as an AttributeType, or not at all.
// Number cards take their banner from the item id, so id 5 gives "common_card_number_5.png". The
// colour numbers are those of coloursFor: 1 green, 2 yellow, 3 blue, 4 red, 5 purple.
ElementLook lookOfElement(const Item* card)
{
    const int value = card->elementCardValue;
    switch (card->elementCardGroup) {
    case ItemElementCardGroup_Number:
        return {formatString("common_card_number_%d.png", card->itemID), nullptr, kNoAttribute, "cardfront_bg_purple.png",
                "element_detail_card_info_purple.png", 5};
    case ItemElementCardGroup_Suit:
        switch (value) {
        case CardSuit_Club:
            return {"devil_card_pattern_club.png", "common_card_element_leaf.png", "木", "cardfront_bg_green.png",
                    "element_detail_card_info_green.png", 1};
        case CardSuit_Diamond:
            return {"devil_card_type_light.png", "common_card_element_light.png", "金", "cardfront_bg_yellow.png",
                    "element_detail_card_info_yellow.png", 2};
        case CardSuit_Heart:
            return {"devil_card_pattern_heart.png", "common_card_element_fire.png", "火", "cardfront_bg_red.png",
                    "element_detail_card_info_red.png", 4};
        case CardSuit_Spade:
            return {"devil_card_type_water.png", "common_card_element_water.png", "水", "cardfront_bg_blue.png",
                    "element_detail_card_info_blue.png", 3};
        default:
            return {"devil_card_type_leaf.png", nullptr, kNoAttribute, "cardfront_bg_green.png",
                    "element_detail_card_info_green.png", 5};
        }
    case ItemElementCardGroup_Experience:
        return {"common_card_text_exp.png", nullptr, kNoAttribute, "cardfront_bg_purple.png",
                "element_detail_card_info_purple.png", 5};
    case ItemElementCardGroup_Attribute:
        switch (value) {
        case AttributeType_Thunder:
            return {"devil_card_element_light.png", "common_card_element_light.png", "金", "cardfront_bg_yellow.png",
                    "element_detail_card_info_yellow.png", 2};
        case AttributeType_Wood:
            return {"devil_card_element_leaf.png", "common_card_element_leaf.png", "木", "cardfront_bg_green.png",
                    "element_detail_card_info_green.png", 1};
        case AttributeType_Fire:
            return {"devil_card_element_fire.png", "common_card_element_fire.png", "火", "cardfront_bg_red.png",
                    "element_detail_card_info_red.png", 4};
        case AttributeType_Water:
            return {"devil_card_element_water.png", "common_card_element_water.png", "水", "cardfront_bg_blue.png",
                    "element_detail_card_info_blue.png", 3};
        default:
            // Colour 0 skips the second frame call, so the sides, edges and corners stay as the
            // first call left them; the background and board named here are still applied.
            return {"devil_card_type_water.png", nullptr, kNoAttribute, "cardfront_bg_blue.png",
                    "element_detail_card_info_blue.png", 0};
        }
    default:
        return {"common_card_element_water.png", nullptr, kNoAttribute, "cardfront_bg_blue.png",
                "element_detail_card_info_blue.png", 0};
    }
}

float widthOf(const Node* node) { return node ? node->getContentSize().width : 0; }
float heightOf(const Node* node) { return node ? node->getContentSize().height : 0; }
}  // namespace

// ---- building ----------------------------------------------------------------------------------

void ItemDetailLayer::initItemBoard()
{
    // Needs the bottom frame and boardContainer from initItemFrame. The devil pair and the element
    // pair are laid out over the same area, and showBoardsOfKind later leaves one pair visible.
    const float W = static_cast<float>(winWidth);
    const float Hf = bottomFrameHeight();
    devilSkillBoard = frameSpriteOrEmpty("devil_detail_card_info_bot.png");
    const float Hs = heightOf(devilSkillBoard.get());
    // A board's centre lies half its height above what it rests on. With a frame of 20, a skill
    // board of 80 and an info board of 100, the centres are 60 and 150, the same places
    // showBotBoard slides to, so a fresh view starts with its boards up.
    devilSkillBoard->setPosition(Vec2(W / 2, Hf + Hs / 2));
    boardContainer->addChild(devilSkillBoard.get());
    devilInfoBoard = frameSpriteOrEmpty("devil_detail_card_info_blue.png");
    devilInfoBoard->setPosition(Vec2(W / 2, Hf + Hs + heightOf(devilInfoBoard.get()) / 2));
    boardContainer->addChild(devilInfoBoard.get());
    elementDesBoard = frameSpriteOrEmpty("element_detail_card_info_bot.png");
    const float Hd = heightOf(elementDesBoard.get());
    elementDesBoard->setPosition(Vec2(W / 2, Hf + Hd / 2));
    boardContainer->addChild(elementDesBoard.get());
    elementInfoBoard = frameSpriteOrEmpty("element_detail_card_info_blue.png");
    elementInfoBoard->setPosition(Vec2(W / 2, Hf + Hd + heightOf(elementInfoBoard.get()) / 2));
    boardContainer->addChild(elementInfoBoard.get());
    // The contents follow once all boards exist, since each label's place is a fraction of its
    // board's size.
    initDevilInfoBoard();
    initDevilSkillBoard();
    initElementBoards();
}

// Places the devil's icon, attributes and numbers on the upper board. The texts and pictures given
// here are samples; loadDevilCardLayout overwrites them through the fields.
void ItemDetailLayer::initDevilInfoBoard()
{
    Sprite* board = devilInfoBoard.get();
    const float Wi = widthOf(board), Hi = heightOf(board);
    // The shared height of the attribute, race and card number row: 76.5 on a board 100 high.
    const float y1 = Hi / 5 * 3.8f + 0.5f;
    // A failed load or a root of another type leaves the field null. The board is then built
    // without the icon, and loadDevilCardLayout tests the field before using it.
    boardDevilIcon = dynamic_cast<DevilIconSprite*>(GameLayerFlowController::loadCCBISpriteWithDefaultLoader(
        "DevilIconSprite.ccbi", "DevilIconSprite", DevilIconSpriteLoader::loader()));
    if (boardDevilIcon) {
        boardDevilIcon->setAnchorPoint(Vec2(0, 0));
        boardDevilIcon->setPosition(Vec2(9, Hi / 3 * 0.9f + 1));
        board->addChild(boardDevilIcon.get());
    } else {
        log("ItemDetailLayer: DevilIconSprite.ccbi cannot be read; the board shows no icon");
    }
    boardAttributeIcon = picture("devil_type_icon_god.png", board, Vec2(Wi / 4 - 2, y1));
    boardRaceIcon = picture("devil_type_icon_god.png", board, Vec2(Wi / 4 * 1.9f, y1));
    levelValueLabel = label("19", 14, board, Vec2(Wi / 8 * 1.1f, 15), true);
    maxLevelValueLabel = label("99", 12, board, Vec2(Wi / 8 * 2.8f, 13), false);
    expValueLabel = label("1000", 12, board, Vec2(), false);
    // The label is created first because its x depends on its width. On a board 300 wide with a
    // sample text 30 wide, the centre is 150 + 15 + 8 = 173, so the text begins 8 points right of
    // the middle. The place is not worked out again for later values.
    expValueLabel->setPosition(Vec2(Wi / 2 + expValueLabel->getContentSize().width / 2 + 8, 13));
    costValueLabel = label("12", 12, board, Vec2(Wi / 8 * 7.2f, 13), false);
    hpValueLabel = label("999", 15, board, Vec2(Wi / 2.7f, Hi / 2.2f), true);
    atkValueLabel = label("320", 15, board, Vec2(Wi / 5 * 3.1f, Hi / 2.2f), true);
    recValueLabel = label("1234", 15, board, Vec2(Wi / 7 * 6, Hi / 2.2f), true);
    boardAttributeLabel = label("水", 10, board, Vec2(Wi / 4 * 1.3f + 2, y1), false);
    boardRaceLabel = label("人", 10, board, Vec2(Wi / 4 * 2.4f, y1), false);
    cardNoLabel = label("No.1000", 10, board, Vec2(Wi / 4 * 3.28f, y1), false);
}

void ItemDetailLayer::initDevilSkillBoard()
{
    Sprite* board = devilSkillBoard.get();
    const float Ws = widthOf(board), Hs = heightOf(board);
    attackSkillNameLabel = label(kNameHolder, 12, board, Vec2(Ws / 8 * 1.95f, Hs / 6 * 5.2f - 2), true);
    talentSkillNameLabel = label(kNameHolder, 12, board, Vec2(Ws / 8 * 1.95f, Hs / 6 * 2.2f - 2), true);
    attackSkillCDLabel = label("99", 15, board, Vec2(Ws / 8 * 7.2f, Hs / 6 * 5.1f - 1), true);
    // With the anchor at the lower left, the positions above mark where each text begins, so names
    // of different lengths share a left edge.
    for (LabelTTF* name : {attackSkillNameLabel.get(), talentSkillNameLabel.get(), attackSkillCDLabel.get()})
        name->setAnchorPoint(Vec2(0, 0));
    attackSkillDesLabel = label(kSkillHolder, 12, board, Vec2(Ws / 8 * 0.4f, Hs / 4 * 3), true);
    talentSkillDesLabel = label(kSkillHolder, 12, board, Vec2(Ws / 8 * 0.4f, Hs / 4 * 1.1f), true);
    for (LabelTTF* description : {attackSkillDesLabel.get(), talentSkillDesLabel.get()}) {
        // The descriptions hang from their upper left corner: a text with more lines grows
        // downwards and leaves its first line in place.
        description->setAnchorPoint(Vec2(0, 1));
        description->setHorizontalAlignment(TextHAlignment::Left);
    }
}

void ItemDetailLayer::initElementBoards()
{
    Sprite* lower = elementDesBoard.get();
    const float Wd = widthOf(lower), Hd = heightOf(lower);
    elementNameLabel = label("一二三四五六七八九十", 12, lower, Vec2(Wd / 2, Hd / 6 * 5), true);
    elementDesLabel = label("一二三四五六七八九十", 12, lower, Vec2(Wd / 2, Hd / 2 - 8), true);

    Sprite* upper = elementInfoBoard.get();
    const float We = widthOf(upper), He = heightOf(upper);
    const float y2 = He / 4 + 1;
    elementTitlePicture = picture("element_card_type_exp.png", upper, Vec2(We / 12, He - 8));
    // The upper left anchor keeps the title's corner fixed when a picture of another size is set.
    elementTitlePicture->setAnchorPoint(Vec2(0, 1));
    elementAttributeIcon = picture("devil_card_element_leaf.png", upper, Vec2(We / 16 + 40, y2));
    elementAttributeIcon->setScale(0.3f);
    // The text is placed from the icon's x plus 28 percent of its content width and 8 points. With
    // an icon 100 wide on a board 320 wide, the icon is at 60 and the text at 60 + 28 + 8 = 96.
    elementAttributeLabel = label(
        "木", 10, upper, Vec2(elementAttributeIcon->getPositionX() + widthOf(elementAttributeIcon.get()) * 0.28f + 8, y2),
        false);
    elementNumberLabel = label("No. 111", 10, upper, Vec2(We / 5 * 3.8f + 3, y2), false);
    // This icon and the text after it are the same for every element card, so no field keeps them.
    picture("devil_type_icon_food.png", upper, Vec2(We / 4 * 1.7f - 1, y2));
    label("素材卡", 10, upper, Vec2(We / 4 * 1.9f + 20, y2), false);
}

void ItemDetailLayer::initItemBanner()
{
    Sprite* banner = topBanner.get();
    const float Wt = widthOf(banner), Ht = heightOf(banner);
    const float H = static_cast<float>(winHeight);
    // The number and its outline share one position, with the outline at z 1 so that it draws over
    // the number. They belong to element cards; the pair made below as cardNumberSprite and
    // cardNumberOutline serves devil cards.
    elementBannerPicture = picture("common_card_number_5.png", banner, Vec2(Wt / 9 * 7.7f, Ht / 1.8f), 0);
    elementBannerOutline = picture("common_card_number_outline_5.png", banner, Vec2(Wt / 9 * 7.7f, Ht / 1.8f), 1);
    cardTitleLabel = label("devil_card_blue_sliver", 15, banner, Vec2(Wt / 9.5f, Ht / 2.8f), true);
    cardTitleLabel->setAnchorPoint(Vec2(0, 0));
    // This pair is added to the view, not to the banner, so its height is counted from the
    // screen's bottom: the banner's lower edge is at H - Ht. With a view 480 high and a banner of
    // 60, y is 420 + 40 = 460. Z 2 puts the pair in front of the banner, and the outline, added
    // second, lies over the number.
    cardNumberSprite = picture("common_card_number_3.png", this, Vec2(Wt / 4 * 3.6f, H - Ht + Ht / 1.5f), 2);
    cardNumberOutline = picture("common_card_number_outline_3.png", this, Vec2(Wt / 4 * 3.6f, H - Ht + Ht / 1.5f), 2);
    bannerAttributeIcon = picture("devil_card_type_water.png", banner, Vec2(Wt / 4 * 3.2f, Ht / 2.6f - 5));
    bannerAttributeIcon->setScale(0.6f);
}

// ---- filling -----------------------------------------------------------------------------------

void ItemDetailLayer::loadDevilCardLayout(Item* card)
{
    // Writes one devil card into the devil boards and the banner. Level and experience come
    // straight from the card, while cost, HP, ATK and REC are asked of the GameManager. It relies
    // on loadItemDetail having set the frame and the visible boards beforehand.
    if (!card) return;
    GameManager* game = GameManager::sharedManager();
    // Pads to at least three digits: id 7 reads "No. 007" and id 1234 stays "No. 1234".
    setText(cardNoLabel.get(), formatString("No. %03d", card->itemID));
    setText(levelValueLabel.get(), formatString("%d", card->itemCurLevel));
    setText(maxLevelValueLabel.get(), formatString("%d", card->itemMaxLevel));
    setText(expValueLabel.get(), formatString("%d", card->itemCurEXP));
    setText(costValueLabel.get(), formatString("%d", game->getDevilCardCost(card)));
    setText(hpValueLabel.get(), formatString("%d", game->getDevilCardHP(card)));
    setText(atkValueLabel.get(), formatString("%d", game->getDevilCardATK(card)));
    setText(recValueLabel.get(), formatString("%d", game->getDevilCardREC(card)));
    setText(cardTitleLabel.get(), textOf(card->itemDisplayName.get()));
    if (boardDevilIcon) {
        boardDevilIcon->setDevilIcon(card);
        boardDevilIcon->hideDevilIconInGameDetail();
    }
    // With the boards up, the tap area covers just the two boards and the bottom frame, so a tap
    // on the art above does not slide them away.
    if (boardTapItem)
        boardTapItem->setContentSize(Size(widthOf(devilInfoBoard.get()), heightOf(devilInfoBoard.get()) +
                                                                                heightOf(devilSkillBoard.get()) +
                                                                                bottomFrameHeight()));
    // The picture names count from one more than the stored number: a stored 2 shows
    // "common_card_number_3.png" with the matching outline.
    const int number = game->getDevilCardNum(card->itemID) + 1;
    setSpriteFrameIfPresent(cardNumberSprite.get(), formatString("common_card_number_%d.png", number));
    setSpriteFrameIfPresent(cardNumberOutline.get(), formatString("common_card_number_outline_%d.png", number));

    const CardSuit suit = game->getDevilCardSuit(card->itemID);
    const SuitLook look = lookOfSuit(suit);
    // The same picture is used twice, small on the info board and in the banner, so a new suit
    // picture must suit both scales, 0.35 and 0.6.
    const std::string attribute = look.picture ? look.picture : formatString("devilDetailCardSuit%02d.png", suit);
    if (look.tinted && cardNumberOutline) cardNumberOutline->setColor(look.tint);
    // The scale follows only a successful picture change, which also means the icon exists when it
    // is used.
    if (setSpriteFrameIfPresent(boardAttributeIcon.get(), attribute)) boardAttributeIcon->setScale(0.35f);
    setText(boardAttributeLabel.get(), look.text);
    setSpriteFrameIfPresent(bannerAttributeIcon.get(), attribute);

    // The id is padded to four digits, so card 12 uses "devilDetailCard0012.png".
    setSpritePicture(cardArt.get(), downloadedCopyOrName(formatString("devilDetailCard%04d.png", card->itemID)));
    fillDevilSkill(card->attackSkill.get(), attackSkillNameLabel.get(), attackSkillDesLabel.get());
    // The width of two keeps a single digit aligned with two-digit values: 5 is written with a
    // leading space.
    if (card->attackSkill) setText(attackSkillCDLabel.get(), formatString("%2d", card->getItemDevilCardCurCD()));
    fillDevilSkill(card->talentSkill.get(), talentSkillNameLabel.get(), talentSkillDesLabel.get());
    setPhyleAttributes(true, card);
    // A fresh view has its boards at their shown places, so the flag must say so; otherwise the
    // first tap would slide them in, not away.
    boardsShown = true;
}

// Serves the attack and the talent skill alike, each with its own pair of labels.
void ItemDetailLayer::fillDevilSkill(Skill* skill, LabelTTF* name, LabelTTF* description)
{
    if (!skill) {
        // Once hidden, they stay hidden for later cards too.
        if (name) name->setVisible(false);
        if (description) description->setVisible(false);
        return;
    }
    setText(name, skill->getSkillDisplayName());
    const std::string text = skill->getSkillDisplayDes();
    // An empty description leaves the label's text unchanged. The fit to the box runs in either
    // case, after the text is set, because it works on the label's current content.
    if (!text.empty()) setText(description, text);
    if (description) adjustTTFLabelLengthForChinese(description, kSkillBox);
}

void ItemDetailLayer::loadElementCardLayout(Item* card)
{
    // Writes one element card into the element boards and the banner. It runs after the suit's
    // frame has been applied and corrects that frame with the colour from lookOfElement.
    if (!card) return;
    setSpritePicture(cardArt.get(), downloadedCopyOrName(formatString("elementDetailCard%04d.png", card->itemID)));
    const ElementLook look = lookOfElement(card);
    const bool number = card->elementCardGroup == ItemElementCardGroup_Number;
    if (number && elementBannerOutline) {
        setSpriteFrameIfPresent(elementBannerOutline.get(), formatString("common_card_number_outline_%d.png", card->itemID));
        elementBannerOutline->setColor(Color3B(145, 0, 220));
    }
    // This call also hides the number outline through showBoardsOfKind, so the outline is made
    // visible after it, not before. It never calls back into this layout, so there is no loop.
    if (look.colour != 0) loadItemDetailBg(card, look.colour);
    if (number && elementBannerOutline) elementBannerOutline->setVisible(true);

    // The icon name is tested before the cache is asked. Picture and text are then chosen
    // together: when the frame is not loaded, the icon is hidden and the text says there is no
    // attribute, even if the look names one.
    const bool iconLoaded = look.icon && SpriteFrameCache::getInstance()->spriteFrameByName(look.icon);
    if (iconLoaded) {
        setSpriteFrameIfPresent(elementAttributeIcon.get(), look.icon);
        setText(elementAttributeLabel.get(), look.text);
    } else {
        if (elementAttributeIcon) elementAttributeIcon->setVisible(false);
        setText(elementAttributeLabel.get(), kNoAttribute);
    }
    // After the colour call: a suit value outside the four keeps this background.
    setSpriteFrameIfPresent(cardBg.get(), look.background);
    // The colour call changes the devil's info board but not the element's, so the element board
    // gets its picture here.
    setSpriteFrameIfPresent(elementInfoBoard.get(), look.board);
    setSpriteFrameIfPresent(elementBannerPicture.get(), look.banner);
    setText(elementNumberLabel.get(), formatString("No. %03d", card->itemID));
    // The heights are those of the element boards, while the width comes from the devil's info
    // board, as in showBotBoard.
    if (boardTapItem)
        boardTapItem->setContentSize(Size(widthOf(devilInfoBoard.get()), heightOf(elementInfoBoard.get()) +
                                                                                heightOf(elementDesBoard.get()) +
                                                                                bottomFrameHeight()));
    setText(cardTitleLabel.get(), textOf(card->itemDisplayName.get()));
    if (elementDesLabel) {
        elementDesLabel->setString(textOf(card->itemDisplayDes.get()));
        // The box is a share of the lower board: 270 by 24 on a board of 300 by 80.
        adjustTTFLabelLengthForChinese(elementDesLabel.get(),
                                       Size(widthOf(elementDesBoard.get()) * 0.9f, heightOf(elementDesBoard.get()) * 0.3f));
    }
    // The card's name already stands in the banner's title, so this label only loses its sample
    // text.
    setText(elementNameLabel.get(), "");
    // No title kind is defined (getTitleType answers 0): every element card shows the experience title.
    setSpriteFrameIfPresent(elementTitlePicture.get(), "element_card_type_exp.png");
    // As for a devil card, the boards are up on a fresh view and the next tap must hide them.
    boardsShown = true;
}

int ItemDetailLayer::getTitleType(Item*) const { return 0; }

// Shows or hides the race icon and text, and with a card also fills them. Showing with a null card
// reveals whatever they held before. If either part is missing, neither is touched, so the two
// stay in step.
void ItemDetailLayer::setPhyleAttributes(bool show, Item* card)
{
    if (!boardRaceLabel || !boardRaceIcon) return;
    boardRaceLabel->setVisible(show);
    boardRaceIcon->setVisible(show);
    if (!show || !card) return;
    // Element cards have no race to look up, so they get a fixed picture and text.
    if (card->isElementCard()) {
        setSpriteFrameIfPresent(boardRaceIcon.get(), "devil_card_race_icon_food.png");
        boardRaceLabel->setString("屬性卡");
        return;
    }
    const RaceLook look = lookOfRace(GameManager::sharedManager()->getDevilGroupFromDevilID(card->itemID));
    if (!look.icon) {
        // Both parts were made visible above, so a race without a look has to hide them again. A
        // later card with a known race brings them back, since every call starts by setting the
        // visibility.
        boardRaceLabel->setVisible(false);
        boardRaceIcon->setVisible(false);
        return;
    }
    setSpriteFrameIfPresent(boardRaceIcon.get(), look.icon);
    boardRaceLabel->setString(look.text);
}
