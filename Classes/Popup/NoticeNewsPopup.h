#pragma once
#include <string>

#include "base/Geometry.h"
#include "base/RefPtr.h"
#include "Platform/JTWebView.h"
#include "UIElement/MZNoticePopup.h"

// The news page: the page the login answer wrote into the writable folder,
// shown over a long popup. Opened from the menu bar's news button, and as
// the first step of the login chain, where closing it queues the daily
// login bonus. The page stands in the host app's web view from the end of
// the show animation to the start of the hide (or until the popup goes).
class NoticeNewsPopup : public MZNoticePopup {
public:
    static constexpr int IDENTITY = 23;
    // inChain: the popup opens the login chain. Auto-released.
    static NoticeNewsPopup* create(bool inChain);
    NoticeNewsPopup();
    ~NoticeNewsPopup() override;

    void load() override;
    void show(RQPopupDelegate* delegate) override;
    void showFinished() override;
    void hide() override;
    void onExit() override;
    void closeItemPressed() override;

    bool isInChain() const { return _inChain; }
    const std::string& getFilePath() const { return _filePath; }
    bool isLocalPage() const { return _isLocalPage; }
    // Where the page goes on screen: 250 × 380 around the popup's point
    // (0, 15), in window points with the origin at the top left.
    engine::Rect getWebViewFrame() const;
    JTWebView* getWebView() const { return _webView.get(); }

private:
    // Dropping the web view object removes the host's view.
    void removeWebView() { _webView = nullptr; }

    engine::RefPtr<JTWebView> _webView;
    bool _inChain = false;
    std::string _filePath;
    bool _isLocalPage = false;
};
