#pragma once

#include <rapidjson/document.h>

#include <string>

namespace gildmarch::server {

// Reads an XML property list into a JSON document: dict → object, array →
// array, string/integer/real/true/false → the matching JSON value.
class PlistReader {
public:
    // False with `error` when the file is missing or not a property list.
    static bool readFile(const std::string& path, rapidjson::Document& out, std::string& error);
};

}  // namespace gildmarch::server
