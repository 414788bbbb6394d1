#pragma once
#include <string>

#include "Tools/RequestEventHandler/GeneralHelperEventHandler.h"
#include "UIBase/AnimExtLayer.h"
#include "base/RefPtr.h"
#include "scenefile/MemberAssigner.h"
#include "scenefile/SelectorResolver.h"

namespace engine {
class LabelTTF;
class MenuItemImage;
class Sprite;
}  // namespace engine

// The title screen: the player's ID and the app version over the title art.
// The first tap anywhere plays "End" and asks the server for updates; its
// answer leads on to the registration or the login.
class MainMenuLayer : public AnimExtLayer,
                      public engine::SelectorResolver,
                      public engine::MemberAssigner,
                      public GeneralHelperEventHandler {
public:
    static MainMenuLayer* create();
    MainMenuLayer();
    ~MainMenuLayer() override;
    bool init() override;

    // Fills the ID and version labels and takes touches (priority 1, one by one).
    void startUp();
    // The tap (also the start button's callback): only the first one per
    // title layer does anything.
    void loadGameMenuLayer(engine::Ref* sender = nullptr);
    void tempFunc();

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch*) override {}
    void touchEnded(engine::Touch*) override {}
    void touchCancelled(engine::Touch*) override {}

    engine::SEL_MenuHandler onResolveMenuItemSelector(engine::Ref* target, const char* name) override;
    engine::SEL_ControlHandler onResolveControlSelector(engine::Ref* target, const char* name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const char* name, engine::Node* node) override;

    // "ID: 123 456 789": the id in three groups of three digits.
    static std::string playerIdText(int playerId);
    // "Version 1.4.0 (57)": the release build carries no suffix.
    static std::string versionText(const std::string& version, const std::string& build);

    engine::MenuItemImage* getStartBtn() const { return _startBtn.get(); }
    engine::LabelTTF* getPlayerIDLabel() const { return _playerIDLabel.get(); }
    engine::LabelTTF* getVersionLabel() const { return _verisonNum.get(); }
    engine::Sprite* getMainMenuBg() const { return _mainMenuBg.get(); }
    bool isTapped() const { return _isTapped; }

private:
    engine::RefPtr<engine::MenuItemImage> _startBtn;
    engine::RefPtr<engine::LabelTTF> _playerIDLabel;
    engine::RefPtr<engine::LabelTTF> _verisonNum;
    engine::RefPtr<engine::Sprite> _mainMenuBg;
    bool _isTapped = false;
};
