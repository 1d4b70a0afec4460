/*
 * Runs the in-app purchase manager with its test service, from the XML product list to the reports
 * at the end of a purchase. Init lists the products and hands them to the service, which marks
 * them available and reports ready; Purchase starts one by its store id, and repeated Update calls
 * carry it to its end. The time comes from the global frame time, which the fixture sets and puts
 * back. A delegate must be set before the step whose reports a test wants to see.
 */
#include "engine/services/QCIgpManager.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "QORBuildConfig.h"
#include "engine/core/QS_APP_HOOKS.h"
#include "engine/services/QC_IGP_DELEGATE.h"
#include "engine/services/QC_IGP_WRAPPER_TEST.h"
#include "tests/support/QCAllocationProbe.h"

namespace {
using Journal = std::vector<std::string>;

// The finished report comes with a null product, so null needs a text of its own.
std::string Name(const QS_IGP_PRODUCT* product) { return product ? product->name : "null"; }

struct RecordingDelegate : QC_IGP_DELEGATE {
    Journal journal;
    void OnProductsReady() override { journal.push_back("ready"); }
    void OnPurchaseStarted() override { journal.push_back("started"); }
    void OnPurchaseFinished(const QS_IGP_PRODUCT* product, bool succeeded) override {
        journal.push_back("finished(" + Name(product) + "," + (succeeded ? "true" : "false") + ")");
    }
    void OnPurchaseSucceeded(const QS_IGP_PRODUCT* product) override {
        journal.push_back("succeeded(" + Name(product) + ")");
    }
};

class QCIgpManagerTest : public ::testing::Test {
protected:
    QCIgpManager manager;
    RecordingDelegate delegate;
    // A member, so that the nodes given to Init stay valid for the whole test.
    pugi::xml_document file;

    void SetUp() override { QOR::gHooks.frameTime = 0.25f; }
    // The frame time is global: left at 0.25, it would reach other tests in the same process.
    void TearDown() override { QOR::gHooks.frameTime = 0.0f; }

    // Reads the text and passes its root element on, whatever that is called. A text that does not
    // parse marks the test as failed but does not stop it.
    bool Init(const char* text, const char* defaultKey = "default-key") {
        EXPECT_TRUE(file.load_string(text));
        return manager.Init(file.document_element(), defaultKey, nullptr);
    }
    // Needs a service in place; it must not be used after provider has been reset.
    QC_IGP_WRAPPER_I& Provider() { return *manager.provider; }
    // Frames of 0.25 s: binary-exact, so eight of them are exactly the purchase time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Provider().Update();
    }
};

// Three products, one of each type: the last has no type attribute and so becomes type 2. The note
// element carries the same attributes but is not an item, so it is left out.
const char* const kProducts = R"(<inapp>
    <item name="second_chance" product_id="test.second_chance" type="Consumable"/>
    <item name="life_more" product_id="test.life" type="nonconsumable"/>
    <note name="not a product" product_id="test.note"/>
    <item name="error_more" product_id="test.error"/>
</inapp>)";

TEST_F(QCIgpManagerTest, ProductTypesGoByTheFirstLetter) {
    struct Row {
        const char* text;
        uint8_t type;
    };
    // Only the first character counts, in either case: " Consumable" starts with a space and "xN"
    // with an x, so both give 2, as the empty text does.
    const Row rows[] = {{"Consumable", 0}, {"consumable", 0}, {"C", 0},           {"NonConsumable", 1},
                        {"n", 1},          {"Subscription", 2}, {"", 2},          {" Consumable", 2},
                        {"xN", 2}};
    for (const Row& row : rows) EXPECT_EQ(QS_IGP_PRODUCT::TypeFromText(row.text), row.type) << row.text;

    pugi::xml_document item;
    ASSERT_TRUE(item.load_string(R"(<item name="pack2"/>)"));
    // Missing attributes are no error: the texts stay empty and the type falls to kOther. Price
    // and availability wait for the service.
    const QS_IGP_PRODUCT product = QS_IGP_PRODUCT::FromXml(item.first_child());
    EXPECT_EQ(product.type, QS_IGP_PRODUCT::kOther);
    EXPECT_EQ(product.name, "pack2");
    EXPECT_EQ(product.productId, "");
    EXPECT_EQ(product.available, 0);
    EXPECT_EQ(product.price, "");
}

TEST_F(QCIgpManagerTest, TheTestServiceOffersEveryProductAtTest) {
    manager.delegate = &delegate;
    ASSERT_TRUE(Init(kProducts));
    ASSERT_EQ(manager.products.size(), 3u);
    const char* const names[] = {"second_chance", "life_more", "error_more"};
    const uint8_t types[] = {0, 1, 2};
    for (size_t i = 0; i < 3; ++i) {
        const QS_IGP_PRODUCT& product = manager.products[i];
        EXPECT_EQ(product.name, names[i]);
        EXPECT_EQ(product.type, types[i]);
        EXPECT_EQ(product.available, 1);
        EXPECT_EQ(product.price, "TEST");
        EXPECT_EQ(product.priceValueText, "0");
        EXPECT_EQ(product.priceValue, 0.0);
    }
    // One ready report for the whole list, not one for each product.
    EXPECT_EQ(delegate.journal, (Journal{"ready"}));
    EXPECT_EQ(manager.FindByName("life_more"), &manager.products[1]);
    EXPECT_EQ(manager.FindByProductId("test.error"), &manager.products[2]);
    // Names and store ids are searched apart: "test.error" is the id of error_more, but no product
    // has it as its name.
    EXPECT_EQ(manager.FindByName("test.error"), nullptr);
    EXPECT_EQ(manager.FindByProductId("test.note"), nullptr);
}

TEST_F(QCIgpManagerTest, TheKeyComesFromTheFileOrElseTheDefault) {
    struct Row {
        const char* file;
        const char* key;
    };
    // An empty app_key counts as given and wins over the default; only a missing attribute lets
    // the default in.
    const Row rows[] = {
        {R"(<inapp app_key="0123abcd"/>)", "0123abcd"},
        {R"(<inapp app_key=""/>)", ""},
        {R"(<inapp/>)", "default-key"},
    };
    for (const Row& row : rows) {
        QCIgpManager fresh;
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(row.file));
        EXPECT_TRUE(fresh.Init(document.document_element(), "default-key", nullptr));
        EXPECT_EQ(fresh.provider->key, row.key) << row.file;
        EXPECT_EQ(fresh.provider->manager, &fresh);
    }
    EXPECT_FALSE(manager.Init(pugi::xml_node(), "default-key", nullptr));
    manager.provider.reset();
    EXPECT_TRUE(Init(kProducts));  // without a service the products are only listed
    EXPECT_EQ(manager.products.size(), 3u);
    // Availability is set by the service, so without one it keeps its initial 0.
    EXPECT_EQ(manager.products[0].available, 0);
}

TEST_F(QCIgpManagerTest, TheDefaultKeyIsTheBuildSetting) {
    const std::string_view key = QCIgpManager::DefaultKey();
    EXPECT_EQ(key, QOR_IGP_APP_KEY);
    EXPECT_EQ(key.size(), 40u);
    // npos means that no character outside the set was found: the key is all lower-case hex
    // digits.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string_view::npos);
}

TEST_F(QCIgpManagerTest, APurchaseSucceedsOnceAfterTwoSecondsOfFrameTime) {
    manager.delegate = &delegate;
    ASSERT_TRUE(Init(kProducts));
    // Drops the ready report of Init, so that the journal starts with the purchase.
    delegate.journal.clear();
    Provider().Purchase("test.life");
    EXPECT_EQ(delegate.journal, (Journal{"started"}));
    {
        QCAllocationProbe probe;  // waiting frames, like idle ones, take nothing from the heap
        Frames(7);                // 1.75 s
        EXPECT_EQ(probe.Count(), 0u);
    }
    EXPECT_EQ(delegate.journal, (Journal{"started"}));
    Frames(1);  // 2.0 s
    // Success is told first, with the product, and then the end, without it: a delegate that needs
    // the product must take it from the first report.
    EXPECT_EQ(delegate.journal, (Journal{"started", "succeeded(life_more)", "finished(null,true)"}));
    QCAllocationProbe probe;
    // Ten more seconds, five times the purchase time: a purchase that was not cleared would report
    // again.
    Frames(40);
    EXPECT_EQ(probe.Count(), 0u);
    EXPECT_EQ(delegate.journal.size(), 3u);
    EXPECT_EQ(static_cast<QC_IGP_WRAPPER_TEST&>(Provider()).pending, nullptr);
}

TEST_F(QCIgpManagerTest, WhatAPurchaseIgnores) {
    ASSERT_TRUE(Init(kProducts));
    Provider().Purchase("test.life");  // no delegate yet: nothing starts
    manager.delegate = &delegate;
    // Eight frames are 2 s, long enough for a purchase to end, so an empty journal later proves
    // that none was waiting.
    Frames(8);
    Provider().Purchase("life_more");  // a name is no store id
    Provider().Purchase("test.note");
    Frames(8);
    EXPECT_TRUE(delegate.journal.empty());

    // A second purchase while one is pending is refused; the first one ends as usual.
    Provider().Purchase("test.error");
    Frames(4);
    Provider().Purchase("test.second_chance");
    // The first purchase has now had 4 + 4 frames, exactly 2 s. Had the refused one restarted the
    // clock, only 1 s would have passed and nothing would be reported yet.
    Frames(4);
    EXPECT_EQ(delegate.journal, (Journal{"started", "succeeded(error_more)", "finished(null,true)"}));
    // Time for the refused purchase to end, had it been queued behind the first.
    Frames(8);
    EXPECT_EQ(delegate.journal.size(), 3u);

    // Restoring and drawing do nothing here.
    Provider().RestorePurchases();
    Provider().Draw();
    EXPECT_EQ(delegate.journal.size(), 3u);
}

TEST_F(QCIgpManagerTest, MoreProductsDuringAPurchaseLeaveThePendingOneInPlace) {
    manager.delegate = &delegate;
    ASSERT_TRUE(Init(kProducts));
    Provider().Purchase("test.second_chance");
    pugi::xml_document more;
    std::string items = "<inapp>";
    // Two hundred additions, enough to make a list that moves its elements as it grows do so; the
    // pending product must still be readable afterwards.
    for (int i = 0; i < 200; ++i) items += "<item name=\"p" + std::to_string(i) + "\" product_id=\"id" + std::to_string(i) + "\"/>";
    ASSERT_TRUE(more.load_string((items + "</inapp>").c_str()));
    ASSERT_TRUE(manager.Init(more.document_element(), "default-key", nullptr));
    Frames(8);
    EXPECT_EQ(delegate.journal,
              (Journal{"ready", "started", "ready", "succeeded(second_chance)", "finished(null,true)"}));
}

TEST_F(QCIgpManagerTest, TheProcessHasOneManagerWithTheTestService) {
    EXPECT_EQ(&QCIgpManager::Get(), &QCIgpManager::Get());
    // The cast gives null for any other kind of service, so this checks the type as well as the
    // presence.
    EXPECT_NE(dynamic_cast<QC_IGP_WRAPPER_TEST*>(QCIgpManager::Get().provider.get()), nullptr);
}
}  // namespace
