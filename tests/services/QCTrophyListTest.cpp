/*
 * Checks how trophy conditions are read from XML, how an event is weighed against them, and how an
 * earned trophy is announced. Evaluate turns a condition and an event into a number, and Test
 * earns the trophy when that number reaches 1 and it was not earned before. The list tests write a
 * file into the test's resource folder, mount it, load it by resource name and then send events
 * through TestTrophy. When a dispatcher is set, a newly earned trophy travels through it to the
 * listeners of the achieved event.
 */
#include "engine/services/QCTrophyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/QCEventDispatcher.h"
#include "engine/core/QORResult.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QS_TROPHY_CONDITION.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
using C = QS_TROPHY_CONDITION;

// A record of the type with the value put in that type's field.
C Record(int32_t type, int32_t op, double value, const char* name = "") {
    // Only the field of the given type is set and the others keep their defaults. The value comes
    // as a double because that holds the whole signed and unsigned 32-bit ranges exactly. It must
    // fit the target type, since converting an out-of-range double to an integer is undefined.
    C record;
    record.name = name;
    record.valueType = type;
    record.op = op;
    switch (type) {
        case C::kBool: record.boolValue = value != 0.0 ? 1 : 0; break;
        case C::kFloat: record.floatValue = static_cast<float>(value); break;
        case C::kInt: record.intValue = static_cast<int32_t>(value); break;
        // Unknown types land here too, so the row with type 7 still carries a value.
        default: record.uintValue = static_cast<uint32_t>(value); break;
    }
    return record;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QS_TROPHY_CONDITION, EveryTypeAndOperatorAgainstEvaluateAndTest) {
    struct Row {
        int32_t type;
        int32_t op;
        double condition;
        double event;
        double expected;
    };
    // Where a ratio is given it is event divided by condition: float 1.25 against 2.5 gives 0.5,
    // while int 499 against 500 truncates to 0 and 1499 gives 2. A condition of 0 cannot divide,
    // so the result is a plain 1 or 0, and NaN against 0 gives 0. The lowest int divided by -1
    // gives 2147483648, which does not fit an int32_t, so the result needs a wider type.
    const Row rows[] = {
        // bool: comparisons of bytes; "==" and ">=" both ask for equality.
        {C::kBool, C::kGreater, 0, 1, 1}, {C::kBool, C::kGreater, 1, 1, 0},
        {C::kBool, C::kLess, 1, 0, 1},    {C::kBool, C::kLess, 0, 0, 0},
        {C::kBool, C::kEqual, 1, 1, 1},   {C::kBool, C::kEqual, 1, 0, 0},
        {C::kBool, C::kNotEqual, 1, 0, 1}, {C::kBool, C::kNotEqual, 0, 0, 0},
        {C::kBool, C::kAtLeast, 1, 1, 1}, {C::kBool, C::kAtLeast, 0, 1, 0},
        {C::kBool, C::kAtMost, 1, 0, 1},  {C::kBool, C::kAtMost, 0, 1, 0},
        // float: "==" and ">=" give the ratio.
        {C::kFloat, C::kGreater, 2.5, 3, 1}, {C::kFloat, C::kGreater, 2.5, 2.5, 0},
        {C::kFloat, C::kLess, 60, 59.5, 1},  {C::kFloat, C::kLess, 60, 60, 0},
        {C::kFloat, C::kEqual, 2.5, 5, 2},   {C::kFloat, C::kEqual, 2.5, 1.25, 0.5},
        {C::kFloat, C::kNotEqual, 2.5, 2.5, 0}, {C::kFloat, C::kNotEqual, 2.5, kNaN, 1},
        {C::kFloat, C::kAtLeast, 1, 0.25, 0.25}, {C::kFloat, C::kAtLeast, 1, 1, 1},
        {C::kFloat, C::kAtMost, 60, 60, 1},  {C::kFloat, C::kAtMost, 60, 9999, 0},
        {C::kFloat, C::kEqual, 0, 0, 1},     {C::kFloat, C::kAtLeast, 0, 7, 1},
        {C::kFloat, C::kAtLeast, 0, -1, 0},  {C::kFloat, C::kAtLeast, 0, kNaN, 0},
        // int: truncated integer ratio.
        {C::kInt, C::kGreater, -5, -4, 1},   {C::kInt, C::kGreater, -5, -5, 0},
        {C::kInt, C::kLess, 3, 2, 1},        {C::kInt, C::kLess, 3, 3, 0},
        {C::kInt, C::kEqual, 500, 499, 0},   {C::kInt, C::kEqual, 500, 1000, 2},
        {C::kInt, C::kNotEqual, 6, 5, 1},    {C::kInt, C::kNotEqual, 6, 6, 0},
        {C::kInt, C::kAtLeast, 500, 499, 0}, {C::kInt, C::kAtLeast, 500, 500, 1},
        {C::kInt, C::kAtLeast, 500, 1499, 2}, {C::kInt, C::kAtLeast, -5, -10, 2},
        {C::kInt, C::kAtLeast, -1, -2147483648.0, 2147483648.0},
        {C::kInt, C::kAtMost, 5, 5, 1},      {C::kInt, C::kAtMost, 5, 6, 0},
        {C::kInt, C::kEqual, 0, 0, 1},       {C::kInt, C::kAtLeast, 0, 3, 1},
        {C::kInt, C::kAtLeast, 0, -1, 0},
        // unsigned: unsigned integer ratio.
        {C::kUnsigned, C::kGreater, 5, 4294967295.0, 1}, {C::kUnsigned, C::kGreater, 5, 5, 0},
        {C::kUnsigned, C::kLess, 5, 0, 1},   {C::kUnsigned, C::kLess, 5, 6, 0},
        {C::kUnsigned, C::kEqual, 3, 10, 3}, {C::kUnsigned, C::kEqual, 3, 2, 0},
        {C::kUnsigned, C::kNotEqual, 3, 4, 1}, {C::kUnsigned, C::kNotEqual, 3, 3, 0},
        {C::kUnsigned, C::kAtLeast, 5, 5, 1}, {C::kUnsigned, C::kAtLeast, 5, 4, 0},
        {C::kUnsigned, C::kAtMost, 5, 5, 1}, {C::kUnsigned, C::kAtMost, 5, 6, 0},
        {C::kUnsigned, C::kEqual, 0, 0, 1},  {C::kUnsigned, C::kAtLeast, 0, 9, 1},
        // Types and operators outside the tables.
        {7, C::kAtLeast, 1, 1, 0},           {C::kInt, 6, 1, 1, 0},
        {C::kFloat, -1, 1, 1, 0},
    };
    for (const Row& row : rows) {
        // Many rows share the same assertions, so the trace is what tells which row failed.
        SCOPED_TRACE("type " + std::to_string(row.type) + " op " + std::to_string(row.op) + " c " +
                     std::to_string(row.condition) + " e " + std::to_string(row.event));
        const C condition = Record(row.type, row.op, row.condition);
        const C event = Record(row.type, C::kGreater, row.event);  // the event's own operator plays no part
        EXPECT_EQ(C::Evaluate(condition, event), row.expected);

        // A new trophy for each row keeps an earlier success from blocking the next one. The ratio
        // counts as met from 1 upwards, so an "==" condition of 500 is also met by 1000, whose
        // ratio is 2, but a float ratio of 0.5 is not enough.
        G_TROPHY trophy;
        trophy.conditions.push_back(condition);
        EXPECT_EQ(trophy.Test(event), row.expected >= 1.0);
        EXPECT_FALSE(trophy.Test(event));  // earned once at most
        EXPECT_EQ(trophy.achieved, row.expected >= 1.0 ? 1 : 0);
    }
}

TEST(QS_TROPHY_CONDITION, NamesMustMatchExactly) {
    const C condition = Record(C::kInt, C::kAtLeast, 500, "money");
    EXPECT_EQ(C::Evaluate(condition, Record(C::kInt, C::kAtLeast, 1000, "money")), 2.0);
    // An empty name, another case, a trailing space and a shortened name each give 0, although the
    // value alone would give 2.
    for (const char* other : {"", "Money", "money ", "mone"})
        EXPECT_EQ(C::Evaluate(condition, Record(C::kInt, C::kAtLeast, 1000, other)), 0.0) << other;
    G_TROPHY trophy;
    trophy.conditions.push_back(condition);
    EXPECT_FALSE(trophy.Test(Record(C::kInt, C::kAtLeast, 1000, "coins")));
    EXPECT_EQ(trophy.achieved, 0);
}

TEST(QS_TROPHY_CONDITION, TheEventUsesOnlyTheConditionsType) {
    // Reports keep values of earlier steps: only the field of the condition's type counts.
    C event = Record(C::kFloat, C::kGreater, 1.0);
    // The event calls itself a float, yet the unsigned condition reads its unsigned field: 4
    // against 5 truncates to 0, and 5 against 5 gives 1.
    event.uintValue = 4;
    EXPECT_EQ(C::Evaluate(Record(C::kUnsigned, C::kAtLeast, 5), event), 0.0);
    event.uintValue = 5;
    EXPECT_EQ(C::Evaluate(Record(C::kUnsigned, C::kAtLeast, 5), event), 1.0);
}

TEST(QS_TROPHY_CONDITION, ReadFromItsAttributes) {
    struct Row {
        const char* element;
        bool read;
        int32_t type;
        int32_t op;
        double value;
        const char* name;
    };
    // Numbers are read as far as they make sense: "2.5e1x" gives 25, "12abc" gives 12 and "junk"
    // gives 0. A signed value that is too large stops at 2147483647, and -1 as unsigned wraps to
    // 4294967295. An unknown or empty type becomes bool, and an unknown or empty operator becomes
    // "at least". A type, operator or value attribute that is absent makes the read fail, while an
    // absent name is simply empty.
    const Row rows[] = {
        {R"(<c name="money" value_type="int" value="500" operator=">="/>)", true, C::kInt, C::kAtLeast, 500, "money"},
        {R"(<c value_type="uint" value="-1" operator="&lt;="/>)", true, C::kUnsigned, C::kAtMost, 4294967295.0, ""},
        {R"(<c value_type="float" value="2.5e1x" operator="=="/>)", true, C::kFloat, C::kEqual, 25, ""},
        {R"(<c value_type="float" value="junk" operator="!="/>)", true, C::kFloat, C::kNotEqual, 0, ""},
        {R"(<c value_type="int" value="12abc" operator=">"/>)", true, C::kInt, C::kGreater, 12, ""},
        {R"(<c value_type="int" value="99999999999" operator="&lt;"/>)", true, C::kInt, C::kLess, 2147483647, ""},
        {R"(<c value_type="bool" value="Yes" operator="=="/>)", true, C::kBool, C::kEqual, 1, ""},
        {R"(<c value_type="bool" value="no" operator="=="/>)", true, C::kBool, C::kEqual, 0, ""},
        {R"(<c value_type="double" value="t" operator="=>"/>)", true, C::kBool, C::kAtLeast, 1, ""},
        {R"(<c value_type="" value="1" operator=""/>)", true, C::kBool, C::kAtLeast, 1, ""},
        {R"(<c value="1" operator=">="/>)", false, 0, 0, 0, ""},
        {R"(<c value_type="int" operator=">="/>)", false, 0, 0, 0, ""},
        {R"(<c value_type="int" value="1"/>)", false, 0, 0, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(row.element));
        C condition;
        ASSERT_EQ(condition.LoadFromXml(document.first_child()), row.read);
        // After a refused read there are no fields worth comparing.
        if (!row.read) continue;
        EXPECT_EQ(condition.valueType, row.type);
        EXPECT_EQ(condition.op, row.op);
        EXPECT_EQ(condition.name, row.name);
        // The expected record has just one field set, so comparing all four also proves that
        // reading leaves the other three at their defaults.
        const C expected = Record(row.type, row.op, row.value);
        EXPECT_EQ(condition.boolValue, expected.boolValue);
        EXPECT_EQ(condition.floatValue, expected.floatValue);
        EXPECT_EQ(condition.intValue, expected.intValue);
        EXPECT_EQ(condition.uintValue, expected.uintValue);
    }
}

// Hears the trophy event and writes which trophy it was told of.
struct TrophyRecorder : gListener {
    std::vector<std::string> heard;
    void OnTrophy(G_TROPHY* trophy) { heard.push_back(trophy->name); }
};
// Its handler takes no argument, whereas the achieved event carries a trophy pointer. The counter
// shows whether a handler of the wrong shape was called all the same.
struct WrongPayload : gListener {
    int calls = 0;
    void OnNothing() { ++calls; }
};

class QCTrophyListTest : public QCResourceTest {
protected:
    QCTrophyList list;

    void Write(const std::string& file, const std::string& text) {
        WriteBytes(resources / "other" / file, TextBytes(text));
    }
    // The file goes to the folder "other", which is then mounted as a group; the resource name is
    // that group, a space and the file name. The mount is checked with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    bool Load(const std::string& text) {
        Write("trophies.xml", text);
        EXPECT_EQ(QOR::MountRepository("other"), QOR::kSuccess);
        return list.Load("other trophies.xml");
    }
};

// Each entry brings a case of its own: a full trophy, two conditions, another tag with a bonus
// that is no number, a condition without an operator, pictures given as child elements, and a name
// used twice.
const char* const kTrophies = R"(<?xml version="1.0"?>
<trophies>
    <trophy name="money" gc_id="coins.500" desc="money_desc" image_open="gui open.png" image_close="gui closed.png" bonus="250">
        <condition><c name="money" value_type="int" value="500" operator="&gt;="/></condition>
    </trophy>
    <!-- a note between trophies -->
    <trophy name="two" bonus="">
        <condition>
            <c value_type="int" value="1" operator="&gt;="/>
            <c value_type="int" value="2" operator="&gt;="/>
        </condition>
    </trophy>
    <medal name="half" bonus="x">
        <condition><c value_type="float" value="2.5" operator="=="/></condition>
    </medal>
    <trophy name="skipped" bonus="-3">
        <condition><c value_type="int" value="1"/><d value_type="uint" value="2" operator="&lt;="/></condition>
    </trophy>
    <trophy name="pictures" image_open="gui a.png" image_close="gui b.png">
        <image_open TEXTURE="gui c.png"><ANIMATION grid="2 1"/></image_open>
        <image_close><SIZE>10 10</SIZE><ANIMATION/></image_close>
    </trophy>
    <trophy name="money" bonus="1"/>
</trophies>)";

TEST_F(QCTrophyListTest, TrophiesAreReadWithTheirPicturesAndConditions) {
    ASSERT_TRUE(Load(kTrophies));
    // The medal counts in spite of its tag, the comment does not, and the second "money" stays in
    // the list as an entry of its own.
    ASSERT_EQ(list.trophies.size(), 6u);
    const G_TROPHY& money = *list.Find("money");
    EXPECT_EQ(&money, list.trophies[0].get());  // the first of that name
    EXPECT_EQ(money.gcId, "coins.500");
    EXPECT_EQ(money.desc, "money_desc");
    EXPECT_EQ(money.imageOpen.textureName, "gui open.png");
    EXPECT_EQ(money.imageClose.textureName, "gui closed.png");
    EXPECT_EQ(money.bonus, 250);
    EXPECT_EQ(money.achieved, 0);
    ASSERT_EQ(money.conditions.size(), 1u);
    EXPECT_EQ(money.conditions[0].name, "money");
    // An empty bonus and the bonus "x" both read as 0, but a negative one is kept as written.
    EXPECT_EQ(list.Find("two")->bonus, 0);
    EXPECT_EQ(list.Find("two")->conditions.size(), 2u);
    EXPECT_EQ(list.Find("half")->bonus, 0);
    EXPECT_EQ(list.Find("skipped")->bonus, -3);
    // The first condition lacks its operator and is dropped without losing the trophy. The second
    // is read although its tag is d, so the tag of a condition does not matter.
    ASSERT_EQ(list.Find("skipped")->conditions.size(), 1u);
    EXPECT_EQ(list.Find("skipped")->conditions[0].op, C::kAtMost);
    // The child pictures come last: one with a texture of its own replaces the attribute's, one
    // without clears it.
    const G_TROPHY& pictures = *list.Find("pictures");
    EXPECT_EQ(pictures.imageOpen.textureName, "gui c.png");
    EXPECT_EQ(pictures.imageOpen.columns, 2);
    EXPECT_EQ(pictures.imageClose.textureName, "");
    EXPECT_EQ(pictures.imageClose.width, 10.0f);
    EXPECT_EQ(list.Find("Money"), nullptr);
    // References taken from the list above must not be used after this.
    list.Destruct();
    EXPECT_TRUE(list.trophies.empty());
}

TEST_F(QCTrophyListTest, AnEarnedTrophyIsAnnouncedOnceToEachListener) {
    ASSERT_TRUE(Load(kTrophies));
    QCEventDispatcher dispatcher;
    // The list keeps a plain pointer to this local object and, as a fixture member, outlives it;
    // the pointer is set back to null further down.
    list.dispatcher = &dispatcher;
    // The third recorder is added to the dispatcher but never listens to the event, so it stands
    // for a listener with no interest in it.
    TrophyRecorder first, second, deaf;
    WrongPayload wrong;
    for (TrophyRecorder* recorder : {&first, &second})
        recorder->Listen(QCTrophyList::kAchievedEvent, Closure<G_TROPHY*>::Of<&TrophyRecorder::OnTrophy>(recorder));
    wrong.Listen(QCTrophyList::kAchievedEvent, Closure<>::Of<&WrongPayload::OnNothing>(&wrong));
    // The mismatched and the deaf listener stand between the two recorders, so passing over them
    // must not keep the event from the last one. The element type is spelled out because the
    // pointers differ in type and nothing common could be deduced.
    for (gListener* listener : std::initializer_list<gListener*>{&first, &wrong, &deaf, &second})
        dispatcher.AddListener(listener);

    // 499 / 500 truncates to 0, so nothing is earned or announced; 500 gives 1 and earns it. The
    // 1000 that follows would give 2, but the trophy is already earned, so the call returns false
    // and each recorder still holds one name.
    EXPECT_FALSE(list.TestTrophy("money", Record(C::kInt, C::kGreater, 499, "money")));
    EXPECT_TRUE(first.heard.empty());
    EXPECT_TRUE(list.TestTrophy("money", Record(C::kInt, C::kGreater, 500, "money")));
    EXPECT_FALSE(list.TestTrophy("money", Record(C::kInt, C::kGreater, 1000, "money")));
    EXPECT_EQ(list.Find("money")->achieved, 1);
    EXPECT_EQ(first.heard, std::vector<std::string>{"money"});
    EXPECT_EQ(second.heard, std::vector<std::string>{"money"});
    EXPECT_EQ(wrong.calls, 0);  // another payload type is reported, never called

    // The value would meet either condition alone, with 100 / 1 and 100 / 2, yet a trophy with two
    // conditions is not earned by it.
    EXPECT_FALSE(list.TestTrophy("two", Record(C::kInt, C::kGreater, 100)));
    // 5.0 / 2.5 gives 2, which is enough for an "==" condition on floats.
    EXPECT_TRUE(list.TestTrophy("half", Record(C::kFloat, C::kGreater, 5.0)));
    EXPECT_FALSE(list.TestTrophy("nobody", Record(C::kFloat, C::kGreater, 5.0)));
    EXPECT_EQ(first.heard, (std::vector<std::string>{"money", "half"}));

    list.dispatcher = nullptr;  // without a dispatcher the trophy is still earned
    // The one condition left on this trophy is unsigned "at most 2", which 1 meets. The return
    // value is true as before, but the recorders hear nothing more.
    EXPECT_TRUE(list.TestTrophy("skipped", Record(C::kUnsigned, C::kGreater, 1)));
    EXPECT_EQ(first.heard.size(), 2u);
}

TEST_F(QCTrophyListTest, AMissingFileOrListAddsNothing) {
    // Nothing has been written or mounted yet, so the resource cannot be found.
    EXPECT_FALSE(list.Load("other trophies.xml"));
    // The file exists this time, but its root element is not trophies, so the trophy inside it is
    // not taken.
    EXPECT_FALSE(Load("<achievements><trophy name=\"a\"/></achievements>"));
    EXPECT_TRUE(list.trophies.empty());
    EXPECT_FALSE(list.TestTrophy("a", C{}));
}
}  // namespace
