/*
 * Checks that a handle owns one counted reference to a parsed document and gives it back exactly
 * once. The fixture writes one well-formed and one malformed file and mounts them; the scope,
 * failure and move tests compare the handles' state with the manager's counts, and the last test
 * runs failing required loads in child processes.
 */
#include "engine/resources/QCXmlHandle.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/core/QORResult.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
class QCXmlHandleTest : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        WriteBytes(resources / "doc.xml", TextBytes("<doc><item/></doc>"));
        WriteBytes(resources / "broken.xml", TextBytes("<open><unclosed></open>"));
        ASSERT_EQ(QOR::MountRepository(""), QOR::kSuccess);
    }
    // Dereferences the entry unchecked, so it suits only a file the manager knows; the entry can
    // still be found at zero references.
    int32_t References() { return manager.Find("doc.xml")->references; }
};

TEST_F(QCXmlHandleTest, HoldsOneReferenceForItsScope) {
    {
        const QCXmlHandle document("doc.xml");
        ASSERT_TRUE(document);
        EXPECT_STREQ(document.Root().name(), "doc");
        EXPECT_TRUE(document->child("doc").child("item"));
        EXPECT_EQ(References(), 1);
        const QCXmlHandle second("doc.xml");
        EXPECT_EQ(second.get(), document.get());  // one document shared by its holders
        EXPECT_EQ(References(), 2);
    }
    EXPECT_EQ(References(), 0);
    EXPECT_EQ(manager.ReleasedCount(), 1);  // counted when the last holder let go
}

TEST_F(QCXmlHandleTest, AMissingOrBrokenFileIsNoDocumentAndHoldsNothing) {
    for (const char* name : {"missing.xml", "broken.xml"}) {
        const QCXmlHandle document(name);
        EXPECT_FALSE(document) << name;
        EXPECT_EQ(document.get(), nullptr) << name;
        EXPECT_FALSE(document.Root()) << name;
    }
    EXPECT_EQ(manager.ReleasedCount(), 0);
}

TEST_F(QCXmlHandleTest, MovingHandsTheReferenceOnAndReleaseGivesItBackOnce) {
    QCXmlHandle first("doc.xml");
    QCXmlHandle moved(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(moved);
    EXPECT_EQ(References(), 1);
    QCXmlHandle assigned("doc.xml");
    EXPECT_EQ(References(), 2);
    assigned = std::move(moved);  // the reference assigned held goes back
    EXPECT_EQ(References(), 1);
    assigned.Release();
    EXPECT_FALSE(assigned);
    EXPECT_EQ(References(), 0);
    // The handle is already empty, so the count stays at 0 instead of falling to -1, and no second
    // release is counted.
    assigned.Release();
    EXPECT_EQ(References(), 0);
    EXPECT_EQ(manager.ReleasedCount(), 1);
}

using QCXmlHandleDeathTest = QCXmlHandleTest;

TEST_F(QCXmlHandleDeathTest, ARequiredFileThatCannotBeReadEndsTheStartNamingIt) {
    // This style runs the test binary again for each death test, so the child repeats SetUp and
    // has its own files.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(QCXmlHandle::Required("missing.xml"), ::testing::ExitedWithCode(255),
                "missing.xml: Ошибка загрузки \"missing\\.xml\"");
    // The second argument replaces the path in both places of the message: broken.xml is read, but
    // only edition.gameplay is named.
    EXPECT_EXIT(QCXmlHandle::Required("broken.xml", "edition.gameplay"), ::testing::ExitedWithCode(255),
                "edition.gameplay: Ошибка загрузки \"edition\\.gameplay\"");
    EXPECT_TRUE(QCXmlHandle::Required("doc.xml"));
}
}  // namespace
