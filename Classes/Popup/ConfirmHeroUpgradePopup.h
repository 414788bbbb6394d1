#pragma once
#include "UIElement/MZConfirmationPopup.h"

namespace engine {
class LabelTTF;
class Sprite;
}  // namespace engine

// Asks whether to raise the shown hero one level for friend points: the
// player's friend points, the hero's level, HP, ATK and REC now and after,
// and the cost (worked out from the level before). Both buttons release
// the tutorial's wait first. The card room reads getConfirmed() once it
// has hidden.
class ConfirmHeroUpgradePopup : public MZConfirmationPopup {
public:
    static constexpr int IDENTITY = 14;
    // Auto-released; the caller shows it.
    static ConfirmHeroUpgradePopup* create(int nextLevel, int nextHP, int nextATK, int nextREC, int curLevel, int curHP,
                                           int curATK, int curREC);
    ConfirmHeroUpgradePopup();

    void load() override;
    bool buttonPressed(engine::Ref* sender) override;
    // The tutorial's form: no cancel, and OK pulses grey and back.
    void setCancelButtonDisable();

    virtual int getHeroCardCurLevel() const { return _heroCardCurLevel; }
    virtual void setHeroCardCurLevel(int level) { _heroCardCurLevel = level; }
    int getCost() const;
    engine::LabelTTF* getFriendPointLabel() const { return _friendPointLabel.get(); }
    engine::LabelTTF* getCostLabel() const { return _costLabel.get(); }

private:
    void addCurrencyRows();
    void addValueBoxes();
    engine::LabelTTF* valueLabel(const char* format, int value, float size, const engine::Vec2& at, bool black);

    engine::RefPtr<engine::LabelTTF> _friendPointLabel, _costLabel;
    engine::RefPtr<engine::LabelTTF> _curLevelLabel, _curHPLabel, _curATKLabel, _curRECLabel;
    engine::RefPtr<engine::LabelTTF> _nextLevelLabel, _nextHPLabel, _nextATKLabel, _nextRECLabel;
    engine::RefPtr<engine::Sprite> _curInfoBox, _nextInfoBox, _arrow;
    int _nextLevel = 0, _nextHP = 0, _nextATK = 0, _nextREC = 0;
    int _curLevel = 0, _curHP = 0, _curATK = 0, _curREC = 0;
    int _heroCardCurLevel = 0;
};
