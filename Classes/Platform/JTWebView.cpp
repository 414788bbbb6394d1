/*
 * Drives the host's web view through JNI, fetching the Java object anew for each operation and
 * releasing it afterwards. Showing a page converts the rectangle from design units to frame
 * pixels, places the view and then loads the address. Each Java method is looked up before it is
 * called, so an absent one costs a log line and the other steps go on.
 */
#include "Platform/JTWebView.h"

#include "base/Log.h"
#include "jni/JniBridge.h"
#include "scene/Director.h"
#include "scene/GLView.h"

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what makes this one visible to others.
const char* const kJTWebViewJNIPakageName = "org/pelmor/utilities/JTWebView";

namespace {

// The object and whether the instance method exists; nothing is called.
bool hasMethod(const char* name, const char* signature)
{
    engine::JniMethodInfo info;
    if (!engine::JniBridge::getMethodInfo(info, kJTWebViewJNIPakageName, name, signature)) return false;
    // The lookup leaves a local reference to the class, which is released here because only the
    // answer is wanted.
    info.env->DeleteLocalRef(info.classID);
    return true;
}

}  // namespace

jobject getJTWebView()
{
    engine::JniMethodInfo info;
    if (!engine::JniBridge::getStaticMethodInfo(info, kJTWebViewJNIPakageName, "getJTWebView",
                                                "()Ljava/lang/Object;"))
        return nullptr;
    engine::log("jni:getJTWebView have.");
    jobject view = info.env->CallStaticObjectMethod(info.classID, info.methodID);
    // An exception thrown by the Java method would stay pending and make most later JNI calls
    // invalid, so it is cleared before the object is handed out.
    engine::JniBridge::clearPendingException(info.env, "getJTWebView");
    info.env->DeleteLocalRef(info.classID);
    return view;
}

// The view belongs to the host and not to this object, so destroying an instance asks for its
// removal even if that instance never showed a page.
JTWebView::~JTWebView() { removeWebView(); }

void JTWebView::showWebView(const std::string& url, float x, float y, float width, float height)
{
    showWebView(url, x, y, width, height, false);
}

void JTWebView::showWebView(const std::string& url, float x, float y, float width, float height, bool flag)
{
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    // Without a GL view there is no scale to convert with, and the rectangle goes on unchanged.
    if (!view) {
        _privateShowWebView(url, x, y, width, height, flag);
        return;
    }
    const engine::Size design = view->getDesignResolutionSize();
    const engine::Size frame = view->getFrameSize();
    // The frame in design units, and the margin of the design area inside it.
    const float framedWidth = frame.width / view->getScaleX();
    const float framedHeight = frame.height / view->getScaleY();
    // Design units per frame pixel, taken from the heights and used for both axes.
    const float k = design.height / frame.height;
    const float marginX = (framedWidth - design.width) / 2;
    const float marginY = (framedHeight - design.height) / 2;
    // Dividing by k turns design units into pixels, and the margin shifts only the origin. With a
    // 400x300 design, a 1000x600 frame and both scales 2, the framed size is 500x300, k is 0.5 and
    // the margins are 50 and 0; the rectangle 10, 20, 100, 50 becomes 120, 40, 200, 100.
    _privateShowWebView(url, x / k + marginX / k, y / k + marginY / k, width / k, height / k, flag);
}

void JTWebView::_privateShowWebView(const std::string& url, float x, float y, float width, float height)
{
    _privateShowWebView(url, x, y, width, height, false);
}

void JTWebView::_privateShowWebView(const std::string& url, float x, float y, float width, float height, bool flag)
{
    engine::log("jni:showWebView 1.");
    jobject view = getJTWebView();
    engine::log("jni:showWebView 2.");
    // The lookup comes before the null check, so a missing method is logged even when there is no
    // view object. This step and the next are independent: without displayWebView the address is
    // still loaded.
    if (!hasMethod("displayWebView", "(IIII)V")) {
        engine::log("jni:displayWebView is undefined.");
    } else if (view) {
        engine::JniBridge::callVoidMethod(view, kJTWebViewJNIPakageName, "displayWebView", "(IIII)V",
                                          static_cast<int>(x), static_cast<int>(y), static_cast<int>(width),
                                          static_cast<int>(height));
    }
    if (!hasMethod("updateURL", "(Ljava/lang/String;Z)V")) {
        engine::log("jni:updateURL is undefined.");
    } else if (view) {
        engine::JniBridge::callVoidMethod(view, kJTWebViewJNIPakageName, "updateURL", "(Ljava/lang/String;Z)V", url,
                                          flag);
    }
    // The reference from getJTWebView is owned here and must be released after the last call that
    // uses it.
    if (view) engine::JniBridge::deleteLocalRef(view);
}

void JTWebView::updateURL(const std::string& url) { updateURL(url, false); }

void JTWebView::updateURL(const std::string& url, bool flag)
{
    jobject view = getJTWebView();
    if (!hasMethod("updateURL", "(Ljava/lang/String;Z)V"))
        engine::log("jni:updateURL is undefined.");
    else if (view)
        engine::JniBridge::callVoidMethod(view, kJTWebViewJNIPakageName, "updateURL", "(Ljava/lang/String;Z)V", url,
                                          flag);
    if (view) engine::JniBridge::deleteLocalRef(view);
}

void JTWebView::removeWebView()
{
    jobject view = getJTWebView();
    // With no view there is nothing to remove, and unlike in updateURL the method is then not
    // looked up or logged.
    if (!view) return;
    if (!hasMethod("removeWebView", "()V"))
        engine::log("jni:removeWebView is undefined.");
    else
        engine::JniBridge::callVoidMethod(view, kJTWebViewJNIPakageName, "removeWebView", "()V");
    engine::JniBridge::deleteLocalRef(view);
}
