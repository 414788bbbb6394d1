/*
 * Draws one small card slot as a stack of sprites with an attack label and a level label.
 * initLayout creates the parts once, and the setters afterwards change only pictures, texts,
 * visibility, positions and drawing order. setItemDevilCardSprite also records the devil's id,
 * which setItemSpriteLevel uses to find the maximum level, so the face has to be set before the
 * level.
 */
#include "PlayerSetting/ItemSprite.h"

#include "Core/GameConstants.h"
#include "Core/GameManager.h"
#include "Core/Utilities.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/String.h"
#include "labels/LabelBMFont.h"
#include "sprites/Sprite.h"

using namespace engine;

namespace {
constexpr const char* kSheet = "card_small.plist";
constexpr const char* kCardBackFrame = "cardsmall_pokerCardBack.png";
constexpr const char* kBlankFrame = "cardsmall_blank.png";
constexpr const char* kShineFrame = "cardsmall_pokerCardShine.png";
constexpr const char* kAtkFont = "adobe_fan_heiti_std.fnt";
constexpr const char* kLevelFont = "level_number_font.fnt";
constexpr float kLabelScale = 0.3f;
constexpr float kDevilDrop = 8.0f;

// Returns null when the font cannot be loaded; the label members are therefore tested before each
// use.
LabelBMFont* slotLabel(const char* font, const Vec2& position)
{
    LabelBMFont* label = LabelBMFont::create("0", font);
    if (!label) return nullptr;
    label->setScale(kLabelScale);
    label->setPosition(position);
    return label;
}

// "devilMaxLevel" of the album's devil, or 0 when the album has no such devil.
int albumMaxLevel(int devilId)
{
    // A result of 0 means the maximum is unknown, which covers a negative id, a missing entry and
    // a value that is not text.
    if (devilId < 0) return 0;
    Dictionary* param = GameManager::sharedManager()->getDevilAlbumParamDataDict(devilId);
    auto* text = param ? dynamic_cast<String*>(param->objectForKey("devilMaxLevel")) : nullptr;
    return text ? text->intValue() : 0;
}

void show(Node* node, bool visible)
{
    if (node) node->setVisible(visible);
}
}  // namespace

ItemSprite* ItemSprite::create() { return createAutoreleased<ItemSprite>(); }

// The sheet is loaded in the constructor because initLayout, run later from init, asks for its
// frames by name.
ItemSprite::ItemSprite() { preloadSpriteSheet(kSheet); }

ItemSprite::~ItemSprite()
{
    cardBackSprite = nullptr;
    placeholderSprite = nullptr;
    glowSprite = nullptr;
    faceSprite = nullptr;
    blankCoverSprite = nullptr;
    slotAtkLabel = nullptr;
    slotLevelLabel = nullptr;
}

bool ItemSprite::init()
{
    // No scene reader is involved, as the slot is laid out in code. The layout is built only once
    // the base class has initialised.
    if (!AnimSprite::initWithReader(nullptr)) return false;
    initLayout();
    return true;
}

void ItemSprite::initLayout()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    cardBackSprite = frameSpriteOrEmpty(kCardBackFrame);
    cardBackSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The card back's size becomes the slot's size and gives the centre the other sprites share: a
    // back of 60 by 80 puts them at (30, 40).
    setContentSize(cardBackSprite->getContentSize());
    const Vec2 centre(getContentSize().width / 2, getContentSize().height / 2);
    cardBackSprite->setPosition(centre);
    addChild(cardBackSprite.get(), 0);

    faceSprite = CardSprite::create();
    if (faceSprite) {
        faceSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
        faceSprite->setPosition(centre);
    }
    placeholderSprite = Sprite::create();
    placeholderSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    placeholderSprite->setPosition(centre);
    addChild(placeholderSprite.get(), 0);
    blankCoverSprite = frameSpriteOrEmpty(kBlankFrame);
    blankCoverSprite->setPosition(centre);
    addChild(blankCoverSprite.get(), 0);
    glowSprite = frameSpriteOrEmpty(kShineFrame);
    glowSprite->setVisible(true);
    glowSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    glowSprite->setPosition(centre);
    addChild(glowSprite.get(), 0);
    // The face is created early but added after the other sprites. Children with equal order are
    // drawn in the order they were added, so the face covers the back, the blank cover and the
    // glow, and the labels added next lie over the face.
    if (faceSprite) addChild(faceSprite.get(), 0);

    slotAtkLabel = slotLabel(kAtkFont, Vec2(31.8f, 1.8f));
    if (slotAtkLabel) addChild(slotAtkLabel.get(), 0);
    slotLevelLabel = slotLabel(kLevelFont, Vec2(kLevelLabelX, kLevelLabelUpperY));
    if (slotLevelLabel) addChild(slotLevelLabel.get(), 0);
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

void ItemSprite::setItemDevilCardSprite(int devilId)
{
    if (faceSprite) {
        faceSprite->setVisible(true);
        faceSprite->setDevilCardSprite(devilId, CardNum_None, CardSuit_None);
    }
    // Recorded even without a face sprite, so that the level label can still find the maximum.
    shownCardID = devilId;
}

// Leaves shownCardID alone, so the maximum level still refers to the last devil set.
void ItemSprite::setItemElementCardSprite(int elementId, bool showPicture)
{
    if (!faceSprite) return;
    faceSprite->setVisible(true);
    faceSprite->setElementCardSprite(elementId, showPicture);
}

void ItemSprite::setItemCardSpriteWithFrameName(String* imageName)
{
    // A null name keeps the current face instead of clearing it.
    if (!faceSprite || !imageName) return;
    faceSprite->setVisible(true);
    faceSprite->setHeroCardSprite(imageName->getString());
}

void ItemSprite::setItemSpriteLevel(int level)
{
    const int maxLevel = albumMaxLevel(shownCardID);
    // With a maximum of 50, level 50 shows "Lv.MAX" and level 49 shows "Lv.49". An unknown maximum
    // of 0 never matches, so even level 0 is printed as a number.
    if (maxLevel > 0 && level == maxLevel) {
        setItemSpriteMaxLevel();
        return;
    }
    if (!slotLevelLabel) return;
    slotLevelLabel->setVisible(true);
    slotLevelLabel->setString(formatString("Lv.%d", level));
}

void ItemSprite::setItemSpriteMaxLevel()
{
    if (!slotLevelLabel) return;
    slotLevelLabel->setVisible(true);
    slotLevelLabel->setString("Lv.MAX");
}

void ItemSprite::setItemCardATKLabel(int atk)
{
    if (!slotAtkLabel) return;
    slotAtkLabel->setVisible(false);
    slotAtkLabel->setString(formatString("%d", atk));
}

void ItemSprite::hideLeaderTalentCardInfo() { show(slotAtkLabel.get(), false); }

// Hides the level label only; the card back is not touched.
void ItemSprite::setItemHeroCardBackSprite() { show(slotLevelLabel.get(), false); }

void ItemSprite::setItemSpriteState(int state)
{
    // These three states use the lower label position and the rest use the upper one. Team and
    // LevelBelow have no case below, so moving the label is all they do.
    const bool lower = state == itemCardState_FaceUp || state == itemCardState_Team || state == itemCardState_LevelBelow;
    if (slotLevelLabel) slotLevelLabel->setPosition(Vec2(kLevelLabelX, lower ? kLevelLabelLowerY : kLevelLabelUpperY));
    switch (state) {
    case itemCardState_FaceUp:
        reorderChild(cardBackSprite.get(), 0);
        reorderChild(blankCoverSprite.get(), 0);
        break;
    case itemCardState_HideBlank:
        blankCoverSprite->setVisible(false);
        reorderChild(blankCoverSprite.get(), 0);
        break;
    case itemCardState_FaceDown:
        cardBackSprite->setVisible(true);
        // Order 2 lifts the back above the parts that initLayout added at 0, the face and labels
        // included.
        reorderChild(cardBackSprite.get(), 2);
        break;
    case itemCardState_Blank:
        blankCoverSprite->setVisible(true);
        reorderChild(blankCoverSprite.get(), 2);
        break;
    default: break;
    }
}

// Leaves the card back and the blank cover as they are. The face and level setters make their
// parts visible again, while the glow needs setItemSelectedEffect.
void ItemSprite::setEmptySlot()
{
    show(faceSprite.get(), false);
    show(slotLevelLabel.get(), false);
    show(slotAtkLabel.get(), false);
    show(placeholderSprite.get(), false);
    show(glowSprite.get(), false);
}

// Hides the card back as well, so the blank cover is the only part left unchanged.
void ItemSprite::setEmptySlotForEquipCard()
{
    setEmptySlot();
    show(cardBackSprite.get(), false);
    show(placeholderSprite.get(), false);
}

void ItemSprite::setItemSelectedEffect(bool on) { show(glowSprite.get(), on); }

// Lowers the face and level label by 8 units, once. The flag matters because the shift is
// relative: a second call would otherwise lower them by 16. setItemSpriteState sets a fixed label
// position, so calling it later discards the label's shift.
void ItemSprite::setItemDevilPosition()
{
    if (devilPositionSet) return;
    devilPositionSet = true;
    if (faceSprite) faceSprite->setPosition(faceSprite->getPosition() - Vec2(0, kDevilDrop));
    if (slotLevelLabel) slotLevelLabel->setPosition(slotLevelLabel->getPosition() - Vec2(0, kDevilDrop));
}
