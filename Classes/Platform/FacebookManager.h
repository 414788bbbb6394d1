#pragma once
#include <string>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// The library's side of the social-network bridge: calls the host app's
// social-network class and receives its callbacks, which it hands to the
// server client. Keeps the logged-in account's network id and name ("0"
// before any login; a logout keeps them) and the texts of the next share.
// Between a call and its callback it keeps nothing: callbacks act on the
// server client's state when they come.
class FacebookManager : public engine::Ref {
public:
    static FacebookManager* sharedManager();
    ~FacebookManager() override = default;

    // ---- calls into the host app (a missing method is logged where noted, never fatal)
    // Nothing happens when the host lacks the method.
    void FB_Login();
    // Logs "FB_GetIdsForBussiness Fail" when the host lacks the method.
    void FB_GetIdsForBussiness();
    void FB_GetAllFriendID();
    // "", caption, description, link, ""; logs "FB_ShareJNI not found" when missing.
    void FB_Share();
    // The writable folder's "picture.png" (whether or not it exists), "",
    // caption, description, link, ""; logs "FB_ShareImage Fail" when missing.
    void FB_ShareImage();
    // The host app is not told about a logout.
    void FB_Logout();

    // ---- the host app's callbacks (main thread)
    static void FB_LoginCompleted(engine::String* fbid, engine::String* fbName);
    static void FB_LoginFail();
    static void addFbIdForBussinessToAry(engine::String* appNamespace, engine::String* userId);
    static void FB_GetIdsForBussinessCompleted();
    static void FB_GetAllFriendIDCompleted(engine::String* ids);
    static void FB_ShareCompleted(bool success, engine::String* postId);

    // ---- operations nothing calls
    void FB_CreateNewSession();
    void FB_Request();
    void FB_ShowProfilePic() {}
    void FB_ShowFdProfilePic() {}
    void FB_ConfirmRequest() {}
    const char* FB_GetFacebookRequestID() const { return "dummy"; }
    engine::Ref* FB_GetProfilePicTexture(const char* fbid, int size);
    engine::Ref* parseURLParams(const char* text);
    // Copies up to 30 characters of the id.
    void FB_SetFacebookRequestID(const char* id);
    const char* getRequestID() const { return requestID; }

    virtual engine::String* getFbid() const { return _fbid.get(); }
    virtual void setFbid(engine::String* id);
    virtual engine::String* getFbName() const { return _fbName.get(); }
    virtual void setFbName(engine::String* name);
    virtual engine::String* getFbShareDialogName() const { return _shareName.get(); }
    virtual void setFbShareDialogName(engine::String* text);
    virtual engine::String* getFbShareDialogCaption() const { return _shareCaption.get(); }
    virtual void setFbShareDialogCaption(engine::String* text);
    virtual engine::String* getFbShareDialogDes() const { return _shareDescription.get(); }
    virtual void setFbShareDialogDes(engine::String* text);
    virtual engine::String* getFbShareDialogLink() const { return _shareLink.get(); }
    virtual void setFbShareDialogLink(engine::String* text);
    virtual engine::String* getFbShareDialogPicUrl() const { return _sharePictureUrl.get(); }
    virtual void setFbShareDialogPicUrl(engine::String* text);

    // The full path the image share hands to the host.
    static std::string sharePicturePath();

private:
    FacebookManager();
    static void keep(engine::RefPtr<engine::String>& field, engine::String* value);
    static std::string textOf(const engine::RefPtr<engine::String>& field);

    char requestID[31];
    engine::RefPtr<engine::String> _fbid;
    engine::RefPtr<engine::String> _fbName;
    engine::RefPtr<engine::String> _shareName;
    engine::RefPtr<engine::String> _shareCaption;
    engine::RefPtr<engine::String> _shareDescription;
    engine::RefPtr<engine::String> _shareLink;
    engine::RefPtr<engine::String> _sharePictureUrl;
};
