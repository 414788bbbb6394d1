/*
 * Loads an XML property list with pugixml and rebuilds its tree as rapidjson values. readFile
 * picks the first element inside the plist root and hands it to convert, which calls itself for
 * the contents of dicts and arrays. Strings are copied into the output document's allocator, so
 * the result outlives the XML tree, which is gone when readFile returns.
 */
#include "PlistReader.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

namespace gildmarch::server {

namespace {

using Allocator = rapidjson::Document::AllocatorType;

bool convert(const pugi::xml_node& node, rapidjson::Value& out, Allocator& alloc, int depth) {
    // Bounds the recursion so that deep nesting cannot exhaust the stack. The top element has
    // depth 0, so 64 further levels are accepted.
    if (depth > 64) return false;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        out.SetObject();
        for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
            // The value is the next element after its key, with text and other nodes skipped. Two
            // keys in a row fail, since convert accepts no key element as a value.
            pugi::xml_node valueNode = key.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return false;
            rapidjson::Value value;
            if (!convert(valueNode, value, alloc, depth + 1)) return false;
            out.AddMember(rapidjson::Value(key.child_value(), alloc), value, alloc);
        }
    } else if (std::strcmp(name, "array") == 0) {
        out.SetArray();
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            rapidjson::Value value;
            if (!convert(child, value, alloc, depth + 1)) return false;
            out.PushBack(value, alloc);
        }
    } else if (std::strcmp(name, "string") == 0) {
        out.SetString(node.child_value(), alloc);
    } else if (std::strcmp(name, "integer") == 0) {
        // Text without leading digits gives 0, and a number too large for 64 bits is clamped to
        // the limit.
        out.SetInt64(std::strtoll(node.child_value(), nullptr, 10));
    } else if (std::strcmp(name, "real") == 0) {
        out.SetDouble(std::strtod(node.child_value(), nullptr));
    } else if (std::strcmp(name, "true") == 0) {
        out.SetBool(true);
    } else if (std::strcmp(name, "false") == 0) {
        out.SetBool(false);
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool PlistReader::readFile(const std::string& path, rapidjson::Document& out, std::string& error) {
    pugi::xml_document xml;
    pugi::xml_parse_result result = xml.load_file(path.c_str());
    if (!result) {
        error = path + ": " + result.description();
        return false;
    }
    pugi::xml_node root = xml.child("plist");
    pugi::xml_node top = root.first_child();
    while (top && top.type() != pugi::node_element) top = top.next_sibling();
    // After a failure deeper in the tree, out can already hold part of the content, so callers
    // should use it only on true.
    if (!root || !top || !convert(top, out, out.GetAllocator(), 0)) {
        error = path + ": not a property list";
        return false;
    }
    return true;
}

}  // namespace gildmarch::server
