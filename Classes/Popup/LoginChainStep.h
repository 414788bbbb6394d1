#pragma once
#include <string>

#include "UIElement/MZNoticePopup.h"

namespace engine {
class Node;
}

// What the login chain's steps after the news page share: the login sheet,
// a picture above the text, and the hub's bars switched off while one shows.
class LoginChainStep : public MZNoticePopup {
public:
    LoginChainStep();

    void show(RQPopupDelegate* delegate) override;
    void hideFinished() override;

    engine::Node* getPicture() const { return _picture; }

protected:
    // The patched picture of that file name, else the sheet's frame.
    void addPicture(const std::string& patchFile, const std::string& frameName);

private:
    engine::Node* _picture = nullptr;  // not owned: a child of this popup
};
