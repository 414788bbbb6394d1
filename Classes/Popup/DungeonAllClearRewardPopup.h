#pragma once
#include "UIElement/MZNoticePopup.h"
#include "base/RefPtr.h"

namespace engine {
class LabelTTF;
}

// The notice after a dungeon's first full clear: a title, a line of text and
// three bars with the magic gems, gold and friend points it brought; its one
// button closes it. The result screen queues it behind the first-clear notice.
class DungeonAllClearRewardPopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 25;
    // Auto-released; the caller shows or queues it. The amounts read "0"
    // until resetReward.
    static DungeonAllClearRewardPopup* create();
    DungeonAllClearRewardPopup();
    ~DungeonAllClearRewardPopup() override;

    void load() override;
    void resetReward(int gems, int gold, int friendPoints);

    engine::LabelTTF* getGemLabel() const { return _gemLabel.get(); }
    engine::LabelTTF* getGoldLabel() const { return _goldLabel.get(); }
    engine::LabelTTF* getFriendPointLabel() const { return _friendPointLabel.get(); }

    static constexpr float kBarWidth = 200;

private:
    engine::LabelTTF* addRewardBar(float y, const char* iconFrame);

    engine::RefPtr<engine::LabelTTF> _gemLabel;
    engine::RefPtr<engine::LabelTTF> _goldLabel;
    engine::RefPtr<engine::LabelTTF> _friendPointLabel;
};
