/*
 * Checks that sprites, animations and particles count their hold on a picture correctly, and that
 * the cursor reads its description without keeping a hold on it. The fixture builds a small
 * resource tree in a temporary directory, mounts it, and runs a renderer on a recording device, so
 * real pictures become textures without a window. Naming a picture takes no reference: only
 * AcquireTexture, or copying a holder, does, and ReleaseTexture or destruction gives it back. The
 * tests follow the manager's count through these steps.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/graphics/G_ANIMATION.h"
#include "engine/graphics/G_PARTICLES.h"
#include "engine/graphics/QCCursor.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "engine/resources/QCResourceManager.h"
#include "engine/resources/QS_APP_PATHS.h"

namespace {
// A resource name is the mounted group's path, a space, and the file name within it.
constexpr const char* kCursorXml = "data/share/main/other gCursor.xml";
constexpr const char* kCursorPicture = "data/share/main/other cursor.png";

// The game's cursor content in a repository of its own, with a renderer on the recording
// device to make its textures.
class PictureReferences : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        // mkdtemp replaces the X's in place, so the name must be a writable array rather than a
        // pointer to a literal.
        char name[] = "/tmp/qor-pictures-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        start = name;
        const std::filesystem::path other = start / "Resources/data/share/main/other";
        std::filesystem::create_directories(other);
        for (const char* file : {"gCursor.xml", "cursor.png"}) {
            std::filesystem::copy_file(std::filesystem::path(QOR_RESOURCES_DIR) / "data/share/main/other" / file,
                                       other / file);
        }
        // The closing tag lacks its final bracket, so this file can be found but not parsed,
        // unlike a missing one.
        std::ofstream(other / "broken.xml") << "<cursor><file>x</cursor";
        std::filesystem::current_path(start);
        QOR::InitAppPaths();
        QOR::gResources = &manager;
        renderer = std::make_unique<QCRenderer>();
        ASSERT_EQ(renderer->InitDevice(0.1f, 0.0f, std::make_unique<QCRecordingDevice>()), 1);
        QOR::gRenderer = renderer.get();
        ASSERT_EQ(manager.MountGroup("data/share/main/other"), 1);
    }
    // The purge comes first, while the renderer and the manager are still alive and reachable
    // through their globals. The global pointer is cleared before the renderer goes, and the
    // working directory is restored before the temporary one is removed.
    void TearDown() override {
        QOR::PurgeResources();
        QOR::gRenderer = nullptr;
        renderer.reset();
        QOR::gResources = nullptr;
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(start);
    }
    int32_t References(const char* resource) {
        QS_RESOURCE* entry = manager.Find(resource);
        // An unknown name gives -1000, so a resource that was never mounted cannot pass for one
        // with no references.
        return entry ? entry->references : -1000;
    }

    std::filesystem::path previous;
    std::filesystem::path start;
    QCResourceManager manager;
    std::unique_ptr<QCRenderer> renderer;
};
}  // namespace

TEST_F(PictureReferences, TheCursorNamesItsPictureAndSitsWithItsCornerOnTheMouse) {
    QCCursor cursor;
    ASSERT_TRUE(cursor.Load(kCursorXml));
    ASSERT_NE(cursor.sprite, nullptr);
    EXPECT_EQ(cursor.sprite->textureName, kCursorPicture);
    EXPECT_EQ(cursor.sprite->hotSpot, 0);
    EXPECT_EQ(References(kCursorXml), 0);  // the document's reference is given back
    G_SPRITE* first = cursor.sprite.get();
    ASSERT_TRUE(cursor.Load(kCursorXml));
    // Loading again must reuse the sprite, so pointers to it stay valid.
    EXPECT_EQ(cursor.sprite.get(), first);

    cursor.sprite->AcquireTexture();
    EXPECT_TRUE(cursor.sprite->HoldsRealTexture());
    EXPECT_EQ(cursor.sprite->width, 32.0f);
    // Hot spot 0 gives an anchor of zero, which puts the picture's corner, not its middle, on the
    // mouse position.
    EXPECT_EQ(cursor.sprite->transform->anchor.x, 0.0f);
    EXPECT_EQ(References(kCursorPicture), 1);
}

TEST_F(PictureReferences, MissingOrBrokenDescriptionsLeaveTheCursorAlone) {
    QCCursor cursor;
    EXPECT_FALSE(cursor.Load("data/share/main/other none.xml"));
    EXPECT_FALSE(cursor.Load("data/share/main/other broken.xml"));
    // Both failures come before a sprite is made, so the pointer is still null.
    EXPECT_EQ(cursor.sprite, nullptr);
}

TEST_F(PictureReferences, EachHolderTakesOneReferenceAndGivesItBack) {
    {
        G_SPRITE sprite(kCursorPicture);
        EXPECT_EQ(References(kCursorPicture), 0);
        sprite.AcquireTexture();
        sprite.AcquireTexture();  // already held: no second reference
        EXPECT_EQ(References(kCursorPicture), 1);
        {
            // Copying a holder takes a reference of its own, and so does assigning from one: 1
            // becomes 2, then 3. Leaving the block gives both back.
            G_SPRITE copy(sprite);
            EXPECT_EQ(References(kCursorPicture), 2);
            G_SPRITE assigned;
            assigned = sprite;
            EXPECT_EQ(References(kCursorPicture), 3);
        }
        EXPECT_EQ(References(kCursorPicture), 1);
        G_SPRITE unheld(kCursorPicture);
        G_SPRITE copyOfUnheld(unheld);  // the source holds nothing: neither does the copy
        EXPECT_FALSE(copyOfUnheld.HoldsRealTexture());
        sprite.ReleaseTexture();
        // The count reaches 0 while both unheld sprites still exist, so neither of them was
        // counted.
        EXPECT_EQ(References(kCursorPicture), 0);
        EXPECT_FALSE(sprite.HoldsRealTexture());
        // Taken again and not released, so that the closing brace must give it back.
        sprite.AcquireTexture();
    }
    EXPECT_EQ(References(kCursorPicture), 0);  // destruction gave the last one back

    G_SPRITE unknown("data/share/main/other nothing.png");
    unknown.AcquireTexture();
    // A picture that cannot be found leaves the sprite with the renderer's default texture, so the
    // pointer can still be used.
    EXPECT_EQ(unknown.texture, renderer->defaultTexture);

    G_ANIMATION strip;
    strip.textureName = kCursorPicture;
    // Four columns and two rows divide the picture, so the size is that of one frame: 32 / 4 = 8
    // wide, and 16 high.
    strip.SetGrid(4, 2);
    strip.AcquireTexture();
    EXPECT_EQ(strip.width, 8.0f);
    EXPECT_EQ(strip.height, 16.0f);
    EXPECT_EQ(References(kCursorPicture), 1);
}

TEST_F(PictureReferences, ParticleCopiesTakeTheirOwnReference) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<particles_follow texture='data/share/main/other cursor.png'/>"));
    G_PARTICLES particles;
    particles.LoadFromXml(doc.first_child());
    // Loading only stores the name; the system uses the default texture until the picture is
    // acquired, and returns to it on release.
    EXPECT_EQ(particles.system.texture, renderer->defaultTexture);
    particles.AcquireTexture();
    EXPECT_EQ(References(kCursorPicture), 1);
    {
        G_PARTICLES copy(particles);
        // The copy shares the same texture object but counts separately, so its destruction leaves
        // the original's hold untouched.
        EXPECT_EQ(copy.system.texture, particles.system.texture);
        EXPECT_EQ(References(kCursorPicture), 2);
    }
    EXPECT_EQ(References(kCursorPicture), 1);
    particles.ReleaseTexture();
    EXPECT_EQ(References(kCursorPicture), 0);
    EXPECT_EQ(particles.system.texture, renderer->defaultTexture);
}
