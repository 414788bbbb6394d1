/*
 * Takes property lists through PropertyList in both directions, from XML text to trees of value
 * objects and back. Reading yields only Dictionary, Array, String and Bool, with numbers, dates
 * and data kept as their text, so the round trips compare texts or convert them on request. Bad
 * input answers null and logs a line with the source name passed beside the text; refused output
 * leaves the caller's string alone. The objects belong to the autorelease pool, which each fixture
 * drains after a test, so no tree may be kept from one test to the next.
 */
#include <gtest/gtest.h>

#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/String.h"
#include "platform/FileUtils.h"
#include "platform/PropertyList.h"

using namespace engine;

namespace {
// Puts the usual XML declaration and plist element around a body, so that a case shows only the
// part it is about.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// Opens all arrays and then closes them, so nestedArrays(2) is two arrays, one in the other. The
// text is well formed, which leaves the depth as the only ground for refusing it.
std::string nestedArrays(int depth)
{
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<array>";
    for (int i = 0; i < depth; ++i) text += "</array>";
    return text;
}

// Structural equality of value objects, as a reader of a list sees them.
bool sameValue(const Ref* a, const Ref* b)
{
    // The kind of the first value picks the comparison, and the second must be of the same kind: a
    // cast that fails gives null and so false.
    if (auto s = dynamic_cast<const String*>(a)) return s->isEqual(b);
    if (auto x = dynamic_cast<const Bool*>(a)) {
        auto y = dynamic_cast<const Bool*>(b);
        return y && x->getValue() == y->getValue();
    }
    if (auto x = dynamic_cast<const Array*>(a)) {
        auto y = dynamic_cast<const Array*>(b);
        // Comparing the counts first keeps the index below within both arrays.
        if (!y || x->count() != y->count()) return false;
        for (unsigned int i = 0; i < x->count(); ++i)
            if (!sameValue(x->objectAtIndex(i), y->objectAtIndex(i))) return false;
        return true;
    }
    if (auto x = dynamic_cast<const Dictionary*>(a)) {
        auto y = dynamic_cast<const Dictionary*>(b);
        // The key lists are compared in order, so the same entries in another order are not equal.
        // Once they match, each key below is known to exist in both.
        if (!y || x->count() != y->count() || x->textKeys() != y->textKeys()) return false;
        for (const std::string& key : x->textKeys())
            if (!sameValue(x->objectForKey(key), y->objectForKey(key))) return false;
        return true;
    }
    // Reached by number objects and by null. A parsed list holds neither, so a tree containing one
    // cannot equal what is read back.
    return false;
}

struct PropertyLists : ::testing::Test {
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};
}  // namespace

struct LeafCase {
    const char* name;
    const char* xml;
    const char* text;  // expected String text; null when a Bool is expected
    // Looked at only when text is null; the text cases fill it with false.
    bool flag;
};

// GoogleTest calls this to describe a failing parameter and would otherwise print raw bytes. It is
// found through the type, so it has to stay in the same namespace as LeafCase.
void PrintTo(const LeafCase& c, std::ostream* os) { *os << c.name; }

class PropertyListLeaves : public ::testing::TestWithParam<LeafCase> {
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_P(PropertyListLeaves, ReadAsWritten)
{
    const LeafCase& c = GetParam();
    // The leaf is placed under a key because a root must be a dict or an array; alone it would be
    // refused.
    Dictionary* dict = PropertyList::parseDictionary(plist(std::string("<dict><key>v</key>") + c.xml + "</dict>"), "leaf");
    ASSERT_NE(dict, nullptr);
    Ref* value = dict->objectForKey("v");
    if (c.text) {
        auto s = dynamic_cast<String*>(value);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getString(), c.text);
    } else {
        auto b = dynamic_cast<Bool*>(value);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getValue(), c.flag);
    }
}

// Numbers keep their spelling: 0042 does not become 42 and 1.50 keeps its zero. Spaces inside a
// string count as well, even when there is nothing else. The name of a case becomes part of its
// test name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PropertyListLeaves,
    ::testing::Values(
        LeafCase{"Text", "<string>Fire Dragon</string>", "Fire Dragon", false},
        LeafCase{"IntegerStaysText", "<integer>0042</integer>", "0042", false},
        LeafCase{"NegativeInteger", "<integer>-7</integer>", "-7", false},
        LeafCase{"RealStaysText", "<real>1.50</real>", "1.50", false},
        LeafCase{"TrueFlag", "<true/>", nullptr, true},
        LeafCase{"FalseFlag", "<false/>", nullptr, false},
        LeafCase{"DateAsText", "<date>2024-01-02T03:04:05Z</date>", "2024-01-02T03:04:05Z", false},
        LeafCase{"DataAsText", "<data>AAEC</data>", "AAEC", false},
        LeafCase{"Entities", "<string>a &amp; b &lt;c&gt; &quot;d&quot; &#233;</string>", "a & b <c> \"d\" \xC3\xA9", false},
        LeafCase{"Cdata", "<string><![CDATA[<b>bold</b>]]></string>", "<b>bold</b>", false},
        LeafCase{"EmptyText", "<string></string>", "", false},
        LeafCase{"SelfClosedText", "<string/>", "", false},
        LeafCase{"OnlySpaces", "<string>  </string>", "  ", false},
        LeafCase{"InnerSpacesAndLines", "<string> two\n lines </string>", " two\n lines ", false},
        LeafCase{"Utf8", "<string>\xE7\x81\xAB\xE9\xBE\x8D</string>", "\xE7\x81\xAB\xE9\xBE\x8D", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyLists, NestingKeepsOrderAndKinds)
{
    // The indentation between the elements is text to an XML reader and must be ignored there.
    // emptyArray holds nothing but a line break and still has to count zero entries.
    Dictionary* root = PropertyList::parseDictionary(plist(R"(<dict>
        <key>frames</key>
        <dict>
            <key>card.png</key><dict><key>frame</key><string>{{0,0},{64,64}}</string><key>rotated</key><false/></dict>
        </dict>
        <key>list</key>
        <array><integer>1</integer><array><string>deep</string></array><dict/></array>
        <key>emptyDict</key><dict></dict>
        <key>emptyArray</key><array>
        </array>
    </dict>)"), "nested");
    ASSERT_NE(root, nullptr);
    // Keys are answered in the order of the document, which writing a list back relies on.
    EXPECT_EQ(root->textKeys(), (std::vector<std::string>{"frames", "list", "emptyDict", "emptyArray"}));
    auto frames = dynamic_cast<Dictionary*>(root->objectForKey("frames"));
    ASSERT_NE(frames, nullptr);
    auto card = dynamic_cast<Dictionary*>(frames->objectForKey("card.png"));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->valueForKey("frame")->getString(), "{{0,0},{64,64}}");
    auto list = dynamic_cast<Array*>(root->objectForKey("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    // Index 1 is the array between the integer and the empty dict, so the order of entries is
    // checked together with their kinds.
    auto inner = dynamic_cast<Array*>(list->objectAtIndex(1));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(static_cast<String*>(inner->objectAtIndex(0))->getString(), "deep");
    EXPECT_EQ(dynamic_cast<Dictionary*>(list->objectAtIndex(2))->count(), 0u);
    EXPECT_EQ(dynamic_cast<Dictionary*>(root->objectForKey("emptyDict"))->count(), 0u);
    EXPECT_EQ(dynamic_cast<Array*>(root->objectForKey("emptyArray"))->count(), 0u);
}

TEST_F(PropertyLists, RepeatedKeyKeepsItsPlaceAndTheLastValue)
{
    Dictionary* dict = PropertyList::parseDictionary(
        plist("<dict><key>a</key><string>1</string><key>b</key><string>2</string><key>a</key><string>3</string></dict>"),
        "repeated");
    ASSERT_NE(dict, nullptr);
    // The key a keeps first place from its first appearance, while its value is the 3 that came
    // last.
    EXPECT_EQ(dict->textKeys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict->valueForKey("a")->getString(), "3");
}

TEST_F(PropertyLists, ArrayRootAndBareRootWithoutPlistElement)
{
    Array* list = PropertyList::parseArray(plist("<array><string>a</string><true/></array>"), "array");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2u);
    // Neither the XML declaration nor the plist element is required; the root value may stand
    // alone.
    Dictionary* bare = PropertyList::parseDictionary("<dict><key>k</key><string>v</string></dict>", "bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->valueForKey("k")->getString(), "v");
}

struct MalformedCase {
    const char* name;
    std::string text;
    const char* reason;  // part of the log line
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedPropertyLists : public ::testing::TestWithParam<MalformedCase> {
    void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_P(MalformedPropertyLists, AnswerNullWithOneClearLogLine)
{
    const MalformedCase& c = GetParam();
    LogCapture capture;
    EXPECT_EQ(PropertyList::parse(c.text, "bad.plist"), nullptr);
    // This must stop the test when it fails, because the next lines read the first log line.
    ASSERT_EQ(capture.lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this tests that the line begins with
    // the source name.
    EXPECT_EQ(capture.lines()[0].rfind("PropertyList: bad.plist: ", 0), 0u) << capture.lines()[0];
    EXPECT_TRUE(capture.containsSubstring(c.reason)) << capture.lines()[0];
}

// The first four texts fail as XML. The others are well-formed XML that breaks a rule of property
// lists, so each has a reason of its own. In TwoKeysInARow the key b stands where the value of a
// is due, so the complaint is about a.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPropertyLists,
    ::testing::Values(
        MalformedCase{"Empty", "", "not XML"},
        MalformedCase{"NotXml", "frames = {}", "not XML"},
        MalformedCase{"Truncated", plist("<dict><key>a</key><string>b</str"), "not XML"},
        MalformedCase{"UnclosedDict", "<plist><dict><key>a</key><string>b</string></plist>", "not XML"},
        MalformedCase{"LeafRoot", plist("<string>x</string>"), "not a dict or array"},
        MalformedCase{"TwoRootValues", plist("<dict/><dict/>"), "exactly one value"},
        MalformedCase{"KeyWithoutValue", plist("<dict><key>a</key></dict>"), "key \"a\" has no value"},
        MalformedCase{"TwoKeysInARow", plist("<dict><key>a</key><key>b</key><string>c</string></dict>"), "key \"a\" has no value"},
        MalformedCase{"ValueWithoutKey", plist("<dict><string>c</string></dict>"), "expects <key>"},
        MalformedCase{"UnknownElement", plist("<dict><key>a</key><color>red</color></dict>"), "unknown element <color>"},
        MalformedCase{"ElementInsideText", plist("<array><string>a<b/>c</string></array>"), "holds an element"},
        MalformedCase{"StrayText", plist("<array>loose<string>a</string></array>"), "text inside <array>"},
        MalformedCase{"HostileNesting", plist(nestedArrays(1000)), "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyLists, WrongRootKindIsNullAndLogged)
{
    LogCapture capture;
    // An empty array parses without error; only the kind of root asked for is wrong. The log
    // therefore speaks of the root and not of the XML.
    EXPECT_EQ(PropertyList::parseDictionary(plist("<array/>"), "list.plist"), nullptr);
    EXPECT_EQ(PropertyList::parseArray(plist("<dict/>"), "dict.plist"), nullptr);
    EXPECT_TRUE(capture.contains("PropertyList: list.plist: root is not a dict"));
    EXPECT_TRUE(capture.contains("PropertyList: dict.plist: root is not an array"));
}

TEST_F(PropertyLists, WrittenListReadsBackEqual)
{
    Dictionary* root = Dictionary::create();
    root->setObject(String::create("a & b <c> \"quoted\" 'single'"), "escapes");
    // An XML reader turns a carriage return with line feed into one line feed, so the writer must
    // escape the carriage return for this text to come back unchanged.
    root->setObject(String::create("  padded\ttabs\r\nwindows line\n"), "spacing");
    root->setObject(String::create(""), "empty");
    root->setObject(String::create("\xE7\x81\xAB"), "utf8");
    root->setObject(String::create("12"), "numberText");
    root->setObject(Bool::create(true), "flipX");
    root->setObject(Bool::create(false), "flipY");
    Array* list = Array::create();
    list->addObject(String::create("x"));
    // An empty dictionary and an empty array must come back as their own kinds, not as nothing or
    // as each other.
    list->addObject(Dictionary::create());
    list->addObject(Array::create());
    root->setObject(list, "list");
    Dictionary* inner = Dictionary::create();
    // Keys are written as text too, so the ampersand needs the same escaping as in a value.
    inner->setObject(String::create("deep"), "key with spaces & amp");
    root->setObject(inner, "inner");

    std::string text;
    ASSERT_TRUE(PropertyList::serialize(root, text));
    Dictionary* back = PropertyList::parseDictionary(text, "written");
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(sameValue(root, back)) << text;
}

TEST_F(PropertyLists, NumbersAndIntegerKeysAreWrittenAsTheirTexts)
{
    Dictionary* byId = Dictionary::create();
    byId->setObject(Integer::create(-3), 10);
    // The checks below compare with plain equality, so the written text must carry enough digits
    // to give the same float and double back. Rounding to six digits would do for 0.1 but not for
    // every value.
    byId->setObject(Float::create(0.1f), 20);
    byId->setObject(Double::create(0.1), 30);
    std::string text;
    ASSERT_TRUE(PropertyList::serialize(byId, text));
    Dictionary* back = PropertyList::parseDictionary(text, "numbers");
    ASSERT_NE(back, nullptr);
    // Integer keys come back as text, because a property list key is text. A dictionary keyed by
    // number is therefore read by "10" after a round trip, not by 10.
    EXPECT_EQ(back->textKeys(), (std::vector<std::string>{"10", "20", "30"}));
    EXPECT_EQ(back->valueForKey("10")->intValue(), -3);
    EXPECT_EQ(back->valueForKey("20")->floatValue(), 0.1f);
    EXPECT_EQ(back->valueForKey("30")->doubleValue(), 0.1);
}

TEST_F(PropertyLists, UnwritableValuesRefuseTheWholeList)
{
    // Foreign can be stored like any other Ref but is none of the value kinds, so the writer has
    // no element for it.
    struct Foreign : Ref {};
    struct Case { const char* name; Ref* value; const char* reason; };
    Foreign* foreign = new Foreign();
    // Gives the creator's reference to the pool, so the object is freed in TearDown like the
    // created values.
    foreign->autorelease();
    // The literal is split after \x01 because b is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    const Case cases[] = {
        {"ControlCharacter", String::create(std::string("a\x01" "b")), "control character 1"},
        {"NotAValue", foreign, "not a value"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        Dictionary* root = Dictionary::create();
        root->setObject(c.value, "v");
        // A text set beforehand shows that a refusal leaves the output as it was, with no
        // half-written list in it.
        std::string text = "untouched";
        EXPECT_FALSE(PropertyList::serialize(root, text)) << c.name;
        EXPECT_EQ(text, "untouched") << c.name;
        EXPECT_TRUE(capture.containsSubstring(c.reason)) << c.name;
    }
    LogCapture capture;
    std::string text;
    EXPECT_FALSE(PropertyList::serialize(nullptr, text));
}

TEST_F(PropertyLists, FileUtilsReadsFromText)
{
    Dictionary* dict = FileUtils::getInstance()->createDictionaryWithContentsOfText(
        plist("<dict><key>langDataDict</key><dict><key>1</key><string>Start</string></dict></dict>"));
    ASSERT_NE(dict, nullptr);
    auto lang = dynamic_cast<Dictionary*>(dict->objectForKey("langDataDict"));
    ASSERT_NE(lang, nullptr);
    EXPECT_EQ(lang->valueForKey("1")->getString(), "Start");

    LogCapture capture;
    // Text passed directly has no file name, so the log line calls its source "text".
    EXPECT_EQ(FileUtils::getInstance()->createDictionaryWithContentsOfText("<dict><key>"), nullptr);
    EXPECT_TRUE(capture.containsSubstring("PropertyList: text: not XML"));
}
