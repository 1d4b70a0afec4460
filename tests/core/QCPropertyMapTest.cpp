/*
 * Exercises a string-keyed property map whose entries hold one text together with integer,
 * unsigned, float and two-component vector readings of it. Values go in through typed setters or
 * XML, and a change to an existing entry travels from the property through its owner link to the
 * map, which finds the key and calls its listener. The listener used here appends to a global
 * journal that the fixture clears before each test, so notifications can be counted as well as
 * values. Later tests cover copying, loading, saving and the global command-line map.
 */
#include "engine/core/QCPropertyMap.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>


namespace {
// The directory comes from a macro that the build has to define.
std::string Fixture(const char* name) { return std::string(QOR_FIXTURES_DIR) + "/core/" + name; }

// Expected readings of one property. The tables fill it by position, so the order of the fields is
// part of each case: integer, unsigned, float, x, y, text.
struct Views {
    int32_t intValue;
    uint32_t uintValue;
    float floatValue;
    float vectorX;
    float vectorY;
    const char* text;
};

void ExpectViews(const QCProperty& property, const Views& views, const std::string& what) {
    EXPECT_EQ(property.intValue, views.intValue) << what;
    EXPECT_EQ(property.uintValue, views.uintValue) << what;
    // Floats are compared exactly, without a tolerance, so an expected literal has to round to the
    // very same float as the code's result.
    EXPECT_EQ(property.floatValue, views.floatValue) << what;
    EXPECT_EQ(property.vectorX, views.vectorX) << what;
    EXPECT_EQ(property.vectorY, views.vectorY) << what;
    EXPECT_EQ(property.text, views.text) << what;
}

// Keeps the address of the property rather than a copy, so a test can check that the listener got
// the map's own entry. The address is good only while that entry lives.
struct Heard {
    intptr_t data;
    std::string key;
    const QCProperty* property;
};
// Global because the listener's data pointer is used as a plain number here and so cannot lead to
// a journal.
std::vector<Heard> gHeard;

// The data pointer is never dereferenced, only turned back into the number that ListenWith packed
// into it.
void Listen(void* data, const std::string& key, QCProperty* property) {
    gHeard.push_back({reinterpret_cast<intptr_t>(data), key, property});
}

// A listener whose object stands for the number.
QCPropertyMap::Listener ListenWith(intptr_t data) { return {reinterpret_cast<void*>(data), &Listen}; }

class QCPropertyMapTest : public ::testing::Test {
protected:
    void SetUp() override { gHeard.clear(); }
};

TEST_F(QCPropertyMapTest, AFreshPropertyIsEmpty) {
    const QCProperty property;
    ExpectViews(property, {0, 0, 0, 0, 0, ""}, "fresh");
    // Both links stay null until a map takes the property in. The setter tests below use such
    // free-standing properties, so setters have to work without an owner.
    EXPECT_EQ(property.owner, nullptr);
    EXPECT_EQ(property.onChange, nullptr);
}

TEST_F(QCPropertyMapTest, SetStringParsesEveryView) {
    struct Case {
        const char* text;
        Views views;
    };
    // Numbers are read from the front and stop at the first character that does not fit, so
    // "12abc" gives 12 and "a b" gives 0. The vector needs a space: "-1" leaves both components 0.
    // Two spaces in a row leave an empty second piece, so "3  4" gives 3 and 0, and a third number
    // is ignored. A negative integer wraps in the unsigned view, -1 becoming 4294967295.
    const Case cases[] = {
        {"True", {0, 0, 0.0f, 0, 0, "True"}},
        {"12abc", {12, 12, 12.0f, 0, 0, "12abc"}},
        {"3 4", {3, 3, 3.0f, 3, 4, "3 4"}},
        {"-1", {-1, 4294967295u, -1.0f, 0, 0, "-1"}},
        {"0.5", {0, 0, 0.5f, 0, 0, "0.5"}},
        {"", {0, 0, 0.0f, 0, 0, ""}},
        {"3  4", {3, 3, 3.0f, 3, 0, "3  4"}},
        {"a b", {0, 0, 0.0f, 0, 0, "a b"}},
        {"1.5 -2.5 9", {1, 1, 1.5f, 1.5f, -2.5f, "1.5 -2.5 9"}},
    };
    for (const Case& c : cases) {
        QCProperty property;
        property.SetString("999 999");  // views start again from 0
        property.SetString(c.text);
        ExpectViews(property, c.views, c.text);
    }
}

TEST_F(QCPropertyMapTest, NumericSettersKeepTheViewsInStep) {
    QCProperty property;
    // Starts with a real vector, so that the next check proves a numeric setter resets both
    // components to 0.
    property.SetString("5 6");
    property.SetBool(true);
    ExpectViews(property, {1, 1, 1.0f, 0, 0, "1"}, "SetBool(true)");
    property.SetBool(false);
    ExpectViews(property, {0, 0, 0.0f, 0, 0, "0"}, "SetBool(false)");
    property.SetInt(-7);
    ExpectViews(property, {-7, 4294967289u, -7.0f, 0, 0, "-7"}, "SetInt(-7)");
    property.SetUInt(4294967295u);
    // The text is written from the signed view, hence "-1". The float view is 4294967296 because a
    // float cannot hold 4294967295 and rounds it up.
    ExpectViews(property, {-1, 4294967295u, 4294967296.0f, 0, 0, "-1"}, "SetUInt(max)");
    property.SetUInt(3000000000u);
    // The signed view is the same 32 bits: 3000000000 - 4294967296 = -1294967296.
    ExpectViews(property, {-1294967296, 3000000000u, 3000000000.0f, 0, 0, "-1294967296"}, "SetUInt(3e9)");
    property.SetFloat(2.75f);
    ExpectViews(property, {2, 2, 2.75f, 0, 0, "2.75"}, "SetFloat(2.75)");
    property.SetFloat(-1.5f);
    // The fraction is cut toward zero, so -1.5 gives -1, which then wraps to 4294967295 in the
    // unsigned view.
    ExpectViews(property, {-1, 4294967295u, -1.5f, 0, 0, "-1.5"}, "SetFloat(-1.5)");
    property.SetFloat(1234567.0f);
    // Only the text is shortened to six significant digits; the float view keeps 1234567 until the
    // text is parsed again.
    ExpectViews(property, {1234567, 1234567u, 1234567.0f, 0, 0, "1.23457e+06"}, "SetFloat(1234567)");
}

TEST_F(QCPropertyMapTest, SetFloatOutOfRangeGivesFixedIntegerViews) {
    struct Case {
        float value;
        int32_t intValue;
        uint32_t uintValue;
        const char* text;
    };
    // A plain C++ cast of these values would be undefined, so the results are pinned. The signed
    // view is INT32_MIN in each case. The unsigned view keeps the low 32 bits while the value fits
    // 64 bits, so -3e9 gives 4294967296 - 3000000000 = 1294967296, and anything larger, infinite
    // or NaN gives 0.
    const Case cases[] = {
        {3e9f, INT32_MIN, 3000000000u, "3e+09"},
        {-3e9f, INT32_MIN, 1294967296u, "-3e+09"},
        {1e20f, INT32_MIN, 0u, "1e+20"},
        {FLT_MAX, INT32_MIN, 0u, "3.40282e+38"},
        {INFINITY, INT32_MIN, 0u, "inf"},
        {NAN, INT32_MIN, 0u, "nan"},
    };
    for (const Case& c : cases) {
        QCProperty property;
        property.SetFloat(c.value);
        // The float view is left out of these checks because NaN is unequal even to itself.
        EXPECT_EQ(property.intValue, c.intValue) << c.text;
        EXPECT_EQ(property.uintValue, c.uintValue) << c.text;
        EXPECT_EQ(property.text, c.text);
    }
}

TEST_F(QCPropertyMapTest, NewKeysNotifyNobodyAndChangesNotifyOnceExceptBooleans) {
    QCPropertyMap map;
    // The listener is in place before the first key, so the silence checked below comes from the
    // keys being new and not from a missing listener.
    map.SetListener(ListenWith(1234));
    map.SetBool("b", true);
    map.SetInt("i", 1);
    map.SetUInt("u");
    map.SetFloat("f", 1.0f);
    map.SetString("s", "x");
    QCProperty given;
    given.SetString("p");
    map.SetProperty("p", given);
    EXPECT_TRUE(gHeard.empty());

    map.SetBool("b", false);
    // SetBool is silent on an existing key even when the entry was last set as another type.
    map.SetBool("i", true);
    EXPECT_TRUE(gHeard.empty());

    map.SetInt("b", 5);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].data, 1234);
    EXPECT_EQ(gHeard[0].key, "b");
    // The listener is handed the entry inside the map, not a copy of it.
    EXPECT_EQ(gHeard[0].property, map.Find("b"));

    map.SetFloat("f", 2.0f);
    map.SetString("s", "y");
    // The text is "p" before and after, and the next call sets 0 over 0. Both still notify,
    // because an existing entry reports each such set without comparing values.
    map.SetProperty("p", given);
    map.SetUInt("u");
    ASSERT_EQ(gHeard.size(), 5u);
    EXPECT_EQ(gHeard[1].key, "f");
    EXPECT_EQ(gHeard[2].key, "s");
    EXPECT_EQ(gHeard[3].key, "p");
    EXPECT_EQ(gHeard[4].key, "u");
}

TEST_F(QCPropertyMapTest, MapSetUIntSetsZeroAndNotifies) {
    QCPropertyMap map;
    map.SetString("counter", "12");
    map.SetListener(ListenWith(0));
    // Without a second argument the value is 0, so the call overwrites "12" instead of leaving it.
    // The listener's object is null here and the function is called all the same.
    map.SetUInt("counter");
    ExpectViews(*map.Find("counter"), {0, 0, 0.0f, 0, 0, "0"}, "counter");
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].key, "counter");
    map.SetUInt("fresh");
    ExpectViews(*map.Find("fresh"), {0, 0, 0.0f, 0, 0, "0"}, "fresh");
    EXPECT_EQ(gHeard.size(), 1u);
    map.SetUInt("counter", 3000000000u);
    ExpectViews(*map.Find("counter"), {-1294967296, 3000000000u, 3000000000.0f, 0, 0, "-1294967296"}, "counter");
    EXPECT_EQ(gHeard.size(), 2u);
    map.SetUInt("new", 7);  // a new key notifies nobody
    ExpectViews(*map.Find("new"), {7, 7u, 7.0f, 0, 0, "7"}, "new");
    EXPECT_EQ(gHeard.size(), 2u);
}

TEST_F(QCPropertyMapTest, SetPropertyCopiesNewKeysAndSendsOnlyTheTextToExistingOnes) {
    QCProperty odd;
    odd.SetString("8 9");
    odd.intValue = 100;  // a view out of step with the text
    QCPropertyMap other;
    odd.owner = &other;

    QCPropertyMap map;
    // A new key takes the whole property, even the integer 100 that disagrees with its text, but
    // the map replaces the owner and the hook with its own.
    map.SetProperty("k", odd);
    const QCProperty* copy = map.Find("k");
    EXPECT_EQ(copy->intValue, 100);
    EXPECT_EQ(copy->vectorY, 9.0f);
    EXPECT_EQ(copy->owner, &map);
    EXPECT_EQ(copy->onChange, &QCPropertyMap::OnPropertyChanged);

    // An existing key gets only the text, which is parsed afresh, so the integer goes from 100
    // back to 8.
    map.SetProperty("k", odd);
    ExpectViews(*map.Find("k"), {8, 8, 8.0f, 8, 9, "8 9"}, "existing");
    // Source and destination are the same entry here, so its text must not be cleared before it
    // has been read.
    map.SetProperty("k", *map.Find("k"));  // a property given to its own key
    EXPECT_EQ(map.GetString("k"), "8 9");
}

TEST_F(QCPropertyMapTest, ChangingAPropertyDirectlyReachesTheListener) {
    QCPropertyMap map;
    map.SetString("a", "1");
    map.SetString("b", "1");
    map.SetListener(ListenWith(7));
    // No map method does the setting here: the property calls its hook, and the owner link leads
    // back to the map and its listener.
    map.Find("b")->SetFloat(0.5f);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].key, "b");

    // An equal property elsewhere is not this map's entry.
    QCProperty stranger = *map.Find("a");
    // Entries are recognised by address, so a copy with equal contents matches nothing and no
    // listener is called.
    map.NotifyChanged(&stranger);
    EXPECT_EQ(gHeard.size(), 1u);
    map.NotifyChanged(map.Find("a"));
    ASSERT_EQ(gHeard.size(), 2u);
    EXPECT_EQ(gHeard[1].key, "a");
}

TEST_F(QCPropertyMapTest, CopiesOwnTheirEntriesAndKeepTheListener) {
    QCPropertyMap original;
    original.SetString("a", "1");
    original.SetListener(ListenWith(11));

    // The copy has to point each entry's owner at itself. With the old owner left in place, a
    // change in the copy would be reported to the original map.
    QCPropertyMap copy(original);
    EXPECT_EQ(copy.GetListener().function, &Listen);
    EXPECT_EQ(copy.GetListener().object, reinterpret_cast<void*>(11));
    EXPECT_EQ(copy.Find("a")->owner, &copy);
    EXPECT_EQ(original.Find("a")->owner, &original);

    copy.SetInt("a", 2);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].property, copy.Find("a"));
    EXPECT_EQ(original.GetInt("a"), 1);

    QCPropertyMap assigned;
    assigned.SetString("old", "gone");
    // Assignment replaces the contents instead of merging them, so the key "old" disappears.
    assigned = copy;
    EXPECT_EQ(assigned.Find("old"), nullptr);
    EXPECT_EQ(assigned.Find("a")->owner, &assigned);
    EXPECT_EQ(assigned.GetListener().object, reinterpret_cast<void*>(11));
    // Self-assignment must not clear the entries before copying them, or the lookup below would
    // find nothing.
    assigned = assigned;
    EXPECT_EQ(assigned.Find("a")->owner, &assigned);
}

TEST_F(QCPropertyMapTest, MissingKeysReadAsZeroOrEmpty) {
    // The map is const, so reading a missing key cannot insert it.
    const QCPropertyMap map;
    EXPECT_EQ(map.Find("none"), nullptr);
    EXPECT_EQ(map.GetInt("none"), 0);
    EXPECT_EQ(map.GetUInt("none"), 0u);
    EXPECT_EQ(map.GetFloat("none"), 0.0f);
    EXPECT_EQ(map.GetString("none"), "");
}

TEST_F(QCPropertyMapTest, LoadXmlReadsBooleansTextsAndOverlays) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(Fixture("properties.xml").c_str()));
    QCPropertyMap map;
    map.SetString("kept", "from before");
    map.SetListener(ListenWith(0));
    // Loading adds to what the map already holds, so "kept" survives, and it goes through the same
    // rules for new and existing keys as the setters.
    map.LoadXml(document.child("settings"));

    ExpectViews(*map.Find("fullscreen"), {1, 1, 1.0f, 0, 0, "1"}, "fullscreen");
    ExpectViews(*map.Find("volume"), {0, 0, 0.0f, 0, 0, "0"}, "volume");
    ExpectViews(*map.Find("music"), {0, 0, 0.75f, 0, 0, "0.75"}, "music (second value wins)");
    // Capitalised True stays ordinary text with zero readings, unlike the two boolean entries
    // above, which are stored as "1" and "0".
    ExpectViews(*map.Find("capital"), {0, 0, 0.0f, 0, 0, "True"}, "capital");
    ExpectViews(*map.Find("mixed"), {12, 12, 12.0f, 0, 0, "12abc"}, "mixed");
    ExpectViews(*map.Find("point"), {3, 3, 3.0f, 3, 4, "3 4"}, "point");
    ExpectViews(*map.Find("minus"), {-1, 4294967295u, -1.0f, 0, 0, "-1"}, "minus");
    EXPECT_EQ(map.GetString("name"), "Анна & \"Bob\" <3");
    EXPECT_EQ(map.GetInt("any element name"), 7);
    EXPECT_EQ(map.GetString("kept"), "from before");
    // Only the repeated key was an existing entry when it was set.
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].key, "music");
}

TEST_F(QCPropertyMapTest, LoadXmlOfMissingAttributesAndStrayText) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(Fixture("missing_attributes.xml").c_str()));
    QCPropertyMap map;
    map.LoadXml(document.child("settings"));
    // The two children without a key both land on the empty key; the last one wins.
    ASSERT_EQ(map.GetEntries().size(), 3u);
    // A missing key would read as empty too, so it is the count of three above that shows the
    // empty key exists.
    EXPECT_EQ(map.GetString(""), "");
    ASSERT_NE(map.Find("no value"), nullptr);
    EXPECT_EQ(map.GetString("no value"), "");
    EXPECT_EQ(map.GetInt("last"), 1);
}

TEST_F(QCPropertyMapTest, LoadXmlOfAbsurdNumbers) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(Fixture("absurd_numbers.xml").c_str()));
    QCPropertyMap map;
    map.LoadXml(document.child("settings"));
    struct Case {
        const char* key;
        Views views;
    };
    // Parsing text clamps where SetFloat does not: "3000000000" gives INT32_MAX, while
    // SetFloat(3e9f) gives INT32_MIN. Floats stop at FLT_MAX instead of becoming infinite.
    // Integers stop reading at the exponent, so "1e10" is 1 as an integer and 1e10 as a float.
    // Words such as inf and NaN, and hexadecimal digits after "0x", read as 0.
    const Case cases[] = {
        {"big", {INT32_MAX, 3000000000u, 3e9f, 0, 0, "3000000000"}},
        {"huge", {INT32_MAX, 4294967295u, 1e26f, 0, 0, "99999999999999999999999999"}},
        {"negative", {INT32_MIN, 4294967295u, -99999999999.0f, 0, 0, "-99999999999"}},
        {"exponent", {1, 1, FLT_MAX, 0, 0, "1e999999"}},
        {"tiny", {-1, 4294967295u, -0.0f, 0, 0, "-1e-999999"}},
        {"inf", {0, 0, 0.0f, 0, 0, "inf"}},
        {"nan", {0, 0, 0.0f, 0, 0, "NaN"}},
        {"hex", {0, 0, 0.0f, 0, 0, "0x10"}},
        {"float_int", {1, 1, 1e10f, 0, 0, "1e10"}},
        {"vector", {1, 1, FLT_MAX, FLT_MAX, -FLT_MAX, "1e40 -1e40"}},
        {"spaces", {5, 5, 5.0f, 0, 0, "  5  6"}},
    };
    for (const Case& c : cases) {
        // Ends the test on a missing key before the next line dereferences the result.
        ASSERT_NE(map.Find(c.key), nullptr) << c.key;
        ExpectViews(*map.Find(c.key), c.views, c.key);
    }
}

TEST_F(QCPropertyMapTest, MalformedXmlIsTheCallersFailureAndANullNodeReadsNothing) {
    pugi::xml_document document;
    EXPECT_FALSE(document.load_file(Fixture("malformed.xml").c_str()));
    QCPropertyMap map;
    map.SetInt("kept", 3);
    // LoadXml takes a node and not a file, so a parse error shows up only in load_file. Both calls
    // here pass a null node, since pugixml answers an unknown child name with one, and the
    // existing entry has to survive them.
    map.LoadXml(pugi::xml_node());
    map.LoadXml(document.child("no such element"));
    ASSERT_EQ(map.GetEntries().size(), 1u);
    EXPECT_EQ(map.GetInt("kept"), 3);
}

TEST_F(QCPropertyMapTest, SaveXmlWritesParamsInByteOrder) {
    QCPropertyMap map;
    map.SetString("b", "2");
    map.SetBool("a", true);
    map.SetString("Z", "upper");
    map.SetFloat("\xC3\xA9", 0.5f);  // a non-ASCII key sorts after every ASCII one
    map.SetString("_", "");
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    root.append_child("existing");
    map.SaveXml(root);

    std::vector<std::string> seen;
    for (pugi::xml_node child : root.children()) {
        std::string line = child.name();
        // Flattens name and attributes into one line, so the comparison also covers key being
        // written before value.
        for (pugi::xml_attribute attribute : child.attributes()) line += std::string(" ") + attribute.name() + "=" + attribute.value();
        seen.push_back(line);
    }
    // The order is that of the bytes and not of insertion: Z is 90, _ is 95, a is 97, b is 98, and
    // the last key starts with 195. The child that was there before stays in front.
    const std::vector<std::string> expected = {
        "existing",          "param key=Z value=upper", "param key=_ value=",
        "param key=a value=1", "param key=b value=2",   "param key=\xC3\xA9 value=0.5",
    };
    EXPECT_EQ(seen, expected);
}

TEST_F(QCPropertyMapTest, SaveXmlOfAnEmptyMapOrIntoAnUnfitNodeAppendsNothing) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("root");
    QCPropertyMap().SaveXml(root);
    EXPECT_FALSE(root.first_child());

    QCPropertyMap map;
    map.SetInt("k", 1);
    map.SaveXml(pugi::xml_node());
    // A text node cannot have children, so pugixml refuses the append and nothing is written.
    pugi::xml_node text = root.append_child(pugi::node_pcdata);
    map.SaveXml(text);
    EXPECT_FALSE(text.first_child());

    pugi::xml_document whole;
    // The document itself is accepted as a target, and the params then become its top-level
    // elements.
    map.SaveXml(whole);
    EXPECT_STREQ(whole.first_child().name(), "param");
}

TEST_F(QCPropertyMapTest, LoadSaveLoadKeepsTextsAndOrder) {
    pugi::xml_document source;
    ASSERT_TRUE(source.load_file(Fixture("properties.xml").c_str()));
    QCPropertyMap first;
    first.LoadXml(source.child("settings"));
    first.SetFloat("ratio", 1234567.0f);
    first.SetUInt("zero");

    pugi::xml_document saved;
    first.SaveXml(saved.append_child("settings"));
    const std::string path = ::testing::TempDir() + "property_round_trip.xml";
    // The file starts with a byte order mark, so the reload also covers a marked file.
    ASSERT_TRUE(saved.save_file(path.c_str(), "\t", pugi::format_default | pugi::format_write_bom));

    pugi::xml_document reloaded;
    ASSERT_TRUE(reloaded.load_file(path.c_str()));
    QCPropertyMap second;
    second.LoadXml(reloaded.child("settings"));

    ASSERT_EQ(second.GetEntries().size(), first.GetEntries().size());
    auto a = first.GetEntries().begin();
    // The two iterators advance together; the size check above keeps the first from running past
    // its end.
    for (auto b = second.GetEntries().begin(); b != second.GetEntries().end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_EQ(a->second.text, b->second.text) << a->first;
        EXPECT_EQ(b->second.owner, &second);
    }
    // Six significant digits: a large float comes back rounded.
    EXPECT_EQ(second.GetFloat("ratio"), 1234570.0f);

    pugi::xml_document again;
    second.SaveXml(again.append_child("settings"));
    std::ostringstream firstText, secondText;
    saved.save(firstText);
    again.save(secondText);
    // After one round trip the rounded text is stable, so a second save yields the same document.
    EXPECT_EQ(firstText.str(), secondText.str());
}

TEST_F(QCPropertyMapTest, SetGlobalStringWritesTheCommandLineMap) {
    QCPropertyMap commandLine;
    // The global is put back afterwards because commandLine is a local, and later tests would
    // otherwise find a dangling pointer.
    QCPropertyMap* previous = QOR::gCommandLine;
    QOR::gCommandLine = &commandLine;
    QOR::SetGlobalString("lang", "ru");
    QOR::gCommandLine = previous;
    EXPECT_EQ(commandLine.GetString("lang"), "ru");
}

TEST_F(QCPropertyMapTest, SetGlobalStringWithoutACommandLineMapOnlyWarns) {
    QCPropertyMap* previous = QOR::gCommandLine;
    QOR::gCommandLine = nullptr;
    ::testing::internal::CaptureStderr();
    QOR::SetGlobalString("lang", "ru");
    const std::string log = ::testing::internal::GetCapturedStderr();
    QOR::gCommandLine = previous;
    // Only the key is looked for in the captured output, so the wording of the warning may change.
    EXPECT_NE(log.find("lang"), std::string::npos);
}
}  // namespace
