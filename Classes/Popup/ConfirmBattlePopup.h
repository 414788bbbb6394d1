#pragma once
#include <vector>

#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "Popup/CustomTouchMenu.h"
#include "Popup/CustomTouchMenuDelegate.h"
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "UIElement/MZPopup.h"
#include "base/RefPtr.h"

class CardSprite;
class Item;
class ItemDetailLayer;

// The last step before a battle: the battle's name and stamina cost, the
// team and the partner card with the hero's figures and both contracts.
// Holding a card opens its detail; the start button checks the stamina
// limit, the stamina, the backpack, spends the stamina and sends the start
// request, whose failure gives the stamina back. Without dungeon data it
// confirms the level chosen on the world map.
class ConfirmBattlePopup : public MZPopup, public CustomTouchMenuDelegate, public GeneralHelperEventHandler {
public:
    static constexpr int IDENTITY = 22;
    static constexpr int kPartnerTag = 3000;

    // Auto-released and disabled until shown; the caller queues or shows it.
    static ConfirmBattlePopup* create();
    static ConfirmBattlePopup* create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty);
    ConfirmBattlePopup();
    ~ConfirmBattlePopup() override;

    virtual void initConfirmBattlePopup();
    virtual void triggerDraw(int) {}
    void singleBattleRequestCompleted(bool success) override;
    // The press-and-hold menu: a held card's tag, or the tap-to-dismiss tag.
    void enable(int tag) override;
    virtual DungeonsControllerData* getDungeonData() const { return _dungeonData.get(); }
    virtual void setDungeonData(DungeonsControllerData* dungeon) { _dungeonData = dungeon; }
    virtual DungeonDifficulty getDifficulty() const { return _difficulty; }
    virtual void setDifficulty(DungeonDifficulty difficulty) { _difficulty = difficulty; }
    virtual int getRequiredSTA() const { return _requiredSTA; }
    virtual void setRequiredSTA(int sta) { _requiredSTA = sta; }
    virtual int getOriginalSTA() const { return _originalSTA; }
    virtual void setOriginalSTA(int sta) { _originalSTA = sta; }

    void load() override;
    // Handled presses answer true; the start press runs its checks in order.
    bool buttonPressed(engine::Ref* sender) override;
    void popupFinishHide(RQPopup* popup) override;
    MZMenuItem* initCloseItem() override;
    // Back to the partner choice, with no partner chosen.
    void closeItemPressed() override;

    void initPlayerDetails();
    // sum plus the partner card's rounded attack when the suit selector
    // (1 diamonds, 2 clubs, 3 spades, 4 hearts) is the partner's suit.
    int addPartnerDevilATK(int sum, int suitSelector);
    void loadEquipItemDetailDesLayer(int tag);
    bool isBattleConfirm() const { return _battleConfirmed; }
    void setStartBattleFlashAnim();
    // Gives back spent stamina after a failed start (see the .cpp for the cases).
    void restoreEnergy();

    // The hero class names by HeroCardType, and the difficulty names.
    static const char* heroClassName(int heroType);
    static const char* difficultyName(int difficulty);

    // What the popup shows, for its owner and tests.
    engine::LabelTTF* subtitleLabel() const { return _subtitleLabel.get(); }
    engine::LabelTTF* staminaLabel() const { return _staminaLabel.get(); }
    engine::LabelTTF* heroClassLabel() const { return _heroClassLabel.get(); }
    engine::LabelTTF* hpLabel() const { return _hpLabel.get(); }
    engine::LabelTTF* recoveryLabel() const { return _recoveryLabel.get(); }
    // By suit selector 1..4 (diamonds, clubs, spades, hearts).
    engine::LabelTTF* attackLabel(int suitSelector) const;
    engine::LabelTTF* contractTitle(bool partner) const { return (partner ? _rightTitle : _leftTitle).get(); }
    engine::LabelTTF* contractText(bool partner) const { return (partner ? _rightText : _leftText).get(); }
    MZMenuItem* startButton() const { return _startButton.get(); }
    CustomTouchMenu* holdMenu() const { return _holdMenu.get(); }
    ItemDetailLayer* detailLayer() const { return _detailLayer.get(); }
    const std::vector<engine::RefPtr<CardSprite>>& cardSprites() const { return _cardSprites; }
    bool staminaSpent() const { return _staminaSpent; }

private:
    bool isDungeonBattle() const { return _dungeonData != nullptr; }
    // The dungeon data's entry for the difficulty, or null.
    engine::Dictionary* dungeonEntry() const;
    void buildTitle();
    void buildStaticLabels();
    void buildTeamCards();
    void buildPartnerCard();
    void setBattleTexts();
    engine::LabelTTF* addLabel(const char* text, const engine::Vec2& position, float size);
    // A card face with its level under it, at the hold item's place and scale.
    void addCardFace(Item* card, engine::MenuItem* holder, int tag);
    void showContract(Item* card, bool partner);
    void closeDetail();
    // The start checks; a refusal's popup, or null when the request went out.
    RQPopup* refusalOrStart();
    void showChild(RQPopup* popup);
    void markPartnerUnavailable();
    void showStartFailure();
    void enterTheTower();

    engine::RefPtr<DungeonsControllerData> _dungeonData;
    DungeonDifficulty _difficulty = DungeonDifficulty_C;
    int _requiredSTA = 0;
    int _originalSTA = 0;
    bool _battleConfirmed = false;
    bool _staminaSpent = false;
    engine::RefPtr<CustomTouchMenu> _holdMenu;
    engine::RefPtr<ItemDetailLayer> _detailLayer;
    engine::RefPtr<engine::MenuItem> _tapCatcher;
    engine::RefPtr<Item> _partnerCard;
    std::vector<engine::RefPtr<CardSprite>> _cardSprites;
    engine::RefPtr<MZMenuItem> _startButton;
    engine::RefPtr<engine::LabelTTF> _subtitleLabel;
    engine::RefPtr<engine::LabelTTF> _staminaLabel;
    engine::RefPtr<engine::LabelTTF> _heroClassLabel;
    engine::RefPtr<engine::LabelTTF> _hpLabel;
    engine::RefPtr<engine::LabelTTF> _recoveryLabel;
    engine::RefPtr<engine::LabelTTF> _attackLabels[4];  // hearts, spades, clubs, diamonds
    engine::RefPtr<engine::LabelTTF> _leftTitle, _leftText, _rightTitle, _rightText;
};
