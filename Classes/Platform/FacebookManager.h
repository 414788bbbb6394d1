#pragma once
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/String.h"

// The library's side of the social-network bridge: calls the host app's
// social-network class and keeps the logged-in account's network id and
// name ("0" before any login; a logout keeps them). This form logs in and
// out; the callbacks, friends and sharing come with the social requests.
class FacebookManager : public engine::Ref {
public:
    static FacebookManager* sharedManager();

    virtual engine::String* getFbid() const { return _fbid.get(); }
    virtual void setFbid(engine::String* id);
    virtual engine::String* getFbName() const { return _fbName.get(); }
    virtual void setFbName(engine::String* name);

    // Asks the host app to log in; nothing happens when it lacks the method.
    void FB_Login();
    // The host app is not told about a logout.
    void FB_Logout();

private:
    FacebookManager();
    engine::RefPtr<engine::String> _fbid;
    engine::RefPtr<engine::String> _fbName;
};
