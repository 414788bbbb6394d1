#pragma once
#include <string>

#include "Core/DungeonsControllerData.h"
#include "Core/GameConstants.h"
#include "UIElement/MZPopup.h"
#include "base/Dictionary.h"
#include "base/RefPtr.h"

// One timed dungeon event before the player enters it: banner, time left, an
// active booster's blinking icon, the story, and for the difficulty shown its
// name, stages and stamina cost. The arrows step through the difficulties the
// dungeon data has; the challenge button leads to the partner choice with the
// dungeon and the difficulty.
class DungeonDetailPopup : public MZPopup {
public:
    static constexpr int IDENTITY = 52;
    // Auto-released; the caller shows it. Opens at the lowest difficulty with
    // an entry when the one asked for has none; null (and a log line) when the
    // dungeon data has no entry at all for the event.
    static DungeonDetailPopup* create(DungeonsControllerData* dungeon, DungeonDifficulty difficulty);
    DungeonDetailPopup();

    void load() override;
    // Answers true for the close, challenge and arrow buttons.
    bool buttonPressed(engine::Ref* sender) override;
    void refreshWithDifficulty(DungeonDifficulty difficulty);

    DungeonsControllerData* getDungeonData() const { return _dungeon.get(); }
    DungeonDifficulty getDifficulty() const { return _difficulty; }

    // "%d日", "%d小時", "%d分鐘" in the largest unit of the seconds left ("0分鐘" when none).
    static std::string timeLeftText(long secondsLeft);
    // The banner picture a dungeon key names, "" for keys of neither form.
    static std::string bannerFileName(const std::string& dungeonKey);

    engine::LabelTTF* difficultyLabel() const { return _difficultyLabel.get(); }
    engine::LabelTTF* stageLabel() const { return _stageLabel.get(); }
    engine::LabelTTF* staminaLabel() const { return _staminaLabel.get(); }
    engine::LabelTTF* storyLabel() const { return _storyLabel.get(); }
    engine::LabelTTF* timeLeftLabel() const { return _timeLeftLabel.get(); }
    engine::Sprite* banner() const { return _banner.get(); }
    engine::Sprite* boosterIcon() const { return _boosterIcon.get(); }
    MZMenuItem* leftArrow() const { return _leftArrow.get(); }
    MZMenuItem* rightArrow() const { return _rightArrow.get(); }
    MZMenuItem* challengeButton() const { return _challengeButton.get(); }

private:
    // The dungeon data's entries of the event by difficulty; true when there is one.
    bool collectEntries();
    engine::Dictionary* entryAt(int difficulty) const;
    void buildBanner();
    void buildStory();
    void buildInformation();
    void showBooster(engine::Node* group, const engine::Size& banner);
    // One step of an arrow (+1 right, -1 left), over difficulties without an entry.
    void step(MZMenuItem* arrow, int direction);

    engine::RefPtr<DungeonsControllerData> _dungeon;
    DungeonDifficulty _difficulty = DungeonDifficulty_C;
    engine::RefPtr<engine::Dictionary> _entries;
    engine::Dictionary* _firstEntry = nullptr;  // one of _entries
    engine::RefPtr<engine::Sprite> _banner;
    engine::RefPtr<engine::Sprite> _boosterIcon;
    engine::RefPtr<engine::LabelTTF> _timeLeftLabel;
    engine::RefPtr<engine::LabelTTF> _storyLabel;
    engine::RefPtr<engine::LabelTTF> _difficultyLabel;
    engine::RefPtr<engine::LabelTTF> _stageLabel;
    engine::RefPtr<engine::LabelTTF> _staminaLabel;
    engine::RefPtr<MZMenuItem> _leftArrow;
    engine::RefPtr<MZMenuItem> _rightArrow;
    engine::RefPtr<MZMenuItem> _challengeButton;
};
