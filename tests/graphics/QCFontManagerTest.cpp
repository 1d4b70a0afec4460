/*
 * Builds a small font folder on disk, mounts it and loads fonts through QCFontManager, then checks
 * which fonts exist, which pictures stay referenced and how text styles pick a font. A list names
 * a picture and a description per font; the manager reads the description into a QCFont and keeps
 * a reference to the picture. The renderer has to be initialised and stored in QOR::gRenderer, and
 * the folder mounted, before a list is loaded. One fixture writes its own files, the other copies
 * the font folder from the project's Resources. Device calls go to a recording device, so no
 * window is needed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/QORString.h"
#include "engine/graphics/QCFontManager.h"
#include "engine/graphics/QCTextStyle.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
// A 16 x 16 page with the single glyph 'A' (id 65). The "%s" is replaced by Description() as plain
// text, not by a printf call.
const char* const kDescription = R"(<font><info face="%s"/><common lineHeight="20" scaleW="16" scaleH="16"/>
  <chars><char id="65" width="4" height="4" xadvance="5"/></chars></font>)";

// Swaps the two characters "%s" for the face, so "One" gives face="One". The template must contain
// "%s": without it find() returns npos and replace() throws.
std::string Description(const std::string& face) {
    std::string text = kDescription;
    text.replace(text.find("%s"), 2, face);
    return text;
}

// A font folder in a Resources tree of its own, mounted as the game mounts its share folders.
class FontManager : public QCResourceTest {
protected:
    // The base SetUp runs first because the paths below are built on its resources folder. A
    // failed ASSERT here skips the test body, but TearDown still runs.
    void SetUp() override {
        QCResourceTest::SetUp();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::make_unique<QCRecordingDevice>()), 1);
        QOR::gRenderer = &renderer;
        const std::filesystem::path fonts = resources / "data/share/font";
        WriteBytes(fonts / "one.xml", TextBytes(Description("One")));
        WriteBytes(fonts / "two.xml", TextBytes(Description("Two")));
        // Cut off inside a tag, so parsing fails. It serves both as a broken list and, through
        // unreadable.xml, as a broken description.
        WriteBytes(fonts / "broken.xml", TextBytes("<font><common"));
        WriteBytes(fonts / "page.png", ReadBytes(std::string(QOR_FIXTURES_DIR) + "/platform/quadrants.png"));
        // Five entries, two fonts: the second "one" is a duplicate, "three" has no xml and the
        // last has no name. The <other> element still counts, so the element's name does not
        // matter. In a resource name the space separates the folder from the file:
        // "data/share/font page.png" is page.png in that folder.
        WriteBytes(fonts / "fonts.xml", TextBytes(R"(<fonts>
            <font name="one" texture="data/share/font page.png" xml="data/share/font one.xml"/>
            <font name="one" texture="data/share/font page.png" xml="data/share/font two.xml"/>
            <other name="two" texture="data/share/font absent.png" xml="data/share/font two.xml"/>
            <font name="three" texture="data/share/font page.png"/>
            <font texture="data/share/font page.png" xml="data/share/font one.xml"/>
          </fonts>)"));
        // Well-formed XML that holds no font entry, so the refusal comes from the content and not
        // from the parser.
        WriteBytes(fonts / "nofonts.xml", TextBytes("<list/>"));
        // The picture exists but gone.xml is not written, which leaves the description as the one
        // thing that can fail.
        WriteBytes(fonts / "missing.xml", TextBytes(R"(<fonts>
            <font name="gone" texture="data/share/font page.png" xml="data/share/font gone.xml"/></fonts>)"));
        WriteBytes(fonts / "unreadable.xml", TextBytes(R"(<fonts>
            <font name="bad" texture="data/share/font page.png" xml="data/share/font broken.xml"/></fonts>)"));
        ASSERT_EQ(QOR::MountRepository("data/share/font"), 1);
    }
    // The global points at a member of this fixture, so it is cleared before the fixture is
    // destroyed and cannot dangle into the next test.
    void TearDown() override {
        QOR::gRenderer = nullptr;
        QCResourceTest::TearDown();
    }

    // Asks the resource manager of the base fixture, not the QCFontManager under test. The result
    // of Find() is dereferenced at once, so the name must be one the manager already knows.
    int32_t References(const char* name) { return manager.Find(name)->references; }

    // As a fixture member it outlives the QCFontManager that is local to a test body, so fonts are
    // destroyed while their renderer still exists.
    QCRenderer renderer;
};

TEST_F(FontManager, LoadsEachNamedFontOnceWithItsPicture) {
    QCFontManager fonts;
    ASSERT_TRUE(fonts.LoadFromResource("data/share/font fonts.xml"));
    EXPECT_EQ(fonts.Size(), 2u);
    // The first entry of a name stays; one without "xml" or without "name" is passed over.
    QCFont* one = fonts.Find("one");
    ASSERT_NE(one, nullptr);
    // "One" comes from one.xml; had the duplicate entry replaced the first, the face would be
    // "Two".
    EXPECT_EQ(one->face, "One");
    EXPECT_TRUE(one->loaded);
    EXPECT_EQ(one->GetCapacity(), 600u);
    // The width is that of the picture file, 4 pixels, not the scaleW of 16 in the description.
    EXPECT_EQ(one->texture->width, 4);
    EXPECT_EQ(fonts.Find("three"), nullptr);
    // A missing picture gives the default texture, and the font still loads.
    QCFont* two = fonts.Find("two");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->texture, renderer.defaultTexture);
    EXPECT_TRUE(two->loaded);
    // The picture is held once (the duplicate entry was skipped); the descriptions are not held.
    EXPECT_EQ(References("data/share/font page.png"), 1);
    EXPECT_EQ(References("data/share/font one.xml"), 0);
    EXPECT_EQ(References("data/share/font fonts.xml"), 0);
}

// Three ways to fail without ending the program: no such file, XML that does not parse, and XML
// without fonts.
TEST_F(FontManager, ListsThatAreMissingOrWithoutFontsLoadNothing) {
    QCFontManager fonts;
    EXPECT_FALSE(fonts.LoadFromResource("data/share/font absent.xml"));
    EXPECT_FALSE(fonts.LoadFromResource("data/share/font broken.xml"));
    EXPECT_FALSE(fonts.LoadFromResource("data/share/font nofonts.xml"));
    EXPECT_EQ(fonts.Size(), 0u);
    // A list that was opened and then refused gives its reference back too.
    EXPECT_EQ(References("data/share/font nofonts.xml"), 0);
}

TEST_F(FontManager, ReleasingThePicturesLetsThePurgeFreeThem) {
    QCFontManager fonts;
    ASSERT_TRUE(fonts.LoadFromResource("data/share/font fonts.xml"));
    // Counted after loading, so the difference below is page.png alone; the default texture used
    // by "two" is not freed.
    const size_t textures = renderer.TextureCount();
    fonts.ReleaseTextures();
    EXPECT_EQ(References("data/share/font page.png"), 0);
    EXPECT_EQ(renderer.TextureCount(), textures - 1);
    // The resource entry can still be found after the purge; its content is gone and its loaded
    // flag is down.
    EXPECT_FALSE(manager.Find("data/share/font page.png")->loaded);
    // The fonts no longer point at the freed picture.
    EXPECT_EQ(fonts.Find("one")->texture, nullptr);
    EXPECT_FALSE(fonts.Find("one")->loaded);
}

// A bad list makes LoadFromResource return false, but a listed font whose description is absent or
// unparsable ends the process.
TEST_F(FontManager, ADescriptionThatCannotBeReadEndsTheProgram) {
    // The threadsafe style starts the test program anew for the child process instead of carrying
    // on in a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QCFontManager fonts;
    // The pattern is matched against the child's error output, which has to name the description
    // and not the list. The exit happens in the child, so this process goes on to the second case.
    EXPECT_EXIT(fonts.LoadFromResource("data/share/font missing.xml"), testing::ExitedWithCode(255),
                "data/share/font gone\\.xml");
    EXPECT_EXIT(fonts.LoadFromResource("data/share/font unreadable.xml"), testing::ExitedWithCode(255),
                "data/share/font broken\\.xml");
}

TEST_F(FontManager, TextStylesPickAFontColourAndHotSpot) {
    QCFontManager fonts;
    ASSERT_TRUE(fonts.LoadFromResource("data/share/font fonts.xml"));
    pugi::xml_document styles;
    ASSERT_TRUE(styles.load_string(R"(<s>
        <a fntName="one" fntColor="FF00FF00" fntHotSpot="HS_DR"/>
        <b fntName="two"/>
        <c fntName="nine" fntColor="80FFFFFF"/>
        <d fntColor="FF0000FF"/></s>)"));
    // A pugi node is a handle into its document, so styles has to stay alive while root is used.
    const pugi::xml_node root = styles.child("s");

    // One style object goes through all the calls below, so each expectation also shows what the
    // earlier calls left behind.
    QCTextStyle style;
    ASSERT_TRUE(style.LoadFromXml(root.child("a"), &fonts));
    EXPECT_EQ(style.font, fonts.Find("one"));
    EXPECT_EQ(style.fontName, "one");
    EXPECT_EQ(style.colour, 0xFF00FF00u);
    // HS_DR is hot spot 8, the lower right corner in the numbering that QCFont's alignment uses.
    EXPECT_EQ(style.hotSpot, 8);
    // Without colour or hot spot the style keeps its own.
    ASSERT_TRUE(style.LoadFromXml(root.child("b"), &fonts));
    EXPECT_EQ(style.font, fonts.Find("two"));
    EXPECT_EQ(style.colour, 0xFF00FF00u);
    EXPECT_EQ(style.hotSpot, 8);
    // An unknown font: no font and false, the attributes read all the same.
    EXPECT_FALSE(style.LoadFromXml(root.child("c"), &fonts));
    EXPECT_EQ(style.font, nullptr);
    EXPECT_EQ(style.fontName, "nine");
    EXPECT_EQ(style.colour, 0x80FFFFFFu);
    // Without "fntName", no node or no fonts: false, and nothing read.
    EXPECT_FALSE(style.LoadFromXml(root.child("d"), &fonts));
    // Node "d" carries the colour FF0000FF, yet the value from "c" remains: the missing font name
    // stops the reading before the colour.
    EXPECT_EQ(style.colour, 0x80FFFFFFu);
    // Asking pugi for an absent child gives an empty node, not an error.
    EXPECT_FALSE(style.LoadFromXml(root.child("missing"), &fonts));
    EXPECT_FALSE(style.LoadFromXml(root.child("a"), nullptr));
}

// The game's own font list, as committed under Resources.
class GameFonts : public QCResourceTest {
protected:
    void SetUp() override {
        QCResourceTest::SetUp();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::make_unique<QCRecordingDevice>()), 1);
        QOR::gRenderer = &renderer;
        // The copy below creates just the last folder, so its parents must exist first.
        std::filesystem::create_directories(resources / "data/share");
        // Without options, copy takes the files directly inside the folder and leaves out
        // subfolders. Working on a copy keeps the test away from the committed files.
        std::filesystem::copy(std::string(QOR_RESOURCES_DIR) + "/data/share/font", resources / "data/share/font");
        ASSERT_EQ(QOR::MountRepository("data/share/font"), 1);
    }
    void TearDown() override {
        QOR::gRenderer = nullptr;
        QCResourceTest::TearDown();
    }

    QCRenderer renderer;
};

TEST_F(GameFonts, LoadWithTheCharactersTheTextsNeed) {
    QCFontManager fonts;
    ASSERT_TRUE(fonts.LoadFromResource("data/share/font fonts.xml"));
    // These characters all fit in one UTF-16 unit, so the loop below can look them up unit by
    // unit.
    const std::u16string needed = QOR::Utf8ToUtf16("Az09:%/+-?| ÄéßЖжЁё«»—…№");
    for (const char* name : {"small", "med", "big"}) {
        const QCFont* font = fonts.Find(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_TRUE(font->loaded);
        // The default texture would mean the picture was not found: the font would count as loaded
        // but show the wrong image.
        EXPECT_NE(font->texture, renderer.defaultTexture) << name;
        EXPECT_GT(font->lineHeight, 0u);
        EXPECT_EQ(font->face, "Nonogram Sans");
        for (const char16_t c : needed) EXPECT_NE(font->FindGlyph(c), nullptr) << name << " " << int(c);
        // No pairs: a kerned glyph moves alone and would leave a gap behind it in a word.
        EXPECT_TRUE(font->FindGlyph(u'V')->kerning.empty()) << name;
    }
}
}  // namespace
