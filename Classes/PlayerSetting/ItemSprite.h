#pragma once
#include <string>

#include "Deck/CardSprite.h"
#include "UIBase/AnimSprite.h"
#include "base/RefPtr.h"

namespace engine {
class LabelBMFont;
class Sprite;
class String;
}  // namespace engine

// The states a card slot's covers and level label take.
enum itemCardState {
    itemCardState_Normal = 0,
    itemCardState_FaceUp = 1,
    itemCardState_HideBlank = 2,
    itemCardState_Team = 3,
    itemCardState_FaceDown = 4,
    itemCardState_LevelBelow = 5,
    itemCardState_Blank = 6,
};

// The small picture of one owned card in every card slot and grid cell:
// card back, a bare placeholder, blank cover, selection glow and card face,
// with a level and an ATK label, from bottom to top. It only shows what it
// is told and takes no touches; the slot's bookkeeping (the card's unique id
// and three flags) lives here for the card room to read and write. A fresh
// sprite shows the blank over the card back, so every slot starts with
// setEmptySlot.
class ItemSprite : public AnimSprite {
public:
    static ItemSprite* create();
    ItemSprite();
    ~ItemSprite() override;
    bool init() override;
    virtual void initLayout();

    // The face shows that devil card (number and suit from its data); the
    // id is kept in shownCardID.
    void setItemDevilCardSprite(int devilId);
    void setItemElementCardSprite(int elementId, bool showPicture);
    void setItemCardSpriteWithFrameName(engine::String* imageName);
    // "Lv.MAX" at the shown devil's maximum level, else "Lv.%d" (also when no
    // devil is shown or the album lacks it).
    void setItemSpriteLevel(int level);
    void setItemSpriteMaxLevel();
    // Writes the value and hides the label.
    void setItemCardATKLabel(int atk);
    void hideLeaderTalentCardInfo();
    void setItemHeroCardBackSprite();
    void setItemSpriteState(int state);
    // Face, labels, placeholder and glow hidden; back and blank keep their visibility.
    void setEmptySlot();
    // As setEmptySlot, the card back hidden too: only the blank shows.
    void setEmptySlotForEquipCard();
    void setItemSelectedEffect(bool on);
    // Moves face and level label 8 points down, once.
    void setItemDevilPosition();

    engine::RefPtr<engine::Sprite> cardBackSprite;
    engine::RefPtr<engine::Sprite> placeholderSprite;
    engine::RefPtr<engine::Sprite> glowSprite;
    engine::RefPtr<CardSprite> faceSprite;
    engine::RefPtr<engine::Sprite> blankCoverSprite;
    engine::RefPtr<engine::LabelBMFont> slotAtkLabel;
    engine::RefPtr<engine::LabelBMFont> slotLevelLabel;
    int uniqueID = -1;
    int shownCardID = -1;
    bool devilPositionSet = false;
    bool slotTouchDisabled = false;
    bool showInUseMark = false;
    bool slotDetailDisabled = false;

    static constexpr float kLevelLabelX = 24.5f;
    static constexpr float kLevelLabelUpperY = 7.2f;
    static constexpr float kLevelLabelLowerY = -7.2f;
};
