/*
 * Checks who owns reference counted objects and how the value classes built on them behave. A new
 * object has one reference, held by its creator; autorelease hands that one to the pool, and
 * RefPtr and the containers add their own. Values from create() are in the pool from the start, so
 * the tests that make them drain it at the end and use no such pointer afterwards.
 */
#include <gtest/gtest.h>

#include <typeinfo>

#include "base/Array.h"
#include "base/AutoreleasePool.h"
#include "base/Dictionary.h"
#include "base/Log.h"
#include "base/Number.h"
#include "base/RefPtr.h"
#include "base/String.h"

using namespace engine;

namespace {
struct Tracked : Ref {
    // Counts the objects not yet destroyed. The tests compare it with fixed numbers, so each must
    // bring it back to zero before it ends.
    static int alive;
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
};
int Tracked::alive = 0;
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains)
{
    Tracked* t = new Tracked();
    t->autorelease();
    EXPECT_EQ(Tracked::alive, 1);
    EXPECT_TRUE(AutoreleasePool::getInstance()->contains(t));
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Ref, RefPtrRetainsNewAndReleasesOld)
{
    RefPtr<Tracked> holder;
    {
        Tracked* a = new Tracked();
        holder = a;
        // One reference is the creator's and one the holder's. Releasing the first leaves the
        // holder as the only owner.
        EXPECT_EQ(a->retainCount(), 2u);
        a->release();
        EXPECT_EQ(a->retainCount(), 1u);
        // The holder had the last reference to a, so taking the new object destroys it. The new
        // one now counts two, again creator and holder.
        holder = new Tracked();  // a goes
        holder->release();       // drop the creator's reference; holder keeps one
    }
    EXPECT_EQ(Tracked::alive, 1);
    holder = nullptr;
    EXPECT_EQ(Tracked::alive, 0);
}

TEST(Values, ContainersRetainAndCopyDeeply)
{
    Array* hand = Array::createWithCapacity(7);
    String* card = String::create("12");
    hand->addObject(card);
    // One reference is the pool's and one the array's, so the card would outlive the pool as long
    // as the array held it.
    EXPECT_EQ(card->retainCount(), 2u);
    Dictionary* dict = Dictionary::create();
    dict->setObject(hand, "hand");
    // The copy goes through the array down to the card: both are new objects, while the card still
    // reads 12.
    Dictionary* copy = dict->copy();
    Array* copied = dynamic_cast<Array*>(copy->objectForKey("hand"));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, hand);
    EXPECT_NE(copied->objectAtIndex(0), card);
    EXPECT_EQ(static_cast<String*>(copied->objectAtIndex(0))->intValue(), 12);
    AutoreleasePool::getInstance()->clear();
}

TEST(Values, TextNumbersReadLikeTheCLibrary)
{
    struct Case { const char* text; int i; long l; double d; };
    // The integer readers stop at the first character that is not a digit, so "-2e1" is -2 for
    // them and -20 as a double. In "-12e" the exponent has no digits and is left out of the double
    // as well.
    const Case cases[] = {
        {"42", 42, 42, 42.0},
        {" 7x", 7, 7, 7.0},
        {"3.75", 3, 3, 3.75},
        {"abc", 0, 0, 0.0},
        {"-2e1", -2, -2, -20.0},
        {"", 0, 0, 0.0},
        {"+15", 15, 15, 15.0},
        {"0x1A", 0, 0, 26.0},  // strtod reads hexadecimal, atoi stops at the x
        {"2147483647", 2147483647, 2147483647L, 2147483647.0},
        {"-12e", -12, -12, -12.0},
        {"1700000000", 1700000000, 1700000000L, 1.7e9},
    };
    for (const Case& c : cases) {
        String* s = String::create(c.text);
        EXPECT_EQ(s->intValue(), c.i) << c.text;
        EXPECT_EQ(s->longValue(), c.l) << c.text;
        EXPECT_DOUBLE_EQ(s->doubleValue(), c.d) << c.text;
    }
    AutoreleasePool::getInstance()->clear();
}

TEST(Values, MissingEntriesAnswerNullOrEmptyAndLog)
{
    LogCapture capture;
    Array* a = Array::create();
    EXPECT_EQ(a->objectAtIndex(3), nullptr);
    a->removeObjectAtIndex(0);
    // The read and the removal each log one line, and neither changes the empty array.
    EXPECT_EQ(capture.lines().size(), 2u);
    Dictionary* d = Dictionary::create();
    EXPECT_EQ(d->objectForKey("none"), nullptr);
    EXPECT_EQ(d->valueForKey("none")->getString(), "");
    d->setObject(Integer::create(5), "five");
    // The first entry fixes the kind of key. This one is refused with a log line, so the count
    // stays at 1.
    d->setObject(Integer::create(6), 6);  // integer key in a text-keyed dictionary
    EXPECT_TRUE(capture.containsSubstring("cannot be mixed"));
    EXPECT_EQ(d->count(), 1u);
    AutoreleasePool::getInstance()->clear();
}

TEST(Values, CopiesAreNewEqualValuesAndOtherObjectsAreShared)
{
    Tracked* shared = new Tracked();
    shared->autorelease();
    struct Case { const char* kind; Ref* value; };
    const Case cases[] = {
        {"String", String::create("Ifrit")},
        {"Integer", Integer::create(-4)},
        {"Float", Float::create(0.5f)},
        {"Double", Double::create(1e300)},
        {"Bool", Bool::create(true)},
    };
    for (const Case& c : cases) {
        Ref* copy = copyValue(c.value);
        EXPECT_NE(copy, c.value) << c.kind;
        // typeid looks at the object behind the Ref pointer, so a copy of the right value but
        // another class would fail here.
        EXPECT_EQ(typeid(*copy), typeid(*c.value)) << c.kind;
    }
    EXPECT_EQ(static_cast<Integer*>(copyValue(cases[1].value))->getValue(), -4);
    EXPECT_EQ(static_cast<Double*>(copyValue(cases[3].value))->getValue(), 1e300);
    EXPECT_TRUE(static_cast<String*>(copyValue(cases[0].value))->isEqual(cases[0].value));
    // Tracked is not a value class, so copyValue answers the same object. A deep copy of a
    // container may thus share such entries with the original.
    EXPECT_EQ(copyValue(shared), shared);
    // Type tests tell the kinds apart.
    EXPECT_EQ(dynamic_cast<String*>(cases[1].value), nullptr);
    EXPECT_EQ(dynamic_cast<Float*>(cases[3].value), nullptr);
    AutoreleasePool::getInstance()->clear();
}
