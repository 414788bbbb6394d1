#pragma once
#include <jni.h>

#include <string>

#include "base/Ref.h"

// The Java class of the host app's web view.
extern const char* const kJTWebViewJNIPakageName;

// The host's web-view object, asked for on every call and never kept; null
// when the host lacks the class or its static method. A local reference:
// the caller releases it.
jobject getJTWebView();

// Shows a page in the host app's web view over the game. Rectangles are in
// design coordinates (origin at the top left) and reach the host in device
// pixels. A missing Java method is logged and skipped; the game goes on.
class JTWebView : public engine::Ref {
public:
    JTWebView() = default;
    // Removes the host's web view.
    ~JTWebView() override;
    bool init() { return true; }

    void showWebView(const std::string& url, float x, float y, float width, float height);
    void showWebView(const std::string& url, float x, float y, float width, float height, bool flag);
    void _privateShowWebView(const std::string& url, float x, float y, float width, float height);
    // The rectangle in device pixels; each value is truncated toward zero.
    void _privateShowWebView(const std::string& url, float x, float y, float width, float height, bool flag);
    void updateURL(const std::string& url);
    void updateURL(const std::string& url, bool flag);
    void removeWebView();
};
