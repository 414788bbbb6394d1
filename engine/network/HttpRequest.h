#pragma once
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"

namespace engine {

class HttpClient;
class HttpResponse;

using SEL_HttpResponse = void (Ref::*)(HttpClient* client, HttpResponse* response);
#define httpresponse_selector(S) static_cast<engine::SEL_HttpResponse>(&S)

// One transfer to make: address, method, header lines ("Name: value"), body
// bytes, a tag and user data that travel with it untouched, and the
// completion to call on the main thread.
class HttpRequest : public Ref {
public:
    enum class Type { GET, POST, PUT, DELETE };

    static HttpRequest* create();
    bool init() { return true; }

    void setUrl(const std::string& url) { _url = url; }
    const std::string& getUrl() const { return _url; }
    void setRequestType(Type type) { _type = type; }
    Type getRequestType() const { return _type; }
    void setHeaders(const std::vector<std::string>& headers) { _headers = headers; }
    const std::vector<std::string>& getHeaders() const { return _headers; }
    void setRequestData(const char* data, size_t length);
    const std::vector<char>& getRequestData() const { return _data; }
    void setTag(const std::string& tag) { _tag = tag; }
    const std::string& getTag() const { return _tag; }
    // Not owned: handed back with the response, never read by the client.
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

    // The target is kept alive until the completion has run.
    void setResponseCallback(Ref* target, SEL_HttpResponse selector);
    void setResponseCallback(std::function<void(HttpClient*, HttpResponse*)> callback);
    // Runs whichever completion was set (none: nothing happens).
    void runCallback(HttpClient* client, HttpResponse* response);
    // The function form of the completion (empty when none or a selector was set).
    const std::function<void(HttpClient*, HttpResponse*)>& getResponseCallback() const { return _callback; }

private:
    std::string _url;
    Type _type = Type::GET;
    std::vector<std::string> _headers;
    std::vector<char> _data;
    std::string _tag;
    void* _userData = nullptr;
    RefPtr<Ref> _target;
    SEL_HttpResponse _selector = nullptr;
    std::function<void(HttpClient*, HttpResponse*)> _callback;
};

}  // namespace engine
