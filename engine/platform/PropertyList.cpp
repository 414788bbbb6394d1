/*
 * Converts between XML property-list text and a tree of value objects. Reading loads the text into
 * a pugixml document and walks it recursively, finishing each item before adding it to its
 * container; writing walks the objects the same way and appends to a text buffer. Every call makes
 * its own Reader or Writer, so no state is carried from one call to the next. Both directions
 * count depth from 0 at the root and share one limit. A failure is logged where it is found and
 * passed up as null or false, which ends the walk.
 */
#include "platform/PropertyList.h"

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "base/Array.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"

namespace engine {

namespace {

// Downloaded lists are untrusted; a bound on nesting keeps a hostile file
// from exhausting the stack.
constexpr int maxDepth = 256;

bool isBlank(const char* text)
{
    // Empty text counts as blank: the loop ends at the terminator before testing a character.
    for (; *text; ++text)
        if (!std::strchr(" \t\r\n", *text)) return false;
    return true;
}

// Serves a single read: _failed is never reset, so a second read on the same Reader would fail
// without a log line.
class Reader {
public:
    explicit Reader(const std::string& origin) : _origin(origin) {}

    Ref* read(const std::string& text)
    {
        pugi::xml_document document;
        // By default pugixml drops text that is only whitespace. The extra flag keeps it when it
        // is the sole child of its element, so a <string> holding one space reads as that space
        // and not as empty text.
        unsigned int options = pugi::parse_default | pugi::parse_ws_pcdata_single;
        pugi::xml_parse_result result =
            document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
        if (!result) return fail(std::string("not XML (") + result.description() + " at offset " +
                                 std::to_string(result.offset) + ")");
        pugi::xml_node root = onlyElement(document);
        if (!root) return fail("no single root element");
        // The <plist> wrapper is optional; a bare <dict> or <array> root is read as well.
        if (std::strcmp(root.name(), "plist") == 0) {
            root = onlyElement(root);
            if (!root) return fail("<plist> must hold exactly one value");
        }
        if (std::strcmp(root.name(), "dict") != 0 && std::strcmp(root.name(), "array") != 0)
            return fail(std::string("root <") + root.name() + "> is not a dict or array");
        return value(root, 0);
    }

private:
    // Logs the first reason only. The null result lets callers write "return fail(...)"; a caller
    // that gets null from a nested call passes it up without logging again.
    Ref* fail(const std::string& reason)
    {
        if (!_failed) log("PropertyList: %s: %s", _origin.c_str(), reason.c_str());
        _failed = true;
        return nullptr;
    }

    // The one element child; whitespace and comments around it are allowed.
    pugi::xml_node onlyElement(pugi::xml_node parent)
    {
        // An empty node stands for no element, a second element or stray text, so callers report
        // all three with one message.
        pugi::xml_node found;
        for (pugi::xml_node child : parent.children()) {
            if (child.type() == pugi::node_element) {
                if (found) return {};
                found = child;
            } else if (!ignorable(child)) {
                return {};
            }
        }
        return found;
    }

    // Blank text still has to be tolerated here: a <dict> holding nothing but a space keeps that
    // space as a node, because of the parse flag chosen in read().
    static bool ignorable(pugi::xml_node node)
    {
        switch (node.type()) {
        case pugi::node_pcdata: return isBlank(node.value());
        case pugi::node_comment:
        case pugi::node_pi:
        case pugi::node_declaration:
        case pugi::node_doctype: return true;
        default: return false;
        }
    }

    // Text content exactly as written (entities decoded, CDATA included).
    bool text(pugi::xml_node node, std::string& out)
    {
        out.clear();
        // Content may be split over several nodes: "a", a CDATA section "b<" and "c" are joined to
        // "ab<c". Taking the first node alone would lose the rest.
        for (pugi::xml_node child : node.children()) {
            if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
                out += child.value();
            } else if (child.type() != pugi::node_comment) {
                fail(std::string("<") + node.name() + "> holds an element");
                return false;
            }
        }
        return true;
    }

    // The centre of the recursion: dictionary() and array() call back here for each item. Null
    // means a failure that is already logged, never an empty value.
    Ref* value(pugi::xml_node node, int depth)
    {
        // The root has depth 0, so depth 256 still passes and 257 is refused. A leaf counts as a
        // level too.
        if (depth > maxDepth) return fail("nested too deeply");
        const char* name = node.name();
        if (!std::strcmp(name, "dict")) return dictionary(node, depth);
        if (!std::strcmp(name, "array")) return array(node, depth);
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            if (node.first_child() && !ignorable(node.first_child()))
                return fail(std::string("<") + name + "/> must be empty");
            // Only the names "true" and "false" get this far, so the first letter decides.
            return Bool::create(name[0] == 't');
        }
        if (!std::strcmp(name, "string") || !std::strcmp(name, "integer") || !std::strcmp(name, "real") ||
            !std::strcmp(name, "date") || !std::strcmp(name, "data")) {
            std::string content;
            if (!text(node, content)) return nullptr;
            return String::create(content);
        }
        return fail(std::string("unknown element <") + name + ">");
    }

    Ref* dictionary(pugi::xml_node node, int depth)
    {
        Dictionary* dict = Dictionary::create();
        pugi::xml_node child = node.first_child();
        // Steps through the siblings by hand, because one turn consumes two elements, a <key> and
        // its value, plus any blanks before and between them.
        while (child) {
            if (child.type() != pugi::node_element) {
                if (!ignorable(child)) return fail("text inside <dict>");
                child = child.next_sibling();
                continue;
            }
            if (std::strcmp(child.name(), "key") != 0)
                return fail(std::string("<dict> expects <key>, found <") + child.name() + ">");
            std::string key;
            if (!text(child, key)) return nullptr;
            pugi::xml_node valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) {
                if (!ignorable(valueNode)) return fail("text inside <dict>");
                valueNode = valueNode.next_sibling();
            }
            if (!valueNode) return fail("key \"" + key + "\" has no value");
            // Two keys in a row mean the first has no value: <key> a followed by <key> b fails
            // naming "a". Without this test value() would report <key> as an unknown element.
            if (!std::strcmp(valueNode.name(), "key")) return fail("key \"" + key + "\" has no value");
            Ref* item = value(valueNode, depth + 1);
            // One bad item fails the whole dict; a partly filled one is never returned.
            if (!item) return nullptr;
            dict->setObject(item, key);
            child = valueNode.next_sibling();
        }
        return dict;
    }

    // Unlike a dict, each child element is an item by itself, so a plain loop is enough. Order in
    // the file becomes order in the list, and an empty <array> gives an empty list, not null.
    Ref* array(pugi::xml_node node, int depth)
    {
        Array* list = Array::create();
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) {
                if (!ignorable(child)) return fail("text inside <array>");
                continue;
            }
            Ref* item = value(child, depth + 1);
            if (!item) return nullptr;
            list->addObject(item);
        }
        return list;
    }

    std::string _origin;
    bool _failed = false;
};

// Collects the text in _out and gives up at the first value that cannot be written.
class Writer {
public:
    bool write(const Ref* root, std::string& out)
    {
        _out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
        if (!root) return fail("nothing to write");
        if (!value(root, 0)) return false;
        _out += "</plist>\n";
        // The caller's string changes only here, after the whole tree has been written; on failure
        // it keeps its old content.
        out.swap(_out);
        return true;
    }

private:
    bool fail(const std::string& reason)
    {
        log("PropertyList: cannot write: %s", reason.c_str());
        return false;
    }

    void indent(int depth) { _out.append(static_cast<size_t>(depth), '\t'); }

    bool escaped(const std::string& text)
    {
        // Read as unsigned char so that the bytes of multi-byte UTF-8 characters, 0x80 and up, are
        // not taken for negative numbers below 0x20. They are copied unchanged.
        for (unsigned char c : text) {
            switch (c) {
            case '&': _out += "&amp;"; break;
            case '<': _out += "&lt;"; break;
            case '>': _out += "&gt;"; break;
            // A literal carriage return would be folded into a line end on reading.
            case '\r': _out += "&#13;"; break;
            default:
                // Tab and line feed pass as they are; a byte 0x01 fails with "text holds control
                // character 1".
                if (c < 0x20 && c != '\t' && c != '\n')
                    return fail("text holds control character " + std::to_string(c));
                _out += static_cast<char>(c);
            }
        }
        return true;
    }

    bool element(const char* tag, const std::string& text, int depth)
    {
        indent(depth);
        _out += '<';
        _out += tag;
        _out += '>';
        if (!escaped(text)) return false;
        _out += "</";
        _out += tag;
        _out += ">\n";
        return true;
    }

    // 9 significant digits identify a float and 17 a double, so parsing the text gives the same
    // number back: 0.1f is written as 0.100000001. Such texts stay well below the 64 characters of
    // the buffer.
    static std::string formatted(const char* format, double number)
    {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, format, number);
        return buffer;
    }

    // A null object matches none of the casts and ends at the last fail, so a null item inside a
    // container fails the whole write.
    bool value(const Ref* object, int depth)
    {
        if (depth > maxDepth) return fail("nested too deeply");
        if (auto s = dynamic_cast<const String*>(object)) return element("string", s->getString(), depth);
        if (auto i = dynamic_cast<const Integer*>(object))
            return element("integer", std::to_string(i->getValue()), depth);
        if (auto f = dynamic_cast<const Float*>(object))
            return element("real", formatted("%.9g", f->getValue()), depth);
        if (auto d = dynamic_cast<const Double*>(object))
            return element("real", formatted("%.17g", d->getValue()), depth);
        if (auto b = dynamic_cast<const Bool*>(object)) {
            indent(depth);
            _out += b->getValue() ? "<true/>\n" : "<false/>\n";
            return true;
        }
        if (auto a = dynamic_cast<const Array*>(object)) return array(a, depth);
        if (auto d = dynamic_cast<const Dictionary*>(object)) return dictionary(d, depth);
        return fail("an object that is not a value");
    }

    bool array(const Array* list, int depth)
    {
        indent(depth);
        _out += "<array>\n";
        for (const Ref* item : *list)
            if (!value(item, depth + 1)) return false;
        indent(depth);
        _out += "</array>\n";
        return true;
    }

    bool dictionary(const Dictionary* dict, int depth)
    {
        indent(depth);
        _out += "<dict>\n";
        // The two kinds of key are listed by different calls. An integer key 7 is written as the
        // text "7", and comes back as a text key.
        if (dict->usesIntegerKeys()) {
            for (int key : dict->intKeys())
                if (!entry(std::to_string(key), dict->objectForKey(key), depth + 1)) return false;
        } else {
            for (const std::string& key : dict->textKeys())
                if (!entry(key, dict->objectForKey(key), depth + 1)) return false;
        }
        indent(depth);
        _out += "</dict>\n";
        return true;
    }

    // The key goes through the same escaping as any text. The value is written only if the key
    // succeeded, and at the same depth, as both are children of the <dict>.
    bool entry(const std::string& key, const Ref* item, int depth)
    {
        return element("key", key, depth) && value(item, depth);
    }

    std::string _out;
};

}  // namespace

Ref* PropertyList::parse(const std::string& text, const std::string& origin)
{
    return Reader(origin).read(text);
}

Dictionary* PropertyList::parseDictionary(const std::string& text, const std::string& origin)
{
    Ref* root = parse(text, origin);
    // parse() has already logged the reason; only a root of the wrong kind needs a line of its own
    // below.
    if (!root) return nullptr;
    auto dict = dynamic_cast<Dictionary*>(root);
    if (!dict) log("PropertyList: %s: root is not a dict", origin.c_str());
    return dict;
}

Array* PropertyList::parseArray(const std::string& text, const std::string& origin)
{
    Ref* root = parse(text, origin);
    if (!root) return nullptr;
    auto list = dynamic_cast<Array*>(root);
    if (!list) log("PropertyList: %s: root is not an array", origin.c_str());
    return list;
}

bool PropertyList::serialize(const Ref* root, std::string& out)
{
    return Writer().write(root, out);
}

}  // namespace engine
