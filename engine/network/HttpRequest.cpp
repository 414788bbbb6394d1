#include "network/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create()
{
    return createAutoreleased<HttpRequest>();
}

void HttpRequest::setRequestData(const char* data, size_t length)
{
    _data.assign(data, data + (data ? length : 0));
}

void HttpRequest::setResponseCallback(Ref* target, SEL_HttpResponse selector)
{
    _callback = nullptr;
    _target = target;
    _selector = selector;
}

void HttpRequest::setResponseCallback(std::function<void(HttpClient*, HttpResponse*)> callback)
{
    _target = nullptr;
    _selector = nullptr;
    _callback = std::move(callback);
}

void HttpRequest::runCallback(HttpClient* client, HttpResponse* response)
{
    // Taken out first: the completion may set a new callback or drop the
    // last reference to its target, and a request runs its completion once.
    RefPtr<Ref> target = std::move(_target);
    _target = nullptr;
    SEL_HttpResponse selector = _selector;
    _selector = nullptr;
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (target && selector) {
        (target.get()->*selector)(client, response);
    } else if (callback) {
        callback(client, response);
    }
}

}  // namespace engine
