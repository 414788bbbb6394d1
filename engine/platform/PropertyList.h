#pragma once
#include <string>

namespace engine {

class Array;
class Dictionary;
class Ref;

// XML property lists to and from value objects. Reading keeps leaf values as
// the texts written in the file: <string>, <integer>, <real>, <date> and
// <data> all become String (numbers are parsed by their users), <true/> and
// <false/> become Bool, <dict> a Dictionary with text keys, <array> an Array.
class PropertyList {
public:
    // The root container (auto-released). `origin` names the source in log
    // lines. Malformed text: null, and one log line "PropertyList: <origin>: <reason>".
    static Ref* parse(const std::string& text, const std::string& origin);
    // Null (and a log line) when the root is not of the asked kind.
    static Dictionary* parseDictionary(const std::string& text, const std::string& origin);
    static Array* parseArray(const std::string& text, const std::string& origin);

    // A property list text that reads back equal (String, Integer, Float,
    // Double, Bool, Array and Dictionary; integer keys become their decimal
    // texts). False, with a log line, when the root is null or a value cannot
    // be written (an object of another kind, or a text with control
    // characters XML cannot carry).
    static bool serialize(const Ref* root, std::string& out);
};

}  // namespace engine
