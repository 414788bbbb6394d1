#include "textures/ResourcePath.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::string ResourcePath::fullPathFor(const std::string& name)
{
    if (name.empty()) return "";
    std::error_code error;
    if (std::filesystem::is_regular_file(name, error)) return name;
    return "";
}

std::string ResourcePath::relativeTo(const std::string& name, const std::string& otherFile)
{
    const auto slash = otherFile.find_last_of('/');
    if (slash == std::string::npos) return name;
    return otherFile.substr(0, slash + 1) + name;
}

bool ResourcePath::readFile(const std::string& fullPath, std::vector<unsigned char>& bytes)
{
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace engine

// --- property lists ----------------------------------------------------------
#include <pugixml.hpp>

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Number.h"
#include "base/String.h"

namespace engine {

namespace {
Ref* plistValue(const pugi::xml_node& node, int depth);

Dictionary* plistDictionary(const pugi::xml_node& node, int depth)
{
    Dictionary* dict = Dictionary::create();
    for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) break;
        if (Ref* object = plistValue(value, depth + 1)) dict->setObject(object, key.text().as_string());
    }
    return dict;
}

// Leaf numbers stay text, as the game reads them with atoi/strtod.
Ref* plistValue(const pugi::xml_node& node, int depth)
{
    if (depth > 64) return nullptr;  // a pathological nesting is dropped, not followed
    const std::string name = node.name();
    if (name == "dict") return plistDictionary(node, depth);
    if (name == "array") {
        Array* array = Array::create();
        for (pugi::xml_node item : node.children()) {
            if (item.type() != pugi::node_element) continue;
            if (Ref* object = plistValue(item, depth + 1)) array->addObject(object);
        }
        return array;
    }
    if (name == "true") return Bool::create(true);
    if (name == "false") return Bool::create(false);
    if (name == "string" || name == "integer" || name == "real" || name == "date" || name == "data") {
        return String::create(node.text().as_string());
    }
    return nullptr;
}
}  // namespace

Dictionary* ResourcePath::readPropertyList(const std::string& fullPath)
{
    std::vector<unsigned char> bytes;
    if (fullPath.empty() || !readFile(fullPath, bytes)) return nullptr;
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size())) return nullptr;
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) root = document.child("dict");
    if (!root) return nullptr;
    return plistDictionary(root, 0);
}

}  // namespace engine
