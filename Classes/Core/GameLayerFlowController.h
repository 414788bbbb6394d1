#pragma once
#include "Core/GameConstants.h"
#include "base/Array.h"
#include "base/RefPtr.h"
#include "scene/Layer.h"
#include "scene/Node.h"
#include "scene/Scene.h"

namespace engine {
class NodeLoader;
class NodeLoaderLibrary;
class Ref;
}  // namespace engine
class AnimExtLayer;
class AnimLayer;
class AnimSprite;
class DevilAvatarSprite;
class GameMenuLayer;
class InGameLayer;
class MainMenuLayer;
class RegisterLayer;
class StoryLayer;

// The game's top-level flow: builds the layer of each game state, switches
// between states behind the loading layer with fixed timings, runs the
// per-frame loop and, in a battle, the battle loop with its end sequences,
// its result and the gate of the turn steps. Main thread only; never on a
// scene itself (its action node is).
class GameLayerFlowController : public engine::Node {
public:
    static GameLayerFlowController* sharedManager();

    // The title scene the game starts on; it runs no per-frame game code.
    engine::Scene* firstScene();
    // Asks for a switch; a request for the state shown now is ignored.
    void switchState(GameState state);
    // Delayed-call form: the call's data is the state.
    void switchState(engine::Node* node, void* state);

    // The steps of a switch: the first call shows the loading layer, the
    // second (1.0 s later, or at once when a second switch comes while the
    // loading layer shows) builds the new scene.
    void loadNextScene();
    void loadLoadingLayer();
    // Builds the state's layer and makes it current. Null, and the current
    // layer kept, when the state has no layer or its scene file cannot be read.
    AnimExtLayer* loadLayer(GameState state);
    void enableTouch();
    void removeLoadingLayer();

    void generalUpdateLoop(float time);
    void inGameLoop();
    void runInGameLoop(float time);
    void setGameResult();

    // Called by the server client after the login and the update check.
    void setLoginFinish();
    void checkUpdateCompleted();

    void preloadFont();
    void preloadImage() {}
    void sendGameResultToServer();

    virtual AnimExtLayer* getCurLayer() const;
    virtual void setCurLayer(AnimExtLayer* layer);

    // Every state layer tells the controller as it is destroyed, so no
    // pointer below outlives its layer. Safe before the controller exists.
    static void forgetLayer(engine::Node* layer);
    // Back to a game that has not started (tests and a restarted host).
    void reset();

    // ---- scene-file loading (each library call builds a new library)
    static engine::NodeLoaderLibrary* getDefaultNodeLoaderLibrary();
    // The default library plus the battle and card-room classes, in a fixed order.
    static engine::NodeLoaderLibrary* getLayerDefaultNodeLoaderLibrary();
    static engine::NodeLoaderLibrary* getSpriteDefaultNodeLoaderLibrary();
    // Registers the loader under the class name, reads the file and, unless
    // keepAnimationManagerOff, gives the layer the reader's animation manager.
    // Null when the file cannot be read or its root is no AnimLayer.
    static AnimLayer* loadCCBILayer(const char* file, const char* className, engine::NodeLoaderLibrary* library,
                                    engine::NodeLoader* loader, engine::Ref* owner = nullptr,
                                    bool keepAnimationManagerOff = false);
    static AnimLayer* loadCCBILayerWithDefaultLoader(const char* file, const char* className,
                                                     engine::NodeLoader* loader, engine::Ref* owner = nullptr,
                                                     bool keepAnimationManagerOff = false);
    static AnimSprite* loadCCBISprite(const char* file, const char* className, engine::NodeLoaderLibrary* library,
                                      engine::NodeLoader* loader, engine::Ref* owner = nullptr,
                                      bool keepAnimationManagerOff = false);
    // Always attaches the animation manager; the flag is not used.
    static AnimSprite* loadCCBISpriteWithDefaultLoader(const char* file, const char* className,
                                                       engine::NodeLoader* loader, engine::Ref* owner = nullptr,
                                                       bool flag = false);

    // The switch's timings, in seconds.
    static constexpr float kLoadingLayerSeconds = 1.0f;
    static constexpr float kTouchBackSeconds = 0.5f;
    static constexpr float kLoadingLayerDismissSeconds = 2.0f;
    static constexpr float kLoginPopupSeconds = 0.5f;
    static constexpr float kMusicFadeSeconds = 0.8f;

    engine::RefPtr<engine::Array> _fontTextures;
    bool _isFontPreloaded = false;
    // The state whose layer loadLayer built last; other screens read it.
    GameState _loadedGameState = GameState_None;
    bool _isLoginFinished = false;
    // The page the next hub opens with; reset to the map when used.
    int _nextGameMenuState = GameMenuState_WorldMap;
    engine::RefPtr<engine::Scene> _scene;
    // The state layers, not owned: each is cleared when its layer is destroyed.
    GameMenuLayer* _gameMenuLayer = nullptr;
    MainMenuLayer* _mainMenuLayer = nullptr;
    InGameLayer* _inGameLayer = nullptr;
    RegisterLayer* _registerLayer = nullptr;
    StoryLayer* _storyLayer = nullptr;
    engine::RefPtr<engine::Layer> _loadingLayer;
    // Never seen (placed at 9999, 9999); moved onto every new scene so the
    // switch's delayed calls and the music fades outlive a change of scene.
    engine::RefPtr<engine::Layer> _actionNode;

private:
    GameLayerFlowController() = default;

    AnimExtLayer* buildLayer(GameState state);
    void cleanUpCurrentLayer();
    void refuseSwitch(GameState state);
    void showNewScene(AnimExtLayer* layer);
    // Popups of the popup stack that hang on the old scene (the server
    // client's notices) move to the new one, so a notice shown just before a
    // switch can still be read and closed.
    static void carryScenePopups(engine::Node* from, engine::Node* to);
    void dismissLoadingLayer();
    void removeLoadingLayer(engine::Layer* layer);
    bool switchKeepsMusic() const;
    void fadeMusicIn();

    void startHeroDefeat();
    void startDevilEnd();
    float showDevilReward(int reward, engine::Node* avatar);
    float playDevilExit(DevilAvatarSprite* avatar, int reward, float wait);
    void moveToNextDevil(bool escaped);

    engine::RefPtr<AnimExtLayer> _curLayer;
};
