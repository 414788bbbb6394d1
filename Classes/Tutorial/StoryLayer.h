#pragma once
#include "UIBase/AnimExtLayer.h"
#include "Tools/Popup/RQPopupDelegate.h"
#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

// The opening story a new player watches before the first tutorial battle:
// it plays "Story1" once, claims every touch (the story cannot be skipped)
// and at its end asks the server to start the first battle.
class StoryLayer : public AnimExtLayer,
                   public engine::SelectorResolver,
                   public engine::MemberAssigner,
                   public GeneralHelperEventHandler,
                   public RQPopupDelegate {
public:
    // Built by the scene file's reader, with the reader's animation manager
    // (the layer hears its timelines end); null when initialisation fails.
    static StoryLayer* storyLayer(engine::SceneReader* reader);
    StoryLayer();
    ~StoryLayer() override;
    bool init() override;

    // The story starts 0.05 s after the scene is shown.
    void layerDidShown() override;
    void playStory();
    void completedAnimationSequenceNamed(const char* name) override;
    // The start-battle answer: the battle replaces the story. A refused or
    // unusable answer shows the reconnect notice, whose closing sends the
    // same request again, so the story's last frame never stays for good.
    void singleBattleRequestCompleted(bool ok) override;
    void sendStartBattle();

    void popupTriggerClose(RQPopup*) override {}
    void popupStartShow(RQPopup*) override {}
    void popupFinishShow(RQPopup*) override {}
    void popupStartHide(RQPopup*) override {}
    void popupFinishHide(RQPopup* popup) override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    static constexpr float kStoryDelay = 0.05f;
    static constexpr const char* kStoryTimeline = "Story1";
};
