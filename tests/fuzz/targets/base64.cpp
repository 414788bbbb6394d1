// The base64 decoders: the record store's lenient one (stops at the first
// foreign character), the engine's strict one and the server's wire decoder;
// what either decodes encodes back into the text it came from, as far as it
// was read, and the game and the server take and refuse the same texts.
#include "Core/Base64.h"
#include "FuzzSupport.h"
#include "WireCipher.h"
#include "base/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::OneInput input;
    const std::string text = fuzz::text(data, size);
    const std::string lenient = base64DecodeData(text);
    fuzz::require(base64DecodeData(base64EncodeData(lenient)) == lenient, "lenient decode of an encoding gives the bytes");
    fuzz::require(gildmarch::server::WireCipher::base64Decode(text) == engine::base64Decode(text),
                  "the server's decoder reads every text as the game's does");
    if (auto strict = engine::base64Decode(text)) {
        fuzz::require(engine::base64Encode(*strict) == text, "a strictly decoded text is the encoding of its bytes");
        fuzz::require(*strict == lenient, "both decoders agree on well-formed text");
    }
    return 0;
}
