// The trophies, store, in-app and leaderboard files the game ships, read by the classes that
// read them in the game, against the pictures, texts, packs and player template they rely on.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/QORResult.h"
#include "engine/resources/QCStringTable.h"
#include "engine/services/G_TROPHY.h"
#include "engine/services/QCIgpManager.h"
#include "engine/services/QCLeaderboardMap.h"
#include "engine/services/QCStoreItem.h"
#include "engine/services/QCStoreList.h"
#include "engine/services/QCTrophyList.h"
#include "engine/services/QS_TROPHY_CONDITION.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
namespace fs = std::filesystem;
using C = QS_TROPHY_CONDITION;

// The folder comes from a macro set by the build, so the tests read the real resources wherever
// they are run.
const fs::path kShipped = QOR_RESOURCES_DIR;
const std::string kOther = "data/share/main/other";

// The file of a resource name ("group file").
fs::path FileOf(const std::string& resource) {
    // The first space parts folder and file: "data/share/image/gui shop_life.png" becomes
    // shop_life.png in data/share/image/gui. A name without a space gives an empty path, which
    // fails the callers' file check instead of pointing at some folder.
    const size_t space = resource.find(' ');
    return space == std::string::npos ? fs::path() : kShipped / resource.substr(0, space) / resource.substr(space + 1);
}

pugi::xml_document Document(const std::string& file) {
    pugi::xml_document document;
    const fs::path path = kShipped / kOther / file;
    // A file that cannot be read is recorded as a failure, but the caller still gets a document,
    // an empty one.
    EXPECT_TRUE(document.load_file(path.c_str())) << path;
    return document;
}

std::vector<QCStringTable> Tables() {
    std::vector<QCStringTable> tables(2);
    const char* const languages[] = {"en", "ru"};
    for (size_t i = 0; i < 2; ++i) {
        pugi::xml_document workbook;
        const fs::path path = kShipped / "data" / languages[i] / "strings.xml";
        // The table is only filled if the workbook was parsed, and either failure is reported with
        // the path.
        EXPECT_TRUE(workbook.load_file(path.c_str()) && tables[i].LoadDocument(workbook)) << path;
    }
    return tables;
}

void ExpectTexts(const std::string& key) {
    // The static keeps the workbooks from being parsed again for each key. Lookup hands back the
    // key itself when it has no text, so a result equal to the key means that a translation is
    // missing in one of the languages.
    static const std::vector<QCStringTable> tables = Tables();
    for (const QCStringTable& table : tables) EXPECT_NE(table.Lookup(key), key) << key << " has no text";
}

// The ordinary packs: folders pack* with their level files.
std::vector<std::string> Packs() {
    std::vector<std::string> packs;
    // A search from the end limited to position 0 matches only at the start, so this tests for the
    // prefix "pack". The order of a directory listing is not specified, and nothing may depend on
    // it.
    for (const fs::directory_entry& entry : fs::directory_iterator(kShipped))
        if (entry.is_directory() && entry.path().filename().string().rfind("pack", 0) == 0)
            packs.push_back(entry.path().filename().string());
    return packs;
}

int32_t LevelCount() {
    int32_t levels = 0;
    // Each regular file directly inside a pack counts as one level, so any other file put there
    // would raise the number.
    for (const std::string& pack : Packs())
        for (const fs::directory_entry& entry : fs::directory_iterator(kShipped / pack))
            if (entry.is_regular_file()) ++levels;
    return levels;
}

// The player template's count of an item.
int32_t TemplateCount(const std::string& item) {
    const pugi::xml_document player = Document("player.xml");
    // pugixml answers a missing node or attribute with a null handle, so an item the template does
    // not list counts as 0.
    return player.child("player").child("playeritems").find_child_by_attribute("item", "name", item.c_str())
        .attribute("count").as_int();
}

class ShippedTrophies : public QCResourceTest {
protected:
    QCTrophyList list;

    void SetUp() override {
        // The base class goes first because the resources folder used below belongs to it. Only
        // the trophies file is copied, and it has to be there before the group is loaded. A failed
        // ASSERT in here keeps the test body from running.
        QCResourceTest::SetUp();
        fs::create_directories(resources / kOther);
        fs::copy_file(kShipped / kOther / "trophies.xml", resources / kOther / "trophies.xml");
        ASSERT_EQ(QOR::MountRepository(kOther.c_str()), QOR::kSuccess);
        ASSERT_TRUE(list.Load(kOther + " trophies.xml"));
    }
};

TEST_F(ShippedTrophies, EveryTrophyHasItsTextsPicturesAndOneUnnamedCondition) {
    // The expected names are built from the packs on disk plus a fixed list, so adding a pack
    // folder without a trophy for it breaks the count below.
    std::vector<std::string> expected = {"training01"};
    for (const std::string& pack : Packs()) expected.push_back(pack);
    for (const char* key : {"hints01_no", "noerrors01", "hints01", "intime01", "lives01_buy", "stars01", "stars02",
                            "stars03", "currency01", "currency02", "currency03", "alltrophies"})
        expected.push_back(key);
    std::set<std::string> names;
    for (const std::string& key : expected) names.insert("achievements_txt_" + key + "_name");

    ASSERT_EQ(list.trophies.size(), expected.size());
    for (const auto& trophy : list.trophies) {
        SCOPED_TRACE(trophy->name);
        EXPECT_EQ(names.count(trophy->name), 1u);
        ExpectTexts(trophy->name);
        ExpectTexts(trophy->desc);
        EXPECT_FALSE(trophy->gcId.empty());
        EXPECT_GT(trophy->bonus, 0);
        for (const std::string& picture : {trophy->imageOpen.textureName, trophy->imageClose.textureName})
            EXPECT_TRUE(fs::is_regular_file(FileOf(picture))) << picture;
        ASSERT_EQ(trophy->conditions.size(), 1u);
        // Names must match exactly for a condition to be met, and the events built in the next
        // test carry no name.
        EXPECT_EQ(trophy->conditions[0].name, "");
    }
}

TEST_F(ShippedTrophies, TheThresholdsAreTheOnesTheTextsName) {
    // Every field receives the value, so whichever type the condition has, it finds the number in
    // its own field.
    auto report = [](int32_t type, double value) {
        C event;
        event.valueType = type;
        event.boolValue = value != 0.0 ? 1 : 0;
        event.floatValue = static_cast<float>(value);
        event.intValue = static_cast<int32_t>(value);
        event.uintValue = static_cast<uint32_t>(value);
        return event;
    };
    struct Row {
        const char* key;
        int32_t type;  // of the value the game reports for it
        double below;  // a value that does not earn it
        double earns;
    };
    // The trophy for bought lives must not be earned by the lives a new player starts with, so its
    // limit is tied to the template: the starting count fails and one more succeeds.
    const int32_t hearts = TemplateCount("life");
    std::vector<Row> rows = {
        {"training01", C::kBool, 0, 1},     {"hints01_no", C::kUnsigned, 4, 5},  {"noerrors01", C::kUnsigned, 4, 5},
        {"hints01", C::kUnsigned, 0, 1},    {"intime01", C::kFloat, 60, 59.5},  {"intime01", C::kFloat, 9999, 12},
        {"lives01_buy", C::kInt, double(hearts), double(hearts + 1)},
        {"stars01", C::kUnsigned, 9, 10},   {"stars02", C::kUnsigned, 29, 30},  {"stars03", C::kUnsigned, 59, 60},
        {"currency01", C::kUnsigned, 499, 500}, {"currency02", C::kUnsigned, 999, 1000},
        {"currency03", C::kUnsigned, 2999, 3000}, {"alltrophies", C::kBool, 0, 1},
    };
    // The rows keep bare pointers into these strings, so the vector must stay alive and unchanged
    // while the rows are in use.
    const std::vector<std::string> packs = Packs();
    for (const std::string& pack : packs) rows.push_back({pack.c_str(), C::kFloat, 0.95, 1.0});
    for (const Row& row : rows) {
        const std::string name = std::string("achievements_txt_") + row.key + "_name";
        SCOPED_TRACE(name);
        G_TROPHY* trophy = list.Find(name);
        ASSERT_NE(trophy, nullptr);
        // An earned trophy refuses further events. "intime01" has two rows, and without the reset
        // its second one could not succeed.
        trophy->achieved = 0;
        EXPECT_FALSE(list.TestTrophy(name, report(row.type, row.below)));
        EXPECT_TRUE(list.TestTrophy(name, report(row.type, row.earns)));
    }
    // Every level of the packs with three stars reaches the last stars trophy.
    G_TROPHY* stars = list.Find("achievements_txt_stars03_name");
    // The table has already earned this trophy. Its limit lies at 60, so the packs together need
    // at least 60 level files for the last check to pass.
    stars->achieved = 0;
    EXPECT_TRUE(stars->Test(report(C::kUnsigned, LevelCount())));
}

TEST(ShippedStore, EveryArticleIsOnSaleFromThePlayerTemplateOn) {
    const pugi::xml_document file = Document("store.xml");
    QCStoreList store;
    ASSERT_TRUE(store.Load(file.document_element()));
    const pugi::xml_document inapp = Document("inapp.xml");
    QCIgpManager products;
    // Without a provider Init still has to succeed and fill the products, which are all that is
    // needed to look up an article's in-app name.
    products.provider.reset();
    ASSERT_TRUE(products.Init(inapp.document_element(), QCIgpManager::DefaultKey(), nullptr));

    struct Row {
        const char* type;
        int32_t owned;  // the template's count, or the shop counter's start
        int32_t tiers;  // how many purchases the article offers in turn (0: endless)
    };
    // The life refill is looked up with the count of "life", because it has no counter of its own
    // in the template.
    const Row rows[] = {
        {"hint_start", TemplateCount("hint_start"), 3}, {"refill_hint", 0, 0}, {"error", TemplateCount("error"), 3},
        {"life", TemplateCount("life"), 2},             {"life_refill", TemplateCount("life"), 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        ExpectTexts(row.type);
        int32_t owned = row.owned;
        // A tiered article is bought tier by tier: each found value becomes the new count, which
        // must lead to the next tier. An endless one is asked three times with the same count and
        // has to answer each time.
        for (int32_t tier = 0; tier < (row.tiers ? row.tiers : 3); ++tier) {
            QCStoreItem* item = store.Find(row.type, owned);
            ASSERT_NE(item, nullptr) << "tier " << tier;
            ExpectTexts(item->GetString("annotation"));
            EXPECT_TRUE(fs::is_regular_file(FileOf(item->GetString("image")))) << item->GetString("image");
            EXPECT_GT(item->GetInt("price"), 0);
            const std::string& product = item->GetString("inapp");
            // An article may go without an in-app product, but a product it names must exist.
            if (!product.empty()) {
                EXPECT_NE(products.FindByName(product), nullptr) << product;
            }
            if (row.tiers == 0) continue;
            // A value not above the count would make the purchase worthless and could offer the
            // same tier again.
            EXPECT_GT(item->GetValue(), owned);
            owned = item->GetValue();  // a coin sale sets the counter to the tier's value
        }
        if (row.tiers) {
            // With the last tier's value owned, no value is higher, so the lookup finds nothing.
            EXPECT_EQ(store.Find(row.type, owned), nullptr) << "sold out after the last tier";
        }
    }
    EXPECT_LT(store.Find("life_refill", 0)->GetValue(), 0);  // keeps the counter
    // Only top-level items are counted here, one for each row, so the further tiers have to be
    // nested rather than listed beside them.
    EXPECT_EQ(store.items.size(), std::size(rows));
}

TEST(ShippedStore, ProductsUseTheBuildsKeyAndAreOfferedAtTest) {
    const pugi::xml_document inapp = Document("inapp.xml");
    QCIgpManager manager;
    ASSERT_TRUE(manager.Init(inapp.document_element(), QCIgpManager::DefaultKey(), nullptr));
    // The provider is left in place this time and must have received the key that was given to
    // Init.
    EXPECT_EQ(manager.provider->key, QCIgpManager::DefaultKey());
    ASSERT_NE(manager.FindByName("second_chance"), nullptr);
    std::set<std::string> ids;
    for (const QS_IGP_PRODUCT& product : manager.products) {
        // Inserting an id that is already in the set reports false, which exposes two products
        // sharing one.
        EXPECT_TRUE(ids.insert(product.productId).second) << product.productId;
        EXPECT_EQ(product.price, "TEST");
    }
}

class ShippedLeaderboards : public QCResourceTest {};

TEST_F(ShippedLeaderboards, ScoreAndStarsHaveIds) {
    fs::create_directories(resources / kOther);
    fs::copy_file(kShipped / kOther / "leaderboards.xml", resources / kOther / "leaderboards.xml");
    ASSERT_EQ(QOR::MountRepository(kOther.c_str()), QOR::kSuccess);
    QCLeaderboardMap map;
    // The result of loading is not looked at; the ids that are not empty show that the file was
    // read.
    map.Load(kOther + " leaderboards.xml");
    EXPECT_NE(map.GetId("Score"), "");
    EXPECT_NE(map.GetId("Stars"), "");
}
}  // namespace
