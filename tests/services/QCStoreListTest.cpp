/*
 * Loads small XML stores and checks which article a lookup by name and owned count returns, how
 * attributes become properties, and where reading stops. The fixture's Load parses a text and
 * hands its root element to the list, and the tests then ask Find or look into the items directly.
 * An article can hold further articles as later tiers, so a lookup has to walk down as well as
 * along. Answer turns the item found into one string, which lets a table row name the exact tier
 * expected.
 */
#include "engine/services/QCStoreList.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "engine/services/QCStoreItem.h"

namespace {
// Which item answers: its name, value and price, or "none".
std::string Answer(const QCStoreItem* item) {
    if (!item) return "none";
    return item->GetString("name") + "/" + item->GetString("value") + "/" + item->GetString("price");
}

class QCStoreListTest : public ::testing::Test {
protected:
    QCStoreList list;
    pugi::xml_document file;

    void Load(const char* text) {
        // A failed ASSERT leaves only this helper, not the calling test, and works here because
        // the helper returns void.
        ASSERT_TRUE(file.load_string(text));
        ASSERT_TRUE(list.Load(file.document_element()));
    }
};

TEST_F(QCStoreListTest, FindGoesByNameAndTheCountOwned) {
    Load(R"(<store>
        <item name="hint" value="3" price="10">
            <item name="hint" value="10" price="20">
                <item name="other" value="50" price="1"/>
            </item>
            <item name="hint" value="12" price="30"/>
        </item>
        <item name="refill" value="1" endless="yes" price="5"/>
        <item name="bare" price="7"/>
        <item name="hint" value="100" price="40"/>
        <item name="life_refill" value="-1" endless="true" price="100"/>
    </store>)");
    struct Row {
        const char* key;
        int32_t count;
        const char* answer;
    };
    // An item answers when its value is above the count, and nested tiers are tried before the
    // next sibling. With 3 hints owned, value 3 no longer answers and the nested 10 does; at 10
    // comes 12, at 12 the later top-level 100, and at 100 nothing is left. "bare" has no value and
    // counts as 0, so only a negative count finds it. Endless items answer at whatever count is
    // given here.
    const Row rows[] = {
        {"hint", 0, "hint/3/10"},       {"hint", 2, "hint/3/10"},     {"hint", 3, "hint/10/20"},
        {"hint", 5, "hint/10/20"},      {"hint", 10, "hint/12/30"},   {"hint", 11, "hint/12/30"},
        {"hint", 12, "hint/100/40"},    {"hint", 99, "hint/100/40"},  {"hint", 100, "none"},
        {"hint", -5, "hint/3/10"},      {"other", 49, "other/50/1"},  {"other", 50, "none"},
        {"refill", 0, "refill/1/5"},    {"refill", 1000000, "refill/1/5"}, {"refill", -1, "refill/1/5"},
        {"bare", -1, "bare//7"},        {"bare", 0, "none"},          {"life_refill", 7, "life_refill/-1/100"},
        {"Hint", 0, "none"},            {"", 0, "none"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Answer(list.Find(row.key, row.count)), row.answer) << row.key << " " << row.count;
}

TEST_F(QCStoreListTest, EveryItemHasAllSevenPropertiesAndNumberViews) {
    Load(R"(<store>
        <item name="life" price="300" annotation="shop_txt_life" image="data/share/image/gui shop_life.png"
              value="6" InAppKey="life_more" inapp="ignored" endless="no"/>
        <item/>
    </store>)");
    ASSERT_EQ(list.items.size(), 2u);
    const QCStoreItem& life = *list.items[0];
    // The "inapp" property is filled from the InAppKey attribute; an attribute called inapp has no
    // effect.
    EXPECT_EQ(life.GetString("inapp"), "life_more");
    EXPECT_EQ(life.GetString("annotation"), "shop_txt_life");
    EXPECT_EQ(life.GetString("image"), "data/share/image/gui shop_life.png");
    EXPECT_EQ(life.GetInt("price"), 300);
    EXPECT_EQ(life.GetValue(), 6);
    EXPECT_EQ(life.GetInt("endless"), 0);
    const QCStoreItem& empty = *list.items[1];
    EXPECT_EQ(empty.GetEntries().size(), 7u);
    for (const char* key : {"name", "price", "annotation", "image", "inapp", "value", "endless"}) {
        // A missing property and an empty one could both read as 0, so the entry itself must exist
        // first.
        ASSERT_NE(empty.QCPropertyMap::Find(key), nullptr) << key;
        EXPECT_EQ(empty.GetInt(key), 0) << key;
    }
    EXPECT_EQ(empty.GetString("value"), "");
}

// Only the first character decides: 1, t or y in either case means endless. " 1" begins with a
// space and so gives 0, as does an empty text.
TEST_F(QCStoreListTest, EndlessGoesByTheFirstLetter) {
    struct Row {
        const char* text;
        int32_t endless;
    };
    const Row rows[] = {{"1", 1}, {"true", 1}, {"True", 1}, {"yes", 1}, {"Y", 1},
                        {"0", 0}, {"false", 0}, {"no", 0},  {"", 0},    {" 1", 0}};
    for (const Row& row : rows) {
        pugi::xml_document document;
        const std::string text = std::string("<item endless=\"") + row.text + "\"/>";
        ASSERT_TRUE(document.load_string(text.c_str()));
        QCStoreItem item;
        item.Construct(document.first_child());
        EXPECT_EQ(item.GetInt("endless"), row.endless) << row.text;
    }
}

TEST_F(QCStoreListTest, EveryElementFromTheFirstItemOnIsAnItem) {
    Load(R"(<store>
        <title name="before"/>
        <item name="a" value="1"/>
        <!-- a comment is harmless -->
        text between
        <item name="b" value="1"/>
        <offer name="c" value="1"/>
    </store>)");
    // The title stands before the first item and is passed over, while the offer after it counts
    // in spite of its tag. Comments and loose text add nothing, which leaves a, b and c.
    ASSERT_EQ(list.items.size(), 3u);
    EXPECT_EQ(list.items[2]->GetString("name"), "c");
    EXPECT_EQ(list.Find("before", 0), nullptr);
    // A null node is refused with false.
    EXPECT_FALSE(list.Load(pugi::xml_node()));
    list.Destruct();
    EXPECT_TRUE(list.items.empty());
}

TEST_F(QCStoreListTest, TiersNestedTooDeepAreNotRead) {
    std::string text;
    // Each level's value is its depth counted from 1. Finding a value above kMaxDepth needs level
    // kMaxDepth + 1, the last one read; the next level is in the text but must not be found.
    const int32_t levels = QCStoreItem::kMaxDepth + 5;
    for (int32_t i = 0; i < levels; ++i) text += "<item name=\"deep\" value=\"" + std::to_string(i + 1) + "\">";
    for (int32_t i = 0; i < levels; ++i) text += "</item>";
    Load(("<store>" + text + "</store>").c_str());
    EXPECT_NE(list.Find("deep", QCStoreItem::kMaxDepth), nullptr);
    EXPECT_EQ(list.Find("deep", QCStoreItem::kMaxDepth + 1), nullptr);
}
}  // namespace
