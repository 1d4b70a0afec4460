/*
 * Checks reading of plain files and of files packed with a "qorlzo" header, which is six magic
 * bytes, a four-byte content size and then the compressed stream. A table of good and damaged
 * files goes through resource loading, and further tests use the reader directly or load packed
 * XML through a mounted group. Damaged files have to fail with a definite code and leave no data
 * behind.
 */
#include "engine/resources/QCPackedFile.h"

#include <gtest/gtest.h>

#include "engine/core/QORResult.h"
#include "tests/support/QORResourceTestSupport.h"
#include "tools/qorlzo/QORLzoPack.h"

namespace {
QS_BYTES WithSize(QS_BYTES packed, uint32_t size) {
    // Overwrites the stated size, lowest byte first, at offsets 6 to 9 behind the magic. For 4000
    // (0xFA0) the bytes are A0 0F 00 00. The argument is a copy, so the caller's packed file stays
    // intact, but it must hold at least 10 bytes.
    for (int i = 0; i < 4; ++i) packed[6 + i] = static_cast<unsigned char>(size >> (8 * i));
    return packed;
}

struct QS_PACKED_CASE {
    const char* name;
    QS_BYTES file;
    // A header that cannot be read completely gives kCannotOpen. Once it is complete, a wrong size
    // or stream gives kReadFailed.
    int32_t result;
    QS_BYTES content;  // for result 1
};

std::vector<QS_PACKED_CASE> PackedCases() {
    const QS_BYTES text = CompressibleBytes(100000, 1);
    const QS_BYTES noise = RandomBytes(10000, 2);
    const QS_BYTES packedText = QOR::PackLzo(text, true);
    const QS_BYTES packedNoise = QOR::PackLzo(noise, false);
    const QS_BYTES magic = TextBytes("qorlzo");

    QS_BYTES truncated = packedText;
    truncated.resize(truncated.size() - 5);
    QS_BYTES corrupt = packedText;
    // Offset 200 is well behind the 10-byte header, so only the stream is damaged. XOR with a
    // nonzero value is sure to change each of the 60 bytes.
    for (size_t i = 200; i < 260; ++i) corrupt[i] ^= 0x5a;
    QS_BYTES trailing = packedText;
    trailing.push_back(0);
    QS_BYTES shortHeader = magic;
    shortHeader.insert(shortHeader.end(), {1, 0});
    QS_BYTES headerOnly = magic;
    // Ten bytes make a complete header that promises 5 bytes of content, but no stream follows.
    headerOnly.insert(headerOnly.end(), {5, 0, 0, 0});

    // A file counts as packed only if all six magic bytes match; "qorlz!" is therefore returned
    // unchanged. The two sizes that are off by one, 10001 and 99999, show that the stream has to
    // give exactly the stated amount.
    return {
        {"plain text shorter than the magic", TextBytes("hello"), QOR::kSuccess, TextBytes("hello")},
        {"empty file", {}, QOR::kSuccess, {}},
        {"start of the magic only", TextBytes("qorlz!"), QOR::kSuccess, TextBytes("qorlz!")},
        {"plain binary", noise, QOR::kSuccess, noise},
        {"packed fast", packedText, QOR::kSuccess, text},
        {"packed best", packedNoise, QOR::kSuccess, noise},
        {"packed empty content", QOR::PackLzo({}, true), QOR::kSuccess, {}},
        {"magic alone", magic, QOR::kCannotOpen, {}},
        {"header cut short (8 bytes)", shortHeader, QOR::kCannotOpen, {}},
        {"header without stream", headerOnly, QOR::kReadFailed, {}},
        {"size 0 before a stream", WithSize(packedText, 0), QOR::kReadFailed, {}},
        {"size 0xFFFFFFFF", WithSize(packedText, 0xFFFFFFFFu), QOR::kReadFailed, {}},
        {"size beyond any stream of this length", WithSize(packedNoise, 40000000), QOR::kReadFailed, {}},
        {"size larger than the stream gives", WithSize(packedNoise, uint32_t(noise.size() + 1)), QOR::kReadFailed, {}},
        {"size smaller than the stream gives", WithSize(packedText, uint32_t(text.size() - 1)), QOR::kReadFailed, {}},
        {"truncated stream", truncated, QOR::kReadFailed, {}},
        {"corrupt stream", corrupt, QOR::kReadFailed, {}},
        {"bytes after the stream", trailing, QOR::kReadFailed, {}},
    };
}

class QCPackedFileTest : public QCResourceTest {};

TEST_F(QCPackedFileTest, LooseFilesReadPackedOrNotAndRefuseEveryBadHeaderOrStream) {
    for (const QS_PACKED_CASE& item : PackedCases()) {
        SCOPED_TRACE(item.name);
        WriteBytes(resources / "loose" / "file.bin", item.file);
        // A new entry is made for each case, while the file on disk is overwritten, so no state
        // passes from one case to the next.
        auto entry = QS_RESOURCE::Create("file.bin");
        entry->groupName = "loose";
        ASSERT_EQ(entry->LoadData(QOR::AppPaths()), item.result);
        if (item.result == QOR::kSuccess) {
            ASSERT_EQ(entry->kind, QS_RESOURCE::kRawBytes);
            // "hello" gives a size of 6, and an empty file gives 1.
            ASSERT_EQ(entry->size, int32_t(item.content.size() + 1));  // the terminating 0 is counted
            EXPECT_EQ(static_cast<const unsigned char*>(entry->data)[item.content.size()], 0);
            EXPECT_EQ(EntryBytes(*entry, true), item.content);
            entry->FreeData();
        } else {
            EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
            EXPECT_EQ(entry->data, nullptr);
        }
        EXPECT_EQ(entry->kind, QS_RESOURCE::kNothing);
    }
}

TEST_F(QCPackedFileTest, AStreamLongerThanItsHeaderNeverWritesPastTheStatedSize) {
    const QS_BYTES text = CompressibleBytes(5000, 3);
    const uint32_t stated = 4000;
    WriteBytes(resources / "long.bin", WithSize(QOR::PackLzo(text, false), stated));
    QCPackedFile file;
    ASSERT_TRUE(file.Open((resources / "long.bin").string()));
    ASSERT_TRUE(file.IsPacked());
    ASSERT_EQ(file.Size(), stated);
    // The 64 extra bytes act as a guard zone. The stream unpacks to 5000 bytes but the header
    // states 4000, so an unchecked reader would overwrite the 0xAA values from index 4000 on.
    QS_BYTES buffer(stated + 64, 0xAA);
    EXPECT_FALSE(file.Read(buffer.data()));
    for (size_t i = stated; i < buffer.size(); ++i) ASSERT_EQ(buffer[i], 0xAA) << i;
}

TEST_F(QCPackedFileTest, ReaderRefusesASecondOpenAndMeasuresWithoutMoving) {
    WriteBytes(resources / "plain.txt", TextBytes("0123456789"));
    QCPackedFile file;
    EXPECT_FALSE(file.Read(nullptr));
    ASSERT_TRUE(file.Open((resources / "plain.txt").string()));
    // The refused second open leaves the first file in place, as the size of 10 read afterwards
    // shows.
    EXPECT_FALSE(file.Open((resources / "plain.txt").string()));
    EXPECT_FALSE(file.IsPacked());
    EXPECT_EQ(file.FileSize(), 10);
    EXPECT_EQ(file.FileSize(), 10);
    EXPECT_FALSE(file.Read(nullptr));
    char buffer[10];
    // Reading still starts at the first byte, so neither the two measurements nor the refused null
    // read moved the position.
    ASSERT_TRUE(file.Read(reinterpret_cast<uint8_t*>(buffer)));
    EXPECT_EQ(std::string(buffer, 10), "0123456789");
    file.Close();
    EXPECT_EQ(file.FileSize(), -1);
    EXPECT_FALSE(file.Open((resources / "missing.txt").string()));
}

// An existing folder without the file and a folder that does not exist are told apart by their
// codes.
TEST_F(QCPackedFileTest, MissingLooseFileAndMissingGroupGiveTheirCodes) {
    std::filesystem::create_directories(resources / "folder");
    auto missingFile = QS_RESOURCE::Create("gone.xml");
    missingFile->groupName = "folder";
    EXPECT_EQ(missingFile->LoadData(QOR::AppPaths()), QOR::kCannotOpen);
    auto missingGroup = QS_RESOURCE::Create("gone.xml");
    missingGroup->groupName = "nowhere";
    EXPECT_EQ(missingGroup->LoadData(QOR::AppPaths()), QOR::kFailed);
}

TEST_F(QCPackedFileTest, PackedXmlParsesLikeThePlainFile) {
    WriteBytes(resources / "data" / "doc.xml", QOR::PackLzo(TextBytes("<root><item key=\"a\"/></root>"), false));
    ASSERT_EQ(manager.MountGroup("data"), QOR::kSuccess);
    // The caller uses the same key as for a plain file; unpacking happens on the way to the
    // parser.
    pugi::xml_document* document = QOR::GetXml("data doc.xml");
    ASSERT_NE(document, nullptr);
    // A missing pugixml node has an empty name, so a wrong structure fails the comparison instead
    // of crashing.
    EXPECT_STREQ(document->first_child().name(), "root");
    EXPECT_STREQ(document->first_child().first_child().attribute("key").value(), "a");
}
}  // namespace
