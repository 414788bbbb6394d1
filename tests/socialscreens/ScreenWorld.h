#pragma once
#include <string>

#include "ClientWorld.h"
#include "input/InputEntry.h"
#include "scene/Node.h"
#include "scene/Scene.h"

class RQPopup;
class RQPopupDelegate;

namespace screentest {

// The server client's world (sample data, texts, fresh records, canned
// answers) with the helpers a screen's test needs: open a popup as its
// opener does, tap what the player sees, type into the focused box.
class ScreenWorld : public clienttest::ClientWorld {
public:
    static constexpr int kOpenerZ = 5;

    // Shows the popup centred on the running scene at kOpenerZ and lets its
    // show animation end.
    void open(RQPopup* popup, RQPopupDelegate* delegate = nullptr);
    // Taps the middle of a node wherever it stands on screen.
    void tapNode(engine::Node* node);
    void tapAt(const engine::Vec2& screenPoint);
    // Taps the box (it starts editing) and types the text.
    bool typeInto(engine::Node* box, const std::string& text);
    // Shows the first queued popup on the stage, as an opener does once its
    // child has hidden; null when none waits.
    RQPopup* showQueued(RQPopupDelegate* delegate = nullptr);
    // The reqBody of the last request, as its inner text carries it.
    std::string lastBody() const;
    // Answers the oldest waiting request with this resBody under its own key.
    void answerBody(const std::string& resBody);
    // Where the node's anchor stands on screen.
    static engine::Vec2 onScreen(engine::Node* node);
    // The scene the game runs now (the title scene the client world starts).
    static engine::Scene* stage();
    // The popup's node of this class among the running scene's children, or null.
    template <class T>
    T* onScene() const
    {
        for (engine::Node* child : stage()->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
};

}  // namespace screentest
