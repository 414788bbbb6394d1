// The server's inner request: the input is the deciphered text, enciphered
// and wrapped the way the client does it, so every input reaches the inner
// JSON reader and the member checks behind the envelope. Invariant: what
// the server reads as the inner text is exactly the text that was sealed.
#include <string>

#include "FuzzCheck.h"
#include "GameRequest.h"
#include "WireCipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputClock clock;
    static const gildmarch::server::WireCipher cipher("1700000000");
    const std::string inner(reinterpret_cast<const char*>(data), size);
    const std::string body = R"({"key":1700000000,"hashedStr":")" + cipher.encipher(inner) + R"("})";
    auto request = gildmarch::server::GameRequest::parse(body);
    if (request.ok()) {
        request.body().IsObject();
        fuzz::require(request.innerText() == inner, "the inner text read is the text sealed");
    }
    return 0;
}
