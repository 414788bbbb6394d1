#pragma once
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/RefPtr.h"
#include "network/HttpRequest.h"

namespace engine {

// The outcome of one transfer. Succeeded means the transfer completed with a
// 2xx status; the status is the server's even when the transfer failed after
// it arrived, and -1 when no answer was received at all.
class HttpResponse : public Ref {
public:
    HttpResponse() = default;

    HttpRequest* getHttpRequest() const { return _request.get(); }
    bool isSucceed() const { return _succeeded; }
    long getResponseCode() const { return _responseCode; }
    const std::string& getErrorBuffer() const { return _errorBuffer; }
    // The body bytes as received (any bytes, not necessarily text).
    const std::vector<char>* getResponseData() const { return &_data; }
    std::string getResponseDataString() const { return std::string(_data.begin(), _data.end()); }
    // The raw header lines of the answer, status line included.
    const std::vector<char>* getResponseHeader() const { return &_header; }
    // The first value of a header, matched without regard to case ("" when absent).
    std::string getHeaderValue(const std::string& name) const;

    void setHttpRequest(HttpRequest* request) { _request = request; }
    void setSucceed(bool succeeded) { _succeeded = succeeded; }
    void setResponseCode(long code) { _responseCode = code; }
    void setErrorBuffer(const std::string& text) { _errorBuffer = text; }
    std::vector<char>& responseData() { return _data; }
    std::vector<char>& responseHeader() { return _header; }

private:
    RefPtr<HttpRequest> _request;
    bool _succeeded = false;
    long _responseCode = -1;
    std::string _errorBuffer;
    std::vector<char> _data;
    std::vector<char> _header;
};

}  // namespace engine
