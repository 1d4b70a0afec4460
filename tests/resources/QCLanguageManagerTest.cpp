/*
 * Checks which language folder is chosen, mounted and let go again, and which strings.xml is read
 * from it. The fixture writes small workbooks whose title tells them apart, so the title read back
 * shows which file was used. Selecting a language mounts its folder and holds a reference to its
 * document; the tests follow both through the resource manager's groups and entries.
 */
#include "engine/resources/QCLanguageManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/QORString.h"
#include "engine/resources/QCStringTable.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
std::string Workbook(const std::string& title) {
    // The literal starts directly with the XML declaration, since nothing may come before it. The
    // title is inserted without escaping, so it must not contain markup characters.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="strings"><Table>
  <Row><Cell><Data ss:Type="String">TITLE</Data></Cell><Cell><Data ss:Type="String">)" +
           title + R"(</Data></Cell></Row>
 </Table></Worksheet>
</Workbook>)";
}

// The title a strings.xml document gives, read through the string table.
std::string Title(const pugi::xml_document* document) {
    // The bracketed results match no title in the fixture, which keeps a missing document and an
    // unreadable table apart from a wrong language.
    if (document == nullptr) return "(none)";
    QCStringTable table;
    if (!table.LoadDocument(*document)) return "(no table)";
    return std::string(table.Lookup("TITLE"));
}

// Language folders under data/: en and ru as folders, fr as a zip pack named like a folder, an
// empty folder es, and a stray strings.xml in a share folder mounted before the language.
class Languages : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        WriteBytes(resources / "data/en/strings.xml", TextBytes(Workbook("Play")));
        WriteBytes(resources / "data/ru/strings.xml", TextBytes(Workbook("Играть")));
        WriteBytes(resources / "data/ru/other.xml", TextBytes("<other/>"));
        WriteBytes(resources / "data/share/main/strings.xml", TextBytes(Workbook("stray")));
        WriteBytes(resources / "data/pack/strings.xml", TextBytes(Workbook("Jouer")));
        // The file is packed from inside its folder so that strings.xml lies at the root of the
        // archive. The zip tool adds .zip to a name without an extension, hence the renaming to
        // plain fr afterwards.
        RunInResources("cd data/pack && zip -q ../fr.zip strings.xml && cd .. && mv fr.zip fr && rm -r pack");
        std::filesystem::create_directories(resources / "data/es");
        ASSERT_EQ(QOR::MountRepository("data/share/main"), 1);
        languages.baseFolder = "data/";
        languages.defaultLanguage = "en";
        languages.fallbackLanguage = "en";
    }
    void TearDown() override {
        // The language lets go of its document and folder before the base fixture is torn down.
        languages.Unmount();
        QCResourceTest::TearDown();
    }

    QCLanguageManager languages;
};

TEST_F(Languages, TheRequestedLanguageElseTheDefaultElseTheFallback) {
    struct Case {
        const char* defaultLanguage;
        const char* fallbackLanguage;
        const char* requested;
        const char* current;
        const char* title;
    };
    // A row is read as requested, then default, then fallback. In {"xx", "ru", "yy"} neither yy
    // nor xx exists, so ru is taken. An empty request goes straight to the default.
    const Case cases[] = {
        {"en", "en", "", "en", "Play"},
        {"en", "en", "ru", "ru", "Играть"},
        {"en", "en", "fr", "fr", "Jouer"},
        {"en", "en", "xx", "en", "Play"},
        {"xx", "ru", "yy", "ru", "Играть"},
        // A folder without files is no language.
        {"es", "en", "", "en", "Play"},
        // None exists: nothing is mounted, and the first strings.xml the repository knows is taken.
        {"xx", "yy", "zz", "", "stray"},
        {"", "", "", "", "stray"},
        // Names that leave the Resources folder are refused by the repository.
        {"../../../../../../../../etc", "ru", "", "ru", "Играть"},
    };
    for (const Case& c : cases) {
        // Hides the fixture's resource manager of the same name inside the loop. Its destructor
        // unmounts the language, so each case starts without the previous one.
        QCLanguageManager manager;
        manager.baseFolder = "data/";
        manager.defaultLanguage = c.defaultLanguage;
        manager.fallbackLanguage = c.fallbackLanguage;
        const pugi::xml_document* document = manager.Select(c.requested);
        EXPECT_EQ(manager.GetCurrentLanguage(), c.current) << c.requested;
        EXPECT_EQ(Title(document), c.title) << c.requested;
        EXPECT_EQ(manager.GetDocument(), document);
    }
}

TEST_F(Languages, TheLanguagesOwnStringsWinOverOneMountedEarlier) {
    WriteBytes(resources / "strings.xml", TextBytes(Workbook("root")));
    ASSERT_EQ(QOR::MountRepository(""), 1);
    EXPECT_EQ(Title(languages.Select("ru")), "Играть");
    // Entries are found by group and file name joined by a space. A count of 0 shows that the
    // stray document was not held along the way.
    EXPECT_EQ(manager.Find("data/share/main strings.xml")->references, 0);
}

TEST_F(Languages, SelectingTheCurrentLanguageAgainKeepsEverything) {
    pugi::xml_document* first = languages.Select("ru");
    ASSERT_NE(first, nullptr);
    const size_t groups = manager.GroupCount();
    QS_RESOURCE* entry = manager.Find("data/ru strings.xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->references, 1);
    EXPECT_EQ(languages.Select("ru"), first);
    EXPECT_EQ(manager.GroupCount(), groups);
    // Selecting the same language again must not count a second reference, or a single unmount
    // would leave the document held.
    EXPECT_EQ(entry->references, 1);
    // The empty language is the default, which differs: English is mounted in Russian's place.
    EXPECT_EQ(Title(languages.Select("")), "Play");
    EXPECT_EQ(manager.FindGroup("data/ru"), nullptr);
    EXPECT_NE(manager.FindGroup("data/en"), nullptr);
    // The count is unchanged because one group went and one came. The entry pointer from above
    // belongs to the unmounted group and must not be used from here on.
    EXPECT_EQ(manager.GroupCount(), groups);
}

TEST_F(Languages, UnmountingLetsGoOfTheDocumentAndTheFolder) {
    ASSERT_NE(languages.Select("ru"), nullptr);
    languages.Unmount();
    EXPECT_EQ(languages.GetCurrentLanguage(), "");
    EXPECT_EQ(languages.GetDocument(), nullptr);
    EXPECT_EQ(manager.FindGroup("data/ru"), nullptr);
    EXPECT_EQ(manager.Find("data/ru strings.xml"), nullptr);
    // Nothing mounted: nothing to do.
    languages.Unmount();
    // Unmounting removes just the language's own folder; the share folder mounted by the fixture
    // stays.
    EXPECT_NE(manager.FindGroup("data/share/main"), nullptr);
    {
        QCLanguageManager scoped;
        scoped.baseFolder = "data/";
        ASSERT_NE(scoped.Select("fr"), nullptr);
        EXPECT_NE(manager.FindGroup("data/fr"), nullptr);
    }
    EXPECT_EQ(manager.FindGroup("data/fr"), nullptr);
}

// With no language found, the document is still held, with one reference, although the current
// language is empty. The next selection has to release it: the count goes from 1 to 0, while the
// entry remains because its share folder is still mounted.
TEST_F(Languages, AStrayDocumentHeldWithoutALanguageIsLetGoForTheNextOne) {
    languages.defaultLanguage = "xx";
    languages.fallbackLanguage = "yy";
    EXPECT_EQ(Title(languages.Select("")), "stray");
    EXPECT_EQ(manager.Find("data/share/main strings.xml")->references, 1);
    EXPECT_EQ(Title(languages.Select("ru")), "Играть");
    EXPECT_EQ(manager.Find("data/share/main strings.xml")->references, 0);
}

// The folder has a file, so de counts as a language and stays current. A document that fails to
// parse gives null and does not lead to the default language.
TEST_F(Languages, AnUnparsableStringsFileGivesNoDocument) {
    WriteBytes(resources / "data/de/strings.xml", TextBytes("<Workbook><Worksheet>"));
    EXPECT_EQ(languages.Select("de"), nullptr);
    EXPECT_EQ(languages.GetCurrentLanguage(), "de");
}

TEST_F(Languages, TheTextsComeOutAsUtf16) {
    QCStringTable table;
    ASSERT_TRUE(table.LoadDocument(*languages.Select("ru")));
    EXPECT_EQ(table.GetText("TITLE"), QOR::Utf8ToUtf16("Играть"));
    // A missing key comes back as its own text.
    EXPECT_EQ(table.GetText("MISSING"), u"MISSING");
}
}  // namespace
