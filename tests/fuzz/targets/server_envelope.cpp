// The server's "/Game" body: the outer JSON envelope, its key, base64 and
// cipher (inputs that decipher go on into the inner request).
#include <string>

#include "GameRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    gildmarch::server::GameRequest::parse(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
