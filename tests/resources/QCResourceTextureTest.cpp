/*
 * Checks how repository entries become textures, with a renderer that runs on a recording device
 * instead of a real one. Small bitmaps are built in memory, written to a folder and to an
 * encrypted zip archive, and mounted as two groups. GetTexture loads an entry once and falls back
 * to the renderer's default texture, but takes no reference, so tests that want to hold a texture
 * add references themselves and release them before a purge may free it.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/QORResult.h"
#include "engine/platform/QCRecordingDevice.h"
#include "engine/platform/QCRenderer.h"
#include "tests/support/QORResourceTestSupport.h"

namespace {
// A 24-bit BMP of the given size, all one colour.
QS_BYTES Bitmap(int32_t width, int32_t height) {
    // Rows of a BMP are padded to a multiple of four bytes: a width of 4 gives 12 bytes, and a
    // width of 5 gives 15, rounded up to 16.
    const uint32_t row = uint32_t(width * 3 + 3) & ~3u;
    const uint32_t pixels = row * uint32_t(height);
    QS_BYTES bytes(54 + pixels, 0);
    // Writes a number lowest byte first, as the BMP header requires, whatever the byte order of
    // the machine.
    auto put = [&](size_t at, uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, uint32_t(bytes.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(width), 4);
    put(22, uint32_t(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, pixels, 4);
    for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = 0x80;
    return bytes;
}

class QCResourceTextureTest : public QCResourceTest {
protected:
    QCRenderer renderer;

    void SetUp() override {
        QCResourceTest::SetUp();
        ASSERT_EQ(renderer.InitDevice(0.1f, 0.0f, std::make_unique<QCRecordingDevice>()), 1);
        // Textures are created through this global, so it is set once the device is up and cleared
        // in TearDown before the renderer member is destroyed.
        QOR::gRenderer = &renderer;
        WriteBytes(resources / "gui" / "button.bmp", Bitmap(4, 3));
        WriteBytes(resources / "gui" / "notes.txt", TextBytes("not a picture"));
        WriteBytes(resources / "packed" / "icon.bmp", Bitmap(5, 2));
        RunInResources("cd packed && zip -q -P secret ../icons.zip icon.bmp");
        // Must match the password given to zip above and be in place before the archive's entry is
        // read.
        manager.password = "secret";
        ASSERT_EQ(QOR::MountRepository("gui"), QOR::kSuccess);
        ASSERT_EQ(QOR::MountRepository("icons.zip"), QOR::kSuccess);
    }
    void TearDown() override {
        QOR::gRenderer = nullptr;
        QCResourceTest::TearDown();
    }
};

TEST_F(QCResourceTextureTest, EntriesBecomeTexturesOnceWithoutAReference) {
    QS_RESOURCE* entry = manager.Find("gui button.bmp");
    QS_TEXTURE* texture = QOR::GetTexture(entry);
    ASSERT_NE(texture, nullptr);
    ASSERT_NE(texture, renderer.defaultTexture);
    EXPECT_EQ(texture->width, 4);
    EXPECT_EQ(texture->height, 3);
    EXPECT_EQ(entry->kind, QS_RESOURCE::kTexture);
    EXPECT_TRUE(entry->loaded);
    EXPECT_EQ(entry->references, 0);
    EXPECT_EQ(QOR::GetTexture(entry), texture);
    EXPECT_EQ(manager.FindByData(texture), entry);

    QS_TEXTURE* icon = QOR::GetTexture(manager.Find("icons.zip icon.bmp"));
    ASSERT_NE(icon, renderer.defaultTexture);
    EXPECT_EQ(icon->width, 5);
    EXPECT_EQ(icon->height, 2);
}

TEST_F(QCResourceTextureTest, MissingOrUnreadablePicturesGiveTheDefaultTexture) {
    EXPECT_EQ(QOR::GetTexture(nullptr), renderer.defaultTexture);
    QS_RESOURCE* notes = manager.Find("gui notes.txt");
    EXPECT_EQ(QOR::GetTexture(notes), renderer.defaultTexture);
    EXPECT_EQ(notes->kind, QS_RESOURCE::kNothing);
    EXPECT_EQ(notes->data, nullptr);
    // The default texture belongs to the renderer and to no entry, so releasing it is refused and
    // leaves the released total alone.
    EXPECT_FALSE(QOR::ReleaseTexture(renderer.defaultTexture));
    EXPECT_EQ(manager.ReleasedCount(), 0);
}

TEST_F(QCResourceTextureTest, ATextureHeldTwiceIsFreedAfterTwoReleasesAndAPurge) {
    QS_RESOURCE* entry = manager.Find("gui button.bmp");
    QS_TEXTURE* texture = QOR::GetTexture(entry);
    manager.AddReference(entry);
    manager.AddReference(entry);
    const size_t textures = renderer.TextureCount();
    // Two references were added, so the first release leaves one and answers false; the second
    // reaches zero and answers true.
    EXPECT_FALSE(QOR::ReleaseTexture(texture));
    QOR::PurgeResources();
    EXPECT_TRUE(renderer.HasTexture(texture));
    EXPECT_TRUE(QOR::ReleaseTexture(texture));
    EXPECT_EQ(manager.ReleasedCount(), 1);
    EXPECT_TRUE(renderer.HasTexture(texture));  // only a purge frees it
    QOR::PurgeResources();
    EXPECT_EQ(renderer.TextureCount(), textures - 1);
    EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
    EXPECT_FALSE(entry->loaded);
    // Loaded again on the next use.
    EXPECT_NE(QOR::GetTexture(entry), renderer.defaultTexture);
}

TEST_F(QCResourceTextureTest, UnmountingAGroupWhileItsTextureIsInUseKeepsTheGroup) {
    QS_RESOURCE* entry = manager.Find("gui button.bmp");
    QS_TEXTURE* texture = QOR::GetTexture(entry);
    manager.AddReference(entry);
    QOR::UnmountRepository("gui");
    ASSERT_NE(manager.FindGroup("gui"), nullptr);
    // The very same entry, not one made anew, because holders of the texture still depend on it.
    EXPECT_EQ(manager.Find("gui button.bmp"), entry);
    EXPECT_NE(manager.Find("gui notes.txt"), nullptr);
    QOR::PurgeResources();
    EXPECT_NE(manager.FindGroup("gui"), nullptr);
    EXPECT_TRUE(QOR::ReleaseTexture(texture));
    QOR::PurgeResources();
    EXPECT_EQ(manager.FindGroup("gui"), nullptr);
    EXPECT_FALSE(renderer.HasTexture(texture));
}

TEST_F(QCResourceTextureTest, TheLoadingWorkerCreatesTexturesWithTheirSizeAtOnce) {
    QS_TEXTURE* fromWorker = nullptr;
    std::thread worker([&] { fromWorker = QOR::GetTexture(manager.Find("gui button.bmp")); });
    // The join makes the worker's result visible here. Width and height must already be filled in,
    // with no later step on the main thread.
    worker.join();
    ASSERT_NE(fromWorker, renderer.defaultTexture);
    EXPECT_EQ(fromWorker->width, 4);
    EXPECT_EQ(fromWorker->height, 3);
    EXPECT_EQ(QOR::GetTexture(manager.Find("gui button.bmp")), fromWorker);
}
}  // namespace
